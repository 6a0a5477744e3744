// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// Reads every package of a library, on all cores, and repairs what an
// interrupted save or a damaged index left behind:
//  - an indexed package that is missing is restored from its ".new" copy
//    (when complete) or its ".old" copy;
//  - a package in the recipes folder that the index does not know (copied in
//    by hand, or saved just before a crash) is read as well;
//  - a package without an ID, or with an ID another package already has,
//    gets a fresh ID and is rewritten.
// Unreadable packages are logged and skipped; they stay on disk.
class LibraryLoader
{
public:
    struct Options
    {
        // Read-only: nothing on disk is moved or rewritten (for a second
        // process such as the command-line tool while the application runs);
        // a package caught in the middle of a save is read from its copy.
        bool repair = true;
        // Called with (done, total) from the loading thread, at most every
        // 100 ms and once at the end.
        std::function<void(int, int)> progress;
        // The highest ID handed out so far; fresh IDs continue after it (and
        // after every ID found on disk).
        qint64 maxID = -1;
        int threads = 0; // 0: one per core
    };

    struct Result
    {
        QList<MJRecipePtr> recipes;
        QHash<qint64, QString> index; // the repaired index
        qint64 highestID = -1; // the highest ID found or handed out
        int skipped = 0;
    };

    static Result load(const QString &recipesFolder, const QHash<qint64, QString> &index, const Options &options);
};
