// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/RecipeGroupController.h"

#include "support/ListHelpers.h"
#include "support/TextHelpers.h"

#include <QRandomGenerator>

size_t GroupNameHash::operator()(const QString &name) const noexcept
{
    static const quint64 basis = 0xcbf29ce484222325ull ^ QRandomGenerator::system()->generate64();
    quint64 hash = basis;
    const char16_t *units = reinterpret_cast<const char16_t *>(name.utf16());
    for (qsizetype i = 0, n = name.size(); i < n; ++i) {
        hash ^= units[i];
        hash *= 0x100000001b3ull;
    }
    return size_t(hash ^ (hash >> 32));
}

QStringList RecipeGroupController::groupNamesLocked() const
{
    QStringList names;
    names.reserve(qsizetype(m_groups.size()));
    for (const auto &entry : m_groups)
        names.append(entry.first);
    return names;
}

QStringList RecipeGroupController::names() const
{
    QMutexLocker lock(&m_mutex);
    if (m_namesChanged) {
        m_sortedNames = groupNamesLocked();
        // Names the user's order calls equal ("Thai", "thai") come in
        // character order, not in the hash's order of the day.
        std::sort(m_sortedNames.begin(), m_sortedNames.end());
        Lists::sortMutableArray(m_sortedNames);
        m_namesChanged = false;
    }
    return m_sortedNames;
}

bool RecipeGroupController::hasGroup(const QString &name) const
{
    const QString trimmed = Text::trimWhitespace(name);
    QMutexLocker lock(&m_mutex);
    return m_groups.find(trimmed) != m_groups.end();
}

qsizetype RecipeGroupController::recipeCount(const QString &name) const
{
    const QString trimmed = Text::trimWhitespace(name);
    QMutexLocker lock(&m_mutex);
    const auto it = m_groups.find(trimmed);
    return it == m_groups.end() ? 0 : it->second.count();
}

void RecipeGroupController::forgetRecipes(const QList<MJRecipePtr> &recipes)
{
    QSet<const MJRecipe *> leaving;
    leaving.reserve(recipes.size());
    for (const MJRecipePtr &recipe : recipes) {
        if (recipe)
            leaving.insert(recipe.get());
    }
    if (leaving.isEmpty())
        return;
    QMutexLocker lock(&m_mutex);
    for (auto &entry : m_groups)
        entry.second.removeRecipes(leaving);
}

RecipeGroup *RecipeGroupController::findLocked(const QString &trimmedName)
{
    const auto it = m_groups.find(trimmedName);
    return it == m_groups.end() ? nullptr : &it->second;
}

RecipeGroup &RecipeGroupController::ensureLocked(const QString &trimmedName)
{
    auto it = m_groups.find(trimmedName);
    if (it == m_groups.end()) {
        RecipeGroup group;
        group.setName(trimmedName);
        it = m_groups.emplace(trimmedName, std::move(group)).first;
        m_namesChanged = true;
    }
    return it->second;
}

void RecipeGroupController::removeGroupLocked(const QString &trimmedName)
{
    if (m_groups.erase(trimmedName) > 0)
        m_namesChanged = true;
}

QList<MJRecipePtr> RecipeGroupController::recipesLocked(const QString &trimmedName) const
{
    const auto it = m_groups.find(trimmedName);
    return it == m_groups.end() ? QList<MJRecipePtr>() : it->second.recipes();
}

void RecipeGroupController::unfileLocked(const QString &trimmedName, const MJRecipePtr &recipe)
{
    if (RecipeGroup *group = findLocked(trimmedName))
        group->removeRecipe(recipe);
}
