// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/RecipeArchive.h"

#include <archive.h>
#include <archive_entry.h>
#include <memory>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

using ArchivePtr = std::unique_ptr<archive, int (*)(archive *)>;

// Prefers the entry's UTF-8 name and falls back to the raw name decoded with the local file-name
// encoding. It is empty when the entry has neither, and safeRelativePath then refuses it.
QString entryName(archive_entry *entry)
{
    if (const char *utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    if (const char *bytes = archive_entry_pathname(entry))
        return QFile::decodeName(bytes);
    return QString();
}

// This is libarchive's last message for the handle, or a fixed text when libarchive gives none, so
// a failure always carries an error text.
QString libraryError(archive *a)
{
    const char *text = archive_error_string(a);
    return text ? QString::fromUtf8(text) : QStringLiteral("the archive could not be read");
}

// Walks the entries of one opened reader in archive order and writes them under m_folder. Entry
// and byte counts run across the whole archive, so the limits bound the archive's sum and not each
// entry. The archive handle stays owned by the caller's ArchivePtr.
class Unpacker
{
public:
    Unpacker(archive *a, const QString &folder, const RecipeArchive::Limits &limits)
        : m_archive(a)
        , m_folder(folder)
        , m_limits(limits)
    {
    }

    RecipeArchive::Result run()
    {
        RecipeArchive::Result result;
        // ok comes only from unpackAll. Every refusal goes through fail, which sets error and
        // returns false.
        result.ok = unpackAll(result);
        return result;
    }

private:
    bool fail(RecipeArchive::Result &result, const QString &error)
    {
        result.error = error;
        return false;
    }

    bool unpackAll(RecipeArchive::Result &result)
    {
        int entries = 0;
        while (true) {
            archive_entry *entry = nullptr;
            // ARCHIVE_WARN and ARCHIVE_OK headers are both unpacked; only ARCHIVE_FAILED and
            // ARCHIVE_FATAL stop the archive.
            const int status = archive_read_next_header(m_archive, &entry);
            if (status == ARCHIVE_EOF)
                return true;
            if (status < ARCHIVE_WARN)
                return fail(result, libraryError(m_archive));
            // Entries are counted before any name or type check, so the "./" top folder counts
            // too. With maximumEntries 1000, reading the 1001st header fails the archive.
            if (++entries > m_limits.maximumEntries)
                return fail(
                    result,
                    QStringLiteral("it holds more than %1 entries").arg(m_limits.maximumEntries));
            const QString name = entryName(entry);
            // Examples: "./pkg/a.txt" gives "pkg/a.txt", and "./" gives "", which the next check
            // skips. "/etc/x" and "pkg/../x" give nullopt and refuse the whole archive.
            const std::optional<QString> relative = RecipeArchive::safeRelativePath(name);
            if (!relative)
                return fail(
                    result,
                    QStringLiteral("the entry '%1' would be written outside its folder").arg(name));
            if (relative->isEmpty())
                continue; // the archive's own top folder, "./"
            const mode_t type = archive_entry_filetype(entry);
            // The link fields are tested apart from the file type, so a link entry is refused
            // whatever type it reports. Devices, fifos and sockets fall under the type test.
            if (archive_entry_hardlink(entry) || archive_entry_symlink(entry) ||
                (type != AE_IFREG && type != AE_IFDIR))
                return fail(result,
                            QStringLiteral("the entry '%1' is not a file or a folder").arg(name));
            // m_folder is absolute and relative has no ".." or leading "/", so target stays
            // beneath the folder.
            const QString target = m_folder + QLatin1Char('/') + *relative;
            if (type == AE_IFDIR) {
                if (!QDir().mkpath(target))
                    return fail(result,
                                QStringLiteral("the folder '%1' could not be made").arg(*relative));
            } else if (!writeFile(entry, *relative, target, result)) {
                return false;
            }
            // Folders are listed as well as files, in archive order. The skipped top folder is
            // never listed.
            result.written.append(*relative);
        }
    }

    // Checks the entry's declared size, when it has one, before anything is made. It then counts
    // the bytes actually read, because a size may be missing. Example: with 64 MiB allowed and 60
    // MiB already written, an entry declaring 5 MiB is refused before its file is opened.
    bool writeFile(archive_entry *entry, const QString &relative, const QString &target,
                   RecipeArchive::Result &result)
    {
        const qint64 remaining = m_limits.maximumBytes - m_bytes;
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > remaining)
            return fail(result,
                        QStringLiteral("the entry '%1' is larger than an archive may unpack to")
                            .arg(relative));
        // A file's folders are made here because an archive need not hold folder entries before
        // the files inside them.
        if (!QDir().mkpath(QFileInfo(target).path()))
            return fail(result,
                        QStringLiteral("the folder of '%1' could not be made").arg(relative));
        QFile file(target);
        // Never through anything that is already there.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return fail(
                result,
                QStringLiteral("'%1' could not be written: %2").arg(relative, file.errorString()));
        char buffer[64 * 1024];
        while (true) {
            const la_ssize_t read = archive_read_data(m_archive, buffer, sizeof buffer);
            if (read == 0)
                break;
            if (read < 0)
                return fail(result, libraryError(m_archive));
            // The total can pass the limit in the middle of a file. That file is left partly
            // written, and unpackWith then removes the whole folder.
            m_bytes += read;
            if (m_bytes > m_limits.maximumBytes)
                return fail(
                    result,
                    QStringLiteral("it unpacks to more than %1 bytes").arg(m_limits.maximumBytes));
            if (file.write(buffer, read) != read)
                return fail(result, QStringLiteral("'%1' could not be written: %2")
                                        .arg(relative, file.errorString()));
        }
        // A flush failure, such as a full disk, is caught here; the file itself is closed when it
        // goes out of scope.
        if (!file.flush())
            return fail(
                result,
                QStringLiteral("'%1' could not be written: %2").arg(relative, file.errorString()));
        return true;
    }

    archive *m_archive;
    QString m_folder;
    RecipeArchive::Limits m_limits;
    // The running total of file bytes written across all entries of the archive, compared with
    // m_limits.maximumBytes.
    qint64 m_bytes = 0;
};

ArchivePtr newReader()
{
    // Only the gzip filter and the tar format are enabled, so any other kind of archive fails at
    // open or at its first header.
    ArchivePtr a(archive_read_new(), archive_read_free);
    archive_read_support_filter_gzip(a.get());
    archive_read_support_format_tar(a.get());
    return a;
}

RecipeArchive::Result unpackWith(const ArchivePtr &a, int opened, const QString &folder,
                                 const RecipeArchive::Limits &limits)
{
    RecipeArchive::Result result;
    const QDir dir(folder);
    // A folder that already holds anything is refused before anything is made. The cleanup below
    // therefore never deletes files the caller had there; an existing empty folder is accepted.
    if (dir.exists() &&
        !dir.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        result.error = QStringLiteral("the folder '%1' is not empty").arg(folder);
        return result;
    }
    if (!QDir().mkpath(folder)) {
        result.error = QStringLiteral("the folder '%1' could not be made").arg(folder);
        return result;
    }
    // A failed open still passes through the cleanup, so the folder made just above does not stay
    // behind.
    if (opened != ARCHIVE_OK)
        result.error = libraryError(a.get());
    else
        result = Unpacker(a.get(), QDir(folder).absolutePath(), limits).run();
    if (!result.ok) {
        // This removes the folder itself and everything written into it. Parent folders made by
        // mkpath stay.
        QDir(folder).removeRecursively();
        result.written.clear();
    }
    return result;
}

// This is libarchive's write callback, with the QByteArray passed as client data. Returning the
// full length tells libarchive that every byte was taken.
la_ssize_t appendToBuffer(archive *, void *buffer, const void *data, size_t length)
{
    static_cast<QByteArray *>(buffer)->append(static_cast<const char *>(data), qsizetype(length));
    return la_ssize_t(length);
}

} // namespace

namespace RecipeArchive {

Result unpack(const QString &archivePath, const QString &folder, const Limits &limits)
{
    const ArchivePtr a = newReader();
    // The archive path is encoded with the local file-name encoding, and reading uses 64 KiB
    // blocks.
    const int opened =
        archive_read_open_filename(a.get(), QFile::encodeName(archivePath).constData(), 64 * 1024);
    return unpackWith(a, opened, folder, limits);
}

Result unpackData(const QByteArray &archiveBytes, const QString &folder, const Limits &limits)
{
    const ArchivePtr a = newReader();
    const int opened =
        archive_read_open_memory(a.get(), archiveBytes.constData(), size_t(archiveBytes.size()));
    return unpackWith(a, opened, folder, limits);
}

std::optional<QString> safeRelativePath(const QString &name)
{
    // A NUL character is refused because libarchive and the file system would cut the name short
    // at it.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QChar(0)))
        return std::nullopt;
    QStringList parts;
    // Empty steps from "//" or a trailing "/" and "." steps are dropped: "a//b/./c/" gives
    // "a/b/c". Any ".." is refused even where it would stay inside, as in "a/../b".
    for (const QString &part : name.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return std::nullopt;
        parts.append(part);
    }
    return parts.join(QLatin1Char('/'));
}

QByteArray packFolder(const QString &folder)
{
    const QFileInfo top(folder);
    // A missing path or a plain file gives an empty array, the same as a read failure.
    if (!top.isDir())
        return QByteArray();
    QByteArray out;
    ArchivePtr a(archive_write_new(), archive_write_free);
    archive_write_add_filter_gzip(a.get());
    archive_write_set_format_pax_restricted(a.get());
    // The last block is not padded out to the full tar block size, which keeps the archive short.
    archive_write_set_bytes_in_last_block(a.get(), 1);
    if (archive_write_open(a.get(), &out, nullptr, appendToBuffer, nullptr) != ARCHIVE_OK)
        return QByteArray();
    const QString root = top.absoluteFilePath();
    // Entries are named from the folder's own name: root "/data/Pkg" and path
    // "/data/Pkg/img/a.png" give "Pkg/img/a.png".
    const QString prefix = top.fileName();
    bool ok = true;
    // Reads each file whole into memory. A file that cannot be opened clears ok and adds no entry,
    // but the walk goes on and the final result is empty.
    auto add = [&](const QString &name, const QFileInfo &info) {
        std::unique_ptr<archive_entry, void (*)(archive_entry *)> entry(archive_entry_new(),
                                                                        archive_entry_free);
        archive_entry_set_pathname_utf8(entry.get(), name.toUtf8().constData());
        archive_entry_set_mtime(entry.get(), info.lastModified().toSecsSinceEpoch(), 0);
        QByteArray data;
        if (info.isDir()) {
            archive_entry_set_filetype(entry.get(), AE_IFDIR);
            archive_entry_set_perm(entry.get(), 0755);
        } else {
            QFile file(info.absoluteFilePath());
            if (!file.open(QIODevice::ReadOnly)) {
                ok = false;
                return;
            }
            data = file.readAll();
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_set_perm(entry.get(), 0644);
            // Only files get a size; folders keep size 0 and no data is written for them.
            archive_entry_set_size(entry.get(), data.size());
        }
        if (archive_write_header(a.get(), entry.get()) != ARCHIVE_OK ||
            (!data.isEmpty() &&
             archive_write_data(a.get(), data.constData(), size_t(data.size())) != data.size()))
            ok = false;
    };
    add(prefix, top);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext())
        paths.append(it.next());
    // A path sorts before every path it is a prefix of, so each folder's entry comes before its
    // contents. The archive order is also the same on every run.
    paths.sort();
    for (const QString &path : std::as_const(paths)) {
        const QFileInfo info(path);
        // Symbolic links, even to files, and anything that is neither a file nor a folder are left
        // out, so the archive holds only the kinds of entries unpacking accepts.
        if (info.isSymLink() || (!info.isDir() && !info.isFile()))
            continue;
        add(prefix + path.mid(root.size()), info);
    }
    // Closing writes the last gzip data and the trailer, so out is complete only after this call.
    if (archive_write_close(a.get()) != ARCHIVE_OK || !ok)
        return QByteArray();
    return out;
}

} // namespace RecipeArchive
