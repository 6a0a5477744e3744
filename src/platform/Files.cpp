// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Files.h"

#include "platform/Trash.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Files {

namespace {

// The context our translations of this file's texts are filed under.
struct Texts
{
    // Gives Texts::tr, which files this file's texts under the translation context "Files".
    Q_DECLARE_TR_FUNCTIONS(Files)
};

// Builds a refused result. Its bytes stay empty, and its size is set only when the caller passes
// one.
ReadResult refused(ReadError error, qint64 size = 0, const QString &systemMessage = {})
{
    ReadResult result;
    result.error = error;
    result.size = size;
    result.systemMessage = systemMessage;
    return result;
}

#ifdef Q_OS_UNIX
ReadResult failedCall(int error)
{
    // Both codes mean the path leads to no file. For example, "a/b" where "a" is a regular file
    // gives ENOTDIR. Other codes carry the system's text.
    if (error == ENOENT || error == ENOTDIR)
        return refused(ReadError::Missing);
    return refused(ReadError::Unreadable, 0, QString::fromLocal8Bit(std::strerror(error)));
}

ReadResult judged(const struct stat &status, qint64 limit)
{
    // stat and fstat follow links, so a link to a regular file passes.
    if (!S_ISREG(status.st_mode))
        return refused(ReadError::NotARegularFile);
    // The size goes into the result so that errorText() can show it.
    if (status.st_size > limit)
        return refused(ReadError::TooLarge, status.st_size);
    ReadResult result;
    result.size = status.st_size;
    return result;
}

// Up to limit + 1 bytes: one more than allowed tells a file that grew.
ReadResult readOpenFile(int fd, qint64 size, qint64 limit)
{
    QByteArray bytes;
    // Starts at one byte more than the expected size, capped at limit + 1. For size 100 and limit
    // 1000, the buffer holds 101 bytes; when read() then returns 0 after 100 bytes, the result is
    // 100 bytes.
    qsizetype capacity = qsizetype(qMin(size, limit) + 1);
    bytes.resize(capacity);
    qsizetype have = 0;
    for (;;) {
        const ssize_t got = ::read(fd, bytes.data() + have, size_t(capacity - have));
        if (got < 0) {
            // A read interrupted by a signal is retried rather than reported.
            if (errno == EINTR)
                continue;
            return failedCall(errno);
        }
        if (got == 0)
            break;
        have += got;
        if (have < capacity)
            continue;
        // Reached only with a full buffer. With limit 1000 and a file that grew to 1500, the
        // capacity reaches 1001, 1001 bytes are read, and the file is refused with size 1001, the
        // bytes seen rather than its full length.
        if (have > limit)
            return refused(ReadError::TooLarge, have);
        // Doubles the buffer, capped at limit + 1. For example, 101 becomes 202 when a file grew
        // past its stat size.
        capacity = qsizetype(qMin(qint64(capacity) * 2, limit + 1));
        bytes.resize(capacity);
    }
    // Trims to the bytes actually read, so a file that shrank since its stat yields fewer bytes.
    bytes.resize(have);
    ReadResult result;
    result.bytes = std::move(bytes);
    result.size = have;
    return result;
}
#endif

} // namespace

QString ReadResult::errorText() const
{
    switch (error) {
    case ReadError::None:
        return QString();
    case ReadError::Missing:
        return Texts::tr("not found");
    case ReadError::NotARegularFile:
        return Texts::tr("not a regular file");
    case ReadError::TooLarge:
        return Texts::tr("too large (%1; files of up to %2 are read)")
            .arg(QLocale().formattedDataSize(size), QLocale().formattedDataSize(limit));
    case ReadError::Unreadable:
        return systemMessage.isEmpty() ? Texts::tr("could not be read")
                                       : Texts::tr("could not be read (%1)").arg(systemMessage);
    }
    return QString();
}

// Through Qt: resources (":/…") and platforms without the system calls.
static ReadResult checkThroughQt(const QString &path, qint64 limit)
{
    // QFileInfo follows links, so a link to a regular file passes isFile().
    const QFileInfo info(path);
    if (!info.exists())
        return refused(ReadError::Missing);
    if (!info.isFile())
        return refused(ReadError::NotARegularFile);
    if (info.size() > limit)
        return refused(ReadError::TooLarge, info.size());
    ReadResult result;
    result.size = info.size();
    return result;
}

static ReadResult readThroughQt(const QString &path, qint64 limit)
{
    const ReadResult checked = checkThroughQt(path, limit);
    if (!checked.ok())
        return checked;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(ReadError::Unreadable, 0, file.errorString());
    ReadResult result;
    // Reads one byte past the limit so that a file that grew since the check is caught.
    result.bytes = file.read(limit + 1);
    result.size = result.bytes.size();
    if (file.error() != QFileDevice::NoError)
        return refused(ReadError::Unreadable, 0, file.errorString());
    if (result.size > limit)
        return refused(ReadError::TooLarge, result.size);
    return result;
}

static bool isResource(const QString &path)
{
    // Qt resource paths start with ':' and cannot be opened by the system calls.
    return path.startsWith(QLatin1Char(':'));
}

static ReadResult checkFile(const QString &path, qint64 limit)
{
#ifdef Q_OS_UNIX
    if (isResource(path))
        return checkThroughQt(path, limit);
    struct stat status;
    // encodeName gives the path in the file system's local 8-bit encoding.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return failedCall(errno);
    return judged(status, limit);
#else
    return checkThroughQt(path, limit);
#endif
}

static ReadResult readFile(const QString &path, qint64 limit)
{
#ifdef Q_OS_UNIX
    if (isResource(path))
        return readThroughQt(path, limit);
    const ReadResult checked = checkFile(path, limit);
    if (!checked.ok())
        return checked;
    // Without waiting: a pipe put in the file's place since the check must
    // not hold the reader (and the library's lock) for ever.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return failedCall(errno);
    struct stat status;
    // The opened object is judged again, because the path may have been replaced between the stat
    // and the open.
    ReadResult result = ::fstat(fd, &status) == 0 ? judged(status, limit) : failedCall(errno);
    if (result.ok())
        result = readOpenFile(fd, status.st_size, limit);
    ::close(fd);
    return result;
#else
    return readThroughQt(path, limit);
#endif
}

ReadResult checkRegularFile(const QString &path, qint64 limit)
{
    ReadResult result = checkFile(path, limit);
    // The limit is recorded on every outcome so that errorText() can name it.
    result.limit = limit;
    return result;
}

ReadResult readRegularFile(const QString &path, qint64 limit)
{
    ReadResult result = readFile(path, limit);
    result.limit = limit;
    return result;
}

bool writeAtomically(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    // The parent folders are made first, because QSaveFile puts its temporary file beside the
    // target.
    if (!createDirectoriesRecursively(info.absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        // Discards the temporary file and leaves the target untouched.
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
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    // O_TRUNC empties an existing file at the open, before any byte is written. The mode 0666 is
    // reduced by the process's umask.
    if (fd < 0)
        return false;
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    // Loops because write() may take only part of the bytes, and retries when interrupted by a
    // signal.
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
    // Without sync, no flush happens. The file is closed even when the sync failed, and both must
    // succeed for true.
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
    // syncfs flushes the whole file system holding the path. fsync on a folder makes its entries
    // (renames) durable.
    const bool ok = (wholeFileSystem ? ::syncfs(fd) : ::fsync(fd)) == 0;
    ::close(fd);
    return ok;
#else
    Q_UNUSED(path);
    Q_UNUSED(wholeFileSystem);
    // Off Unix, nothing is flushed and success is reported.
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
    // An empty path fails rather than being handed to mkpath.
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    // Something that is not a folder is in the way, so no folder can be made there.
    if (info.exists())
        return false;
    return QDir().mkpath(path);
}

bool moveToTrash(const QString &path, QString *trashedPath, QString *error)
{
    const Trash::Result result = Trash::moveToTrash(path);
    // Both out-parameters are optional, and each is written only on its own outcome.
    if (result.moved && trashedPath)
        *trashedPath = result.trashedPath;
    if (!result.moved && error)
        *error = result.error;
    return result.moved;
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
        // A link to a folder is removed as a link and not followed, so the folder it points to
        // keeps its contents.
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
    // The name search happens before the rename. An empty result means the file is still under its
    // own name.
    return QFile::rename(path, aside) ? aside : QString();
}

} // namespace Files
