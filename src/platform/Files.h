// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace Files {

// Writes the bytes to a temporary file beside the target, flushes it to the
// disk and renames it over the target: readers see the old file or the new
// one, never a part of either. Creates missing parent folders.
bool writeAtomically(const QString &path, const QByteArray &bytes);

// Writes the bytes in place (truncating). With sync, the data is on the disk
// when this returns. For files inside a folder that is itself committed by a
// rename, where atomicity comes from the folder.
bool writeFile(const QString &path, const QByteArray &bytes, bool sync);
// Makes renames inside the folder durable.
bool syncFolder(const QString &path);
// Flushes every file system the folder is on (one call after many unsynced
// writes).
bool syncFileSystemOf(const QString &path);

// Makes the folder and every missing parent; true when it exists afterwards.
bool createDirectoriesRecursively(const QString &path);

// Moves a file or folder to the user's trash. On success the path the item
// now has in the trash is stored in *trashedPath (when given).
bool moveToTrash(const QString &path, QString *trashedPath = nullptr);

// Deletes every entry of the folder for good; the folder itself stays.
bool removeContents(const QString &folder);

// Renames a file that could not be read to "<file>.corrupt" (or
// "<file>.corrupt.N" when that is taken), so that it is never overwritten;
// the new name, or empty when it could not be moved.
QString keepAside(const QString &path);

} // namespace Files
