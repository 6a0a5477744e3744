// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/RecipeGroupController.h"

#include <optional>

// The ingredient index: every ingredient name used in the library and the
// recipes using it. The library files each recipe it adds and files a saved
// recipe anew (refileRecipe), so the names serve the ingredient column of
// the browser and the completion of ingredient names in the editor.
class MJIngredientRecipeMappingController : public RecipeGroupController
{
public:
    MJIngredientRecipeMappingController() = default;

    static MJIngredientRecipeMappingController *sharedInstance();
    static void setSharedInstance(MJIngredientRecipeMappingController *controller);

    QStringList ingredients() const { return names(); }
    QHash<QString, MJIngredientRecipeMapping> ingredientObjectsDictionary() const;

    // A new empty group for the trimmed name. No name or an empty one is an
    // InvalidArgumentError ("nil ingredient"); a name of blanks only makes
    // no group.
    void addIngredient(const std::optional<QString> &name);
    // Files the recipe under the (trimmed) name of each of its ingredients;
    // names of blanks only are skipped.
    void addIngredientsForRecipe(const MJRecipePtr &recipe);
    void addIngredientsForRecipes(const QList<MJRecipePtr> &recipes);
    // Files the recipe under exactly the names its ingredients have now (an
    // edited recipe leaves the groups of the ingredients it lost).
    void refileRecipe(const MJRecipePtr &recipe);
    // Every ingredient of that name in the recipes of the group gets the new
    // name, or is dropped when the new name is empty; the old group goes.
    // Renaming a name without a group is a NamedError
    // "MJIngredientDoesNotExistException".
    void renameIngredient(const std::optional<QString> &oldIngredient,
                          const std::optional<QString> &newIngredient);
    // Forgets the recipes that no longer use the name (the editor removed a
    // row); the name goes when no recipe uses it. Recipes are never changed.
    void removeIngredient(const std::optional<QString> &ingredient);
    QList<MJRecipePtr> recipesForIngredient(const std::optional<QString> &ingredient) const;

    // Over any list of recipes: the distinct non-empty ingredient names
    // (trimmed).
    static QStringList ingredientsForRecipes(const std::optional<QList<MJRecipePtr>> &recipes);
    // The recipes with an ingredient named as one of the names; every recipe
    // when the names hold "All Ingredients".
    static QList<MJRecipePtr>
    recipesForIngredients(const std::optional<QStringList> &ingredients,
                          const std::optional<QList<MJRecipePtr>> &recipes);

    static QString allIngredients();

protected:
    void fileRecipeLocked(const MJRecipePtr &recipe) override;

private:
    void renameLocked(const QString &oldName, const QString &newName);
};
