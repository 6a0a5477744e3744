// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/RecipeGroup.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

// Group names are looked up for every category and ingredient of every
// recipe loaded. Qt's string hash with the process seed (SipHash) costs
// several times the rest of such a lookup; FNV-1a, started from a value
// drawn once per process, does the job at a fraction of it.
struct GroupNameHash
{
    size_t operator()(const QString &name) const noexcept;
};
using GroupNameSet = std::unordered_set<QString, GroupNameHash>;

// What the cuisine, course and ingredient indexes share: groups by name and
// the names in the user's sort order, behind one mutex (the library's
// loading thread files recipes while the interface reads).
//
// Group names are stored trimmed of outer blanks and tabs; the empty name
// never gets a group. The sorted names are rebuilt when first asked for
// after a change, so filing a long list of recipes sorts them once.
class RecipeGroupController
{
public:
    RecipeGroupController() = default;
    RecipeGroupController(const RecipeGroupController &) = delete;
    RecipeGroupController &operator=(const RecipeGroupController &) = delete;
    virtual ~RecipeGroupController() = default;

    // Names are looked up trimmed.
    // Every group's name, sorted (case-blind, numbers in numeric order).
    QStringList names() const;
    bool hasGroup(const QString &name) const;
    // How many recipes are filed under the name (0 without a group).
    qsizetype recipeCount(const QString &name) const;
    // Takes the recipes out of every group (recipes leaving the library).
    void forgetRecipes(const QList<MJRecipePtr> &recipes);

protected:
    // The caller holds m_mutex for everything below.
    RecipeGroup *findLocked(const QString &trimmedName);
    // The group of a trimmed, non-empty name, made when missing.
    RecipeGroup &ensureLocked(const QString &trimmedName);
    void removeGroupLocked(const QString &trimmedName);
    QList<MJRecipePtr> recipesLocked(const QString &trimmedName) const;
    // Takes one recipe out of the group of the name, when there is one.
    void unfileLocked(const QString &trimmedName, const MJRecipePtr &recipe);
    template<typename Group>
    QHash<QString, Group> groupsLocked() const
    {
        QHash<QString, Group> out;
        out.reserve(qsizetype(m_groups.size()));
        for (const auto &[name, group] : m_groups)
            out.insert(name, Group(group));
        return out;
    }
    QStringList groupNamesLocked() const;

    // Files long lists in slices, so a reader waits for one slice only.
    template<typename FileOne>
    void fileInSlices(const QList<MJRecipePtr> &recipes, FileOne fileOne)
    {
        constexpr qsizetype Slice = 2048;
        for (qsizetype start = 0; start < recipes.size(); start += Slice) {
            QMutexLocker lock(&m_mutex);
            const qsizetype end = std::min(recipes.size(), start + Slice);
            for (qsizetype i = start; i < end; ++i) {
                if (recipes.at(i))
                    fileOne(recipes.at(i));
            }
        }
    }

    mutable QMutex m_mutex;

private:
    // Node-based: a group stays where it is while others are added.
    std::unordered_map<QString, RecipeGroup, GroupNameHash> m_groups;
    mutable QStringList m_sortedNames;
    mutable bool m_namesChanged = false;
};

// Distinct texts in the order first seen.
class DistinctNames
{
public:
    void add(const QString &name)
    {
        if (!name.isEmpty() && m_seen.insert(name).second)
            m_names.append(name);
    }
    QStringList names() const { return m_names; }

private:
    GroupNameSet m_seen;
    QStringList m_names;
};

// The recipes that pass the test, each once, in the order given.
template<typename Test>
QList<MJRecipePtr> distinctRecipes(const QList<MJRecipePtr> &recipes, Test test)
{
    QList<MJRecipePtr> out;
    QSet<const MJRecipe *> seen;
    for (const MJRecipePtr &recipe : recipes) {
        if (recipe && !seen.contains(recipe.get()) && test(*recipe)) {
            seen.insert(recipe.get());
            out.append(recipe);
        }
    }
    return out;
}
