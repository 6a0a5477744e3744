// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/IndexJournal.h"

#include "platform/Files.h"
#include "platform/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

constexpr char Magic[4] = {'M', 'J', 'I', 'J'};
constexpr quint32 Version = 1; // stored: may only grow
// The header is the magic (4 bytes), the version (4) and the index's size, modification time and
// inode (8 each), 32 bytes in all.
constexpr qsizetype HeaderSize = 4 + 4 + 3 * 8;
// The record head is a 32-bit payload length followed by a 32-bit CRC.
constexpr qsizetype RecordHead = 8;

// Writes little-endian on any host: the quint32 0x01020304 becomes the bytes 04 03 02 01. Signed
// values pass through quint64, so their two's-complement bits are kept.
template<typename T> void put(QByteArray &out, T value)
{
    char bytes[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = char((quint64(value) >> (8 * i)) & 0xFF);
    out.append(bytes, sizeof(T));
}

// The inverse of put: it assembles sizeof(T) little-endian bytes, then narrows the result to T.
template<typename T> T take(const char *at)
{
    quint64 value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value |= quint64(quint8(at[i])) << (8 * i);
    return T(value);
}

// What the journal must name: the index file as it is now.
QByteArray headerFor(const QString &indexPath)
{
    struct stat info = {};
    // When the index file cannot be stat'ed, the header carries zeros. A journal written then no
    // longer matches once the index exists.
    if (::stat(QFile::encodeName(indexPath).constData(), &info) != 0)
        std::memset(&info, 0, sizeof info);
    QByteArray header(Magic, 4);
    put<quint32>(header, Version);
    put<quint64>(header, quint64(info.st_size));
    // The modification time is stored in nanoseconds from POSIX st_mtim, so a rewrite within the
    // same second still changes the header.
    put<qint64>(header, qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec);
    put<quint64>(header, quint64(info.st_ino));
    return header;
}

quint32 checksum(const char *data, qsizetype size)
{
    // This is zlib's CRC-32 with an initial value of 0, over exactly the payload bytes.
    return quint32(::crc32(0L, reinterpret_cast<const Bytef *>(data), uInt(size)));
}

// The journal's records that can be trusted, and where they end; nothing
// when the journal does not continue this index file.
struct Parsed
{
    QList<IndexJournal::Change> changes;
    qsizetype goodEnd = 0;
    bool damaged = false;
    bool stale = false; // it continues another index file
};

Parsed parse(const QByteArray &bytes, const QByteArray &expectedHeader)
{
    Parsed parsed;
    // A header that does not match yields no changes and a goodEnd of 0. The journal is damaged
    // whenever it is non-empty, and stale when it at least starts with the magic, which covers a
    // file from another index or another version.
    if (bytes.size() < HeaderSize || !bytes.startsWith(expectedHeader)) {
        parsed.damaged = !bytes.isEmpty();
        parsed.stale = bytes.size() >= HeaderSize && bytes.startsWith(QByteArray(Magic, 4));
        return parsed;
    }
    qsizetype at = HeaderSize;
    while (at < bytes.size()) {
        // A partial record head ends the walk. goodEnd stays at the start of the broken record, so
        // append cuts the file back to it.
        if (bytes.size() - at < RecordHead) {
            parsed.damaged = true;
            break;
        }
        const quint32 length = take<quint32>(bytes.constData() + at);
        const quint32 sum = take<quint32>(bytes.constData() + at + 4);
        const char *payload = bytes.constData() + at + RecordHead;
        // The length must cover the 8-byte ID and fit in the remaining bytes. That check comes
        // before the CRC, so the checksum never reads past the buffer.
        if (length < 8 || qsizetype(length) > bytes.size() - at - RecordHead ||
            checksum(payload, length) != sum) {
            parsed.damaged = true;
            break;
        }
        parsed.changes.append(
            {take<qint64>(payload), QString::fromUtf8(payload + 8, qsizetype(length) - 8)});
        at += RecordHead + length;
    }
    parsed.goodEnd = at;
    return parsed;
}

// A file that cannot be opened reads as empty, which parse treats as fresh rather than damaged.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace

namespace IndexJournal {

// "…/Recipes.plist" becomes "…/Recipes.journal". Any other name just has ".journal" appended.
QString pathFor(const QString &indexPath)
{
    QString path = indexPath;
    if (path.endsWith(QLatin1String(".plist")))
        path.chop(6);
    return path + QStringLiteral(".journal");
}

Replay replay(const QString &indexPath, QHash<qint64, QString> *entries)
{
    Replay result;
    const QString path = pathFor(indexPath);
    if (!QFileInfo::exists(path))
        return result;
    const Parsed parsed = parse(readAll(path), headerFor(indexPath));
    // Changes are applied in file order, so the last record for an ID wins, and an empty name
    // removes the entry.
    for (const Change &change : parsed.changes) {
        if (change.packageName.isEmpty())
            entries->remove(change.recipeID);
        else
            entries->insert(change.recipeID, change.packageName);
    }
    // A stale journal contributes no changes but still sets damaged, because its file is not
    // empty.
    result.applied = int(parsed.changes.size());
    result.damaged = parsed.damaged;
    if (parsed.stale)
        mjLog(QStringLiteral("The library index journal '%1' belongs to an earlier index; it was "
                             "not used.")
                  .arg(path));
    else if (parsed.damaged)
        mjLog(QStringLiteral("The end of the library index journal '%1' could not be read; the "
                             "changes before it were kept.")
                  .arg(path));
    return result;
}

qint64 append(const QString &indexPath, const QList<Change> &changes)
{
    const QString path = pathFor(indexPath);
    const QByteArray header = headerFor(indexPath);
    // Whatever a crash left at the end, or a journal of another index file,
    // is dropped before anything is added after it.
    const QByteArray existing = readAll(path);
    const Parsed parsed = parse(existing, header);
    // Fresh means there is no usable header: the journal is missing, stale or damaged before its
    // first record. The header is then written again at offset 0.
    const bool fresh = parsed.goodEnd == 0;
    QByteArray bytes;
    if (fresh)
        bytes = header;
    for (const Change &change : changes) {
        QByteArray payload;
        put<qint64>(payload, change.recipeID);
        payload += change.packageName.toUtf8();
        put<quint32>(bytes, quint32(payload.size()));
        put<quint32>(bytes, checksum(payload.constData(), payload.size()));
        bytes += payload;
    }
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        mjLog(QStringLiteral("Could not open the library index journal '%1'.").arg(path));
        return -1;
    }
    const qint64 start = fresh ? 0 : parsed.goodEnd;
    // The file is cut back only when it holds more than the good part. With 100 bytes of which 80
    // are good, it is truncated to 80 and writing starts there. A stale journal is truncated to 0.
    bool ok = start == existing.size() || ::ftruncate(fd, start) == 0;
    qsizetype written = 0;
    while (ok && written < bytes.size()) {
        // pwrite uses explicit offsets and the loop continues after short writes. EINTR is
        // retried, and an error or a zero-byte write fails the append.
        const ssize_t n = ::pwrite(fd, bytes.constData() + written, size_t(bytes.size() - written),
                                   off_t(start + written));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        written += ok ? n : 0;
    }
    // Success is reported only once fdatasync has flushed the new records.
    ok = ok && ::fdatasync(fd) == 0;
    ::close(fd);
    // A journal just made must itself survive a power cut.
    if (ok && existing.isEmpty())
        Files::syncFolder(QFileInfo(path).absolutePath());
    if (!ok) {
        mjLog(QStringLiteral("Could not write the library index journal '%1'.").arg(path));
        return -1;
    }
    // This is the new file size. A fresh journal with one record naming "a" is 32 + 8 + 9 = 49
    // bytes.
    return start + bytes.size();
}

void discard(const QString &indexPath)
{
    const QString path = pathFor(indexPath);
    // A missing journal is not an error, only a failed removal is logged.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        mjLog(QStringLiteral("Could not remove the library index journal '%1'.").arg(path));
}

} // namespace IndexJournal
