// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <QByteArray>
#include <QString>
#include <QStringList>

// Catalogue recipes travel as gzip-compressed tar archives holding one
// recipe package folder. Unpacking reads the entries itself and writes only
// what stays inside its folder: relative names without "..", regular files
// and folders; links, devices, absolute names and archives past the limits
// are refused whole.
namespace RecipeArchive {

struct Limits
{
    qint64 maximumBytes = 64 * 1024 * 1024; // all files together
    int maximumEntries = 1000;
};

struct Result
{
    bool ok = false;
    QString error;       // why the archive was refused or could not be read
    QStringList written; // relative paths of the files and folders made
};

// Unpacks into the folder, which is made (with its parents) and must not
// hold anything yet. On failure the folder is removed again with whatever
// was written into it.
Result unpack(const QString &archivePath, const QString &folder, const Limits &limits = {});
Result unpackData(const QByteArray &archive, const QString &folder, const Limits &limits = {});

// The path an entry name may be written to inside the folder: "./" and "."
// steps dropped; nullopt for an empty, absolute or ".."-climbing name.
std::optional<QString> safeRelativePath(const QString &name);

// A gzip-compressed tar archive of the folder, whose entries are named
// "<folder name>/<path inside>". Empty when the folder cannot be read.
QByteArray packFolder(const QString &folder);

} // namespace RecipeArchive
