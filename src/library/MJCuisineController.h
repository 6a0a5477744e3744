// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/RecipeGroupController.h"

#include <optional>

// The cuisine index: each cuisine a recipe names in its categories, and the
// recipes filed under it. The library files every recipe it adds; the
// recipe editor keeps a saved recipe in step (syncRecipe); the cuisine
// preferences add, rename and remove cuisines across the library.
//
// Renaming or removing changes the recipes' categories and marks them
// changed; the library's next save writes them.
class MJCuisineController : public RecipeGroupController
{
public:
    MJCuisineController() = default;

    // The index the application registered (the library's own).
    static MJCuisineController *sharedInstance();
    static void setSharedInstance(MJCuisineController *controller);

    // The sorted names.
    QStringList cuisines() const { return names(); }
    QHash<QString, MJCuisine> cuisineObjectsDictionary() const;

    // A new empty group for the trimmed name; an empty name does nothing.
    void addCuisine(const std::optional<QString> &name);
    // Files the recipe under each of its non-empty categories (trimmed).
    void addCuisinesForRecipe(const MJRecipePtr &recipe);
    void addCuisinesForRecipes(const QList<MJRecipePtr> &recipes);
    // Gives the recipe the cuisine (appended to its categories when it has
    // not got it) and files it. A name that trims to nothing changes nothing.
    void addRecipe(const MJRecipePtr &recipe, const std::optional<QString> &cuisine);
    // Makes the recipe's categories the given list, filing it anew; nothing
    // happens when they are equal already.
    void syncRecipe(const MJRecipePtr &recipe, const QStringList &cuisines);
    // Every recipe of the old cuisine loses it and gains the new one (at the
    // end of its categories, unless it has it already); the old group goes.
    // An empty new name takes the cuisine off. Renaming a cuisine without a
    // group is a NamedError "MJCuisineDoesNotExistException", except for the
    // placeholder "New Cuisine".
    void renameCuisine(const std::optional<QString> &oldCuisine,
                       const std::optional<QString> &newCuisine);
    // Takes the cuisine off every recipe; a name without a group does nothing.
    void removeCuisine(const std::optional<QString> &cuisine);
    QList<MJRecipePtr> recipesForCuisine(const std::optional<QString> &cuisine) const;

    // Over any list of recipes, without the index: the distinct non-empty
    // categories (trimmed), in the order first met.
    static QStringList cuisinesForRecipes(const std::optional<QList<MJRecipePtr>> &recipes);
    // The recipes with a category equal to one of the names (both trimmed);
    // every recipe when the names hold "All Cuisines".
    static QList<MJRecipePtr> recipesForCuisines(const std::optional<QStringList> &cuisines,
                                                 const std::optional<QList<MJRecipePtr>> &recipes);

    // The translated texts "All Cuisines" and "New Cuisine".
    static QString allCuisines();
    static QString newCuisinePlaceholder();

protected:
    void fileRecipeLocked(const MJRecipePtr &recipe) override;

private:
    void addRecipeLocked(const MJRecipePtr &recipe, const QString &trimmedCuisine);
    void renameLocked(const QString &oldName, const QString &newName);
};
