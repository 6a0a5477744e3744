// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/MJIngredientRecipeMappingController.h"

#include "platform/Errors.h"
#include "support/TextHelpers.h"

#include <atomic>
#include <QCoreApplication>

namespace {

// Holds the controller installed with setSharedInstance, without owning it. It is null until one
// is installed. The atomic lets any thread read or replace it without a lock.
std::atomic<MJIngredientRecipeMappingController *> sharedIngredients{nullptr};

// Calls back with each non-blank ingredient name, trimmed. The names are the
// same at every scale, and a record loaded from the snapshot knows them
// before its details are read.
template<typename Use> void forEachIngredientName(const MJRecipe &recipe, Use use)
{
    // The names come already trimmed and without blanks from MJRecipe::ingredientNames. They are
    // not deduplicated, so a recipe listing "salt" twice calls use twice.
    for (const QString &name : recipe.ingredientNames())
        use(name);
}

// Gives the same list as MJRecipe::ingredientNames. For a record whose details still wait on a
// source, this can be the pending names without reading the details.
QStringList ingredientNames(const MJRecipe &recipe)
{
    return recipe.ingredientNames();
}

} // namespace

MJIngredientRecipeMappingController *MJIngredientRecipeMappingController::sharedInstance()
{
    // Null when no controller has been installed.
    return sharedIngredients.load();
}

void MJIngredientRecipeMappingController::setSharedInstance(
    MJIngredientRecipeMappingController *controller)
{
    sharedIngredients.store(controller);
}

QString MJIngredientRecipeMappingController::allIngredients()
{
    // Translated under this class's context. recipesForIngredients compares the requested names
    // against this translated text, not the English one.
    return QCoreApplication::translate("MJIngredientRecipeMappingController", "All Ingredients");
}

QHash<QString, MJIngredientRecipeMapping>
MJIngredientRecipeMappingController::ingredientObjectsDictionary() const
{
    // The Access guard spans the copy of every group, so the dictionary is taken from one
    // consistent state.
    Access access(*this);
    return groupsLocked<MJIngredientRecipeMapping>();
}

void MJIngredientRecipeMappingController::addIngredient(const std::optional<QString> &name)
{
    // Only an absent or empty name throws. A name of blanks only passes this check and returns
    // just below, after trimming.
    if (!name || name->isEmpty())
        throw InvalidArgumentError(QStringLiteral("nil ingredient"));
    const QString trimmed = Text::trimWhitespace(*name);
    if (trimmed.isEmpty())
        return;
    Access access(*this);
    ensureLocked(trimmed);
}

void MJIngredientRecipeMappingController::fileRecipeLocked(const MJRecipePtr &recipe)
{
    // The lambda runs synchronously inside forEachIngredientName, so capturing recipe by reference
    // is enough. Each name gets its group created if needed, then the recipe is added to it.
    forEachIngredientName(
        *recipe, [this, &recipe](const QString &name) { ensureLocked(name).addRecipe(recipe); });
}

void MJIngredientRecipeMappingController::addIngredientsForRecipe(const MJRecipePtr &recipe)
{
    if (!recipe)
        throw InvalidArgumentError(QStringLiteral("nil recipe"));
    Access access(*this);
    fileRecipeLocked(recipe);
}

void MJIngredientRecipeMappingController::addIngredientsForRecipes(
    const QList<MJRecipePtr> &recipes)
{
    fileRecipes(recipes);
}

void MJIngredientRecipeMappingController::refileRecipe(const MJRecipePtr &recipe)
{
    if (!recipe)
        throw InvalidArgumentError(QStringLiteral("nil recipe"));
    // The current names are read before the guard is taken. For a record with pending details this
    // may read them from their source, which then happens outside the guard.
    const QStringList current = ingredientNames(*recipe);
    const GroupNameSet keep(current.cbegin(), current.cend());
    Access access(*this);
    // Example: a recipe filed under "salt" and "egg" whose ingredients are now "salt" and "milk".
    // It is unfiled from "egg" here, then filed under "salt" and "milk" below.
    for (const QString &name : groupNamesLocked()) {
        if (!keep.contains(name))
            unfileLocked(name, recipe);
    }
    fileRecipeLocked(recipe);
}

void MJIngredientRecipeMappingController::renameIngredient(
    const std::optional<QString> &oldIngredient, const std::optional<QString> &newIngredient)
{
    if (!oldIngredient)
        throw InvalidArgumentError(QStringLiteral("nil oldIngredient"));
    if (!newIngredient)
        throw InvalidArgumentError(QStringLiteral("nil newIngredient"));
    Access access(*this);
    // Both names are trimmed before renameLocked compares them, so " salt " renamed to "salt"
    // counts as the same name and changes nothing.
    renameLocked(Text::trimWhitespace(*oldIngredient), Text::trimWhitespace(*newIngredient));
}

void MJIngredientRecipeMappingController::renameLocked(const QString &oldName,
                                                       const QString &newName)
{
    // The missing-group check comes before any change, so a failed rename leaves every recipe and
    // group as it was.
    if (!findLocked(oldName))
        throw NamedError(QStringLiteral("MJIngredientDoesNotExistException"),
                         QStringLiteral("ingredient does not exist"));
    // Renaming to the same name would drop the group its recipes still use.
    if (oldName == newName)
        return;
    // An empty new name means the ingredient is deleted from the recipes, so no target group is
    // created.
    if (!newName.isEmpty())
        ensureLocked(newName);
    RecipeGroup *target = newName.isEmpty() ? nullptr : findLocked(newName);
    for (const MJRecipePtr &recipe : recipesLocked(oldName)) {
        // The stored amounts are changed directly: going through the scaled
        // list and back would round the amounts of a scaled recipe.
        QList<MJIngredient> ingredients = recipe->baseIngredients();
        bool changed = false;
        // Walking backwards lets removeAt drop entry i without shifting the entries still to be
        // visited. Example: with matches at 1 and 3, removing 3 first keeps 1 at index 1.
        for (qsizetype i = ingredients.size() - 1; i >= 0; --i) {
            // Stored names are compared trimmed, so an ingredient stored as " salt " matches the
            // old name "salt".
            if (Text::trimWhitespace(ingredients.at(i).name()) != oldName)
                continue;
            changed = true;
            if (newName.isEmpty())
                ingredients.removeAt(i);
            else
                ingredients[i].setName(newName);
        }
        // A recipe filed under the name without an ingredient carrying it is neither rewritten nor
        // moved to the new group.
        if (!changed)
            continue;
        // Writing the base list marks the recipe dirty, so the renamed ingredient is saved with
        // it.
        recipe->setBaseIngredients(ingredients);
        if (target)
            target->addRecipe(recipe);
    }
    // The old group goes once its recipes have been rewritten and refiled under the new name.
    removeGroupLocked(oldName);
}

void MJIngredientRecipeMappingController::removeIngredient(const std::optional<QString> &ingredient)
{
    if (!ingredient)
        throw InvalidArgumentError(QStringLiteral("nil ingredient"));
    const QString trimmed = Text::trimWhitespace(*ingredient);
    Access access(*this);
    // Unlike a rename, removing an unknown name is silently ignored.
    if (!findLocked(trimmed))
        return;
    // The index follows the recipes, never the other way round: the editor
    // removing one recipe's row must not take the ingredient from others.
    for (const MJRecipePtr &recipe : recipesLocked(trimmed)) {
        // A recipe whose ingredients still list the name stays filed under it.
        const QStringList names = ingredientNames(*recipe);
        if (!names.contains(trimmed))
            unfileLocked(trimmed, recipe);
    }
    // The group survives as long as any recipe is still filed under the name.
    if (recipesLocked(trimmed).isEmpty())
        removeGroupLocked(trimmed);
}

QList<MJRecipePtr> MJIngredientRecipeMappingController::recipesForIngredient(
    const std::optional<QString> &ingredient) const
{
    if (!ingredient)
        throw InvalidArgumentError(QStringLiteral("nil ingredient"));
    const QString trimmed = Text::trimWhitespace(*ingredient);
    Access access(*this);
    return recipesLocked(trimmed);
}

QStringList MJIngredientRecipeMappingController::ingredientsForRecipes(
    const std::optional<QList<MJRecipePtr>> &recipes)
{
    if (!recipes)
        throw InvalidArgumentError(QStringLiteral("The recipesArray was nil"));
    DistinctNames names;
    for (const MJRecipePtr &recipe : *recipes) {
        // Null entries in the list are skipped here, while the instance methods throw on a null
        // recipe.
        if (!recipe)
            continue;
        for (const QString &name : ingredientNames(*recipe))
            names.add(name);
    }
    return names.names();
}

QList<MJRecipePtr> MJIngredientRecipeMappingController::recipesForIngredients(
    const std::optional<QStringList> &ingredients, const std::optional<QList<MJRecipePtr>> &recipes)
{
    if (!ingredients)
        throw InvalidArgumentError(QStringLiteral("The ingredientsArray was nil"));
    if (!recipes)
        throw InvalidArgumentError(QStringLiteral("The recipesArray was nil"));
    // "All Ingredients" is matched untrimmed, in the current translation. When present, every
    // recipe in the list passes the filter.
    const bool all = ingredients->contains(allIngredients());
    GroupNameSet wanted;
    for (const QString &ingredient : *ingredients)
        wanted.insert(Text::trimWhitespace(ingredient));
    return distinctRecipes(*recipes, [all, &wanted](const MJRecipe &recipe) {
        if (all)
            return true;
        const QStringList names = ingredientNames(recipe);
        return std::any_of(names.cbegin(), names.cend(),
                           [&wanted](const QString &name) { return wanted.contains(name); });
    });
}
