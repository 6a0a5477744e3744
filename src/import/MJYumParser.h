// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJIngredient.h"
#include "library/MJRecipe.h"

#include <optional>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Reads Yum XML exports: a <RecipeCollectionExport> or <RecipeList> of
// <Recipe> elements. The elements are found by their tags, in the order Yum
// writes them, rather than by an XML parser, so a damaged file still gives
// what it holds. Tags match in any case. The texts between the tags are taken
// as they stand, except that XML's character references (&amp;, &lt;, &#233;
// …) are turned into their characters. CR, LF and CRLF line ends are read.
namespace MJYumParser {

// True when the text holds "<RecipeCollectionExport>" or "<RecipeList>".
bool hasYumHeader(const QString &text);

// The recipes of a file (a leading "~" is expanded); empty when it cannot be
// read or is not a Yum export (logged).
QList<MJRecipe> recipesWithContentsOfFile(const QString &path);
// The same for an export in memory: bytes are decoded as text files are.
QList<MJRecipe> recipesWithData(const QByteArray &data);
QList<MJRecipe> recipesWithText(const QString &text);

// One recipe from the text inside a <Recipe> element; none (logged) when it
// has no name.
std::optional<MJRecipe> recipeFromChunk(const QString &chunk);
// The ingredients of an <Ingredients> element's text: one for each run from
// an <Amount> to the next </Foodstuff>.
QList<MJIngredient> ingredientsForString(const QString &text);
// One ingredient from its <Amount>, <Unit> and <Foodstuff>.
MJIngredient ingredientForString(const QString &text);
// The non-empty lines of a <Method> element's text, trimmed.
QStringList directionsForString(const QString &text);

} // namespace MJYumParser
