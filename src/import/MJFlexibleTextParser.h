// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJIngredient.h"
#include "library/MJRecipe.h"
#include "library/MJYield.h"
#include "library/RecipeTime.h"

#include <optional>
#include <QList>
#include <QString>

// Turns arbitrary recipe text into a recipe: text pasted into the
// text-import window or dropped on the recipe list, and plain-text and
// rich-text files. Text that another reader understands better (MacGourmet,
// MasterCook, MealMaster, RecipeML, Yum XML) goes to that reader
// (TextRouting); anything else is read line by line with keyword tests and
// ingredient-line heuristics made for recipes copied from web pages and
// e-mails.
namespace MJFlexibleTextParser {

// The recipes of the text. Free text always gives exactly one recipe, even
// when nothing in it was recognised. A reader the text was routed to gives
// what it reads (maybe nothing); a Yum text export gives nothing (logged).
QList<MJRecipe> recipeFromString(const QString &text);
// Text a person brings in (a drop, the text-import window, standard input,
// a text or rich-text file): nothing when it holds nothing but blanks,
// otherwise as recipeFromString.
QList<MJRecipe> recipesFromImportedText(const QString &text);

// The line tests and readers, one line at a time.
bool isIngredientLine(const QString &line);
// A count and a word ("2 eggs"), which the test above leaves out.
bool isWeirdIngredientLine(const QString &line);
bool isIngredientsHeading(const QString &line);
bool isDirectionsHeading(const QString &line);
// "Yield: 2 loaves", "Serves 4.", "6 servings"; none when no yield is in it.
std::optional<MJYield> yieldFromString(const QString &line);
// A time such as "1 hour 15 minutes" (two parts are added up and given in
// the largest unit they reach) or "20 minutes".
RecipeTime timeFromString(const QString &text);
// The ingredients of one ingredient line: one, or one per column of a line
// split by a tab.
QList<MJIngredient> ingredientsFromLine(const QString &line);

} // namespace MJFlexibleTextParser
