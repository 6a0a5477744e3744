// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/RecipeGroup.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <unordered_map>
#include <unordered_set>

// Group names are looked up for every category and ingredient of every
// recipe filed. Qt's string hash with the process seed (SipHash) costs
// several times the rest of such a lookup; FNV-1a, started from a value
// drawn once per process, does the job at a fraction of it.
struct GroupNameHash
{
    size_t operator()(const QString &name) const noexcept;
};
using GroupNameSet = std::unordered_set<QString, GroupNameHash>;

// What the cuisine, course and ingredient indexes share: groups by name and
// the names in the user's sort order, behind one mutex, as the indexes are
// filled and read from more than one thread.
//
// Group names are stored trimmed of outer blanks and tabs; the empty name
// never gets a group. The sorted names are rebuilt when first asked for
// after a change, so filing a long list of recipes sorts them once.
//
// Recipes can be filed later (deferRecipes): loading a library then does
// not wait for its indexes. Deferred recipes are filed, in order, before
// the index answers or changes anything, or a slice at a time with
// fileDeferredRecipes(). Filing reads the records, so it happens on the
// thread that owns them: the library defers what it loads and files it on
// the main thread.
class RecipeGroupController
{
public:
    RecipeGroupController() = default;
    RecipeGroupController(const RecipeGroupController &) = delete;
    RecipeGroupController &operator=(const RecipeGroupController &) = delete;
    virtual ~RecipeGroupController() = default;

    // Every group's name, sorted (case-blind, numbers in numeric order).
    QStringList names() const;
    // Names are looked up trimmed.
    bool hasGroup(const QString &name) const;
    // How many recipes are filed under the name (0 without a group).
    qsizetype recipeCount(const QString &name) const;
    // Takes the recipes out of every group (recipes leaving the library).
    void forgetRecipes(const QList<MJRecipePtr> &recipes);

    void deferRecipes(const QList<MJRecipePtr> &recipes);
    // The process ends: the groups are left to it instead of being freed.
    void leaveContentsAtExit();
    // Files up to `limit` deferred recipes; returns how many still wait.
    qsizetype fileDeferredRecipes(qsizetype limit);

protected:
    // Files one recipe (never null) under the names it carries. The caller
    // holds the lock.
    virtual void fileRecipeLocked(const MJRecipePtr &recipe) = 0;

    // The lock, taken after whatever was deferred is filed.
    class Access
    {
    public:
        explicit Access(const RecipeGroupController &controller);

    private:
        QMutexLocker<QMutex> m_lock;
    };

    // Files a list, a slice under the lock at a time, so a reader on
    // another thread waits for one slice only.
    void fileRecipes(const QList<MJRecipePtr> &recipes);

    // The caller holds the lock (an Access) for everything below.
    RecipeGroup *findLocked(const QString &trimmedName);
    // The group of a trimmed, non-empty name, made when missing.
    RecipeGroup &ensureLocked(const QString &trimmedName);
    void removeGroupLocked(const QString &trimmedName);
    QList<MJRecipePtr> recipesLocked(const QString &trimmedName) const;
    // Takes one recipe out of the group of the name, when there is one.
    void unfileLocked(const QString &trimmedName, const MJRecipePtr &recipe);
    QStringList groupNamesLocked() const;
    template<typename Group> QHash<QString, Group> groupsLocked() const
    {
        QHash<QString, Group> out;
        out.reserve(qsizetype(m_groups.size()));
        for (const auto &[name, group] : m_groups)
            out.insert(name, Group(group));
        return out;
    }

private:
    // Files every deferred recipe. Const for the readers: filing what was
    // deferred changes what is filed, not what the index holds to be true.
    void settleLocked() const;

    mutable QMutex m_mutex;
    // Node-based: a group stays where it is while others are added.
    std::unordered_map<QString, RecipeGroup, GroupNameHash> m_groups;
    mutable QList<MJRecipePtr> m_deferred;
    mutable qsizetype m_deferredFiled = 0;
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
