// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Packages on their way to the trash: a deleted recipe's package, or the
// package a renamed recipe left under its former name. Each is noted here
// ("Removals.plist" in the data directory) before the index lets go of it
// and forgotten once it is in the trash. A package the trash refused stays
// noted: loading never reads it as a recipe again and tries the trash once
// more, so a deleted recipe never comes back and a rename never leaves a
// second copy — whether the trash works, is missing, or is on another disk.
//
// Entries are package names inside the library's "Recipes" folder. Used by
// the library's disk queue only (and the loader, which runs there too).
namespace RemovalJournal {

struct Failure
{
    QString packageName;
    QString error;
};

QStringList pending();
// Notes the packages (names in the recipes folder) before they are removed.
bool note(const QStringList &packageNames);
void forget(const QStringList &packageNames);
// Moves the noted packages in the recipes folder to the trash; forgets those
// that went (or are gone) and returns those that could not.
QList<Failure> retry(const QString &recipesFolder);

// Notes and trashes at once; what the trash refused stays noted.
QList<Failure> removePackages(const QString &recipesFolder, const QStringList &packageNames);

} // namespace RemovalJournal
