// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class MJRecipe;

// The forms the command line prints and exports a recipe in. Amounts appear
// at the recipe's scale factor, rounded where scaled or converted.
namespace RecipeFormats {

// "text", "html", "recipeml", "jsonld" (and "json" for show).
QByteArray bytes(const MJRecipe &recipe, const QString &format);
// The file extension of a format: "txt", "html", "xml", "json".
QString extension(const QString &format);
// For a terminal: the bytes as text, ending in a line feed.
QString render(const MJRecipe &recipe, const QString &format);

// ID, name, categories, course, rating, difficulty, yield and date added.
QJsonObject summary(const MJRecipe &recipe);

} // namespace RecipeFormats
