// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/PackageBatch.h"

#include "library/MJRecipeMLOutput.h"
#include "library/RecipePackage.h"
#include "library/RemovalJournal.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "support/EveryCore.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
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
// the recipe's whole text as its package stores it. Recipes of the batch are
// told apart by their documents' hashes; whole documents are compared only
// when two hashes match.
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

    // `documentAt` gives the document of an earlier recipe of the batch by
    // its position (built again when it was let go).
    bool isDuplicate(const MJRecipe &recipe, int position, const QByteArray &document,
                     const std::function<QByteArray(int)> &documentAt)
    {
        const QString stem = recipe.safeName();
        if (const auto packages = m_packages.constFind(stem); packages != m_packages.cend()) {
            for (const QString &name : packages.value()) {
                const QString package = m_folder + QLatin1Char('/') + name;
                QFile info(package + QStringLiteral("/Info.xml"));
                if (info.open(QIODevice::ReadOnly) && info.size() == document.size() &&
                    info.readAll() == document &&
                    (!name.endsWith(RecipePackage::NewSuffix) ||
                     RecipePackage::isComplete(package)))
                    return true;
            }
        }
        const size_t hash = qHash(document);
        QList<Earlier> &earlier = m_batch[stem];
        for (const Earlier &other : std::as_const(earlier)) {
            if (other.hash == hash && documentAt(other.position) == document)
                return true;
        }
        earlier.append({hash, position});
        return false;
    }

private:
    struct Earlier
    {
        size_t hash;
        int position;
    };
    QString m_folder;
    // Package names in the folder by the recipe name they were made for.
    QHash<QString, QStringList> m_packages;
    QHash<QString, QList<Earlier>> m_batch;
};

// The package path of every recipe, each distinct. Names already in the
// folder are known from one listing: a new recipe takes the first name free
// both there and in the batch without asking the disk (should a package
// appear at it meanwhile, the write moves on to a free name). Only a recipe
// stored in a package already asks the disk whose a taken name is.
class PathSettler
{
public:
    explicit PathSettler(const QStringList &listing)
        : m_folder(Paths::recipesFolder() + QLatin1Char('/'))
        , m_present(listing.cbegin(), listing.cend())
    {
    }

    // Empty for a recipe that is not written.
    QString pathFor(const MJRecipe &recipe, bool skip)
    {
        if (skip || recipe.name().isEmpty())
            return {};
        const QString stem = recipe.safeName();
        QString path;
        if (!recipe.storedPackagePath().isEmpty()) {
            path = m_folder + stem + RecipeSuffix;
            if (m_claimed.contains(path))
                path = RecipePackage::packagePathFor(recipe, m_claimed);
        } else {
            path = freePath(stem + RecipeSuffix);
            for (int n = 2; path.isEmpty(); ++n)
                path = freePath(QStringLiteral("%1 %2%3").arg(stem).arg(n).arg(RecipeSuffix));
        }
        m_claimed.insert(path);
        return path;
    }

private:
    QString freePath(const QString &name) const
    {
        if (m_present.contains(name) || m_present.contains(name + RecipePackage::NewSuffix) ||
            m_present.contains(name + RecipePackage::OldSuffix))
            return {};
        QString path = m_folder + name;
        return m_claimed.contains(path) ? QString() : path;
    }

    QString m_folder;
    QSet<QString> m_present;
    QSet<QString> m_claimed;
};

// Recipes are taken a part at a time, so that the documents of a part are
// all that is held at once.
constexpr int PartSize = 2048;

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
    std::optional<DuplicateFinder> duplicates;
    if (options.skipDuplicates)
        duplicates.emplace(folder, listing);
    PathSettler settler(listing);

    std::vector<char> duplicate(size_t(total), 0);
    std::vector<char> saved(size_t(total), 0);
    std::vector<QByteArray> documents(static_cast<size_t>(total));
    QStringList paths(total);
    std::atomic<int> done{0};
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    auto tick = [&] {
        if (options.progress && sinceProgress.elapsed() >= 100) {
            options.progress(done.load(), total);
            sinceProgress.restart();
        }
    };
    auto documentAt = [&](int i) {
        const QByteArray &kept = documents[size_t(i)];
        return kept.isEmpty() ? MJRecipeMLOutput::getXMLFromRecipe(*recipes.at(i)).toUtf8() : kept;
    };
    auto writeOne = [&](int i) {
        MJRecipe &recipe = *recipes.at(i);
        const QString &path = paths.at(i);
        if (duplicate[size_t(i)]) {
            // nothing to write
        } else if (path.isEmpty()) {
            mjLog(QStringLiteral("Not writing the recipe to disk, because the name is empty."));
        } else {
            saved[size_t(i)] =
                recipe.storedPackagePath() == path
                    ? RecipePackage::writeNewCopy(recipe, path, false) &&
                          RecipePackage::commitNewCopy(recipe, path, false)
                    : RecipePackage::writeNewPackage(recipe, path, false, documents[size_t(i)]);
        }
        documents[size_t(i)] = QByteArray();
        done.fetch_add(1, std::memory_order_relaxed);
    };
    for (int begin = 0; begin < total; begin += PartSize) {
        const int end = std::min(total, begin + PartSize);
        // The documents, built once on every core: the duplicate check
        // compares them and the packages store them.
        EveryCore::forEach(begin, end, [&](int i) {
            documents[size_t(i)] = MJRecipeMLOutput::getXMLFromRecipe(*recipes.at(i)).toUtf8();
        });
        for (int i = begin; i < end; ++i) {
            const MJRecipe &recipe = *recipes.at(i);
            duplicate[size_t(i)] =
                duplicates && duplicates->isDuplicate(recipe, i, documents[size_t(i)], documentAt);
            paths[i] = settler.pathFor(recipe, duplicate[size_t(i)]);
        }
        EveryCore::forEach(begin, end, writeOne, tick);
    }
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
