// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/RecipeGroup.h"

#include "platform/Errors.h"

// Stores the name only once it is known to exist; without one nothing is stored and the caller's
// own nilMessage is thrown.
RecipeGroup::RecipeGroup(const std::optional<QString> &name, const QString &nilMessage)
{
    if (!name)
        throw InvalidArgumentError(nilMessage);
    m_name = *name;
}

void RecipeGroup::setName(const std::optional<QString> &name)
{
    if (!name)
        throw InvalidArgumentError(QStringLiteral("nil name"));
    m_name = *name;
}

void RecipeGroup::setRecipes(const std::optional<QList<MJRecipePtr>> &recipes)
{
    if (!recipes)
        throw InvalidArgumentError(QStringLiteral("nil recipes"));
    // Both the list and the member set are emptied together so they keep the same recipes; the set
    // check below then drops repeats and nulls, so [a, b, a, null] files as [a, b].
    m_recipes.clear();
    m_members.clear();
    m_recipes.reserve(recipes->size());
    for (const MJRecipePtr &recipe : *recipes) {
        if (recipe && !m_members.contains(recipe.get())) {
            m_members.insert(recipe.get());
            m_recipes.append(recipe);
        }
    }
}

bool RecipeGroup::addRecipe(const MJRecipePtr &recipe)
{
    if (!recipe)
        throw InvalidArgumentError(QStringLiteral("nil recipe"));
    // One hash lookup: the set grows only when the recipe is new to it.
    const qsizetype before = m_members.size();
    m_members.insert(recipe.get());
    if (m_members.size() == before)
        return false;
    m_recipes.append(recipe);
    return true;
}

void RecipeGroup::removeRecipe(const MJRecipePtr &recipe)
{
    // Taking the recipe out of the set first means that a recipe which was never filed costs one
    // hash lookup and skips the linear scan of the list.
    if (!recipe || !m_members.remove(recipe.get()))
        return;
    m_recipes.removeIf([&recipe](const MJRecipePtr &member) { return member == recipe; });
}

void RecipeGroup::removeRecipes(const QSet<const MJRecipe *> &recipes)
{
    bool any = false;
    // The removal comes before "|| any" so that short-circuiting never skips a removal once one
    // recipe has been found.
    for (const MJRecipe *recipe : recipes)
        any = m_members.remove(recipe) || any;
    // The list is walked once, and only when at least one recipe of the set was a member.
    if (any)
        m_recipes.removeIf(
            [&recipes](const MJRecipePtr &member) { return recipes.contains(member.get()); });
}
