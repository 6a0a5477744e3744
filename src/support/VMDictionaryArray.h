// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Errors.h"

#include <optional>
#include <QHash>
#include <QList>
#include <QString>

// A dictionary from a key to a list. A missing key or object is a
// programming error, refused with a fixed message.
template<typename T> class VMDictionaryArray
{
public:
    // The key is checked before the object, so when both are missing the key's message is the one
    // thrown. A new key starts with an empty list, to which the object is appended.
    void addObject(const std::optional<T> &object, const std::optional<QString> &key)
    {
        requireKey(key, "Cannot add a nil key to the dictionary-array");
        if (!object)
            throw InvalidArgumentError(
                QStringLiteral("Cannot add a nil object to the dictionary-array"));
        m_lists[*key].append(*object);
    }
    void addObjects(const std::optional<QList<T>> &objects, const std::optional<QString> &key)
    {
        requireKey(key, "Cannot add a nil key to the dictionary-array");
        if (!objects)
            throw InvalidArgumentError(
                QStringLiteral("Cannot add nil objects to the dictionary-array"));
        // Appending an empty list still creates the key, so keys() then lists it with no objects.
        m_lists[*key].append(*objects);
    }
    QList<T> objectForKey(const std::optional<QString> &key) const
    {
        requireKey(key, "Cannot get an object for a nil key from the dictionary-array");
        // A key never added yields an empty list rather than an error; the list is returned by
        // value, so changing it leaves the stored one alone.
        return m_lists.value(*key);
    }
    void setObject(const std::optional<QList<T>> &objects, const std::optional<QString> &key)
    {
        requireKey(key, "Cannot set an object for a nil key in the dictionary-array");
        if (!objects)
            throw InvalidArgumentError(
                QStringLiteral("Cannot set a nil object in the dictionary-array"));
        // Replaces the key's whole list, where addObjects extends it.
        m_lists.insert(*key, *objects);
    }
    void removeObjectsForKey(const std::optional<QString> &key)
    {
        requireKey(key, "Cannot remove objects for a nil key from the dictionary-array");
        // Removing a key that is not there is no error.
        m_lists.remove(*key);
    }
    QList<QString> keys() const { return m_lists.keys(); }

private:
    static void requireKey(const std::optional<QString> &key, const char *message)
    {
        if (!key)
            throw InvalidArgumentError(QString::fromLatin1(message));
    }
    QHash<QString, QList<T>> m_lists;
};
