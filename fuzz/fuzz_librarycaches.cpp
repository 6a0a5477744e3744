// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged bytes into the library's own caches: the snapshot of the records
// (as a whole file, as one well-framed record whose fields are anything, and
// as the details of a whole record)
// and the index journal (after a header that continues the index and one
// good record). Nothing read may crash; a record read must be clean and
// stored where it was asked; the good journal record always counts.
#include "library/IndexJournal.h"
#include "library/LibrarySnapshot.h"
#include "library/RecipeIndex.h"
#include "platform/Log.h"

#include <cstdint>
#include <cstdlib>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <zlib.h>

namespace {

void put32(QByteArray &out, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

void put64(QByteArray &out, quint64 value)
{
    put32(out, quint32(value));
    put32(out, quint32(value >> 32));
}

quint32 crc(const QByteArray &bytes)
{
    return quint32(
        ::crc32_z(0L, reinterpret_cast<const Bytef *>(bytes.constData()), size_t(bytes.size())));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

const QString Name = QStringLiteral("P.recipe");

// A record's package name and stamp (its Info.xml's file number 1).
QByteArray recordStart()
{
    QByteArray payload;
    put32(payload, quint32(Name.size()));
    payload.append(reinterpret_cast<const char *>(Name.utf16()), 2 * Name.size());
    QByteArray stampBytes(48, '\0');
    stampBytes[0] = 1;
    return payload + stampBytes;
}

// A snapshot of one record: the details, then the record framed with its
// checksum.
QByteArray snapshotOf(const QByteArray &details, const QByteArray &record)
{
    QByteArray file("MJRS", 4);
    put32(file, 3); // the version
    put32(file, 1);
    put64(file, quint64(20 + details.size()));
    file += details;
    put32(file, quint32(record.size()));
    put32(file, crc(record));
    return file + record;
}

// Reads the record back, its details too: nothing may crash, and a record
// read must be clean and stored where it was asked.
void readBack(const QString &snapshot, const QString &folder, bool recordWhole = false)
{
    const LibrarySnapshot kept(snapshot);
    PackageStamp stamp;
    stamp.infoFile = 1;
    const std::optional<MJRecipe> recipe = kept.recipeFor(Name, stamp, folder);
    if (!recipe) {
        if (recordWhole)
            std::abort();
        return;
    }
    if (recipe->isChanged() || recipe->storedPackagePath() != folder + QLatin1Char('/') + Name)
        std::abort();
    (void)recipe->directions();
    (void)recipe->baseIngredients();
    if (recipe->isChanged())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setLogQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString index = folder.filePath(QStringLiteral("Recipes.plist"));
    const QString snapshot = LibrarySnapshot::pathFor(index);

    // The bytes as a whole snapshot.
    writeFile(snapshot, bytes);
    readBack(snapshot, folder.path());

    // The bytes as the fields of one record that passes its checksum.
    writeFile(snapshot, snapshotOf(QByteArray(), recordStart() + bytes));
    readBack(snapshot, folder.path());

    // The bytes as the details of a whole record.
    QByteArray record = recordStart();
    put64(record, 20);
    put32(record, quint32(bytes.size()));
    put32(record, crc(bytes));
    put64(record, 7); // the ID
    for (int text = 0; text < 3; ++text)
        put32(record, 0); // author, name, version
    put32(record, 0);     // no categories
    for (int text = 0; text < 8; ++text)
        put32(record, 0);          // course, times, yield, description
    record += QByteArray(9, '\0'); // rating, difficulty, marks
    record += '\0';                // no date added
    put32(record, 0);              // no ingredient names
    writeFile(snapshot, snapshotOf(bytes, record));
    readBack(snapshot, folder.path(), true);

    // The bytes as journal records after a header that continues the index.
    if (!RecipeIndex::write(index, {{1, QStringLiteral("A.recipe")}}) ||
        IndexJournal::append(index, {{2, QStringLiteral("B.recipe")}}) <= 0)
        std::abort();
    QFile journal(IndexJournal::pathFor(index));
    if (!journal.open(QIODevice::Append) || journal.write(bytes) != bytes.size())
        std::abort();
    journal.close();
    QHash<qint64, QString> entries;
    IndexJournal::Replay replay;
    RecipeIndex::read(index, &entries, &replay);
    // The record before the damage always counts.
    if (replay.applied < 1)
        std::abort();
    return 0;
}
