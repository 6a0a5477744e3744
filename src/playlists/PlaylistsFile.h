// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "playlists/MJPlaylist.h"

#include <QHash>
#include <QString>

// "Playlists.plist": a dictionary from each playlist's name to a data item
// holding the keyed archive of the playlist (docs/formats.md).
namespace PlaylistsFile {

struct Contents
{
    bool exists = false;
    // Not a dictionary, or entries that are not archived playlists (those
    // are left out of `playlists`).
    bool damaged = false;
    QHash<QString, MJPlaylistPtr> playlists;
};

Contents read(const QString &path);
QByteArray serialized(const QHash<QString, MJPlaylistPtr> &playlists);
bool write(const QString &path, const QHash<QString, MJPlaylistPtr> &playlists);

} // namespace PlaylistsFile
