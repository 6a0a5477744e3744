// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/RecipeStore.h"

#include "library/LeftAtExit.h"

namespace {

// The package's name inside the folder, or nothing when it lies elsewhere.
QStringView packageNameIn(const QString &folder, const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // The last slash must sit exactly at folder.size(), right after the folder: with folder
    // "/data/Recipes", "/data/Recipes/Soup" gives "Soup", while "/data/Recipes/sub/Soup" and
    // "/data/RecipesOld/Soup" give nothing. A path ending in that slash gives an empty name.
    if (slash != folder.size() || !path.startsWith(folder))
        return {};
    return QStringView(path).sliced(slash + 1);
}

} // namespace

QString RecipeStore::packageNameOf(const QString &path) const
{
    // The view points into path, so it is copied into a QString before returning.
    return packageNameIn(m_folder, path).toString();
}

QList<MJRecipePtr> RecipeStore::insert(const QList<MJRecipePtr> &records)
{
    QList<MJRecipePtr> replaced;
    m_records.reserve(m_records.size() + records.size());
    if (m_namesBuilt)
        m_names.reserve(m_names.size() + records.size());
    for (const MJRecipePtr &record : records) {
        // operator[] adds a null slot for a new identifier, so slot is non-null only when the
        // identifier is already held; inserting the same pointer again is not reported as a
        // replacement.
        MJRecipePtr &slot = m_records[record->recipeID()];
        if (slot && slot != record) {
            if (m_namesBuilt)
                m_names.remove(slot->name(), slot->recipeID());
            replaced.append(slot);
        }
        slot = record;
        // The name table is kept up to date only once byName has built it; until then the build
        // reads the records as they are.
        if (m_namesBuilt)
            m_names.insert(record->name(), record->recipeID());
        // Loading a library finds nearly every package where the index has
        // it: those are not copied again.
        const QStringView package = packageNameIn(m_folder, record->storedPackagePath());
        if (!package.isEmpty() && m_index.value(record->recipeID()) != package)
            m_index.insert(record->recipeID(), package.toString());
    }
    return replaced;
}

QList<MJRecipePtr> RecipeStore::remove(const QList<qint64> &recipeIDs)
{
    QList<MJRecipePtr> removed;
    for (qint64 id : recipeIDs) {
        // The index entry goes even for an identifier with no record.
        m_index.remove(id);
        if (const MJRecipePtr record = m_records.take(id)) {
            if (m_namesBuilt)
                m_names.remove(record->name(), id);
            removed.append(record);
        }
    }
    return removed;
}

bool RecipeStore::noteStored(const MJRecipePtr &record)
{
    // Names are updated even when the call returns false.
    rememberName(record->name(), record->recipeID());
    const QString package = packageNameOf(record->storedPackagePath());
    // False when the path is outside the recipes folder, when this record is no longer the one
    // held for its identifier, or when the index already has that package.
    if (package.isEmpty() || m_records.value(record->recipeID()) != record ||
        m_index.value(record->recipeID()) == package)
        return false;
    m_index.insert(record->recipeID(), package);
    return true;
}

void RecipeStore::rememberName(const QString &name, qint64 recipeID)
{
    // The check keeps repeated saves of the same name from adding duplicate pairs to the
    // multi-hash.
    if (m_namesBuilt && !m_names.contains(name, recipeID))
        m_names.insert(name, recipeID);
}

MJRecipePtr RecipeStore::byName(const QString &name) const
{
    if (!m_namesBuilt) {
        // Made when first asked for: loading a library does not wait for it.
        m_names.reserve(m_records.size());
        for (const MJRecipePtr &record : m_records)
            m_names.insert(record->name(), record->recipeID());
        m_namesBuilt = true;
    }
    // Entries for one key are visited from constFind while the key matches. An entry left by a
    // rename fails the name check and is skipped; among several recipes with the same name, the
    // first one met is returned.
    for (auto it = m_names.constFind(name); it != m_names.cend() && it.key() == name; ++it) {
        const MJRecipePtr record = m_records.value(it.value());
        if (record && record->name() == name)
            return record;
    }
    // The name table follows saves; a recipe renamed and not saved yet is
    // found the long way.
    for (const MJRecipePtr &record : m_records) {
        if (record->name() == name)
            return record;
    }
    return nullptr;
}

void RecipeStore::leaveContentsAtExit()
{
    LeftAtExit::keep(std::move(m_records));
    LeftAtExit::keep(std::move(m_names));
    LeftAtExit::keep(std::move(m_index));
    // The members are reset after the moves so the store stays usable, just empty.
    m_records = {};
    m_names = {};
    m_index = RecipeIndex();
}
