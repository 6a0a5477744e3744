// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <mutex>
#include <QtGlobal>
#include <utility>
#include <vector>

class Defaults;

// The one place that hands out recipe identifiers. A fresh identifier is
// above every identifier the library is known to hold — the stored "MaxID",
// the index and every package the loader finds — so a reset or copied
// settings file can never make two recipes share one. Safe on any thread:
// the loader claims the identifiers it finds on disk while the window may be
// numbering a new recipe.
class IdAllocator
{
public:
    explicit IdAllocator(Defaults &defaults);

    // Every identifier up to `highest` is taken (the index's, say).
    void raiseFloor(qint64 highest);
    // The next fresh identifier, or the first of `count` consecutive ones.
    // Stored as "MaxID" at once.
    qint64 allocate();
    qint64 allocateBlock(int count);
    // A package found on disk carries `id`. True when it may keep it: no
    // identifier this run handed out is the same. Raises the floor.
    bool claim(qint64 id);
    qint64 highest() const;
    // Stores the highest identifier as "MaxID" (after a load's claims).
    void store();

private:
    void storeLocked();

    Defaults &m_defaults;
    mutable std::mutex m_mutex;
    qint64 m_highest = -1;
    qint64 m_stored = -1;
    // The identifiers handed out in this run, as ranges [first, last].
    std::vector<std::pair<qint64, qint64>> m_handedOut;
};
