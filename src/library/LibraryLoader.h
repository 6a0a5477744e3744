// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/LibrarySnapshot.h"
#include "library/MJRecipe.h"
#include "library/RemovalJournal.h"

#include <functional>
#include <QHash>
#include <QList>
#include <QString>

class IdAllocator;

// Reads every package of a library, on all cores, and repairs what an
// interrupted save or a damaged index left behind:
//  - an indexed package that is missing is restored from its ".new" copy
//    (when complete) or its ".old" copy;
//  - a package in the recipes folder that the index does not know (copied in
//    by hand, or saved just before a crash) is read as well;
//  - a package without an ID, or with an ID another package already has (or
//    that was handed to a new recipe while loading ran), gets a fresh ID and
//    is rewritten;
//  - a package whose Data.plist is damaged keeps the ID the index files it
//    under and what could be read; the damaged file is kept aside;
//  - packages waiting for the trash are never read as recipes: the trash is
//    tried again.
// Only packages inside the recipes folder are read; the index names them by
// their name there. Unreadable packages are logged and skipped; they stay on
// disk. Runs on the library's disk queue, never beside another writer.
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
        // Hands out fresh IDs and learns the IDs found on disk; none for
        // read-only loading, which skips packages that would need one.
        IdAllocator *allocator = nullptr;
        int threads = 0; // 0: one per core
        // Records kept from an earlier run: a package whose stamp is the
        // one kept with its record is not read again.
        const LibrarySnapshot *snapshot = nullptr;
        // Stamps the packages read, for the next snapshot.
        bool stamps = false;
    };

    struct Result
    {
        QList<MJRecipePtr> recipes;
        QHash<qint64, QString> index; // the repaired index: ID to package name
        int skipped = 0;
        // Packages the trash refused again (they stay out of the library).
        QList<RemovalJournal::Failure> removalFailures;
        // Package name to the stamp its record was read with (packages that
        // were rewritten while loading have none).
        QHash<QString, PackageStamp> stamps;
        int fromSnapshot = 0;
        int fromPackages = 0;
    };

    // index: ID to package name in the recipes folder.
    static Result load(const QString &recipesFolder, const QHash<qint64, QString> &index,
                       const Options &options);
};
