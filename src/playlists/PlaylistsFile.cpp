// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlists/PlaylistsFile.h"

#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

#include <QFile>
#include <QFileInfo>

namespace PlaylistsFile {

Contents read(const QString &path)
{
    // A missing file gives exists false, damaged false and no playlists. An unreadable root, or
    // one that is not a dictionary, gives exists and damaged with no playlists.
    Contents contents;
    if (!QFileInfo::exists(path))
        return contents;
    contents.exists = true;
    const std::optional<QVariant> root = PropertyList::readFile(path);
    if (!root || root->typeId() != QMetaType::QVariantMap) {
        contents.damaged = true;
        return contents;
    }
    const QVariantMap entries = root->toMap();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        MJPlaylistPtr playlist;
        // Only a data item holding a keyed archive can become a playlist. Any other value marks
        // the file damaged, but the remaining entries are still read.
        if (it.value().typeId() == QMetaType::QByteArray) {
            if (const std::optional<QVariant> object = Archive::keyedRoot(it.value().toByteArray()))
                playlist = MJPlaylist::fromKeyedArchiveObject(*object);
        }
        if (!playlist) {
            mjLog(QStringLiteral("The playlist '%1' in '%2' could not be read; it was left out.")
                      .arg(it.key(), path));
            contents.damaged = true;
            continue;
        }
        // The key names the playlist.
        playlist->setName(it.key());
        contents.playlists.insert(it.key(), playlist);
    }
    return contents;
}

QByteArray serialized(const QHash<QString, MJPlaylistPtr> &playlists)
{
    // Keys come from the hash, not from the playlists' own names. QVariantMap sorts them, so the
    // output does not depend on hash order.
    QVariantMap entries;
    for (auto it = playlists.cbegin(); it != playlists.cend(); ++it)
        entries.insert(it.key(), Archive::keyedData(it.value()->keyedArchiveObject()));
    return PropertyList::toXml(entries);
}

bool write(const QString &path, const QHash<QString, MJPlaylistPtr> &playlists)
{
    const QByteArray bytes = serialized(playlists);
    // An empty serialization counts as a failure, and the file is not touched.
    return !bytes.isEmpty() && Files::writeAtomically(path, bytes);
}

} // namespace PlaylistsFile
