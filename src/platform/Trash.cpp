// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Trash.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray encoded(const QString &path)
{
    // Paths reach the system calls in the local file-name encoding.
    return QFile::encodeName(path);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool lstatPath(const QString &path, struct stat *info)
{
    return ::lstat(encoded(path).constData(), info) == 0;
}

// The device of the path, or of its nearest existing parent.
bool deviceOf(QString path, dev_t *device)
{
    struct stat info;
    while (!path.isEmpty()) {
        // Climbs until some ancestor exists, so a data folder that has not been made yet gets the
        // device of the folder that will hold it. Reaching the root without a match returns false.
        if (::stat(encoded(path).constData(), &info) == 0) {
            *device = info.st_dev;
            return true;
        }
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path)
            break;
        path = parent;
    }
    return false;
}

// A folder of ours for the trash: made when missing (mode 0700), and it must
// be a real folder, not a link to elsewhere.
bool ensurePrivateFolder(const QString &path, QString *error)
{
    // An existing folder is accepted as it is; its mode is not changed to 0700.
    if (::mkdir(encoded(path).constData(), 0700) != 0 && errno != EEXIST) {
        *error = QStringLiteral("cannot create '%1': %2").arg(path, systemError(errno));
        return false;
    }
    struct stat info;
    // Uses lstat rather than stat, so a link pointing to a folder fails S_ISDIR and is refused.
    if (!lstatPath(path, &info) || !S_ISDIR(info.st_mode)) {
        *error = QStringLiteral("'%1' is not a folder").arg(path);
        return false;
    }
    return true;
}

bool ensureTrashFolders(const QString &trash, QString *error)
{
    // Made from the top down, the trash folder before its files and info folders; the message from
    // the first failure is kept.
    return ensurePrivateFolder(trash, error) &&
           ensurePrivateFolder(trash + QStringLiteral("/files"), error) &&
           ensurePrivateFolder(trash + QStringLiteral("/info"), error);
}

// The top folder of the volume the path is on: the highest parent still on
// the same device.
QString volumeTop(const QString &path, dev_t device)
{
    // Starts at the item's parent and climbs while the next parent is still on the item's device.
    // For an item anywhere under a volume mounted at folder M, the result is M; on the root volume
    // it is "/".
    QString top = QFileInfo(path).absolutePath();
    for (;;) {
        const QString parent = QFileInfo(top).absolutePath();
        struct stat info;
        if (parent == top || ::stat(encoded(parent).constData(), &info) != 0 ||
            info.st_dev != device)
            return top;
        top = parent;
    }
}

struct TrashFolder
{
    QString path;
    QString top; // empty for the home trash, whose records hold absolute paths
};

bool trashFolderFor(const QString &path, dev_t device, TrashFolder *folder, QString *error)
{
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // An empty or relative XDG_DATA_HOME is ignored, and the usual folder under home is used
    // instead.
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    dev_t homeDevice = 0;
    // The home trash is chosen only when the item is on the same device as the data folder,
    // because the item is moved with rename, which cannot cross file systems.
    if (deviceOf(dataHome, &homeDevice) && homeDevice == device) {
        if (!QDir().mkpath(dataHome)) {
            *error = QStringLiteral("cannot create '%1'").arg(dataHome);
            return false;
        }
        folder->path = dataHome + QStringLiteral("/Trash");
        folder->top.clear();
        return ensureTrashFolders(folder->path, error);
    }
    const QString top = volumeTop(path, device);
    const QString uid = QString::number(::getuid());
    // Keeps the root volume's folders at "/.Trash" rather than "//.Trash".
    const QString prefix = top == QStringLiteral("/") ? QString() : top;
    // An administrator's shared ".Trash" counts only when it is a sticky
    // folder and no link.
    const QString shared = prefix + QStringLiteral("/.Trash");
    struct stat info;
    // Needs the sticky bit, under which other users cannot remove this user's folder inside it. If
    // this shared folder fails, that is not an error: the per-user ".Trash-uid" folder below is
    // tried instead.
    if (lstatPath(shared, &info) && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX)) {
        QString ignored;
        if (ensureTrashFolders(shared + QLatin1Char('/') + uid, &ignored)) {
            *folder = {shared + QLatin1Char('/') + uid, top};
            return true;
        }
    }
    *folder = {prefix + QStringLiteral("/.Trash-") + uid, top};
    if (!ensureTrashFolders(folder->path, error))
        return false;
    // A ".Trash-uid" folder that already exists but belongs to another user is refused rather than
    // used.
    if (!lstatPath(folder->path, &info) || info.st_uid != ::getuid()) {
        *error = QStringLiteral("'%1' does not belong to this user").arg(folder->path);
        return false;
    }
    return true;
}

// Claims a name in the trash by creating its record exclusively.
QString claimName(const TrashFolder &trash, const QString &fileName, int *recordFd)
{
    const QString files = trash.path + QStringLiteral("/files/");
    const QString info = trash.path + QStringLiteral("/info/");
    // Tries "name", then "name.2", "name.3" and so on up to "name.9999". A name is free when
    // nothing by that name is in files/ and its record can be created new.
    for (int n = 1; n < 10000; ++n) {
        const QString candidate = n == 1 ? fileName : QStringLiteral("%1.%2").arg(fileName).arg(n);
        struct stat existing;
        if (lstatPath(files + candidate, &existing))
            continue;
        // O_EXCL makes the claim atomic: when two processes race for one name, only one creates
        // the record, and the other gets EEXIST and moves on to the next number.
        const int fd = ::open(encoded(info + candidate + QStringLiteral(".trashinfo")).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            *recordFd = fd;
            return candidate;
        }
        // Any error other than an existing record ends the search, since the next names would fail
        // the same way.
        if (errno != EEXIST)
            return QString();
    }
    return QString();
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    // A write may store fewer bytes than asked, or be interrupted before storing any; the loop
    // carries on from where it stopped.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

namespace Trash {

Result moveToTrash(const QString &givenPath)
{
    Result result;
    if (givenPath.isEmpty()) {
        result.error = QStringLiteral("no path");
        return result;
    }
    // The lstat below, rather than stat, means a link is trashed itself and not the thing it
    // points to.
    const QString path = QDir::cleanPath(QFileInfo(givenPath).absoluteFilePath());
    struct stat item;
    if (!lstatPath(path, &item)) {
        result.error = systemError(errno);
        return result;
    }
    TrashFolder trash;
    if (!trashFolderFor(path, item.st_dev, &trash, &result.error)) {
        result.error = QStringLiteral("no trash for '%1': %2").arg(path, result.error);
        return result;
    }
    const QString fileName = QFileInfo(path).fileName();
    int recordFd = -1;
    const QString name = claimName(trash, fileName, &recordFd);
    if (name.isEmpty()) {
        result.error = QStringLiteral("cannot record '%1' in the trash '%2'").arg(path, trash.path);
        return result;
    }
    const QString record =
        trash.path + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo");
    // A home-trash record holds the absolute path. A volume-trash record holds the path relative
    // to the volume's top, for example "docs/a.txt" for an item at top + "/docs/a.txt".
    const QString original = trash.top.isEmpty() ? path : QDir(trash.top).relativeFilePath(path);
    // The path is percent-encoded with its slashes kept. The date is local time, to the second,
    // with no zone.
    const QByteArray info =
        QByteArrayLiteral("[Trash Info]\nPath=") + QUrl::toPercentEncoding(original, "/") +
        QByteArrayLiteral("\nDeletionDate=") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() +
        QByteArrayLiteral("\n");
    // The record is written and flushed to disk before the item moves, so a moved item never lacks
    // its record.
    const bool recorded = writeAll(recordFd, info) && ::fsync(recordFd) == 0;
    ::close(recordFd);
    const QString target = trash.path + QStringLiteral("/files/") + name;
    if (!recorded || ::rename(encoded(path).constData(), encoded(target).constData()) != 0) {
        // errno is saved straight away, before unlink can overwrite it.
        const int error = errno;
        ::unlink(encoded(record).constData());
        result.error =
            QStringLiteral("cannot move '%1' to the trash '%2': %3")
                .arg(path, trash.path,
                     recorded ? systemError(error) : QStringLiteral("record not written"));
        return result;
    }
    struct stat check;
    // Checks both that the item has left its place and that it is at the target.
    if (lstatPath(path, &check) || !lstatPath(target, &check)) {
        result.error =
            QStringLiteral("'%1' did not arrive in the trash '%2'").arg(path, trash.path);
        return result;
    }
    result.moved = true;
    result.trashedPath = target;
    return result;
}

} // namespace Trash
