// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/RecipeGroupController.h"

#include <optional>

// The course index: each recipe filed under its one course. Filled by the
// library as it adds recipes, kept in step by the recipe editor
// (syncRecipe), and edited by the course preferences.
//
// A recipe is in one course group at most: giving it a course takes it out
// of the group of its former one. Renames and removals mark the recipes
// changed; the library's next save writes them.
class MJCourseController : public RecipeGroupController
{
public:
    MJCourseController() = default;

    static MJCourseController *sharedInstance();
    static void setSharedInstance(MJCourseController *controller);

    QStringList courses() const { return names(); }
    QHash<QString, MJCourse> courseObjectsDictionary() const;

    // A new empty group for the trimmed name; an empty name does nothing.
    void addCourse(const std::optional<QString> &name);
    // Files the recipe under its course (trimmed); an empty course files
    // nowhere.
    void addCoursesForRecipe(const MJRecipePtr &recipe);
    void addCoursesForRecipes(const QList<MJRecipePtr> &recipes);
    // Sets the recipe's course to the trimmed name and files it there.
    void addRecipe(const MJRecipePtr &recipe, const std::optional<QString> &course);
    // As addRecipe, when the recipe's course differs from the given one.
    void syncRecipe(const MJRecipePtr &recipe, const std::optional<QString> &course);
    // Every recipe of the old course gets the new one; the old group goes.
    // Renaming a course without a group is a NamedError
    // "MJCourseDoesNotExistException", except for the placeholder "New Course".
    void renameCourse(const std::optional<QString> &oldCourse,
                      const std::optional<QString> &newCourse);
    // Moves the course's recipes to "N/A"; "N/A" itself is never removed.
    void removeCourse(const std::optional<QString> &course);
    // Takes the recipe out of every course group and gives it the course
    // "N/A", filed there.
    void removeRecipe(const MJRecipePtr &recipe);
    QList<MJRecipePtr> recipesForCourse(const std::optional<QString> &course) const;

    // Over any list of recipes: the distinct non-empty courses (trimmed).
    static QStringList coursesForRecipes(const std::optional<QList<MJRecipePtr>> &recipes);
    // The recipes whose course is one of the names; every recipe when the
    // names hold "All Courses".
    static QList<MJRecipePtr> recipesForCourses(const std::optional<QStringList> &courses,
                                                const std::optional<QList<MJRecipePtr>> &recipes);

    static QString allCourses();
    static QString newCoursePlaceholder();
    // The course of recipes that have none chosen: "N/A" (stored as is).
    static QString noCourse();

protected:
    void fileRecipeLocked(const MJRecipePtr &recipe) override;

private:
    void addRecipeLocked(const MJRecipePtr &recipe, const QString &trimmedCourse);
    void renameLocked(const QString &oldName, const QString &newName);
};
