// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/RecipeGroupController.h"

#include "library/LeftAtExit.h"
#include "support/ListHelpers.h"
#include "support/TextHelpers.h"

#include <algorithm>
#include <QRandomGenerator>

size_t GroupNameHash::operator()(const QString &name) const noexcept
{
    // The static start value is drawn once, on the first call, so the bucket order of the group
    // names changes from one run to the next.
    static const quint64 basis = 0xcbf29ce484222325ull ^ QRandomGenerator::system()->generate64();
    quint64 hash = basis;
    // The name is hashed one UTF-16 code unit at a time, straight from the string's own buffer.
    const char16_t *units = reinterpret_cast<const char16_t *>(name.utf16());
    for (qsizetype i = 0, n = name.size(); i < n; ++i) {
        hash ^= units[i];
        hash *= 0x100000001b3ull;
    }
    // Folding the high half into the low half keeps the high bits when size_t is 32 bits wide.
    return size_t(hash ^ (hash >> 32));
}

RecipeGroupController::Access::Access(const RecipeGroupController &controller)
    : m_lock(&controller.m_mutex)
{
    // Deferred recipes are filed while the lock is held, so any reader or writer that takes an
    // Access sees them as already filed.
    controller.settleLocked();
}

void RecipeGroupController::settleLocked() const
{
    if (m_deferred.isEmpty())
        return;
    // The controllers are never defined const; filing is the one change a
    // reader makes.
    auto *self = const_cast<RecipeGroupController *>(this);
    // Filing starts at m_deferredFiled because fileDeferredRecipes may already have filed a
    // prefix: with 10 deferred and 4 filed, this files entries 4 to 9.
    for (qsizetype i = m_deferredFiled; i < m_deferred.size(); ++i)
        self->fileRecipeLocked(m_deferred.at(i));
    m_deferred.clear();
    m_deferredFiled = 0;
}

void RecipeGroupController::leaveContentsAtExit()
{
    QMutexLocker lock(&m_mutex);
    // The containers are moved into LeftAtExit so their contents are not destroyed here; the
    // assignments that follow leave the controller empty, with the counter matching the empty
    // list.
    LeftAtExit::keep(std::move(m_groups));
    LeftAtExit::keep(std::move(m_deferred));
    m_groups = {};
    m_deferred = {};
    m_deferredFiled = 0;
}

void RecipeGroupController::deferRecipes(const QList<MJRecipePtr> &recipes)
{
    QMutexLocker lock(&m_mutex);
    m_deferred.reserve(m_deferred.size() + recipes.size());
    for (const MJRecipePtr &recipe : recipes) {
        // Null entries are dropped here, which keeps the rule that fileRecipeLocked never receives
        // a null recipe.
        if (recipe)
            m_deferred.append(recipe);
    }
}

qsizetype RecipeGroupController::fileDeferredRecipes(qsizetype limit)
{
    QMutexLocker lock(&m_mutex);
    // A negative limit counts as 0. With 10 deferred, 4 filed and a limit of 3, end is 7, entries
    // 4 to 6 are filed, and the call returns 3.
    const qsizetype end =
        std::min(m_deferred.size(), m_deferredFiled + std::max<qsizetype>(0, limit));
    for (; m_deferredFiled < end; ++m_deferredFiled)
        fileRecipeLocked(m_deferred.at(m_deferredFiled));
    // Once every deferred recipe is filed, the list is cleared to free it and the counter goes
    // back to 0 for the next deferRecipes call.
    if (m_deferredFiled == m_deferred.size()) {
        m_deferred.clear();
        m_deferredFiled = 0;
    }
    return m_deferred.size() - m_deferredFiled;
}

void RecipeGroupController::fileRecipes(const QList<MJRecipePtr> &recipes)
{
    constexpr qsizetype Slice = 2048;
    for (qsizetype start = 0; start < recipes.size(); start += Slice) {
        // A new Access for each slice lets the lock go between slices; 5000 recipes take three
        // slices: 0 to 2047, 2048 to 4095 and 4096 to 4999.
        Access access(*this);
        const qsizetype end = std::min(recipes.size(), start + Slice);
        for (qsizetype i = start; i < end; ++i) {
            if (recipes.at(i))
                fileRecipeLocked(recipes.at(i));
        }
    }
}

QStringList RecipeGroupController::names() const
{
    Access access(*this);
    // The names are sorted again only after ensureLocked or removeGroupLocked has added or erased
    // a group.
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
    // The name is trimmed before the lock is taken, which keeps the time under the lock short.
    const QString trimmed = Text::trimWhitespace(name);
    Access access(*this);
    return m_groups.find(trimmed) != m_groups.end();
}

qsizetype RecipeGroupController::recipeCount(const QString &name) const
{
    const QString trimmed = Text::trimWhitespace(name);
    Access access(*this);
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
    // When no recipe is given, the call returns without taking the lock, so deferred recipes are
    // not filed either.
    if (leaving.isEmpty())
        return;
    Access access(*this);
    for (auto &entry : m_groups)
        entry.second.removeRecipes(leaving);
}

QStringList RecipeGroupController::groupNamesLocked() const
{
    QStringList names;
    names.reserve(qsizetype(m_groups.size()));
    for (const auto &entry : m_groups)
        names.append(entry.first);
    return names;
}

RecipeGroup *RecipeGroupController::findLocked(const QString &trimmedName)
{
    const auto it = m_groups.find(trimmedName);
    // The pointer is into the map's node, so it stays valid until that group is erased; adding
    // other groups does not move it.
    return it == m_groups.end() ? nullptr : &it->second;
}

RecipeGroup &RecipeGroupController::ensureLocked(const QString &trimmedName)
{
    auto it = m_groups.find(trimmedName);
    if (it == m_groups.end()) {
        RecipeGroup group;
        // A new group gets the same trimmed name that serves as its key, and names() learns
        // through m_namesChanged that it must sort again.
        group.setName(trimmedName);
        it = m_groups.emplace(trimmedName, std::move(group)).first;
        m_namesChanged = true;
    }
    return it->second;
}

void RecipeGroupController::removeGroupLocked(const QString &trimmedName)
{
    // erase returns how many entries it removed, so an unknown name leaves the sorted names
    // untouched.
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
