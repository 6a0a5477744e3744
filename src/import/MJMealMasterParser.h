// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJIngredient.h"
#include "library/MJRecipe.h"

#include <optional>
#include <QList>
#include <QString>
#include <QStringView>

// Reads MealMaster exports (".mmf", and text the free-text reader routes
// here). The reader is column-based: a recipe is its header (title,
// categories, yield or servings), a block of ingredient lines in fixed
// columns (amount 0-6, unit code 8-9, name from 11; ";" or else "--" starts
// a note; a hyphen in column 11 continues the note above), and the
// directions.
//
// Where files differ from the plain layout, the reader follows the file:
// - every kind of end marker ends a recipe, and a recipe header or a further
//   title starts one, so a file that mixes markers loses no recipe;
// - a line holds two ingredient columns (the second from character 41) when
//   its second half is laid out as a column, whatever the header says; the
//   left column is read before the right one, as MealMaster lists them, and
//   each column's continuation lines go with that column;
// - section headings ("-----SAUCE-----", "MMMMM-----SAUCE-----") are
//   skipped, never taken for continuations; after a blank line, a heading
//   followed by ingredient lines goes on with the list;
// - lines indented by two more columns are read two columns further on only
//   when their amount would otherwise spill out of its column;
// - a recipe whose first lines are text has no ingredients, and text
//   written straight after the ingredient lines is its directions;
// - the directions run to the end of the recipe: empty lines, like lines of
//   blanks, only separate paragraphs.
// CR, LF and CRLF line ends are all read.
namespace MJMealMasterParser {

// True when the text contains "-----" or "MMMMM", in any case.
bool hasMealMasterHeader(const QString &text);

// Every recipe of a file (a leading "~" is expanded), decoded as text files
// are. Empty, with a log line, when the file is missing or unreadable.
QList<MJRecipe> recipesWithContentsOfFile(const QString &path);

// Every recipe of a whole file's text already in memory. Logs "I'm not sure
// how to interpret this file." when the text has no end marker at all (its
// recipes are still read).
QList<MJRecipe> recipesWithText(const QString &text);

// One recipe's text; none when it has no "Title: " line with a title.
std::optional<MJRecipe> recipeFromString(const QString &oneRecipe);

// One ingredient column read at the column offset (0, or 2 for lines
// indented by two more columns). Safe on any length.
MJIngredient ingredientsFromString(QStringView column, int spaceLen);

} // namespace MJMealMasterParser
