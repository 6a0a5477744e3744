// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/PackageBatch.h"

#include "library/MJRecipeMLOutput.h"
#include "library/RecipePackage.h"
#include "library/RemovalJournal.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Paths.h"

#include <algorithm>
#include <atomic>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <thread>
#include <vector>

namespace {

const QString RecipeSuffix = QStringLiteral(".recipe");

// The recipe names a package name may have been given for: "Soup 2.recipe"
// is "Soup 2", or "Soup" when that name was taken.
QStringList stemsOf(const QString &packageName)
{
    const QString stem = packageName.chopped(int(RecipeSuffix.size()));
    const qsizetype blank = stem.lastIndexOf(QLatin1Char(' '));
    if (blank > 0 && blank + 1 < stem.size()) {
        bool number = true;
        for (qsizetype i = blank + 1; number && i < stem.size(); ++i)
            number = stem.at(i).isDigit();
        if (number)
            return {stem, stem.first(blank)};
    }
    return {stem};
}

// Finds recipes the library or the batch already holds, by their document:
// the recipe's whole text as its package stores it.
class DuplicateFinder
{
public:
    DuplicateFinder(const QString &folder, const QStringList &listing)
        : m_folder(folder)
    {
        const QStringList leaving = RemovalJournal::pending();
        const QSet<QString> leavingNames(leaving.cbegin(), leaving.cend());
        const QSet<QString> present(listing.cbegin(), listing.cend());
        for (const QString &name : listing) {
            QString package = name;
            // What an import cut short left: the next start makes it a
            // package, so it counts as one.
            if (name.endsWith(RecipeSuffix + RecipePackage::NewSuffix)) {
                package.chop(int(RecipePackage::NewSuffix.size()));
                if (present.contains(package))
                    continue;
            } else if (!name.endsWith(RecipeSuffix) || leavingNames.contains(name)) {
                continue;
            }
            for (const QString &stem : stemsOf(package))
                m_packages[stem].append(name);
        }
    }

    bool isDuplicate(const MJRecipe &recipe)
    {
        const QString stem = recipe.safeName();
        const auto packages = m_packages.constFind(stem);
        QList<const MJRecipe *> &earlier = m_batch[stem];
        bool duplicate = false;
        if (packages != m_packages.cend() || !earlier.isEmpty()) {
            const QByteArray document = documentOf(recipe);
            if (packages != m_packages.cend()) {
                for (const QString &name : packages.value()) {
                    const QString package = m_folder + QLatin1Char('/') + name;
                    QFile info(package + QStringLiteral("/Info.xml"));
                    if (info.open(QIODevice::ReadOnly) && info.size() == document.size() &&
                        info.readAll() == document &&
                        (!name.endsWith(RecipePackage::NewSuffix) ||
                         RecipePackage::isComplete(package))) {
                        duplicate = true;
                        break;
                    }
                }
            }
            for (qsizetype i = 0; !duplicate && i < earlier.size(); ++i)
                duplicate = documentOf(*earlier.at(i)) == document;
        }
        if (!duplicate)
            earlier.append(&recipe);
        return duplicate;
    }

private:
    QByteArray documentOf(const MJRecipe &recipe)
    {
        auto it = m_documents.constFind(&recipe);
        if (it == m_documents.cend())
            it = m_documents.insert(&recipe, MJRecipeMLOutput::getXMLFromRecipe(recipe).toUtf8());
        return it.value();
    }

    QString m_folder;
    // Package names in the folder by the recipe name they were made for.
    QHash<QString, QStringList> m_packages;
    QHash<QString, QList<const MJRecipe *>> m_batch;
    QHash<const MJRecipe *, QByteArray> m_documents;
};

// The package path of every recipe, each distinct. Names already in the
// folder are known from one listing; only those go to the disk to see whose
// they are. Empty for a recipe that is not written.
QStringList settlePaths(const QList<MJRecipe *> &recipes, const QStringList &listing,
                        const std::vector<char> &skip)
{
    const QString folder = Paths::recipesFolder();
    const QSet<QString> present(listing.cbegin(), listing.cend());
    QSet<QString> claimed;
    QStringList paths;
    paths.reserve(recipes.size());
    for (qsizetype i = 0; i < recipes.size(); ++i) {
        MJRecipe *recipe = recipes.at(i);
        QString path;
        if (!skip[size_t(i)] && !recipe->name().isEmpty()) {
            const QString name = recipe->safeName() + RecipeSuffix;
            const bool inFolder =
                recipe->storedPackagePath().isEmpty() &&
                (present.contains(name) || present.contains(name + RecipePackage::NewSuffix) ||
                 present.contains(name + RecipePackage::OldSuffix));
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

QList<Outcome> write(const QList<MJRecipe *> &recipes, const Options &options)
{
    const int total = int(recipes.size());
    if (total == 0)
        return {};
    const QString folder = Paths::recipesFolder();
    Files::createDirectoriesRecursively(folder);
    const QStringList listing = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::vector<char> duplicate(size_t(total), 0);
    if (options.skipDuplicates) {
        DuplicateFinder finder(folder, listing);
        for (int i = 0; i < total; ++i)
            duplicate[size_t(i)] = finder.isDuplicate(*recipes.at(i));
    }
    const QStringList paths = settlePaths(recipes, listing, duplicate);

    std::vector<char> saved(size_t(total), 0);
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    auto writeOne = [&](int i) {
        MJRecipe &recipe = *recipes.at(i);
        const QString &path = paths.at(i);
        if (duplicate[size_t(i)]) {
            // nothing to write
        } else if (path.isEmpty()) {
            mjLog(QStringLiteral("Not writing the recipe to disk, because the name is empty."));
        } else {
            saved[size_t(i)] = recipe.storedPackagePath() == path
                                   ? RecipePackage::writeNewCopy(recipe, path, false) &&
                                         RecipePackage::commitNewCopy(recipe, path, false)
                                   : RecipePackage::writeNewPackage(recipe, path, false);
        }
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
        if (options.progress && sinceProgress.elapsed() >= 100) {
            options.progress(done.load(), total);
            sinceProgress.restart();
        }
    }
    for (std::thread &helper : helpers)
        helper.join();
    // One flush makes the whole batch durable.
    Files::syncFileSystemOf(folder);
    if (options.progress)
        options.progress(total, total);
    QList<Outcome> outcomes;
    outcomes.reserve(total);
    for (int i = 0; i < total; ++i)
        outcomes.append(duplicate[size_t(i)] ? Outcome::Duplicate
                        : saved[size_t(i)]   ? Outcome::Written
                                             : Outcome::Failed);
    return outcomes;
}

} // namespace PackageBatch
