// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/CatalogueStore.h"

#include "library/RecipePackage.h"
#include "online/CatalogueList.h"
#include "online/RecipeArchive.h"
#include "platform/Files.h"
#include "platform/PropertyList.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QUuid>

namespace {

// PACKAGE and FINGERPRINT are kept in catalogue.plist for the store's own use, and are removed
// from every entry before the public list is built.
const QString PackageKey = QStringLiteral("PACKAGE");
const QString FingerprintKey = QStringLiteral("FINGERPRINT");
// Written next to the package in each pending folder, with the sender, recipe name and UTC time
// received.
const QString SenderFile = QStringLiteral("Sender.plist");

// What makes two recipes the same one for the catalogue.
QString fingerprint(const MJRecipe &recipe)
{
    // The list entry is built with ID 0, so the ID never changes the print. The directions, note,
    // subtitle and source are added, then the map is serialised as an XML plist and its SHA-1
    // taken in 40 hex characters. Recipes equal in all these fields get the same print.
    QVariantMap content = CatalogueList::entryForRecipe(recipe, 0);
    content.insert(QStringLiteral("DIRECTIONS"), recipe.directions());
    content.insert(QStringLiteral("NOTE"), recipe.note());
    content.insert(QStringLiteral("SUBTITLE"), recipe.subtitle());
    content.insert(QStringLiteral("SOURCE"), recipe.source());
    return QString::fromLatin1(
        QCryptographicHash::hash(PropertyList::toXml(content), QCryptographicHash::Sha1).toHex());
}

// Renames without ever replacing: fails with EEXIST when the target exists.
bool renameNoReplace(const QString &from, const QString &to)
{
    // renameat2 with RENAME_NOREPLACE refuses an existing target atomically. EINVAL or ENOSYS mean
    // the flag is unsupported, so the code falls through. Any other errno, EEXIST included, is
    // left for the caller to inspect.
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    // A file system without the flag: check, then rename.
    if (QFileInfo::exists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(source.constData(), target.constData()) == 0;
}

// This holds "<root>/.lock" for its lifetime. QLockFile releases the lock when the object is
// destroyed at the end of the caller's scope.
class CatalogueLock
{
public:
    explicit CatalogueLock(const QString &root)
        : m_lock(root + QStringLiteral("/.lock"))
    {
        // A stale time of 0 keeps another holder's lock from being taken over because of its age.
        // tryLock then waits up to one minute.
        m_lock.setStaleLockTime(0);
        m_locked = m_lock.tryLock(60000);
    }
    bool locked() const { return m_locked; }

private:
    QLockFile m_lock;
    bool m_locked = false;
};

bool isPendingID(const QString &id)
{
    // The ID must be all digits, so it cannot contain a slash or dot that leads out of pending/,
    // and it always fits in a qint64.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,18}$"));
    return pattern.match(id).hasMatch();
}

} // namespace

// The root is resolved against the current directory once, here. All paths derived from it are
// then absolute.
CatalogueStore::CatalogueStore(const QString &root)
    : m_root(QDir(root).absolutePath())
{
}

QString CatalogueStore::sizeFile() const
{
    return m_root + QStringLiteral("/public/size");
}

QString CatalogueStore::listFile() const
{
    return m_root + QStringLiteral("/public/recipes.plist.zip");
}

QString CatalogueStore::archiveFile(qint64 catalogueID) const
{
    // For example, ID 42 gives "<root>/public/files/42.tgz", which is the file the Archive route
    // serves.
    return m_root + QStringLiteral("/public/files/%1.tgz").arg(catalogueID);
}

QString CatalogueStore::pendingFolder(const QString &pendingID) const
{
    return m_root + QStringLiteral("/pending/") + pendingID;
}

QString CatalogueStore::newScratch() const
{
    // Scratch space lives under the root, so the later renames into packages/, pending/ or
    // crash-reports/ stay on one file system.
    return m_root + QStringLiteral("/tmp/") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The seven folders are created on every call. When both public files already exist, the call
// returns without taking the lock. Otherwise, under the lock, the catalogue is read and its public
// files are written. A fresh root with no catalogue.plist thus gets an empty list and its token.
bool CatalogueStore::prepare(QString *error)
{
    for (const char *folder :
         {"packages", "public/files", "pending", "approved", "rejected", "crash-reports", "tmp"}) {
        if (!Files::createDirectoriesRecursively(m_root + QLatin1Char('/') +
                                                 QLatin1String(folder))) {
            *error =
                QStringLiteral("cannot make the folder '%1/%2'").arg(m_root, QLatin1String(folder));
            return false;
        }
    }
    if (QFile::exists(listFile()) && QFile::exists(sizeFile()))
        return true;
    CatalogueLock lock(m_root);
    if (!lock.locked()) {
        *error = QStringLiteral("the catalogue in '%1' is locked").arg(m_root);
        return false;
    }
    bool readable = false;
    const QVariantList catalogue = readCatalogue(&readable);
    if (!readable) {
        *error = QStringLiteral("'%1/catalogue.plist' cannot be read").arg(m_root);
        return false;
    }
    if (!writePublicFiles(catalogue)) {
        *error = QStringLiteral("cannot write the catalogue's list in '%1/public'").arg(m_root);
        return false;
    }
    return true;
}

QVariantList CatalogueStore::readCatalogue(bool *readable) const
{
    const QString path = m_root + QStringLiteral("/catalogue.plist");
    // A missing catalogue counts as readable and empty, so a new root starts with nothing rather
    // than failing.
    if (!QFile::exists(path)) {
        *readable = true;
        return {};
    }
    const std::optional<QVariant> list = PropertyList::readFile(path);
    *readable = list && list->typeId() == QMetaType::QVariantList;
    return *readable ? list->toList() : QVariantList();
}

QVariantList CatalogueStore::publicEntries() const
{
    bool readable = false;
    // The readable flag is not passed on, so an unreadable catalogue and an empty one both yield
    // an empty list here.
    QVariantList entries = readCatalogue(&readable);
    for (QVariant &entry : entries) {
        QVariantMap map = entry.toMap();
        map.remove(PackageKey);
        map.remove(FingerprintKey);
        entry = map;
    }
    return entries;
}

bool CatalogueStore::writePublicFiles(const QVariantList &catalogue)
{
    QVariantList entries = catalogue;
    for (QVariant &entry : entries) {
        QVariantMap map = entry.toMap();
        map.remove(PackageKey);
        map.remove(FingerprintKey);
        entry = map;
    }
    const QByteArray list = CatalogueList::toTransferData(entries);
    // An empty transfer encoding is taken as failure, and neither file is written.
    if (list.isEmpty())
        return false;
    // The token changes whenever the list does.
    const QByteArray token =
        QCryptographicHash::hash(list, QCryptographicHash::Sha1).toHex().left(16);
    // The list first: a client that sees the new token finds the new list.
    return Files::writeAtomically(listFile(), list) && Files::writeAtomically(sizeFile(), token);
}

// Under the lock, the fingerprints and the highest ID already present are collected, and each new
// recipe takes the next ID. For example, with IDs 1 to 7 listed and two new recipes, they get 8
// and 9. A recipe whose print is present is named in alreadyListed instead. Duplicates within the
// same call are caught too, since each new print is added to the set.
CatalogueStore::PublishResult CatalogueStore::publish(const QList<MJRecipe> &recipes)
{
    PublishResult result;
    QString error;
    if (!prepare(&error)) {
        result.error = error;
        return result;
    }
    CatalogueLock lock(m_root);
    if (!lock.locked()) {
        result.error = QStringLiteral("the catalogue in '%1' is locked").arg(m_root);
        return result;
    }
    bool readable = false;
    QVariantList catalogue = readCatalogue(&readable);
    if (!readable) {
        result.error = QStringLiteral("'%1/catalogue.plist' cannot be read").arg(m_root);
        return result;
    }
    QSet<QString> fingerprints;
    qint64 lastID = 0;
    for (const QVariant &entry : std::as_const(catalogue)) {
        // An entry without a FINGERPRINT adds an empty string to the set.
        fingerprints.insert(entry.toMap().value(FingerprintKey).toString());
        lastID = std::max(lastID, entry.toMap().value(QStringLiteral("ID")).toLongLong());
    }
    for (const MJRecipe &source : recipes) {
        const QString print = fingerprint(source);
        if (fingerprints.contains(print)) {
            result.alreadyListed.append(source.name());
            continue;
        }
        const qint64 id = lastID + 1;
        MJRecipe recipe = source.copy();
        recipe.setRecipeID(id);
        recipe.setOnline(true);
        recipe.setAddedDate(source.addedDate());
        const QString packageName = recipe.safeName() + QStringLiteral(".recipe");
        const QString scratch = newScratch();
        const QString package = scratch + QLatin1Char('/') + packageName;
        // Pictures are read from where the source keeps them.
        if (source.hasImage())
            recipe.setImage(source.image());
        // The package is written in scratch, packed into the .tgz, and the archive is written
        // atomically. Then the scratch folder replaces packages/<id> by rename. After a successful
        // rename the scratch path is gone, so the removal below only cleans up failures.
        bool ok = RecipePackage::writeRecipeToFolder(recipe, package);
        const QByteArray archive = ok ? RecipeArchive::packFolder(package) : QByteArray();
        ok = ok && !archive.isEmpty() && Files::writeAtomically(archiveFile(id), archive);
        const QString packages = m_root + QStringLiteral("/packages/%1").arg(id);
        // Any packages/<id> left behind is removed first, because QDir::rename does not move a
        // folder over an existing one.
        QDir(packages).removeRecursively();
        ok = ok && QDir().rename(scratch, packages);
        QDir(scratch).removeRecursively();
        // The loop stops at the failing recipe. Recipes added before it in this call remain in
        // result.added and are still written to the catalogue below, with error set as well.
        if (!ok) {
            result.error =
                QStringLiteral("the recipe '%1' could not be written").arg(source.name());
            break;
        }
        QVariantMap entry = CatalogueList::entryForRecipe(recipe, id);
        entry.insert(PackageKey, packageName);
        entry.insert(FingerprintKey, print);
        catalogue.append(entry);
        fingerprints.insert(print);
        lastID = id;
        result.added.append(Published{id, recipe.name()});
    }
    // catalogue.plist is written before the public files, and only when something was added. If
    // either write fails, added is cleared, but the archives and packages already written stay on
    // disk.
    if (!result.added.isEmpty() &&
        (!PropertyList::writeFile(m_root + QStringLiteral("/catalogue.plist"), catalogue) ||
         !writePublicFiles(catalogue))) {
        result.error =
            QStringLiteral("the catalogue's list in '%1' could not be written").arg(m_root);
        result.added.clear();
    }
    return result;
}

// A ".recipe" folder is read as one package. Any other folder is scanned for ".recipe" folders,
// sorted by name, inside its "Recipes" subfolder when that exists or else in the folder itself. A
// path that is not a folder yields no packages. unreadable must not be null.
QList<MJRecipe> CatalogueStore::readRecipes(const QStringList &paths, QStringList *unreadable)
{
    QList<MJRecipe> recipes;
    for (const QString &path : paths) {
        QStringList packages;
        const QFileInfo info(path);
        if (info.isDir() && info.suffix() == QLatin1String("recipe")) {
            packages.append(info.absoluteFilePath());
        } else if (info.isDir()) {
            const QString folder = QFileInfo::exists(path + QStringLiteral("/Recipes"))
                                       ? path + QStringLiteral("/Recipes")
                                       : path;
            const QFileInfoList entries = QDir(folder).entryInfoList(
                {QStringLiteral("*.recipe")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
            for (const QFileInfo &entry : entries)
                packages.append(entry.absoluteFilePath());
        }
        bool any = false;
        for (const QString &package : std::as_const(packages)) {
            std::optional<MJRecipe> recipe = RecipePackage::readFromFile(package);
            if (recipe) {
                recipes.append(std::move(*recipe));
                any = true;
            } else {
                unreadable->append(package);
            }
        }
        // A path is reported only when no package was found under it. Packages that failed to read
        // were already reported one by one.
        if (!any && packages.isEmpty())
            unreadable->append(path);
    }
    return recipes;
}

// The names tried are "<stem>", "<stem>-2", and so on up to "<stem>-9999". EEXIST, or ENOTEMPTY
// for a folder renamed onto a non-empty one, moves on to the next name; any other error gives up
// at once. For example, rejecting 5 when rejected/5 exists gives rejected/5-2.
QString CatalogueStore::moveIn(const QString &from, const QString &folder, const QString &stem,
                               const QString &suffix)
{
    for (int n = 1; n < 10000; ++n) {
        const QString target = folder + QLatin1Char('/') + stem +
                               (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) + suffix;
        if (renameNoReplace(from, target))
            return target;
        if (errno != EEXIST && errno != ENOTEMPTY)
            return QString();
    }
    return QString();
}

// The package and Sender.plist are written fully in scratch before any pending ID is chosen.
// Readers of pending/ therefore never see a half-written share.
QString CatalogueStore::addPending(const MJRecipe &recipe, const QString &sender, QString *error)
{
    QString prepared;
    if (!prepare(&prepared)) {
        *error = prepared;
        return QString();
    }
    const QString scratch = newScratch();
    const QVariantMap about{
        {QStringLiteral("SENDER"), sender},
        {QStringLiteral("NAME"), recipe.name()},
        {QStringLiteral("RECEIVED"), QDateTime::currentDateTimeUtc()},
    };
    if (!RecipePackage::writeRecipeToFolder(recipe, scratch + QLatin1Char('/') + recipe.safeName() +
                                                        QStringLiteral(".recipe")) ||
        !PropertyList::writeFile(scratch + QLatin1Char('/') + SenderFile, about)) {
        QDir(scratch).removeRecursively();
        *error = QStringLiteral("the shared recipe could not be stored");
        return QString();
    }
    // The next number above every one handed out; two shares at once take
    // different ones because the move never replaces.
    qint64 last = 0;
    // Names are cut at the first '-', so a kept "5-2" counts as 5. Names that are not numbers
    // count as 0.
    for (const char *kept : {"pending", "approved", "rejected"}) {
        for (const QString &name : QDir(m_root + QLatin1Char('/') + QLatin1String(kept))
                                       .entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            last = std::max(last, name.section(QLatin1Char('-'), 0, 0).toLongLong());
    }
    // Up to 999 IDs are tried after the highest found. For example, with the highest at 12 the
    // first try is 13. An ID already decided under approved/ or rejected/ is skipped, so pending
    // IDs are not reused.
    for (qint64 id = last + 1; id < last + 1000; ++id) {
        const QString target = pendingFolder(QString::number(id));
        if (QFileInfo::exists(m_root + QStringLiteral("/approved/%1").arg(id)) ||
            QFileInfo::exists(m_root + QStringLiteral("/rejected/%1").arg(id)))
            continue;
        if (renameNoReplace(scratch, target))
            return QString::number(id);
        // A failure other than a taken name ends the search, and the scratch copy is removed
        // below.
        if (errno != EEXIST && errno != ENOTEMPTY)
            break;
    }
    QDir(scratch).removeRecursively();
    *error = QStringLiteral("the shared recipe could not be stored");
    return QString();
}

QList<CatalogueStore::Pending> CatalogueStore::pending() const
{
    QList<Pending> out;
    QStringList ids =
        QDir(m_root + QStringLiteral("/pending")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The sort is numeric, so "10" comes after "9". A missing or unreadable Sender.plist gives an
    // empty name and sender.
    std::sort(ids.begin(), ids.end(),
              [](const QString &a, const QString &b) { return a.toLongLong() < b.toLongLong(); });
    for (const QString &id : std::as_const(ids)) {
        const QVariantMap about =
            PropertyList::readFile(pendingFolder(id) + QLatin1Char('/') + SenderFile)
                .value_or(QVariant())
                .toMap();
        out.append(Pending{id, about.value(QStringLiteral("NAME")).toString(),
                           about.value(QStringLiteral("SENDER")).toString()});
    }
    return out;
}

// The ID is checked, and the folder must read as exactly one recipe. That recipe is published,
// then its folder is moved under approved/. When the catalogue already holds the recipe, publish
// adds nothing and the result carries ID 0 with the recipe's name.
std::optional<CatalogueStore::Published> CatalogueStore::approve(const QString &pendingID,
                                                                 QString *error)
{
    const QString folder = pendingFolder(pendingID);
    if (!isPendingID(pendingID) || !QFileInfo(folder).isDir()) {
        *error = QStringLiteral("no shared recipe '%1' awaits review").arg(pendingID);
        return std::nullopt;
    }
    QStringList unreadable;
    const QList<MJRecipe> recipes = readRecipes({folder}, &unreadable);
    if (recipes.size() != 1) {
        *error = QStringLiteral("the shared recipe '%1' cannot be read").arg(pendingID);
        return std::nullopt;
    }
    const PublishResult published = publish(recipes);
    if (!published.error.isEmpty()) {
        *error = published.error;
        return std::nullopt;
    }
    // The catalogue has already changed at this point, so a failed move leaves the recipe both
    // listed and pending, as the message says.
    if (moveIn(folder, m_root + QStringLiteral("/approved"), pendingID, QString()).isEmpty()) {
        *error =
            QStringLiteral("the shared recipe '%1' was published but stays pending").arg(pendingID);
        return std::nullopt;
    }
    if (published.added.isEmpty())
        return Published{0, recipes.constFirst().name()}; // the catalogue holds it already
    return published.added.constFirst();
}

// Rejecting only moves the folder under rejected/. The catalogue is not touched and no lock is
// taken.
bool CatalogueStore::reject(const QString &pendingID, QString *error)
{
    const QString folder = pendingFolder(pendingID);
    if (!isPendingID(pendingID) || !QFileInfo(folder).isDir()) {
        *error = QStringLiteral("no shared recipe '%1' awaits review").arg(pendingID);
        return false;
    }
    if (moveIn(folder, m_root + QStringLiteral("/rejected"), pendingID, QString()).isEmpty()) {
        *error = QStringLiteral("the shared recipe '%1' could not be moved").arg(pendingID);
        return false;
    }
    return true;
}

// The text is written to a scratch .txt, then moved into crash-reports/ under its UTC time to the
// millisecond in the form yyyyMMdd-HHmmss-zzz. A second report in the same millisecond gets "-2".
// On any failure the return is empty, with no reason given.
QString CatalogueStore::addCrashReport(const QString &text)
{
    QString prepared;
    if (!prepare(&prepared))
        return QString();
    const QString scratch = newScratch() + QStringLiteral(".txt");
    if (!Files::writeAtomically(scratch, text.toUtf8()))
        return QString();
    const QString stem =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QString path =
        moveIn(scratch, m_root + QStringLiteral("/crash-reports"), stem, QStringLiteral(".txt"));
    // The scratch file is removed only when the move did not take it.
    if (path.isEmpty())
        QFile::remove(scratch);
    return path;
}
