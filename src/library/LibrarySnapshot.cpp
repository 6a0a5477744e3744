// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/LibrarySnapshot.h"

#include "library/RecipePackage.h"
#include "platform/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <QFileInfo>
#include <QSet>
#include <QSysInfo>
#include <QTimeZone>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// A file whose first four bytes differ from these is not read as a snapshot, and the library is
// read from its packages.
constexpr char Magic[4] = {'M', 'J', 'R', 'S'};
constexpr quint32 Version = 3; // stored: may only grow
// Magic, version, number of records, where the records begin.
constexpr qint64 HeaderSize = 20;
// Each record starts with its payload's length and checksum, four bytes each. The constructor and
// recipeFor step over these 8 bytes to reach the payload.
constexpr qint64 RecordHead = 8;

// How a date was made, so it comes back the same. Stored: may only grow.
enum DateKind : quint8 { NoDate = 0, LocalDate = 1, UtcDate = 2, OffsetDate = 3, ZoneDate = 4 };

// zlib CRC-32 started from 0 over exactly size bytes. It is used both for record payloads and for
// details blocks.
quint32 checksum(const uchar *data, qint64 size)
{
    return quint32(::crc32_z(0L, data, size_t(size)));
}

// Appends values to out in little-endian order whatever the host's byte order, so a snapshot reads
// the same everywhere. Reader undoes each call, provided the calls come in the same order.
class Writer
{
public:
    // The value's bits are copied into a 64-bit integer and emitted low byte first, so doubles
    // work too. For example, quint32 0x01020304 gives the bytes 04 03 02 01.
    template<typename T> void number(T value)
    {
        quint64 bits = 0;
        static_assert(sizeof(T) <= 8);
        std::memcpy(&bits, &value, sizeof(T));
        char bytes[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); ++i)
            bytes[i] = char((bits >> (8 * i)) & 0xFF);
        out.append(bytes, sizeof(T));
    }
    void text(const QString &value)
    {
        number<quint32>(quint32(value.size()));
        // Writes a 32-bit count of UTF-16 units, then two bytes per unit with the low byte first.
        // For example, "ab" becomes 02 00 00 00 61 00 62 00, which is ten bytes. On a
        // little-endian host the string's own buffer already has that layout, so it is appended in
        // one copy.
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            out.append(reinterpret_cast<const char *>(value.utf16()), 2 * value.size());
        } else {
            const char16_t *units = reinterpret_cast<const char16_t *>(value.utf16());
            for (qsizetype i = 0; i < value.size(); ++i)
                number<quint16>(quint16(units[i]));
        }
    }
    // A count, then each text. An empty list is four zero bytes.
    void texts(const QStringList &values)
    {
        number<quint32>(quint32(values.size()));
        for (const QString &value : values)
            text(value);
    }

    // Holds the bytes written so far. Callers clear it, append to it or write it out directly.
    QByteArray out;
};

// The ingredient names a loading thread has read: records share one copy
// of each name (a library's 100,000 recipes name a few thousand
// ingredients). Only a cache: it forgets everything when it grows large.
class SharedNames
{
public:
    // Returns the stored copy equal to name when there is one, so equal names share one string;
    // otherwise it keeps name. Once 65536 names are held, the set is emptied first: memory stays
    // bounded, and later names simply stop sharing with earlier ones.
    QString take(const QString &name)
    {
        if (m_names.size() >= 65536)
            m_names.clear();
        const auto known = m_names.constFind(name);
        if (known != m_names.cend())
            return *known;
        m_names.insert(name);
        return name;
    }

private:
    QSet<QString> m_names;
};

// Reads what Writer wrote, within a fixed range. A read past the end sets ok to false and returns
// an empty value, and ok never becomes true again. Callers can therefore read a whole record and
// check ok() once at the end.
class Reader
{
public:
    Reader(const uchar *data, qint64 size)
        : m_at(data)
        , m_end(data + size)
    {
    }
    bool ok() const { return m_ok; }
    // Lets callers reject a record with trailing bytes, which a layout mismatch would leave
    // behind.
    bool atEnd() const { return m_at == m_end; }

    // Assembles the bytes low first. When fewer than sizeof(T) bytes remain, it returns T() and
    // does not move.
    template<typename T> T number()
    {
        if (m_end - m_at < qint64(sizeof(T))) {
            m_ok = false;
            return T();
        }
        quint64 bits = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            bits |= quint64(m_at[i]) << (8 * i);
        m_at += sizeof(T);
        T value;
        std::memcpy(&value, &bits, sizeof(T));
        return value;
    }
    QString text()
    {
        const quint32 length = number<quint32>();
        // The remaining bytes are checked before allocating, so a damaged length such as
        // 0xFFFFFFFF fails instead of reserving gigabytes. A failed length read also lands here,
        // because ok is then already false.
        if (!m_ok || (m_end - m_at) / 2 < qint64(length)) {
            m_ok = false;
            return QString();
        }
        QString value(qsizetype(length), Qt::Uninitialized);
        char16_t *units = reinterpret_cast<char16_t *>(value.data());
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            std::memcpy(units, m_at, 2 * size_t(length));
        } else {
            for (quint32 i = 0; i < length; ++i)
                units[i] = char16_t(m_at[2 * i] | (m_at[2 * i + 1] << 8));
        }
        m_at += 2 * qint64(length);
        return value;
    }
    // With names, each text is shared through them.
    QStringList texts(SharedNames *names = nullptr)
    {
        const quint32 count = number<quint32>();
        QStringList values;
        // Each text takes at least its length's four bytes.
        if (!m_ok || (m_end - m_at) / 4 < qint64(count)) {
            m_ok = false;
            return values;
        }
        values.reserve(count);
        // Stops at the first text that runs short. The partial list is returned, but ok() is false
        // from then on.
        for (quint32 i = 0; i < count && m_ok; ++i)
            values.append(names ? names->take(text()) : text());
        return values;
    }

private:
    // m_at is the next unread byte and advances only on a successful read; m_end is one past the
    // last readable byte.
    const uchar *m_at;
    const uchar *m_end;
    bool m_ok = true;
};

// Six 64-bit fields, 48 bytes in all, in the order readStamp reads them back.
void writeStamp(Writer &w, const PackageStamp &stamp)
{
    w.number(stamp.infoFile);
    w.number(stamp.infoSize);
    w.number(stamp.infoTime);
    w.number(stamp.dataFile);
    w.number(stamp.dataSize);
    w.number(stamp.dataTime);
}

// On a short record the remaining fields come back as 0. recipeFor checks r.ok() after comparing
// stamps, so a short stamp is still rejected.
PackageStamp readStamp(Reader &r)
{
    PackageStamp stamp;
    stamp.infoFile = r.number<quint64>();
    stamp.infoSize = r.number<quint64>();
    stamp.infoTime = r.number<qint64>();
    stamp.dataFile = r.number<quint64>();
    stamp.dataSize = r.number<quint64>();
    stamp.dataTime = r.number<qint64>();
    return stamp;
}

// Writes a kind byte, then the milliseconds since the epoch, the offset in seconds and a zone ID,
// which is empty unless the date is in a time zone. An invalid date takes the kind byte only.
// Every valid kind writes all three fields, so readDate can read them before it switches on the
// kind.
void writeDate(Writer &w, const QDateTime &date)
{
    if (!date.isValid()) {
        w.number<quint8>(NoDate);
        return;
    }
    switch (date.timeSpec()) {
    case Qt::LocalTime:
        w.number<quint8>(LocalDate);
        break;
    case Qt::UTC:
        w.number<quint8>(UtcDate);
        break;
    case Qt::OffsetFromUTC:
        w.number<quint8>(OffsetDate);
        break;
    case Qt::TimeZone:
        w.number<quint8>(ZoneDate);
        break;
    }
    w.number<qint64>(date.toMSecsSinceEpoch());
    w.number<qint32>(date.offsetFromUtc());
    w.text(date.timeSpec() == Qt::TimeZone ? QString::fromLatin1(date.timeZone().id()) : QString());
}

// Gives an invalid QDateTime for NoDate, and nullopt for an unknown kind byte. readRecord treats
// nullopt as damage, even when ok() is still true.
std::optional<QDateTime> readDate(Reader &r)
{
    const quint8 kind = r.number<quint8>();
    if (kind == NoDate)
        return QDateTime();
    const qint64 msecs = r.number<qint64>();
    const qint32 offset = r.number<qint32>();
    const QString zone = r.text();
    switch (kind) {
    case LocalDate:
        return QDateTime::fromMSecsSinceEpoch(msecs, Qt::LocalTime);
    case UtcDate:
        return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
    case OffsetDate:
        return QDateTime::fromMSecsSinceEpoch(msecs, Qt::OffsetFromUTC, offset);
    case ZoneDate:
        return QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone(zone.toLatin1()));
    default:
        return std::nullopt;
    }
}

// Writes the details block: the parts a recipe needs only when opened, not when listed. The field
// order must match readDetails exactly.
void writeDetails(Writer &w, const MJRecipe &recipe)
{
    w.text(recipe.subtitle());
    w.text(recipe.source());
    w.texts(recipe.directions());
    const QList<MJIngredient> ingredients = recipe.baseIngredients();
    w.number<quint32>(quint32(ingredients.size()));
    for (const MJIngredient &ingredient : ingredients) {
        w.number<double>(ingredient.amount());
        w.text(ingredient.unit());
        w.text(ingredient.name());
        w.text(ingredient.note());
        const std::optional<QString> original = ingredient.originalUnit();
        // This flag byte tells an absent original unit apart from an empty one.
        w.number<quint8>(original ? 1 : 0);
        if (original)
            w.text(*original);
    }
    w.text(recipe.note());
}

// Returns nullopt unless every field read whole and the block was used up exactly. The ingredient
// loop stops at the first short read.
std::optional<MJRecipe::Details> readDetails(Reader &r)
{
    MJRecipe::Details details;
    details.subtitle = r.text();
    details.source = r.text();
    details.directions = r.texts();
    const quint32 count = r.number<quint32>();
    // Each ingredient takes at least 21 bytes.
    for (quint32 i = 0; i < count && r.ok(); ++i) {
        MJIngredient ingredient;
        ingredient.setAmount(r.number<double>());
        ingredient.setUnit(r.text());
        ingredient.setName(r.text());
        ingredient.setNote(r.text());
        if (r.number<quint8>() != 0)
            ingredient.setOriginalUnit(r.text());
        details.ingredients.append(ingredient);
    }
    details.note = r.text();
    if (!r.ok() || !r.atEnd())
        return std::nullopt;
    return details;
}

// Where a record's details are in the file, and their checksum.
struct DetailsPlace
{
    // offset counts from the start of the file; length and sum are the details block's size and
    // CRC-32.
    qint64 offset = 0;
    quint32 length = 0;
    quint32 sum = 0;
};

// The package name and stamp come first, so recipeFor can check both before parsing the rest. Then
// come the details place and the listing fields, in the order readRecord reads them.
void writeRecord(Writer &w, const LibrarySnapshot::Entry &entry, const DetailsPlace &details)
{
    const MJRecipe &recipe = entry.recipe;
    w.text(entry.packageName);
    writeStamp(w, entry.stamp);
    w.number<qint64>(details.offset);
    w.number<quint32>(details.length);
    w.number<quint32>(details.sum);
    w.number<qint64>(recipe.recipeID());
    for (const QString &text : {recipe.author(), recipe.name(), recipe.version()})
        w.text(text);
    w.texts(recipe.categories());
    w.text(recipe.course());
    for (const RecipeTime &time : {recipe.prepTime(), recipe.cookTime()}) {
        w.text(time.time);
        w.text(time.unit);
    }
    w.text(recipe.yield().amount());
    w.text(recipe.yield().unit());
    w.text(recipe.recipeDescription());
    w.number<qint32>(recipe.rating());
    w.number<qint32>(recipe.difficulty());
    // Packs three booleans into one byte. For example, cooked and dontConvert but not online gives
    // 1 | 4 = 5.
    w.number<quint8>(quint8((recipe.cooked() ? 1 : 0) | (recipe.online() ? 2 : 0) |
                            (recipe.dontConvert() ? 4 : 0)));
    writeDate(w, recipe.addedDate());
    // What the ingredient index needs, without the details.
    w.texts(recipe.ingredientNames());
}

// Reads the rest of a record. The caller has already consumed the name, the stamp and the details
// place.
std::optional<MJRecipe> readRecord(Reader &r, const QString &packagePath)
{
    MJRecipe recipe{MJRecipe::Blank()};
    recipe.setRecipeID(r.number<qint64>());
    recipe.setAuthor(r.text());
    recipe.setName(r.text());
    recipe.setVersion(r.text());
    recipe.setCategories(r.texts());
    recipe.setCourse(r.text());
    for (auto set : {&MJRecipe::setPrepTime, &MJRecipe::setCookTime}) {
        RecipeTime time;
        time.time = r.text();
        time.unit = r.text();
        (recipe.*set)(time);
    }
    MJYield yield;
    yield.setAmount(r.text());
    yield.setUnit(r.text());
    recipe.setYield(yield);
    recipe.setRecipeDescription(r.text());
    recipe.setRating(r.number<qint32>());
    recipe.setDifficulty(r.number<qint32>());
    const quint8 flags = r.number<quint8>();
    recipe.setCooked(flags & 1);
    recipe.setOnline(flags & 2);
    recipe.setDontConvert(flags & 4);
    const std::optional<QDateTime> added = readDate(r);
    // Each loading thread keeps its own cache, so no locking is needed. Names are shared only
    // among records read on the same thread.
    thread_local SharedNames sharedNames;
    QStringList ingredientNames = r.texts(&sharedNames);
    // added is checked here because readDate can return nullopt while the reader is still ok.
    if (!r.ok() || !r.atEnd() || !added)
        return std::nullopt;
    recipe.setAddedDate(*added);
    recipe.setPendingIngredientNames(std::move(ingredientNames));
    // As a package read from disk leaves it: clean, stored there.
    recipe.clearOldName();
    recipe.setStoredPackagePath(packagePath);
    recipe.setChanged(false);
    return recipe;
}

// Looks at a file inside the folder: its file number, size and modification
// time only, which is all a stamp holds (statx() asks for no more).
bool lookAt(int folder, const char *path, quint64 *file, quint64 *size, qint64 *time)
{
    struct statx info = {};
    constexpr unsigned Wanted = STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME;
    // With flags 0, statx follows a symbolic link to its target. A result lacking any wanted
    // field, or one that is not a regular file, does not count.
    if (::statx(folder, path, 0, Wanted, &info) == 0) {
        if ((info.stx_mask & Wanted) != Wanted || !S_ISREG(info.stx_mode))
            return false;
        *file = info.stx_ino;
        *size = info.stx_size;
        *time = qint64(info.stx_mtime.tv_sec) * 1000000000 + info.stx_mtime.tv_nsec;
        return true;
    }
    // fstatat is used only when the kernel has no statx; any other error means the file could not
    // be looked at. Times are in nanoseconds: 1.5 s gives 1500000000.
    if (errno != ENOSYS)
        return false;
    struct stat old = {};
    if (::fstatat(folder, path, &old, 0) != 0 || !S_ISREG(old.st_mode))
        return false;
    *file = quint64(old.st_ino);
    *size = quint64(old.st_size);
    *time = qint64(old.st_mtim.tv_sec) * 1000000000 + old.st_mtim.tv_nsec;
    return true;
}

} // namespace

// The snapshot file, open for as long as a record's details may be read
// from it. Details are read with pread(), never through a mapping: a file
// cut short meanwhile gives a short read, not a crash.
class LibrarySnapshotFile
{
public:
    // Takes ownership of fd and closes it on destruction; copying is deleted so only one object
    // closes it. Held through shared_ptr, the file stays open while any recipe may still need its
    // details.
    explicit LibrarySnapshotFile(int fd)
        : m_fd(fd)
    {
    }
    ~LibrarySnapshotFile() { ::close(m_fd); }
    LibrarySnapshotFile(const LibrarySnapshotFile &) = delete;
    LibrarySnapshotFile &operator=(const LibrarySnapshotFile &) = delete;

    // The bytes when they are all there and match their checksum.
    std::optional<QByteArray> bytes(const DetailsPlace &place) const
    {
        QByteArray bytes(qsizetype(place.length), Qt::Uninitialized);
        qint64 done = 0;
        // pread may return fewer bytes than asked, so the loop continues from where it stopped,
        // and retries on EINTR. A return of 0, from a file cut short, or an error gives nullopt.
        while (done < bytes.size()) {
            const ssize_t got = ::pread(m_fd, bytes.data() + done, size_t(bytes.size() - done),
                                        place.offset + done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return std::nullopt;
            done += got;
        }
        if (checksum(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size()) != place.sum)
            return std::nullopt;
        return bytes;
    }

private:
    int m_fd;
};

namespace {

// A record's details, read from the snapshot when first asked for; from the
// package when the snapshot's bytes no longer read whole.
class SnapshotDetails final : public MJRecipe::DetailsSource
{
public:
    SnapshotDetails(std::shared_ptr<const LibrarySnapshotFile> file, const DetailsPlace &place,
                    const QString &packagePath)
        : m_file(std::move(file))
        , m_place(place)
        , m_packagePath(packagePath)
    {
    }

    // The raw, checksum-verified block. write() copies it unparsed.
    std::optional<QByteArray> bytes() const { return m_file->bytes(m_place); }

    // Tries the snapshot's bytes first. If they are short, fail their checksum or do not parse
    // whole, it logs and reads the whole package, keeping its detail fields. It returns nullopt
    // only when both fail.
    std::optional<MJRecipe::Details> read() const override
    {
        if (const std::optional<QByteArray> stored = bytes()) {
            Reader r(reinterpret_cast<const uchar *>(stored->constData()), stored->size());
            if (std::optional<MJRecipe::Details> details = readDetails(r))
                return details;
        }
        mjLog(QStringLiteral("The library snapshot no longer holds the details of the recipe at "
                             "'%1'; they are read from its package.")
                  .arg(m_packagePath));
        const std::optional<MJRecipe> recipe = RecipePackage::readFromFile(m_packagePath);
        if (!recipe) {
            mjLog(QStringLiteral("Could not read the recipe package at '%1'.").arg(m_packagePath));
            return std::nullopt;
        }
        return MJRecipe::Details{recipe->subtitle(), recipe->source(), recipe->directions(),
                                 recipe->baseIngredients(), recipe->note()};
    }

private:
    std::shared_ptr<const LibrarySnapshotFile> m_file;
    DetailsPlace m_place;
    QString m_packagePath;
};

} // namespace

// Opens the package's folder and looks at files relative to it. If the folder cannot be opened,
// the result is a default stamp.
PackageStamp PackageStamp::of(const QString &packagePath)
{
    const QFileInfo package(packagePath);
    const QByteArray folder = QFile::encodeName(package.absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return PackageStamp();
    const PackageStamp stamp = of(fd, QFile::encodeName(package.fileName()));
    ::close(fd);
    return stamp;
}

// Info.xml must be a regular file, or the default stamp is returned. When Data.plist cannot be
// looked at, its three fields are left 0 and the stamp is still returned.
PackageStamp PackageStamp::of(int folder, const QByteArray &packageName)
{
    PackageStamp stamp;
    QByteArray path = packageName + QByteArrayLiteral("/Info.xml");
    if (!lookAt(folder, path.constData(), &stamp.infoFile, &stamp.infoSize, &stamp.infoTime))
        return PackageStamp();
    // Cuts the path back to the package name so the buffer is reused for the second file.
    path.resize(packageName.size());
    path += QByteArrayLiteral("/Data.plist");
    if (!lookAt(folder, path.constData(), &stamp.dataFile, &stamp.dataSize, &stamp.dataTime))
        stamp.dataFile = stamp.dataSize = stamp.dataTime = 0;
    return stamp;
}

// For example, "Library.plist" gives "Library.snapshot", and "Library" gives "Library.snapshot" as
// well.
QString LibrarySnapshot::pathFor(const QString &indexPath)
{
    QString path = indexPath;
    if (path.endsWith(QLatin1String(".plist")))
        path.chop(6);
    return path + QStringLiteral(".snapshot");
}

// Each failure returns early and leaves no records, so recipeFor finds nothing and every package
// is read from disk. m_file is created before any check, so the descriptor is closed on every
// path.
LibrarySnapshot::LibrarySnapshot(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    m_file = std::make_shared<const LibrarySnapshotFile>(fd);
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < HeaderSize)
        return;
    m_size = qint64(info.st_size);
    // Maps the whole file read-only for the record heads and records; the destructor unmaps it.
    // Details are read with pread instead.
    void *mapped = ::mmap(nullptr, size_t(m_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED)
        return;
    m_bytes = static_cast<const uchar *>(mapped);
    Reader header(m_bytes, HeaderSize);
    // The magic is compared against the mapping; the first number() call only steps over those
    // four bytes.
    const bool magic = std::memcmp(m_bytes, Magic, 4) == 0;
    header.number<quint32>();
    const quint32 version = header.number<quint32>();
    const quint32 count = header.number<quint32>();
    const qint64 recordsAt = header.number<qint64>();
    if (!magic || version != Version) {
        mjLog(QStringLiteral("The library snapshot '%1' is of another version; the library is read "
                             "from its packages.")
                  .arg(path));
        return;
    }
    if (recordsAt < HeaderSize || recordsAt > m_size) {
        mjLog(QStringLiteral("The library snapshot '%1' is damaged; the library is read from its "
                             "packages.")
                  .arg(path));
        return;
    }
    // Only the names are read now; a record is checked when it is used.
    // A damaged count must not reserve more than the file could hold.
    m_records.reserve(qsizetype(std::min<qint64>(count, (m_size - recordsAt) / (RecordHead + 4))));
    qint64 at = recordsAt;
    for (quint32 i = 0; i < count; ++i) {
        // Reads a head, skips the checksum, then reads the name that writeRecord puts first in the
        // payload.
        Reader head(m_bytes + at, m_size - at);
        const quint32 length = head.number<quint32>();
        head.number<quint32>();
        const QString name = head.text();
        // A record that would end past the file stops the walk. Records found before it are kept.
        if (!head.ok() || qint64(length) > m_size - at - RecordHead) {
            mjLog(QStringLiteral("The library snapshot '%1' is cut short; the packages it misses "
                                 "are read.")
                      .arg(path));
            break;
        }
        // If a name occurs twice, insert keeps the later offset.
        m_records.insert(name, at);
        at += RecordHead + length;
    }
}

// Unmaps only when mapping succeeded; m_file closes the descriptor on its own.
LibrarySnapshot::~LibrarySnapshot()
{
    if (m_bytes)
        ::munmap(const_cast<uchar *>(m_bytes), size_t(m_size));
}

// Returns nullopt unless the record exists, the stamp is valid, the checksum matches, the name and
// stamp agree, the details place lies inside the file, and the record parses whole. Details are
// not read here; a source that reads them later is attached.
std::optional<MJRecipe> LibrarySnapshot::recipeFor(const QString &packageName,
                                                   const PackageStamp &stamp,
                                                   const QString &recipesFolder) const
{
    const auto found = m_records.constFind(packageName);
    if (found == m_records.cend() || !stamp.isValid())
        return std::nullopt;
    const qint64 at = found.value();
    // The constructor kept this offset only when the head and the payload both fit in the file, so
    // the checksum never reads past its end.
    Reader head(m_bytes + at, RecordHead);
    const quint32 length = head.number<quint32>();
    const quint32 sum = head.number<quint32>();
    const uchar *payload = m_bytes + at + RecordHead;
    if (checksum(payload, length) != sum)
        return std::nullopt;
    Reader record(payload, length);
    if (record.text() != packageName || readStamp(record) != stamp || !record.ok())
        return std::nullopt;
    DetailsPlace place;
    place.offset = record.number<qint64>();
    place.length = record.number<quint32>();
    place.sum = record.number<quint32>();
    // For example, with a 1000-byte file, an offset of 900 and a length of 200 fail here, because
    // only 100 bytes remain.
    if (!record.ok() || place.offset < HeaderSize || place.offset > m_size ||
        place.length > m_size - place.offset)
        return std::nullopt;
    const QString packagePath = recipesFolder + QLatin1Char('/') + packageName;
    std::optional<MJRecipe> recipe = readRecord(record, packagePath);
    if (recipe)
        recipe->setDetailsSource(
            std::make_shared<const SnapshotDetails>(m_file, place, packagePath));
    return recipe;
}

// Writes to path + ".new" and renames it over path only when every write and the close succeeded
// and no cancel came. Otherwise the temporary file is removed and false is returned; a cancel is
// not logged.
bool LibrarySnapshot::write(const QString &path, const std::vector<Entry> &entries,
                            const std::atomic<bool> &cancel)
{
    // Not flushed to the disk: a snapshot a power cut damages is not used.
    const QString temporary = path + QStringLiteral(".new");
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        mjLog(QStringLiteral("Could not write the library snapshot '%1'.").arg(temporary));
        return false;
    }
    // The details first, as they come; the records after them, so that a
    // load reads the records alone.
    Writer w;
    // The records' offset is written as 0 for now and patched at byte 12, after magic, version and
    // count, once it is known.
    w.out.append(Magic, 4);
    w.number<quint32>(Version);
    w.number<quint32>(quint32(entries.size()));
    w.number<qint64>(0); // where the records begin, filled in at the end
    qint64 written = 0;
    bool ok = true;
    Writer records;
    Writer record;
    Writer details;
    for (const Entry &entry : entries) {
        if (cancel.load(std::memory_order_relaxed)) {
            ok = false;
            break;
        }
        // Details never read since they were loaded are copied as they are.
        std::optional<QByteArray> kept;
        // Details still pending from a snapshot are copied raw when their bytes still pass the
        // checksum. Otherwise they are serialised from the recipe.
        if (const auto *pending =
                dynamic_cast<const SnapshotDetails *>(entry.recipe.pendingDetails().get()))
            kept = pending->bytes();
        details.out.clear();
        if (kept)
            details.out = *kept;
        else
            writeDetails(details, entry.recipe);
        DetailsPlace place;
        // An absolute file offset: the bytes already flushed plus those still buffered. The first
        // entry's details start at 20.
        place.offset = written + w.out.size();
        place.length = quint32(details.out.size());
        place.sum =
            checksum(reinterpret_cast<const uchar *>(details.out.constData()), details.out.size());
        w.out += details.out;

        record.out.clear();
        writeRecord(record, entry, place);
        // The records are buffered in memory until the end, then written after all the details.
        records.number<quint32>(quint32(record.out.size()));
        records.number<quint32>(
            checksum(reinterpret_cast<const uchar *>(record.out.constData()), record.out.size()));
        records.out += record.out;
        // Details are flushed every 4 MiB, so that buffer stays bounded.
        if (w.out.size() >= 4 * 1024 * 1024) {
            ok = file.write(w.out) == w.out.size();
            written += w.out.size();
            w.out.clear();
            if (!ok)
                break;
        }
    }
    // The records begin right after the last byte of details.
    const qint64 recordsAt = written + w.out.size();
    ok = ok && file.write(w.out) == w.out.size() && file.write(records.out) == records.out.size();
    Writer place;
    place.number<qint64>(recordsAt);
    // Overwrites the placeholder with the records' real offset.
    ok = ok && file.seek(12) && file.write(place.out) == place.out.size();
    file.close();
    ok = ok && file.error() == QFileDevice::NoError;
    if (!ok || ::rename(QFile::encodeName(temporary).constData(),
                        QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        if (!cancel.load())
            mjLog(QStringLiteral("Could not write the library snapshot '%1'.").arg(path));
        return false;
    }
    return true;
}
