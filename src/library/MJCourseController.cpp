// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/MJCourseController.h"

#include "platform/Errors.h"
#include "support/TextHelpers.h"

#include <atomic>
#include <QCoreApplication>

namespace {
// Kept in an atomic so any thread can read the registered controller while the application sets
// it. It stays null until setSharedInstance is called, and nothing here deletes it.
std::atomic<MJCourseController *> sharedCourses{nullptr};
}

MJCourseController *MJCourseController::sharedInstance()
{
    // Null until a controller has been registered, so callers must check.
    return sharedCourses.load();
}

void MJCourseController::setSharedInstance(MJCourseController *controller)
{
    sharedCourses.store(controller);
}

QString MJCourseController::allCourses()
{
    // Translated at each call. recipesForCourses compares against this translated text, not the
    // English words.
    return QCoreApplication::translate("MJCourseController", "All Courses");
}

QString MJCourseController::newCoursePlaceholder()
{
    return QCoreApplication::translate("MJCourseController", "New Course");
}

// Unlike the two names above, this one is not translated: it is written into recipes as their
// course, so it must be the same text in every language.
QString MJCourseController::noCourse()
{
    return QStringLiteral("N/A");
}

QHash<QString, MJCourse> MJCourseController::courseObjectsDictionary() const
{
    // Access is held while the groups are copied out, as it is for every Locked helper in this
    // file.
    Access access(*this);
    return groupsLocked<MJCourse>();
}

void MJCourseController::addCourse(const std::optional<QString> &name)
{
    // A missing name is a caller error and throws. A present name that trims to nothing, such as "
    // ", returns quietly.
    if (!name)
        throw InvalidArgumentError(QStringLiteral("nil course"));
    const QString trimmed = Text::trimWhitespace(*name);
    if (trimmed.isEmpty())
        return;
    Access access(*this);
    ensureLocked(trimmed);
}

void MJCourseController::fileRecipeLocked(const MJRecipePtr &recipe)
{
    // A blank or whitespace-only course files the recipe in no group at all, not under "N/A". Only
    // removeRecipe gives a recipe "N/A".
    const QString trimmed = Text::trimWhitespace(recipe->course());
    if (!trimmed.isEmpty())
        ensureLocked(trimmed).addRecipe(recipe);
}

void MJCourseController::addCoursesForRecipe(const MJRecipePtr &recipe)
{
    if (!recipe)
        throw InvalidArgumentError(QStringLiteral("nil recipe"));
    Access access(*this);
    fileRecipeLocked(recipe);
}

void MJCourseController::addCoursesForRecipes(const QList<MJRecipePtr> &recipes)
{
    fileRecipes(recipes);
}

void MJCourseController::addRecipeLocked(const MJRecipePtr &recipe, const QString &trimmedCourse)
{
    // The stored course is compared untrimmed, so " Soup" against "Soup" counts as a change. The
    // recipe is unfiled from "Soup" (the trimmed old name) and its course is rewritten as "Soup".
    const QString current = recipe->course();
    if (current != trimmedCourse) {
        // One course per recipe, so one group: leave the former one.
        unfileLocked(Text::trimWhitespace(current), recipe);
        recipe->setCourse(trimmedCourse);
    }
    // Refiling happens even when the course is unchanged. An empty trimmed course leaves the
    // recipe in no group.
    fileRecipeLocked(recipe);
}

void MJCourseController::addRecipe(const MJRecipePtr &recipe, const std::optional<QString> &course)
{
    if (!recipe)
        throw InvalidArgumentError(QStringLiteral("nil recipe"));
    if (!course)
        throw InvalidArgumentError(QStringLiteral("nil course"));
    Access access(*this);
    addRecipeLocked(recipe, Text::trimWhitespace(*course));
}

void MJCourseController::syncRecipe(const MJRecipePtr &recipe, const std::optional<QString> &course)
{
    if (!recipe)
        throw InvalidArgumentError(QStringLiteral("Recipe cannot be nil"));
    if (!course)
        throw InvalidArgumentError(QStringLiteral("nil course"));
    Access access(*this);
    // Compares the untrimmed given text with the stored course. For example, stored "Soup" and
    // given "Soup " differ here, so addRecipeLocked trims to "Soup", finds it equal to the current
    // course, and only refiles.
    if (recipe->course() == *course)
        return;
    addRecipeLocked(recipe, Text::trimWhitespace(*course));
}

void MJCourseController::renameCourse(const std::optional<QString> &oldCourse,
                                      const std::optional<QString> &newCourse)
{
    if (!oldCourse)
        throw InvalidArgumentError(QStringLiteral("nil oldCourse"));
    if (!newCourse)
        throw InvalidArgumentError(QStringLiteral("nil newCourse"));
    Access access(*this);
    renameLocked(Text::trimWhitespace(*oldCourse), Text::trimWhitespace(*newCourse));
}

void MJCourseController::renameLocked(const QString &oldName, const QString &newName)
{
    // The placeholder may pass without a group, so the preferences can rename a just-added "New
    // Course" row. Then only the new group is ensured before removeGroupLocked runs on the
    // placeholder name.
    if (!findLocked(oldName) && oldName != newCoursePlaceholder())
        throw NamedError(QStringLiteral("MJCourseDoesNotExistException"),
                         QStringLiteral("course does not exist"));
    // Renaming to the same name would drop the group its recipes still name.
    if (oldName == newName)
        return;
    // An empty new name creates no group and leaves target null, so the recipes get an empty
    // course and are filed nowhere.
    if (!newName.isEmpty())
        ensureLocked(newName);
    RecipeGroup *target = newName.isEmpty() ? nullptr : findLocked(newName);
    // The old group's recipes are fetched before that group is removed. Each joins the target
    // directly, without unfileLocked, because the whole old group goes afterwards.
    for (const MJRecipePtr &recipe : recipesLocked(oldName)) {
        recipe->setCourse(newName);
        if (target)
            target->addRecipe(recipe);
    }
    // Removal comes last, after every recipe has moved. The earlier same-name return keeps this
    // from removing the group just filled.
    removeGroupLocked(oldName);
}

void MJCourseController::removeCourse(const std::optional<QString> &course)
{
    if (!course)
        throw InvalidArgumentError(QStringLiteral("nil course"));
    const QString trimmed = Text::trimWhitespace(*course);
    // Compared after trimming, so " N/A " is refused as well.
    if (trimmed == noCourse())
        return;
    Access access(*this);
    // A course without a group is ignored here rather than thrown as renameCourse would. Its
    // recipes move to "N/A", whose group ensureLocked creates when needed.
    if (findLocked(trimmed))
        renameLocked(trimmed, noCourse());
}

void MJCourseController::removeRecipe(const MJRecipePtr &recipe)
{
    if (!recipe)
        throw InvalidArgumentError(QStringLiteral("nil recipe"));
    Access access(*this);
    // Every group is searched, not only the recipe's current course. A recipe filed under a course
    // it no longer holds is therefore still taken out.
    for (const QString &name : groupNamesLocked())
        unfileLocked(name, recipe);
    recipe->setCourse(noCourse());
    // The recipe ends up filed under "N/A" rather than dropped from the index.
    fileRecipeLocked(recipe);
}

QList<MJRecipePtr> MJCourseController::recipesForCourse(const std::optional<QString> &course) const
{
    if (!course)
        throw InvalidArgumentError(QStringLiteral("nil course"));
    const QString trimmed = Text::trimWhitespace(*course);
    Access access(*this);
    return recipesLocked(trimmed);
}

QStringList MJCourseController::coursesForRecipes(const std::optional<QList<MJRecipePtr>> &recipes)
{
    if (!recipes)
        throw InvalidArgumentError(QStringLiteral("The recipesArray was nil"));
    DistinctNames names;
    // Null entries are skipped, while a null list throws.
    for (const MJRecipePtr &recipe : *recipes) {
        if (recipe)
            names.add(Text::trimWhitespace(recipe->course()));
    }
    return names.names();
}

QList<MJRecipePtr>
MJCourseController::recipesForCourses(const std::optional<QStringList> &courses,
                                      const std::optional<QList<MJRecipePtr>> &recipes)
{
    if (!courses)
        throw InvalidArgumentError(QStringLiteral("The coursesArray was nil"));
    if (!recipes)
        throw InvalidArgumentError(QStringLiteral("The recipesArray was nil"));
    // "All Courses" is matched untrimmed and in its translated form. It also lands in the wanted
    // set, where it matches only a recipe stored with that course.
    const bool all = courses->contains(allCourses());
    GroupNameSet wanted;
    for (const QString &course : *courses)
        wanted.insert(Text::trimWhitespace(course));
    // Courses are trimmed before the test, so a recipe stored with " Soup " matches a wanted
    // "Soup".
    return distinctRecipes(*recipes, [all, &wanted](const MJRecipe &recipe) {
        return all || wanted.contains(Text::trimWhitespace(recipe.course()));
    });
}
