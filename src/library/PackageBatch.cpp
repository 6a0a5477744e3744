// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/PackageBatch.h"

#include "library/RecipePackage.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// The package path of every recipe, each distinct. Names already in the
// folder are known from one listing; only those go to the disk to see whose
// they are.
QStringList settlePaths(const QList<MJRecipe *> &recipes)
{
    const QString folder = Paths::recipesFolder();
    const QStringList listing = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                                       QDir::Unsorted);
    const QSet<QString> present(listing.cbegin(), listing.cend());
    QSet<QString> claimed;
    QStringList paths;
    paths.reserve(recipes.size());
    for (MJRecipe *recipe : recipes) {
        QString path;
        if (!recipe->name().isEmpty()) {
            const QString name = recipe->safeName() + QStringLiteral(".recipe");
            const bool inFolder = recipe->storedPackagePath().isEmpty()
                && (present.contains(name) || present.contains(name + RecipePackage::NewSuffix)
                    || present.contains(name + RecipePackage::OldSuffix));
            path = inFolder || claimed.contains(folder + QLatin1Char('/') + name)
                ? RecipePackage::packagePathFor(*recipe, claimed)
                : folder + QLatin1Char('/') + name;
            claimed.insert(path);
        }
        paths.append(path);
    }
    return paths;
}

} // namespace

namespace PackageBatch {

QList<bool> write(const QList<MJRecipe *> &recipes, const std::function<void(int, int)> &progress)
{
    const int total = int(recipes.size());
    std::vector<char> saved(size_t(total), 0);
    if (total == 0)
        return {};
    Files::createDirectoriesRecursively(Paths::recipesFolder());
    const QStringList paths = settlePaths(recipes);

    std::atomic<int> next{0};
    std::atomic<int> done{0};
    auto writeOne = [&](int i) {
        MJRecipe &recipe = *recipes.at(i);
        const QString &path = paths.at(i);
        if (path.isEmpty())
            mjLog(QStringLiteral("Not writing the recipe to disk, because the name is empty."));
        else
            saved[size_t(i)] = recipe.storedPackagePath() == path
                ? RecipePackage::writeNewCopy(recipe, path, false) && RecipePackage::commitNewCopy(recipe, path, false)
                : RecipePackage::writeNewPackage(recipe, path, false);
        done.fetch_add(1, std::memory_order_relaxed);
    };
    auto work = [&] {
        for (int i = next.fetch_add(1); i < total; i = next.fetch_add(1))
            writeOne(i);
    };
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, 4);
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads && t < total; ++t)
        helpers.emplace_back(work);
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    for (int i = next.fetch_add(1); i < total; i = next.fetch_add(1)) {
        writeOne(i);
        if (progress && sinceProgress.elapsed() >= 100) {
            progress(done.load(), total);
            sinceProgress.restart();
        }
    }
    for (std::thread &helper : helpers)
        helper.join();
    // One flush makes the whole batch durable.
    Files::syncFileSystemOf(Paths::recipesFolder());
    if (progress)
        progress(total, total);
    return QList<bool>(saved.cbegin(), saved.cend());
}

} // namespace PackageBatch
