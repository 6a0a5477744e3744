// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// Files no honest recipe file is, made for tests of the readers: each maker
// returns false where the platform cannot make one.
namespace HostileFiles {

// A named pipe: opening it to read waits for a writer that never comes.
inline bool makePipe(const QString &path)
{
#ifdef Q_OS_UNIX
    QDir().mkpath(QFileInfo(path).absolutePath());
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#else
    Q_UNUSED(path);
    return false;
#endif
}

// A link to a device that reads as an endless run of zero bytes.
inline bool makeEndlessLink(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return QFileInfo::exists(QStringLiteral("/dev/zero")) &&
           QFile::link(QStringLiteral("/dev/zero"), path);
}

// `head` followed by holes up to `size` bytes: large on paper, no disk used.
inline bool makeSparseFile(const QString &path, const QByteArray &head, qint64 size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(head) == head.size() && file.resize(size);
}

} // namespace HostileFiles
