// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <optional>
#include <QList>
#include <QString>

// Reads MasterCook text exports (".mxp"). A recipe starts at the export
// banner ("* Exported from MasterCook *" and its variants) and ends at a row
// of eighteen spaced hyphens. Its header is read by labels (Recipe By,
// Serving Size, Preparation Time, Categories), its ingredient table by
// columns (amount 0-7, measure 10-21, ingredient from 24, tabs expanded to
// eight-column stops), and what follows the table is the directions, one per
// paragraph. Notes, nutrition and the lines after the end marker are not
// read. CR, LF and CRLF line ends are all read.
namespace MJMastercookParser {

// True when the text holds one of the export banners (in any case).
bool hasMastercookHeader(const QString &text);

// The recipes of a file (a leading "~" is expanded). Empty, with a log line,
// when the file is missing or unreadable or holds no banner.
QList<MJRecipe> recipesWithContentsOfFile(const QString &path);

// The same for a whole export already in memory.
QList<MJRecipe> recipesWithText(const QString &wholeText);

// One recipe: the text after its banner, up to its end marker, with line
// feeds only. Never fails: a text without any label is all name.
MJRecipe recipeFromString(const QString &text);

// The banner the text holds (tested in a fixed order), if any.
std::optional<QString> headerSearchStringForString(const QString &text);

} // namespace MJMastercookParser
