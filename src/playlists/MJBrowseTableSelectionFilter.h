// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <optional>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <vector>

class RecipeSearchIndex;

// What narrowing leaves: the recipes, and the names each browse column
// lists (sorted).
struct NarrowingResult
{
    QList<MJRecipePtr> recipes;
    QStringList cuisines;
    QStringList courses;
    QStringList ingredients;

    // {"RecipesToDisplay", "CuisinesToDisplay", "CoursesToDisplay",
    // "IngredientsToDisplay"}
    static const QString RecipesKey;
    static const QString CuisinesKey;
    static const QString CoursesKey;
    static const QString IngredientsKey;
};

// The browse columns' rule: recipes of the selected cuisines, of those the
// recipes of the selected courses, of those the recipes with a selected
// ingredient; a column whose selection holds its "All" entry keeps every
// recipe. Each column lists the names found among the recipes left by the
// columns to its left; the cuisine column lists every cuisine given.
class MJBrowseTableSelectionFilter
{
public:
    // A missing argument is an InvalidArgumentError.
    static NarrowingResult filterRecipes(const std::optional<QList<MJRecipePtr>> &recipes,
                                         const std::optional<QStringList> &cuisines,
                                         const std::optional<QStringList> &courses,
                                         const std::optional<QStringList> &ingredients);
    // The same answer from the index, where every recipe has its slot
    // (RecipeSearchIndex::slotsOf(), none -1).
    static NarrowingResult filterRecipes(const RecipeSearchIndex &index,
                                         const std::vector<qsizetype> &places,
                                         const QList<MJRecipePtr> &recipes,
                                         const QStringList &cuisines, const QStringList &courses,
                                         const QStringList &ingredients);
};
