// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJIngredient.h"
#include "library/MJYield.h"
#include "library/RecipeTime.h"

#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

class MJRecipe;

// Writes a recipe as a RecipeML 0.5 document: the "Info.xml" of every recipe
// package, and the RecipeML export. Every value is escaped as XML character
// data. Each function returns one piece; the document is the pieces one
// after the other, ending without a line feed.
namespace MJRecipeMLOutput {

// The whole document with the recipe's stored (unscaled) amounts: packages
// keep base amounts, so a recipe saved and read back shows the same amounts
// whatever its scale factor.
QString getXMLFromRecipe(const MJRecipe &recipe);
// The whole document with the given ingredient lines instead (exports write
// the list the user sees, scaled).
QString getXMLFromRecipe(const MJRecipe &recipe, const QList<MJIngredient> &ingredients);

// From the XML declaration to the opening recipe tag.
QString getXMLBegin();
// The head element. Empty texts and lists are left out; an absent time or
// yield is left out, an empty one is written with empty children.
QString getTitle(const QString &name, const QString &subTitle, const QString &version,
                 const QString &source, const QStringList &categories,
                 const std::optional<RecipeTime> &prepTime,
                 const std::optional<RecipeTime> &cookTime, const std::optional<MJYield> &yield);
// One head child each; empty for an empty text or list.
QString getTitle(const QString &name);
QString getSubTitle(const QString &subTitle);
QString getVersion(const QString &version);
QString getSource(const QString &source);
QString getCategories(const QStringList &categories);
QString getPrepTime(const RecipeTime &time);
QString getCookingTime(const RecipeTime &time);
QString getYield(const MJYield &yield);
// Always written; amounts as mixed fractions ("1 1/2").
QString getIngredients(const QList<MJIngredient> &ingredients);
// Always written; a list holding only blank texts is written as empty.
QString getDirections(const QStringList &directions);
// Empty for an empty text.
QString getDescription(const QString &description);
QString getNote(const QString &note);
// The closing tags, without a final line feed.
QString getXMLEnd();

} // namespace MJRecipeMLOutput
