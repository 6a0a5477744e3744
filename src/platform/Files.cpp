// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Files {

bool writeAtomically(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    if (!createDirectoriesRecursively(info.absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    // QSaveFile flushes and syncs the temporary file before renaming it.
    return file.commit();
}

bool writeFile(const QString &path, const QByteArray &bytes, bool sync)
{
#ifdef Q_OS_UNIX
    // Straight to the system: a library write is a handful of these per
    // recipe, and each avoided stat counts when 100,000 recipes are imported.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return false;
        }
        data += written;
        left -= written;
    }
    const bool synced = !sync || ::fdatasync(fd) == 0;
    return ::close(fd) == 0 && synced;
#else
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (file.write(bytes) != bytes.size() || !file.flush())
        return false;
    file.close();
    return file.error() == QFileDevice::NoError;
#endif
}

static bool syncPath(const QString &path, bool wholeFileSystem)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = (wholeFileSystem ? ::syncfs(fd) : ::fsync(fd)) == 0;
    ::close(fd);
    return ok;
#else
    Q_UNUSED(path);
    Q_UNUSED(wholeFileSystem);
    return true;
#endif
}

bool syncFolder(const QString &path)
{
    return syncPath(path, false);
}

bool syncFileSystemOf(const QString &path)
{
    return syncPath(path, true);
}

bool createDirectoriesRecursively(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    if (info.exists())
        return false;
    return QDir().mkpath(path);
}

bool moveToTrash(const QString &path, QString *trashedPath)
{
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return false;
    // Without ~/.local/share, Qt 6.4 reports success while "trashing" into
    // the current directory. Make sure the trash's home exists first, and
    // treat a result that is not an absolute path as the failure it is.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || !createDirectoriesRecursively(dataHome))
        return false;
    QString result;
    if (!QFile::moveToTrash(path, &result))
        return false;
    if (result.isEmpty() || QDir::isRelativePath(result) || !QFileInfo::exists(result)) {
        return false;
    }
    if (trashedPath)
        *trashedPath = result;
    return true;
}

bool removeContents(const QString &folder)
{
    QDir dir(folder);
    if (!dir.exists())
        return true;
    bool ok = true;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            ok = QDir(entry.absoluteFilePath()).removeRecursively() && ok;
        else
            ok = QFile::remove(entry.absoluteFilePath()) && ok;
    }
    return ok;
}

QString keepAside(const QString &path)
{
    QString aside = path + QStringLiteral(".corrupt");
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".corrupt.%1").arg(n);
    return QFile::rename(path, aside) ? aside : QString();
}

} // namespace Files
