// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <atomic>
#include <memory>
#include <optional>
#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

// What identifies the contents of a package on disk: its Info.xml's and
// Data.plist's file numbers, sizes and modification times. Any save, copy,
// edit or replacement of either file changes it.
struct PackageStamp
{
    quint64 infoFile = 0;
    quint64 infoSize = 0;
    qint64 infoTime = 0; // ns
    quint64 dataFile = 0;
    quint64 dataSize = 0;
    qint64 dataTime = 0;

    bool isValid() const { return infoFile != 0; }
    friend bool operator==(const PackageStamp &, const PackageStamp &) = default;

    // The package's stamp now; invalid when its Info.xml cannot be looked at.
    static PackageStamp of(const QString &packagePath);
    // The same for a package named inside an open folder.
    static PackageStamp of(int folder, const QByteArray &packageName);
};

class LibrarySnapshotFile;

// A cache of the library's records beside its index ("Recipes.snapshot"),
// so that a library opens without reading 100,000 packages. It is never the
// truth: a record is taken from it only for a package whose stamp is still
// the one the record was read or saved with; every other package is read
// from disk, and a snapshot that is damaged, cut short or of another
// version gives nothing (or only its records that read whole).
//
// A record is decoded without its details (MJRecipe::Details), but with its
// ingredients' names: the details are read from the file when first asked
// for (or all at once on other threads, as the application does), or from
// the package when their bytes no longer read whole. The file stays open
// while records wait for their details.
//
// The file: "MJRS", the version (32-bit), the number of records (32-bit),
// where the records begin (64-bit); then every record's details, then the
// records: each its payload's length and CRC-32 (32-bit each) and the
// payload: the package name, its stamp, where its details are (offset,
// length, CRC-32), the recipe's other fields and its ingredients' names.
// All little-endian; texts as a 32-bit length and UTF-16 units.
class LibrarySnapshot
{
public:
    struct Entry
    {
        QString packageName;
        PackageStamp stamp;
        MJRecipe recipe;
    };

    static QString pathFor(const QString &indexPath);

    // Opens the snapshot at the path; an empty one when there is none or it
    // cannot be used.
    explicit LibrarySnapshot(const QString &path);
    ~LibrarySnapshot();
    LibrarySnapshot(const LibrarySnapshot &) = delete;
    LibrarySnapshot &operator=(const LibrarySnapshot &) = delete;

    qsizetype size() const { return m_records.size(); }
    // The record kept for the package when the package still has the stamp
    // it was kept with and the record reads whole. Safe on any thread.
    std::optional<MJRecipe> recipeFor(const QString &packageName, const PackageStamp &stamp,
                                      const QString &recipesFolder) const;

    // Writes the entries to the path (through a file beside it, renamed
    // over it at the end). Stops, writing nothing, when cancel turns true.
    // Details an entry has not read yet are copied as they are stored.
    static bool write(const QString &path, const std::vector<Entry> &entries,
                      const std::atomic<bool> &cancel);

private:
    // Shared with the records whose details are still to be read from it.
    std::shared_ptr<const LibrarySnapshotFile> m_file;
    const uchar *m_bytes = nullptr;
    qint64 m_size = 0;
    // Package name to where its record begins.
    QHash<QString, qint64> m_records;
};
