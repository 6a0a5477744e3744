// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/LibraryLoader.h"

#include "library/IdAllocator.h"
#include "library/RecipePackage.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <algorithm>
#include <atomic>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct WorkItem
{
    QString name;          // the package's name in the recipes folder
    qint64 indexedID = -1; // the ID the index files it under, if any
    // Only an unfinished save's ".new" copy was there: no package, no ".old".
    bool newCopyOnly = false;
};

struct ReadItem
{
    std::optional<MJRecipe> recipe;
    MJRecipePtr record; // the recipe, made a record by the thread that read it
    bool dataDamaged = false;
    bool fromSnapshot = false;
    PackageStamp stamp;
};

bool ends(const QString &name, const QString &suffix)
{
    return name.endsWith(suffix, Qt::CaseSensitive);
}

// The package name an index entry means: older indexes held absolute paths,
// and a library copied elsewhere means its own package of that name.
QString packageName(const QString &entry)
{
    const qsizetype slash = entry.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? entry : entry.mid(slash + 1);
}

// What the recipes folder holds: its entries and, apart, the names of
// packages whose unfinished save left a ".new" or ".old" copy.
struct Folder
{
    QSet<QString> names;
    QSet<QString> withNew;
    QSet<QString> withOld;

    bool leftovers(const QString &name) const
    {
        return withNew.contains(name) || withOld.contains(name);
    }
    bool newCopyOnly(const QString &name) const
    {
        return withNew.contains(name) && !names.contains(name) && !withOld.contains(name);
    }
};

// One pass over the folder's entries (no file is looked at).
Folder listFolder(const QString &path)
{
    Folder folder;
    DIR *dir = ::opendir(QFile::encodeName(path).constData());
    if (!dir)
        return folder;
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        QString base = QFile::decodeName(name);
        QSet<QString> *into = &folder.names;
        if (ends(base, RecipePackage::NewSuffix) || ends(base, RecipePackage::OldSuffix)) {
            into = ends(base, RecipePackage::NewSuffix) ? &folder.withNew : &folder.withOld;
            base.chop(4);
        }
        into->insert(base);
    }
    ::closedir(dir);
    return folder;
}

// The packages to read: indexed ones first (in ID order, so they keep their
// IDs when a copy elsewhere claims the same one), then those only the folder
// knows about. Packages waiting for the trash are left out.
std::vector<WorkItem> workList(const QHash<qint64, QString> &index, const Folder &folder,
                               const QSet<QString> &leavingNames)
{
    std::vector<WorkItem> items;
    items.reserve(size_t(std::max(index.size(), folder.names.size())));
    QSet<QString> known = leavingNames;
    known.reserve(index.size() + leavingNames.size());
    QList<qint64> ids = index.keys();
    std::sort(ids.begin(), ids.end());
    for (qint64 id : ids) {
        const QString name = packageName(index.value(id));
        if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
            continue;
        if (!known.contains(name)) {
            known.insert(name);
            items.push_back({name, id, folder.newCopyOnly(name)});
        }
    }
    const QString recipeSuffix = QStringLiteral(".recipe");
    QStringList orphans;
    for (const QSet<QString> *names : {&folder.names, &folder.withNew, &folder.withOld}) {
        for (const QString &base : *names) {
            if (ends(base, recipeSuffix) && !known.contains(base)) {
                known.insert(base);
                orphans.append(base);
            }
        }
    }
    orphans.sort();
    for (const QString &base : orphans)
        items.push_back({base, -1, folder.newCopyOnly(base)});
    return items;
}

ReadItem readPackage(const QString &path, bool repair, bool present, bool newCopyOnly)
{
    ReadItem item;
    RecipePackage::ReadReport report;
    if (newCopyOnly) {
        // Read where it is: it becomes the package only once it is known
        // not to be a second copy of a recipe.
        const QString copy = path + RecipePackage::NewSuffix;
        if (RecipePackage::isComplete(copy)) {
            item.recipe = RecipePackage::readFromFile(copy);
            if (item.recipe)
                item.recipe->setStoredPackagePath(path);
        }
        return item;
    }
    if (present) {
        item.recipe = RecipePackage::readFromFile(path, &report);
        item.dataDamaged = report.dataDamaged;
        return item;
    }
    if (repair)
        return item;
    // Another process is in the middle of saving it: read its complete copy.
    for (const QString &copy : {path + RecipePackage::NewSuffix, path + RecipePackage::OldSuffix}) {
        if (QFileInfo::exists(copy) && RecipePackage::isComplete(copy)) {
            if (auto recipe = RecipePackage::readFromFile(copy)) {
                recipe->setStoredPackagePath(path);
                item.recipe = std::move(recipe);
                return item;
            }
        }
    }
    return item;
}

} // namespace

LibraryLoader::Result LibraryLoader::load(const QString &recipesFolderPath,
                                          const QHash<qint64, QString> &index,
                                          const Options &options)
{
    const QString folder = QDir::cleanPath(recipesFolderPath);
    Result result;
    // Packages on their way to the trash go there now, or stay out.
    if (options.repair)
        result.removalFailures = RemovalJournal::retry(folder);
    const QStringList leaving = RemovalJournal::pending();
    const QSet<QString> leavingNames(leaving.cbegin(), leaving.cend());

    const Folder listing = listFolder(folder);
    const std::vector<WorkItem> items = workList(index, listing, leavingNames);
    const int total = int(items.size());
    auto pathOf = [&folder](const WorkItem &item) -> QString {
        return folder + QLatin1Char('/') + item.name;
    };

    // Repairs touch the disk; they run here, before the parallel reading.
    std::vector<char> present(items.size(), 0);
    for (size_t i = 0; i < items.size(); ++i) {
        const QString &name = items[i].name;
        if (items[i].newCopyOnly)
            continue; // settled once the IDs are
        bool exists = listing.names.contains(name);
        if (options.repair && (!exists || listing.leftovers(name)))
            exists = RecipePackage::recover(pathOf(items[i]));
        present[i] = exists;
    }

    std::vector<ReadItem> read(items.size());
    const bool stamping = options.stamps || options.snapshot;
    const int folderFd =
        stamping ? ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                 : -1;
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    constexpr int Chunk = 32;
    auto workChunk = [&]() -> bool {
        const int start = next.fetch_add(Chunk);
        if (start >= total)
            return false;
        const int end = std::min(total, start + Chunk);
        for (int i = start; i < end; ++i) {
            const size_t at = size_t(i);
            // Stamped before it is read: a package changed in between is
            // read again next time.
            PackageStamp stamp;
            if (folderFd >= 0 && present[at] && !items[at].newCopyOnly)
                stamp = PackageStamp::of(folderFd, QFile::encodeName(items[at].name));
            if (options.snapshot && stamp.isValid()) {
                read[at].recipe = options.snapshot->recipeFor(items[at].name, stamp, folder);
                // Its details wait: the application reads them on other
                // threads once the records are handed over.
                read[at].fromSnapshot = read[at].recipe.has_value();
            }
            if (!read[at].fromSnapshot && (present[at] || !options.repair || items[at].newCopyOnly))
                read[at] = readPackage(pathOf(items[at]), options.repair, present[at],
                                       items[at].newCopyOnly);
            read[at].stamp = stamp;
            if (read[at].recipe) {
                read[at].record = std::make_shared<MJRecipe>(std::move(*read[at].recipe));
                read[at].recipe.reset();
            }
            done.fetch_add(1, std::memory_order_relaxed);
        }
        return true;
    };
    const int threads = std::max(1, options.threads > 0 ? options.threads
                                                        : int(std::thread::hardware_concurrency()));
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back([&workChunk] {
            while (workChunk()) {
            }
        });
    // This thread reads too, reporting progress between its chunks.
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    while (workChunk()) {
        if (options.progress && sinceProgress.elapsed() >= 100) {
            options.progress(done.load(), total);
            sinceProgress.restart();
        }
    }
    for (std::thread &helper : helpers)
        helper.join();
    if (folderFd >= 0)
        ::close(folderFd);
    if (options.progress && total > 0)
        options.progress(total, total);

    // IDs are settled for the committed packages first: a copy an unfinished
    // save left (all there is of it is its ".new") yields to the committed
    // package of the same recipe, whichever of the two the index names.
    std::vector<size_t> order;
    order.reserve(items.size());
    for (bool unfinished : {false, true}) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].newCopyOnly == unfinished)
                order.push_back(i);
        }
    }
    IdAllocator *ids = options.repair ? options.allocator : nullptr;
    QSet<qint64> seen;
    seen.reserve(total);
    result.index.reserve(total);
    if (options.stamps)
        result.stamps.reserve(total);
    result.recipes.reserve(total);
    for (size_t i : order) {
        MJRecipePtr &recipe = read[i].record;
        const WorkItem &item = items[i];
        const QString path = folder + QLatin1Char('/') + item.name;
        if (!recipe) {
            if (present[i]) {
                mjLog(QStringLiteral("Could not read the recipe package at '%1'; it was skipped.")
                          .arg(path));
                ++result.skipped;
            }
            // All that is left of a first save cut short is an incomplete
            // copy: nothing in it can be read, so it goes to the trash.
            if (options.repair && item.newCopyOnly && item.indexedID < 0)
                Files::moveToTrash(path + RecipePackage::NewSuffix);
            continue;
        }
        bool rewritten = item.newCopyOnly;
        // A damaged Data.plist lost the ID; the index still knows it. The
        // damaged file is kept aside and a whole one written.
        if (read[i].dataDamaged) {
            rewritten = true;
            if (item.indexedID >= 0)
                recipe->setRecipeID(item.indexedID);
            if (options.repair)
                RecipePackage::repairData(*recipe, path);
            recipe->setChanged(false);
        }
        qint64 id = recipe->recipeID();
        if (item.newCopyOnly) {
            if (id >= 0 && seen.contains(id)) {
                // A save that never finished wrote this copy under a new
                // name; the recipe is here from its committed package.
                if (options.repair)
                    Files::moveToTrash(path + RecipePackage::NewSuffix);
                continue;
            }
            if (options.repair) {
                if (!QDir().rename(path + RecipePackage::NewSuffix, path)) {
                    mjLog(QStringLiteral("Could not recover the recipe at '%1'.").arg(path));
                    continue;
                }
                mjLog(QStringLiteral("Recovered the recipe at '%1' from an interrupted save.")
                          .arg(path));
            }
        }
        // The index vouches for its own IDs; any other ID found on disk must
        // not be one handed to a new recipe while this ran.
        const bool vouched = id >= 0 && id == item.indexedID;
        const bool taken = id < 0 || seen.contains(id) || (!vouched && ids && !ids->claim(id));
        if (taken) {
            if (!ids) {
                ++result.skipped;
                continue;
            }
            // Never numbered, or a copy of another package: it becomes a
            // recipe of its own.
            const qint64 previous = id;
            id = ids->allocate();
            recipe->setRecipeID(id);
            mjLog(QStringLiteral(
                      "The recipe package '%1' had %2; it is a recipe of its own with the ID %3.")
                      .arg(path, previous < 0
                                     ? QStringLiteral("no ID")
                                     : QStringLiteral("the ID %1 of another").arg(previous))
                      .arg(id));
            rewritten = true;
            if (!RecipePackage::writeToFile(*recipe, path))
                mjLog(QStringLiteral("Could not store the new ID %1 in the recipe at '%2'.")
                          .arg(id)
                          .arg(path));
        }
        seen.insert(id);
        result.index.insert(id, item.name);
        if (options.stamps && read[i].stamp.isValid() && !rewritten)
            result.stamps.insert(item.name, read[i].stamp);
        ++(read[i].fromSnapshot ? result.fromSnapshot : result.fromPackages);
        result.recipes.append(std::move(recipe));
    }
    if (ids)
        ids->store();
    return result;
}
