// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <optional>
#include <QByteArray>
#include <QList>
#include <QVariantList>
#include <QVariantMap>

// The catalogue's list: one plain dictionary per catalogue recipe ("ID",
// "NAME", "COURSE", "DESCRIPTION", "RATING", "DIFFICULTY", "COOKED",
// "CUISINE", "INGREDIENT", "PREPTIME", "COOKTIME", "YIELD_NEW"), sent as a
// property list in the compressed transfer form and cached as a property
// list. The catalogue only ever grows at its end.
namespace CatalogueList {

// The entries of a transfer body; nullopt when it does not decompress, is
// not a property list, or is not a list.
std::optional<QVariantList> fromTransferData(const QByteArray &body);
QByteArray toTransferData(const QVariantList &entries);

// The catalogue's recipes: every dictionary with at least one key,
// converted as catalogue entries are.
QList<MJRecipePtr> recipes(const QVariantList &entries);

// The "ID"s of the entries the new list holds beyond the old one's length.
QVariantList newIdentifiers(const QVariantList &oldEntries, const QVariantList &newEntries);

// The entry the catalogue lists for a recipe under its catalogue ID.
QVariantMap entryForRecipe(const MJRecipe &recipe, qint64 catalogueID);

// "20 minutes" from {"20", "minutes"}; empty when both are.
QString timeText(const RecipeTime &time);
// "1 1/2 cups flour, sifted".
QString ingredientText(const MJIngredient &ingredient);

} // namespace CatalogueList
