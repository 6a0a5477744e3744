// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <QByteArray>
#include <QString>
#include <QVariantMap>

// Reads RecipeML: the "Info.xml" (and "Data.plist") of a recipe package, a
// stand-alone RecipeML file, or RecipeML text already in memory. The result
// is a recipe dictionary with the keys NAME, SUBTITLE, SOURCE, VERSION,
// CATEGORIES (texts), PREPTIME and COOKTIME ({"TIME", "UNIT"}), YIELD
// ({"NUMBER", "UNIT"}), INGREDIENTS ({"AMOUNT", "UNIT", "NAME", "NOTE"}, all
// texts), DIRECTIONS (texts), DESCRIPTION and NOTE; a package adds RATING,
// DIFFICULTY, COURSE, DATE, ONLINE, AUTHOR, DONTCONVERT, ID and COOKED when
// it has a "Data.plist".
//
// Besides what XML itself escapes, "@lt@", "@gt@" and "@amp@" in any text
// read back as "<", ">" and "&".
namespace MJRecipeMLParser {

// True when the text contains "<recipeml", in any case.
bool hasRecipeMLHeader(const QString &text);

// A path ending in ".recipe", or any folder, is a package: its "Info.xml" is
// read, then its "Data.plist" (when there is one). Any other path is read as
// a RecipeML file. None when the file cannot be read, is not XML, or lacks
// one of the elements recipeml, head, ingredients and directions (that last
// case is logged).
std::optional<QVariantMap> recipeWithContentsOfFile(const QString &path);

// The same for bytes in memory. filePath names the document in log lines
// and, without its extension, is the recipe's name when the document has no
// title ("New Recipe" when filePath is empty).
std::optional<QVariantMap> recipeWithData(const QByteArray &data, const QString &filePath);

// Adds a package's "Data.plist" keys to a recipe dictionary, each with its
// default when the file lacks it. A file that cannot be read gives the values
// that come before its damage and defaults for the rest; false then.
bool addPackageData(QVariantMap &recipe, const QString &plistPath);

} // namespace MJRecipeMLParser
