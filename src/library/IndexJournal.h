// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QString>

// Changes to the library index since "Recipes.plist" was last written whole,
// in "Recipes.journal" beside it: saving one recipe appends a few bytes and
// flushes them instead of rewriting an index of 100,000 entries. Readers
// apply the journal over the index file. The journal names the index file it
// continues (its size, time and file number): once the index is written
// whole, or by anything else, an older journal is ignored. A record cut off
// by a crash, or damaged, ends the journal; the records before it count.
//
// The file: "MJIJ", a version (1) and the index file's size, modification
// time (ns) and inode, each as little-endian 64-bit numbers after the
// 32-bit version; then records: payload length and CRC-32 of the payload
// (32-bit), and the payload: the recipe ID (64-bit) and the package name in
// UTF-8 (none: the entry was removed).
namespace IndexJournal {

struct Change
{
    qint64 recipeID = -1;
    QString packageName; // empty: the entry is gone
};

QString pathFor(const QString &indexPath);

struct Replay
{
    int applied = 0;
    // A record at the end was cut off or damaged, or the journal belongs to
    // another index file: the next write should be a whole index.
    bool damaged = false;
};
// Applies the journal beside the index file to its entries.
Replay replay(const QString &indexPath, QHash<qint64, QString> *entries);

// Appends the changes and flushes them to the disk (dropping a damaged end
// first). Returns the journal's size afterwards, or -1 when it failed.
qint64 append(const QString &indexPath, const QList<Change> &changes);

// The index file was written whole: the journal is spent.
void discard(const QString &indexPath);

} // namespace IndexJournal
