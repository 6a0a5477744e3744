// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

// Reads schema.org Recipes in JSON-LD: a ".json" document, or a web page
// (".html") whose <script type="application/ld+json"> elements hold them,
// as every recipe web site publishes. Recipes are found anywhere in the
// data: plain objects, "@graph" documents, lists of recipes and item lists.
// Ingredient lines are split into amount, unit, name and note by the
// free-text reader's rules and the unit table.
namespace JsonLdRecipeReader {

QList<MJRecipe> recipesWithContentsOfFile(const QString &path);
// A JSON document or an HTML page, told apart by their first character.
QList<MJRecipe> recipesWithData(const QByteArray &bytes);
QList<MJRecipe> recipesWithText(const QString &text);

// The texts of a page's JSON-LD script elements, in page order.
QStringList scriptsOfPage(const QString &html);
// Every object typed Recipe in the data, in document order.
QList<QJsonObject> recipeObjects(const QJsonValue &value);
MJRecipe recipeFromObject(const QJsonObject &object);

// Whether downloaded bytes are a web page or a JSON document rather than a
// recipe file of another program.
bool isWebPageOrJson(const QByteArray &bytes);

} // namespace JsonLdRecipeReader
