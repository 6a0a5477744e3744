// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"
#include "library/RecipeIndex.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>

// The library's tables: every record by identifier, the names for lookups by
// name, and the index of stored packages (identifier to package name inside
// the recipes folder). Belongs to the main thread: background work hands its
// results here, it never changes these tables itself.
class RecipeStore
{
public:
    explicit RecipeStore(const QString &recipesFolder)
        : m_folder(recipesFolder)
    {
    }

    QString folder() const { return m_folder; }
    QString packagePath(const QString &packageName) const
    {
        return m_folder + QLatin1Char('/') + packageName;
    }
    // The package name of a path inside the recipes folder; empty for any
    // other path.
    QString packageNameOf(const QString &path) const;

    // Puts records in the table (and their stored packages in the index);
    // returns the records they replace.
    QList<MJRecipePtr> insert(const QList<MJRecipePtr> &records);
    // Takes records out of the table and the index; returns them.
    QList<MJRecipePtr> remove(const QList<qint64> &recipeIDs);
    // The record was stored at its package: the index and names follow.
    // True when the index changed.
    bool noteStored(const MJRecipePtr &record);

    MJRecipePtr get(qint64 recipeID) const { return m_records.value(recipeID); }
    bool contains(qint64 recipeID) const { return m_records.contains(recipeID); }
    QList<MJRecipePtr> all() const { return m_records.values(); }
    QList<qint64> ids() const { return m_records.keys(); }
    int count() const { return int(m_records.size()); }
    MJRecipePtr byName(const QString &name) const;
    const QHash<qint64, MJRecipePtr> &records() const { return m_records; }

    // The process ends: the tables are left to it instead of being freed.
    void leaveContentsAtExit();

    RecipeIndex &index() { return m_index; }
    const RecipeIndex &index() const { return m_index; }

private:
    void rememberName(const QString &name, qint64 recipeID);

    QString m_folder;
    QHash<qint64, MJRecipePtr> m_records;
    // Built when first asked for (byName).
    mutable QMultiHash<QString, qint64> m_names;
    mutable bool m_namesBuilt = false;
    RecipeIndex m_index;
};
