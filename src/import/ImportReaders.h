// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

// Which reader takes a file, by its extension, and what it read.
namespace ImportReaders {

// The extensions the importer takes: "xml", "recipe", "mmf", "vurevudi",
// "txt", "mxp", "rtf", "rtfd" (a rich-text package: a folder), and "json",
// "jsonld", "html", "htm" (schema.org recipes of web pages).
QStringList types();
bool isImportType(const QString &path);

struct FileResult
{
    QList<MJRecipe> recipes;
    // Read from a recipe package (or a RecipeML document): the recipe keeps
    // its path as its source.
    bool fromPackage = false;
    // Why no recipe came, when the reason is one the user can act on: the
    // file is missing, no regular file, too large, unreadable.
    QString problem;
};

// Nothing for an extension no reader takes (the file is skipped, not
// failed); an empty result when the reader found no recipe. Every reader
// takes regular files only (packages and rich-text packages are folders, of
// regular files), of at most Files::MaximumReadSize: anything else is refused
// before it is read.
std::optional<FileResult> read(const QString &path);

} // namespace ImportReaders
