// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <optional>
#include <QSet>
#include <QString>

// One recipe on disk: a "<name>.recipe" folder holding "Info.xml" (the recipe
// as RecipeML, at base amounts), "Data.plist" (what RecipeML has no place
// for) and, when there is a picture, "image.tiff".
//
// A save writes a complete new copy beside the package (".new"), moves the
// package aside (".old"), moves the new copy in and only then deletes the old
// one. Whatever moment a save is interrupted at, one complete copy exists
// under the package name or one of its two siblings; recover() puts it back.
namespace RecipePackage {

// Saves a dirty recipe to its own package (recipePath(), or a numbered name
// beside it when that name belongs to another recipe). True when written or
// when there was nothing to write; on failure the recipe stays dirty and the
// previous package is left whole (the reason is logged).
bool writeToFile(MJRecipe &recipe);
bool writeToFile(MJRecipe &recipe, const QString &packagePath);

// The path a save of the recipe goes to: recipePath(), unless that name is
// held by another recipe's package, then "<name> 2.recipe", "<name> 3.recipe"…
// Paths in `claimed` count as taken (a batch that has not written them yet).
QString packagePathFor(const MJRecipe &recipe, const QSet<QString> &claimed = {});

// The two halves of a save, so that many recipes can be written with one
// flush of the disk between the halves instead of one per file. Without
// sync nothing is forced to the disk (a killed process loses nothing; a
// power cut needs the flush before committing).
bool writeNewCopy(const MJRecipe &recipe, const QString &packagePath, bool sync);
bool commitNewCopy(MJRecipe &recipe, const QString &packagePath, bool sync);

// A package for a recipe that has none yet (an import), written with as few
// file operations as its safety needs: the new copy's folder and files, then
// one rename that never replaces anything. Without sync nothing is flushed
// (the caller flushes the batch once). When a package appeared at the path
// meanwhile it is replaced only when it is this recipe's; otherwise the new
// one takes the next free numbered name. `document` is the recipe's RecipeML
// (MJRecipeMLOutput::getXMLFromRecipe in UTF-8) when the caller has it already.
bool writeNewPackage(MJRecipe &recipe, const QString &packagePath, bool sync,
                     const QByteArray &document = {});

// Writes the package's entries into the folder (created when missing).
bool writeRecipeToFolder(const MJRecipe &recipe, const QString &folder, bool sync = true);

// Reads a package; nullopt when it has no readable Info.xml. The record is
// clean, remembers the package it came from and has no picture loaded yet.
// A Data.plist that cannot be read gives what could still be read of it and
// defaults for the rest, and is reported.
struct ReadReport
{
    bool dataDamaged = false;
};
std::optional<MJRecipe> readFromFile(const QString &packagePath, ReadReport *report = nullptr);
// After reading a damaged Data.plist: keeps it aside in the package as
// "Data.plist.corrupt" and writes a whole one for the record.
bool repairData(const MJRecipe &recipe, const QString &packagePath);
// Makes a record from a recipe dictionary (the RecipeML reader's keys).
MJRecipe recipeFromDictionary(const QVariantMap &dictionary);

// The "ID" stored in a package's Data.plist, if it can be read.
std::optional<qint64> storedID(const QString &packagePath);

// After an interrupted save: when the package is missing, restores it from
// its ".new" sibling (when that copy is complete) or else from ".old"; then
// removes leftovers that a complete package makes useless. True when a
// package exists at the path afterwards.
bool recover(const QString &packagePath);

// True when the folder holds a readable Info.xml and Data.plist.
bool isComplete(const QString &packagePath);

inline const QString NewSuffix = QStringLiteral(".new");
inline const QString OldSuffix = QStringLiteral(".old");

} // namespace RecipePackage
