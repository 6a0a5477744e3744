// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QJsonObject>

class MJRecipe;

// A recipe as a schema.org Recipe in JSON-LD, the form recipe web sites
// publish: name, description, course (recipeCategory), categories
// (recipeCuisine), yield, ISO 8601 times, ingredient lines, HowToSteps,
// rating, picture (as a data address), author, date added and keywords.
// The caller passes the recipe already converted to the user's measurement
// system; the ingredients are shown at its scale factor.
namespace JsonLdOutput {

QJsonObject objectForRecipe(const MJRecipe &recipe);
// The document of one recipe, indented, as UTF-8.
QByteArray documentForRecipe(const MJRecipe &recipe);

} // namespace JsonLdOutput
