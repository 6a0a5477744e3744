// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Which reader takes a file, by its extension, and what it read.
namespace ImportReaders {

// The extensions the importer takes: "xml", "recipe", "mmf", "vurevudi",
// "txt", "mxp", "rtf", "rtfd" (a rich-text package: a folder), and "json",
// "html", "htm" (schema.org recipes of web pages).
QStringList types();
bool isImportType(const QString &path);

struct FileResult
{
    QList<MJRecipe> recipes;
    // Read from a recipe package (or a RecipeML document): the recipe keeps
    // its path as its source.
    bool fromPackage = false;
};

// Nothing for an extension no reader takes (the file is skipped, not
// failed); an empty result when the reader found no recipe.
std::optional<FileResult> read(const QString &path);

} // namespace ImportReaders
