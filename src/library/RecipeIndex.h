// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>

#include <optional>

// The library index, "Recipes.plist": recipe ID to the absolute path of its
// package. The file is a property-list dictionary whose keys are the IDs as
// decimal text; it is always written whole and atomically.
class RecipeIndex
{
public:
    enum class LoadResult {
        Read,       // the file was read
        Missing,    // there was no file
        Unreadable, // the file was damaged; it has been kept aside
    };

    // Reads the file. A damaged file is renamed to "Recipes.plist.corrupt"
    // (never overwritten by an empty index) and logged.
    static LoadResult read(const QString &path, QHash<qint64, QString> *entries);
    // Writes every entry. Large indexes are written directly as XML, which is
    // far quicker than building a property-list tree first.
    static bool write(const QString &path, const QHash<qint64, QString> &entries);
};
