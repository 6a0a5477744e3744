// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/RemovalJournal.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/PropertyList.h"

#include <mutex>
#include <QFileInfo>
#include <QSet>

namespace {

// Guards the file and the cache below. It is not recursive: each public function locks it once,
// and the helpers ending in Locked expect it to be held already.
std::mutex journalMutex;
// What the file holds, known without reading it again: every package a save
// commits asks whether it was noted, and the answer is nearly always no.
QString cachedPath;
QStringList cachedNames;

QStringList readLocked()
{
    const QString path = Paths::pendingRemovalsFile();
    // The cache is keyed on the path alone. A missing or unreadable file leaves an empty cached
    // list for that path, so later calls return it without touching the disk until writeLocked
    // clears the path.
    if (path == cachedPath)
        return cachedNames;
    cachedPath = path;
    cachedNames.clear();
    if (!QFileInfo::exists(path))
        return {};
    const std::optional<QVariant> contents = PropertyList::readFile(path);
    if (!contents || contents->typeId() != QMetaType::QVariantList) {
        mjLog(QStringLiteral("The list of recipes waiting for the trash '%1' could not be read.")
                  .arg(path));
        return {};
    }
    QStringList names;
    for (const QVariant &entry : contents->toList()) {
        // Entries that are not non-empty strings are dropped.
        if (entry.typeId() == QMetaType::QString && !entry.toString().isEmpty())
            names.append(entry.toString());
    }
    cachedNames = names;
    return names;
}

bool writeLocked(const QStringList &names)
{
    const QString path = Paths::pendingRemovalsFile();
    // Clearing the path first makes the next read go to the disk, whether or not this write
    // succeeds.
    cachedPath.clear();
    if (names.isEmpty())
        return !QFileInfo::exists(path) || QFile::remove(path);
    QVariantList list;
    list.reserve(names.size());
    for (const QString &name : names)
        list.append(name);
    const QByteArray bytes = PropertyList::toXml(list);
    if (!bytes.isEmpty() && Files::writeAtomically(path, bytes))
        return true;
    mjLog(QStringLiteral("Could not write the list of recipes waiting for the trash '%1'.")
              .arg(path));
    return false;
}

bool exists(const QString &path)
{
    const QFileInfo info(path);
    // QFileInfo::exists follows links, so a link whose target is gone would look absent; isSymLink
    // keeps such a link counted so it is moved to the trash.
    return info.exists() || info.isSymLink();
}

} // namespace

namespace RemovalJournal {

QStringList pending()
{
    std::lock_guard lock(journalMutex);
    return readLocked();
}

bool note(const QStringList &packageNames)
{
    // Nothing to note counts as success without touching the file.
    if (packageNames.isEmpty())
        return true;
    std::lock_guard lock(journalMutex);
    QStringList names = readLocked();
    bool changed = false;
    for (const QString &name : packageNames) {
        // Empty names and names already noted are skipped, so noting the same packages again
        // writes nothing.
        if (!name.isEmpty() && !names.contains(name)) {
            names.append(name);
            changed = true;
        }
    }
    return !changed || writeLocked(names);
}

void forget(const QStringList &packageNames)
{
    if (packageNames.isEmpty())
        return;
    std::lock_guard lock(journalMutex);
    QStringList names = readLocked();
    // With nothing noted there is nothing to forget and nothing to write.
    if (names.isEmpty())
        return;
    const qsizetype before = names.size();
    const QSet<QString> gone(packageNames.cbegin(), packageNames.cend());
    names.removeIf([&gone](const QString &name) { return gone.contains(name); });
    // The file is rewritten only when at least one name was taken out.
    if (names.size() != before)
        writeLocked(names);
}

QList<Failure> removePackages(const QString &recipesFolder, const QStringList &packageNames)
{
    QList<Failure> failures;
    QStringList gone;
    // The note comes before any package is moved, so a crash or a refused move leaves the package
    // listed for the next try.
    if (!note(packageNames)) {
        // Without the note a package the trash refused would come back as a
        // recipe: nothing is removed.
        for (const QString &name : packageNames)
            failures.append(
                {name,
                 QStringLiteral("the list of recipes waiting for the trash could not be written")});
        return failures;
    }
    for (const QString &name : packageNames) {
        const QString path = recipesFolder + QLatin1Char('/') + name;
        QString error;
        // A package already missing counts as gone and is forgotten; a refused one keeps its note
        // and reports the error text.
        if (!exists(path) || Files::moveToTrash(path, nullptr, &error))
            gone.append(name);
        else
            failures.append({name, error});
    }
    // All packages that went are forgotten in one write.
    forget(gone);
    for (const Failure &failure : std::as_const(failures))
        mjLog(QStringLiteral("Recipe at '%1' could not be moved to the trash: %2")
                  .arg(recipesFolder + QLatin1Char('/') + failure.packageName, failure.error));
    return failures;
}

QList<Failure> retry(const QString &recipesFolder)
{
    // pending() releases the lock before removePackages takes it again in note() and forget(). The
    // names are already noted, so note() writes nothing.
    return removePackages(recipesFolder, pending());
}

} // namespace RemovalJournal
