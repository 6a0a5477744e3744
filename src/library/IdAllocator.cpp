// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/IdAllocator.h"

#include "platform/Defaults.h"

#include <algorithm>

namespace {
const QString MaxIDKey = QStringLiteral("MaxID");
}

// A missing or unconvertible MaxID starts at -1, so the first identifier is 0. Stored values below
// -1 are raised to -1. m_stored starts equal, so nothing is written until an identifier changes.
IdAllocator::IdAllocator(Defaults &defaults)
    : m_defaults(defaults)
{
    bool ok = false;
    const qint64 stored = defaults.value(MaxIDKey).toLongLong(&ok);
    m_highest = ok ? std::max<qint64>(stored, -1) : -1;
    m_stored = m_highest;
}

void IdAllocator::raiseFloor(qint64 highest)
{
    std::lock_guard lock(m_mutex);
    m_highest = std::max(m_highest, highest);
}

qint64 IdAllocator::allocate()
{
    return allocateBlock(1);
}

// A count of zero or less returns the next identifier without reserving it. A block adjacent to
// the last range extends that range: with the highest at 9, allocate() gives 10 as [10,10], then
// allocateBlock(3) gives 11 and the range becomes [10,13].
qint64 IdAllocator::allocateBlock(int count)
{
    std::lock_guard lock(m_mutex);
    const qint64 first = m_highest + 1;
    if (count <= 0)
        return first;
    m_highest += count;
    if (!m_handedOut.empty() && m_handedOut.back().second + 1 == first)
        m_handedOut.back().second = m_highest;
    else
        m_handedOut.emplace_back(first, m_highest);
    storeLocked();
    return first;
}

// Any identifier above the highest is accepted and becomes the highest. Lower ones, including
// those covered only by raiseFloor, are refused only when they fall inside a range handed out in
// this run.
bool IdAllocator::claim(qint64 id)
{
    std::lock_guard lock(m_mutex);
    if (id > m_highest) {
        m_highest = id;
        return true;
    }
    return std::none_of(m_handedOut.cbegin(), m_handedOut.cend(), [id](const auto &range) {
        return id >= range.first && id <= range.second;
    });
}

qint64 IdAllocator::highest() const
{
    std::lock_guard lock(m_mutex);
    return m_highest;
}

void IdAllocator::store()
{
    std::lock_guard lock(m_mutex);
    storeLocked();
}

// Skips the settings write when nothing changed. The caller must already hold m_mutex.
void IdAllocator::storeLocked()
{
    if (m_highest == m_stored)
        return;
    m_stored = m_highest;
    m_defaults.setValue(MaxIDKey, m_highest);
}
