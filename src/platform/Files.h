// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace Files {

// The largest file Marjolen reads whole. Recipe files are far smaller; a file
// beyond this is refused before it is read.
inline constexpr qint64 MaximumReadSize = qint64(256) * 1024 * 1024;

enum class ReadError {
    None,
    Missing,
    NotARegularFile, // a folder, a pipe, a device, a socket
    TooLarge,
    Unreadable,
};

struct ReadResult
{
    QByteArray bytes;
    ReadError error = ReadError::None;
    qint64 size = 0;       // what the file system reports, also when refused
    qint64 limit = 0;      // the size allowed
    QString systemMessage; // the system's word on an unreadable file

    bool ok() const { return error == ReadError::None; }
    // Why the file was not read, for the user: "not found", "too large
    // (300 MB; files of up to 256 MB are read)"; empty when it was.
    QString errorText() const;
};

// A regular file's bytes (a link to one is followed), read only when it holds
// at most `limit` bytes. Pipes, devices and sockets are refused without
// waiting on them, and a file that grows past the limit while it is read is
// refused too.
ReadResult readRegularFile(const QString &path, qint64 limit = MaximumReadSize);
// The same checks without reading: what readRegularFile would refuse the file
// for as things stand (None when it would read it).
ReadResult checkRegularFile(const QString &path, qint64 limit = MaximumReadSize);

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

// Moves a file or folder to the user's trash (see Trash.h): afterwards it is
// in a trash or still where it was. On success the path the item now has in
// the trash is stored in *trashedPath, on failure the reason in *error.
bool moveToTrash(const QString &path, QString *trashedPath = nullptr, QString *error = nullptr);

// Deletes every entry of the folder for good; the folder itself stays.
bool removeContents(const QString &folder);

// Renames a file that could not be read to "<file>.corrupt" (or
// "<file>.corrupt.N" when that is taken), so that it is never overwritten;
// the new name, or empty when it could not be moved.
QString keepAside(const QString &path);

} // namespace Files
