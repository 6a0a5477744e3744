// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <optional>
#include <QList>
#include <QSet>
#include <QString>

// A name and the recipes filed under it, in the order they were filed, each
// at most once. A recipe is one record of the library: sameness is the
// record's identity, not its fields, because the fields that tell recipes
// apart (name, version) change while a recipe sits in its groups. A set of
// members beside the ordered list keeps filing a recipe constant-time, so
// a group of a hundred thousand recipes fills as fast as many small ones.
class RecipeGroup
{
public:
    RecipeGroup() = default;

    QString name() const { return m_name; }
    // No name at all is an InvalidArgumentError ("nil name").
    void setName(const std::optional<QString> &name);
    QList<MJRecipePtr> recipes() const { return m_recipes; }
    // No list is an InvalidArgumentError ("nil recipes"); a recipe listed
    // twice (or a null entry) is filed once (or not at all).
    void setRecipes(const std::optional<QList<MJRecipePtr>> &recipes);
    // Files the recipe at the end unless it is filed already. No recipe is an
    // InvalidArgumentError ("nil recipe"). True when it was added.
    bool addRecipe(const MJRecipePtr &recipe);
    void removeRecipe(const MJRecipePtr &recipe);
    // Takes every recipe of the set out in one pass.
    void removeRecipes(const QSet<const MJRecipe *> &recipes);
    bool containsRecipe(const MJRecipe *recipe) const { return m_members.contains(recipe); }
    qsizetype count() const { return m_recipes.size(); }

protected:
    // nilMessage: the error for no name, which each family words its own way.
    RecipeGroup(const std::optional<QString> &name, const QString &nilMessage);

private:
    QString m_name;
    QList<MJRecipePtr> m_recipes;
    QSet<const MJRecipe *> m_members;
};

// A cuisine: the recipes whose categories hold its name.
class MJCuisine : public RecipeGroup
{
public:
    MJCuisine() = default;
    explicit MJCuisine(const std::optional<QString> &name)
        : RecipeGroup(name, QStringLiteral("nil cuisine"))
    {
    }
    explicit MJCuisine(const RecipeGroup &group)
        : RecipeGroup(group)
    {
    }
};

// A course: the recipes whose course it is.
class MJCourse : public RecipeGroup
{
public:
    MJCourse() = default;
    explicit MJCourse(const std::optional<QString> &name)
        : RecipeGroup(name, QStringLiteral("nil course"))
    {
    }
    explicit MJCourse(const RecipeGroup &group)
        : RecipeGroup(group)
    {
    }
};

// An ingredient name: the recipes that use an ingredient of that name.
class MJIngredientRecipeMapping : public RecipeGroup
{
public:
    MJIngredientRecipeMapping() = default;
    explicit MJIngredientRecipeMapping(const std::optional<QString> &name)
        : RecipeGroup(name, QStringLiteral("nil ingredient"))
    {
    }
    explicit MJIngredientRecipeMapping(const RecipeGroup &group)
        : RecipeGroup(group)
    {
    }
};
