// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJIngredient.h"
#include "library/MJRecipe.h"
#include "library/RecipeTime.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Turns an entry of the online catalogue (a plain dictionary: "NAME",
// "COURSE", "DESCRIPTION", "ID", "RATING", "DIFFICULTY", "COOKED",
// "CUISINE", "INGREDIENT", "PREPTIME", "COOKTIME", "YIELD_NEW") into a
// recipe, so that the catalogue can be shown, searched and sorted like the
// library before anything is downloaded. Catalogue entries carry no
// directions. Nothing is written to disk.
namespace MJOnlineRecipeParser {

// A missing key, or a value of a type that cannot stand for the field,
// leaves the field as a new recipe has it; only a missing cuisine is logged.
MJRecipe convertOnlineRecipe(const QVariantMap &entry);

// One ingredient per text, the text as its name.
QList<MJIngredient> convertIngredients(const QVariant &texts);

// "20 minutes" is {"20", "minutes"}, "1 1/2 hours" {"1 1/2", "hours"},
// "overnight" {"", "overnight"}.
RecipeTime convertTime(const QString &text);

} // namespace MJOnlineRecipeParser
