// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <QtGlobal>
#include <vector>

// Which slot of an index holds a record, found by the record's address: a
// table that never reads the record itself, and whose lookups can be asked
// for ahead of time (prefetch). Open addressing, linear probing; removed
// entries leave a mark until the table is rebuilt.
class RecordSlots
{
public:
    void clear()
    {
        m_entries.clear();
        m_used = 0;
        m_live = 0;
    }

    void reserve(qsizetype count)
    {
        if (size_t(count) * 2 > m_entries.size())
            rebuild(size_t(count));
    }

    void insert(const void *record, qsizetype slot)
    {
        if ((m_used + 1) * 2 > m_entries.size())
            rebuild(m_live + 1);
        for (size_t i = bucket(record);; i = (i + 1) & mask()) {
            Entry &entry = m_entries[i];
            if (entry.record == record) {
                entry.slot = slot;
                return;
            }
            if (entry.record == nullptr) {
                entry = Entry{record, slot};
                ++m_used;
                ++m_live;
                return;
            }
        }
    }

    // Forgets the record, if it is at that slot.
    void erase(const void *record, qsizetype slot)
    {
        Entry *entry = find(record);
        if (entry && entry->slot == slot) {
            entry->record = removed();
            --m_live;
        }
    }

    qsizetype slotOf(const void *record) const
    {
        const Entry *entry = const_cast<RecordSlots *>(this)->find(record);
        return entry ? entry->slot : -1;
    }

    void prefetch(const void *record) const
    {
        if (!m_entries.empty())
            __builtin_prefetch(&m_entries[bucket(record)]);
    }

    qsizetype memoryBytes() const { return qsizetype(m_entries.capacity() * sizeof(Entry)); }

private:
    struct Entry
    {
        const void *record = nullptr;
        qsizetype slot = -1;
    };

    static const void *removed() { return reinterpret_cast<const void *>(std::uintptr_t(1)); }
    size_t mask() const { return m_entries.size() - 1; }
    size_t bucket(const void *record) const
    {
        // Records are aligned: the low bits say nothing.
        return size_t((std::uintptr_t(record) >> 4) * 0x9E3779B97F4A7C15ull >> 32) & mask();
    }

    Entry *find(const void *record)
    {
        if (m_entries.empty())
            return nullptr;
        for (size_t i = bucket(record);; i = (i + 1) & mask()) {
            Entry &entry = m_entries[i];
            if (entry.record == record)
                return &entry;
            if (entry.record == nullptr)
                return nullptr;
        }
    }

    // At least twice as many buckets as entries, a power of two; removed
    // marks are dropped.
    void rebuild(size_t count)
    {
        size_t size = 16;
        while (size < count * 2)
            size *= 2;
        std::vector<Entry> old = std::move(m_entries);
        m_entries.assign(size, Entry{});
        m_used = 0;
        m_live = 0;
        for (const Entry &entry : old) {
            if (entry.record && entry.record != removed())
                insert(entry.record, entry.slot);
        }
    }

    std::vector<Entry> m_entries;
    size_t m_used = 0; // live entries and removed marks
    size_t m_live = 0;
};
