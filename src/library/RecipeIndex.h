// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/IndexJournal.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

// The library index, "Recipes.plist": recipe ID to the name of its package
// in the library's "Recipes" folder ("Pancakes.recipe"), so a library copied
// or moved elsewhere is whole where it lands. The file is a property-list
// dictionary whose keys are the IDs as decimal text; it is always written
// whole and atomically. Older files held absolute paths: each is read as the
// package of that name in this library's folder.
//
// An index object keeps the file's text ready (made when first needed, not
// when a library is only read), entry by entry in ID order, so that writing
// a large index after a single change costs a copy of bytes rather than
// building 100,000 entries again. It also keeps the changes made
// since the file was last written, so that a few changes can go to the
// journal beside it (IndexJournal) instead.
class RecipeIndex
{
public:
    enum class LoadResult {
        Read,       // the file was read
        Missing,    // there was no file
        Unreadable, // the file was damaged; it has been kept aside
    };

    // Reads the file (entries as package names) and applies its journal. A
    // damaged file is renamed to "Recipes.plist.corrupt" (never overwritten
    // by an empty index) and logged.
    static LoadResult read(const QString &path, QHash<qint64, QString> *entries,
                           IndexJournal::Replay *journal = nullptr);
    // Writes the file whole; its journal is spent.
    static bool write(const QString &path, const QHash<qint64, QString> &entries);

    void assign(const QHash<qint64, QString> &entries);
    void insert(qint64 recipeID, const QString &path);
    bool remove(qint64 recipeID);
    void clear();
    bool contains(qint64 recipeID) const { return m_paths.contains(recipeID); }
    QString value(qint64 recipeID) const { return m_paths.value(recipeID); }
    qsizetype size() const { return m_paths.size(); }
    const QHash<qint64, QString> &entries() const { return m_paths; }

    // The whole file's bytes.
    QByteArray serialized() const;
    static bool writeBytes(const QString &path, const QByteArray &bytes);

    // The changes since the file was last written: entries put in or taken
    // out one by one, or "whole" after assign() and clear().
    struct Changes
    {
        bool whole = false;
        QList<IndexJournal::Change> entries;
        bool isEmpty() const { return !whole && entries.isEmpty(); }
    };
    Changes takeChanges();

private:
    qsizetype entryEnd(size_t position) const;
    // Makes the text from the entries unless it is at hand.
    void prepareText() const;

    QHash<qint64, QString> m_paths;
    Changes m_changes;
    // The entries' text, one after another in ID order, and where each begins.
    mutable bool m_textReady = true;
    mutable QByteArray m_body;
    mutable std::vector<qint64> m_ids;
    mutable std::vector<qsizetype> m_offsets;
};
