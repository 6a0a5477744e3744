// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class MJRecipe;

// The files exports write, named by recipes.
namespace ExportFiles {

// A file name made from the recipe's safe name that stays inside the folder
// it is written to: no "/", no control characters, never "", "." or "..",
// and short enough for the file system. The extension is added when given.
QString fileName(const MJRecipe &recipe, const QString &extension = QString());

// Writes the bytes to a temporary file beside the target and renames it over
// the target, replacing any file. The folder must exist.
bool writeReplacing(const QString &path, const QByteArray &bytes);

// Copies a recipe package (a folder of plain files and folders) to `target`,
// which must not exist: a package is never replaced. Nothing is left behind
// when the copy fails.
bool copyPackage(const QString &package, const QString &target);

} // namespace ExportFiles
