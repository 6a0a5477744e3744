// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/LibraryLoader.h"

#include "library/RecipePackage.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace {

struct WorkItem
{
    QString path;
    bool indexed = false;
    // Only an unfinished save's ".new" copy was there: no package, no ".old".
    bool newCopyOnly = false;
};

bool ends(const QString &name, const QString &suffix)
{
    return name.endsWith(suffix, Qt::CaseSensitive);
}

// Paths in the index are absolute and normally clean already; cleaning
// 100,000 of them for nothing is measurable.
QString normalized(const QString &path)
{
    if (path.contains(QLatin1String("//")) || path.contains(QLatin1String("/.")) || path.endsWith(QLatin1Char('/')))
        return QDir::cleanPath(path);
    return path;
}

QStringView fileNameOf(const QString &path)
{
    return QStringView(path).sliced(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QStringView folderOf(const QString &path)
{
    return QStringView(path).first(std::max<qsizetype>(0, path.lastIndexOf(QLatin1Char('/'))));
}

// The packages to read: indexed ones first (in ID order, so they keep their
// IDs when a copy elsewhere claims the same one), then those only the folder
// knows about.
std::vector<WorkItem> workList(const QString &folder, const QHash<qint64, QString> &index, const QSet<QString> &names)
{
    const QString recipeSuffix = QStringLiteral(".recipe");
    std::vector<WorkItem> items;
    QSet<QString> known;
    QList<qint64> ids = index.keys();
    std::sort(ids.begin(), ids.end());
    for (qint64 id : ids) {
        QString path = normalized(index.value(id));
        // A library moved or copied elsewhere keeps the old folder in its
        // index: a package of the same name in our own folder is the one
        // meant, never the one the old folder may still hold.
        if (folderOf(path) != folder) {
            const QString name = fileNameOf(path).toString();
            if (names.contains(name) || names.contains(name + RecipePackage::NewSuffix)
                || names.contains(name + RecipePackage::OldSuffix))
                path = folder + QLatin1Char('/') + name;
        }
        if (!known.contains(path)) {
            known.insert(path);
            items.push_back({path, true});
        }
    }
    QStringList orphans;
    for (const QString &name : names) {
        QString base = name;
        if (ends(name, RecipePackage::NewSuffix) || ends(name, RecipePackage::OldSuffix))
            base.chop(4);
        if (!ends(base, recipeSuffix))
            continue;
        const QString path = folder + QLatin1Char('/') + base;
        if (!known.contains(path)) {
            known.insert(path);
            orphans.append(base);
        }
    }
    orphans.sort();
    for (const QString &base : orphans) {
        const bool newOnly = !names.contains(base) && !names.contains(base + RecipePackage::OldSuffix);
        items.push_back({folder + QLatin1Char('/') + base, false, newOnly});
    }
    return items;
}

bool existsIn(const QString &path, const QString &folder, const QSet<QString> &names)
{
    if (folderOf(path) == folder)
        return names.contains(fileNameOf(path).toString());
    return QFileInfo::exists(path);
}

std::optional<MJRecipe> readPackage(const QString &path, bool repair, bool present)
{
    if (present)
        return RecipePackage::readFromFile(path);
    if (repair)
        return std::nullopt;
    // Another process is in the middle of saving it: read its complete copy.
    for (const QString &copy : {path + RecipePackage::NewSuffix, path + RecipePackage::OldSuffix}) {
        if (QFileInfo::exists(copy) && RecipePackage::isComplete(copy)) {
            if (auto recipe = RecipePackage::readFromFile(copy)) {
                recipe->setStoredPackagePath(path);
                return recipe;
            }
        }
    }
    return std::nullopt;
}

} // namespace

LibraryLoader::Result LibraryLoader::load(const QString &recipesFolderPath, const QHash<qint64, QString> &index,
                                          const Options &options)
{
    const QString folder = QDir::cleanPath(recipesFolderPath);
    const QStringList listing = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    QSet<QString> names(listing.cbegin(), listing.cend());
    const std::vector<WorkItem> items = workList(folder, index, names);
    const int total = int(items.size());

    // Repairs touch the disk; they run here, before the parallel reading.
    std::vector<char> present(items.size(), 0);
    for (size_t i = 0; i < items.size(); ++i) {
        const QString &path = items[i].path;
        const QString name = fileNameOf(path).toString();
        const bool leftovers = names.contains(name + RecipePackage::NewSuffix)
            || names.contains(name + RecipePackage::OldSuffix);
        bool exists = existsIn(path, folder, names);
        if (options.repair && (!exists || leftovers))
            exists = RecipePackage::recover(path);
        // All that is left of a first save cut short is an incomplete copy:
        // nothing in it can be read, so it goes to the trash.
        if (options.repair && !exists && !items[i].indexed && QFileInfo::exists(path + RecipePackage::NewSuffix))
            Files::moveToTrash(path + RecipePackage::NewSuffix);
        present[i] = exists;
    }

    std::vector<std::optional<MJRecipe>> read(items.size());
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
            if (present[at] || !options.repair)
                read[at] = readPackage(items[at].path, options.repair, present[at]);
            done.fetch_add(1, std::memory_order_relaxed);
        }
        return true;
    };
    const int threads = std::max(1, options.threads > 0 ? options.threads : int(std::thread::hardware_concurrency()));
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
    if (options.progress && total > 0)
        options.progress(total, total);

    // IDs are never handed out twice: not those of packages that could not be
    // read this time either.
    Result result;
    result.highestID = options.maxID;
    for (auto it = index.cbegin(); it != index.cend(); ++it)
        result.highestID = std::max(result.highestID, it.key());
    for (const auto &recipe : read) {
        if (recipe)
            result.highestID = std::max(result.highestID, recipe->recipeID());
    }
    QSet<qint64> seen;
    result.recipes.reserve(total);
    for (size_t i = 0; i < items.size(); ++i) {
        std::optional<MJRecipe> &recipe = read[i];
        const QString &path = items[i].path;
        if (!recipe) {
            if (present[i]) {
                mjLog(QStringLiteral("Could not read the recipe package at '%1'; it was skipped.").arg(path));
                ++result.skipped;
            }
            continue;
        }
        qint64 id = recipe->recipeID();
        if (id >= 0 && seen.contains(id) && items[i].newCopyOnly) {
            // A save that never finished wrote this copy under a new name;
            // the recipe is already here from its committed package.
            if (options.repair)
                Files::moveToTrash(path);
            continue;
        }
        if (id < 0 || seen.contains(id)) {
            if (!options.repair) {
                ++result.skipped;
                continue;
            }
            // Never numbered, or a copy of another package: it becomes a
            // recipe of its own.
            id = ++result.highestID;
            recipe->setRecipeID(id);
            if (!RecipePackage::writeToFile(*recipe, path))
                mjLog(QStringLiteral("Could not store the new ID %1 in the recipe at '%2'.").arg(id).arg(path));
        }
        seen.insert(id);
        result.index.insert(id, path);
        result.recipes.append(std::make_shared<MJRecipe>(std::move(*recipe)));
    }
    return result;
}
