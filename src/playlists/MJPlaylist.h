// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <QList>
#include <QString>
#include <QVariant>

class MJPlaylist;
using MJPlaylistPtr = std::shared_ptr<MJPlaylist>;

// A plain playlist: a name and the recipe IDs the user put in it, in order.
// Shared between its owners (a copy is the same playlist).
class MJPlaylist
{
public:
    MJPlaylist() = default;
    virtual ~MJPlaylist() = default;
    MJPlaylist(const MJPlaylist &) = delete;
    MJPlaylist &operator=(const MJPlaylist &) = delete;

    QString name() const { return m_name; }
    // No name at all is an InvalidArgumentError.
    void setName(const std::optional<QString> &name);

    virtual QList<qint64> contents() const { return m_contents; }
    // No list at all is an InvalidArgumentError.
    virtual void setContents(const std::optional<QList<qint64>> &contents);
    virtual bool isSmart() const { return false; }

    // The keyed archive object: "$class", "NAME", "CONTENTS" (and a smart
    // playlist's own keys).
    virtual QVariantMap keyedArchiveObject() const;
    // A plain or smart playlist from its archive object; none when the
    // object is not one.
    static MJPlaylistPtr fromKeyedArchiveObject(const QVariant &object);

    virtual QString description() const;

    static const QString ClassName;

protected:
    // Reads the keys a plain playlist keeps; false when they are not there.
    virtual bool readArchiveObject(const QVariantMap &object);

    QString m_name;
    QList<qint64> m_contents;
};

// The number a stored ID element stands for: an integer as it is, a real
// cut toward zero, a text read as a decimal number (cut toward zero). None
// for anything else.
std::optional<qint64> recipeIDFromVariant(const QVariant &value);
