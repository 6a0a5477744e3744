// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged bytes into the library's own caches: the snapshot of the records
// (as a whole file, and as one well-framed record whose payload is anything)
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

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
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
    {
        const LibrarySnapshot whole(snapshot);
        PackageStamp stamp;
        stamp.infoFile = 1;
        (void)whole.recipeFor(QStringLiteral("P.recipe"), stamp, folder.path());
    }

    // The bytes as the fields of one record that passes its checksum.
    QByteArray payload;
    const QString name = QStringLiteral("P.recipe");
    put32(payload, quint32(name.size()));
    payload.append(reinterpret_cast<const char *>(name.utf16()), 2 * name.size());
    QByteArray stampBytes(48, '\0');
    stampBytes[0] = 1;
    payload += stampBytes;
    payload += bytes;
    QByteArray framed("MJRS", 4);
    put32(framed, 1);
    put32(framed, 1);
    put32(framed, quint32(payload.size()));
    put32(framed, quint32(::crc32_z(0L, reinterpret_cast<const Bytef *>(payload.constData()),
                                    size_t(payload.size()))));
    framed += payload;
    writeFile(snapshot, framed);
    {
        const LibrarySnapshot one(snapshot);
        PackageStamp stamp;
        stamp.infoFile = 1;
        const std::optional<MJRecipe> recipe = one.recipeFor(name, stamp, folder.path());
        if (recipe && (recipe->isChanged() ||
                       recipe->storedPackagePath() != folder.path() + QStringLiteral("/P.recipe")))
            std::abort();
    }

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
