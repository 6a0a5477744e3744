// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/MJCuisineController.h"

#include "platform/Errors.h"
#include "support/TextHelpers.h"

#include <atomic>
#include <QCoreApplication>

namespace {

// Kept in an atomic so any thread may read it while the application sets it. It is null until
// setSharedInstance is called, and nothing here deletes it.
std::atomic<MJCuisineController *> sharedCuisines{nullptr};

bool hasCategory(const QStringList &categories, const QString &trimmed)
{
    // Each stored category is trimmed before comparing with the already-trimmed name, so " Thai"
    // counts as having "Thai" and no duplicate is appended.
    return std::any_of(categories.cbegin(), categories.cend(), [&trimmed](const QString &category) {
        return Text::trimWhitespace(category) == trimmed;
    });
}

} // namespace

MJCuisineController *MJCuisineController::sharedInstance()
{
    // Null until a controller has been registered, so callers must check.
    return sharedCuisines.load();
}

void MJCuisineController::setSharedInstance(MJCuisineController *controller)
{
    sharedCuisines.store(controller);
}

QString MJCuisineController::allCuisines()
{
    // Translated at each call. recipesForCuisines compares against this translated text.
    return QCoreApplication::translate("MJCuisineController", "All Cuisines");
}

QString MJCuisineController::newCuisinePlaceholder()
{
    return QCoreApplication::translate("MJCuisineController", "New Cuisine");
}

QHash<QString, MJCuisine> MJCuisineController::cuisineObjectsDictionary() const
{
    Access access(*this);
    return groupsLocked<MJCuisine>();
}

void MJCuisineController::addCuisine(const std::optional<QString> &name)
{
    // A missing name throws, while a present name that trims to nothing returns without a group.
    if (!name)
        throw InvalidArgumentError(QStringLiteral("nil cuisine"));
    const QString trimmed = Text::trimWhitespace(*name);
    if (trimmed.isEmpty())
        return;
    Access access(*this);
    ensureLocked(trimmed);
}

void MJCuisineController::fileRecipeLocked(const MJRecipePtr &recipe)
{
    // A recipe is filed under each of its categories, so one recipe can sit in several cuisine
    // groups. Blank categories are skipped.
    for (const QString &category : recipe->categories()) {
        const QString trimmed = Text::trimWhitespace(category);
        if (!trimmed.isEmpty())
            ensureLocked(trimmed).addRecipe(recipe);
    }
}

void MJCuisineController::addCuisinesForRecipe(const MJRecipePtr &recipe)
{
    if (!recipe)
        throw InvalidArgumentError(QStringLiteral("nil recipe"));
    Access access(*this);
    fileRecipeLocked(recipe);
}

void MJCuisineController::addCuisinesForRecipes(const QList<MJRecipePtr> &recipes)
{
    fileRecipes(recipes);
}

void MJCuisineController::addRecipeLocked(const MJRecipePtr &recipe, const QString &trimmedCuisine)
{
    // A blank name would only leave an empty category on the recipe.
    if (trimmedCuisine.isEmpty())
        return;
    // Categories are copied, changed and set back as a whole list.
    QStringList categories = recipe->categories();
    // Appended only when missing. Adding "Thai" to ["Thai"] keeps one entry but still refiles.
    if (!hasCategory(categories, trimmedCuisine)) {
        categories.append(trimmedCuisine);
        recipe->setCategories(categories);
    }
    // Refiles under all of the recipe's categories, not only the one just added.
    fileRecipeLocked(recipe);
}

void MJCuisineController::addRecipe(const MJRecipePtr &recipe,
                                    const std::optional<QString> &cuisine)
{
    if (!recipe)
        throw InvalidArgumentError(QStringLiteral("nil recipe"));
    if (!cuisine)
        throw InvalidArgumentError(QStringLiteral("nil cuisine"));
    Access access(*this);
    addRecipeLocked(recipe, Text::trimWhitespace(*cuisine));
}

void MJCuisineController::syncRecipe(const MJRecipePtr &recipe, const QStringList &cuisines)
{
    if (!recipe)
        throw InvalidArgumentError(QStringLiteral("Recipe cannot be nil"));
    Access access(*this);
    const QStringList current = recipe->categories();
    // The lists are compared exactly, order and spacing included. ["Thai","Greek"] against
    // ["Greek","Thai"] counts as changed and refiles the recipe.
    if (current == cuisines)
        return;
    // Unfiling must come before the categories are cleared, or the groups to leave would no longer
    // be known.
    for (const QString &category : current)
        unfileLocked(Text::trimWhitespace(category), recipe);
    // Emptied, then rebuilt through addRecipeLocked, which trims, skips blanks and repeats. For
    // example, [" Thai ", "", "Thai"] ends as ["Thai"].
    recipe->setCategories({});
    for (const QString &cuisine : cuisines)
        addRecipeLocked(recipe, Text::trimWhitespace(cuisine));
}

void MJCuisineController::renameCuisine(const std::optional<QString> &oldCuisine,
                                        const std::optional<QString> &newCuisine)
{
    if (!oldCuisine)
        throw InvalidArgumentError(QStringLiteral("nil oldCuisine"));
    if (!newCuisine)
        throw InvalidArgumentError(QStringLiteral("nil newCuisine"));
    Access access(*this);
    renameLocked(Text::trimWhitespace(*oldCuisine), Text::trimWhitespace(*newCuisine));
}

void MJCuisineController::renameLocked(const QString &oldName, const QString &newName)
{
    // The placeholder may pass without a group, so the preferences can rename a just-added "New
    // Cuisine" row.
    if (!findLocked(oldName) && oldName != newCuisinePlaceholder())
        throw NamedError(QStringLiteral("MJCuisineDoesNotExistException"),
                         QStringLiteral("cuisine does not exist"));
    // Renaming to the same name would drop the group its recipes still name.
    if (oldName == newName)
        return;
    // An empty new name creates no group and leaves target null, so recipes only lose the old
    // category. removeCuisine relies on this.
    if (!newName.isEmpty())
        ensureLocked(newName);
    RecipeGroup *target = newName.isEmpty() ? nullptr : findLocked(newName);
    for (const MJRecipePtr &recipe : recipesLocked(oldName)) {
        QStringList categories = recipe->categories();
        // Every category that trims to the old name goes, so " Thai" and "Thai" are both removed.
        categories.removeIf([&oldName](const QString &category) {
            return Text::trimWhitespace(category) == oldName;
        });
        // Appended only when a target exists and the recipe lacks it. ["Thai","Greek"] renamed
        // from Thai to Greek becomes ["Greek"].
        if (target && !hasCategory(categories, newName))
            categories.append(newName);
        recipe->setCategories(categories);
        if (target)
            target->addRecipe(recipe);
    }
    // Removed after every recipe has moved. The earlier same-name return keeps the group from
    // being removed while its recipes still name it.
    removeGroupLocked(oldName);
}

void MJCuisineController::removeCuisine(const std::optional<QString> &cuisine)
{
    if (!cuisine)
        throw InvalidArgumentError(QStringLiteral("nil cuisine"));
    const QString trimmed = Text::trimWhitespace(*cuisine);
    Access access(*this);
    // Unlike courses, there is no fallback cuisine: the empty name strips the category. A name
    // without a group neither throws nor changes anything.
    if (findLocked(trimmed))
        renameLocked(trimmed, QString());
}

QList<MJRecipePtr>
MJCuisineController::recipesForCuisine(const std::optional<QString> &cuisine) const
{
    if (!cuisine)
        throw InvalidArgumentError(QStringLiteral("nil cuisine"));
    const QString trimmed = Text::trimWhitespace(*cuisine);
    Access access(*this);
    return recipesLocked(trimmed);
}

QStringList
MJCuisineController::cuisinesForRecipes(const std::optional<QList<MJRecipePtr>> &recipes)
{
    if (!recipes)
        throw InvalidArgumentError(QStringLiteral("The recipesArray was nil"));
    DistinctNames names;
    for (const MJRecipePtr &recipe : *recipes) {
        // Null entries are skipped, while a null list throws.
        if (!recipe)
            continue;
        for (const QString &category : recipe->categories())
            names.add(Text::trimWhitespace(category));
    }
    return names.names();
}

QList<MJRecipePtr>
MJCuisineController::recipesForCuisines(const std::optional<QStringList> &cuisines,
                                        const std::optional<QList<MJRecipePtr>> &recipes)
{
    if (!cuisines)
        throw InvalidArgumentError(QStringLiteral("The cuisinesArray was nil"));
    if (!recipes)
        throw InvalidArgumentError(QStringLiteral("The recipesArray was nil"));
    // "All Cuisines" is matched untrimmed and in its translated form, before the names are trimmed
    // into the set.
    const bool all = cuisines->contains(allCuisines());
    GroupNameSet wanted;
    for (const QString &cuisine : *cuisines)
        wanted.insert(Text::trimWhitespace(cuisine));
    // A recipe matches when any trimmed category is wanted, so one with no categories matches only
    // under "All Cuisines".
    return distinctRecipes(*recipes, [all, &wanted](const MJRecipe &recipe) {
        if (all)
            return true;
        const QStringList categories = recipe.categories();
        return std::any_of(categories.cbegin(), categories.cend(),
                           [&wanted](const QString &category) {
                               return wanted.contains(Text::trimWhitespace(category));
                           });
    });
}
