// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/ComparisonResult.h"
#include "library/MJRecipe.h"

#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

// How the recipe table orders its rows. Each column has a comparison named
// after its identifier ("name" -> nameComparison); texts compare ignoring
// case in plain character order, not by the user's locale.
//
// Records belong to the main thread: compare and sort them there.
namespace RecipeSorting {

enum class Column {
    Icon,
    Name,
    Category,
    Course,
    RecipeDescription,
    Rating,
    Difficulty,
    Servings,
    Cook,
    Prep,
    DateAdded,
    Cooked,
};

// "icon", "name", "category", "course", "recipeDescription", "rating",
// "difficulty", "servings", "cook", "prep", "dateAdded", "cooked".
QStringList columnIdentifiers();
std::optional<Column> columnForIdentifier(const QString &identifier);
QString identifierForColumn(Column column);

ComparisonResult nameComparison(const MJRecipe &a, const MJRecipe &b);
ComparisonResult recipeDescriptionComparison(const MJRecipe &a, const MJRecipe &b);
ComparisonResult ratingComparison(const MJRecipe &a, const MJRecipe &b);
// Through the yields' own comparison.
ComparisonResult servingsComparison(const MJRecipe &a, const MJRecipe &b);
ComparisonResult prepComparison(const MJRecipe &a, const MJRecipe &b);
ComparisonResult cookComparison(const MJRecipe &a, const MJRecipe &b);
ComparisonResult courseComparison(const MJRecipe &a, const MJRecipe &b);
// A recipe without categories sorts before every recipe with one (two
// without are the same); otherwise the first categories decide.
ComparisonResult categoryComparison(const MJRecipe &a, const MJRecipe &b);
// Invalid dates sort before every real one.
ComparisonResult dateAddedComparison(const MJRecipe &a, const MJRecipe &b);
ComparisonResult difficultyComparison(const MJRecipe &a, const MJRecipe &b);
// Not cooked before cooked.
ComparisonResult cookedComparison(const MJRecipe &a, const MJRecipe &b);
// Local recipes before those from the online catalogue; then not cooked
// before cooked.
ComparisonResult iconComparison(const MJRecipe &a, const MJRecipe &b);

// The time rule: with the same unit text, by the numbers the amounts start
// with; otherwise by the units' rank alone (days over hours over minutes
// over anything else), so 90 minutes sorts before 1 hours.
ComparisonResult compareTimeAmountOne(const QString &timeAmountOne, const QString &timeUnitOne,
                                      const QString &timeAmountTwo, const QString &timeUnitTwo);
// "days" 3, "hours" 2, "minutes" 1, any other text 0.
int timeUnitRank(const QString &unit);

// The column's comparison.
ComparisonResult compare(Column column, const MJRecipe &a, const MJRecipe &b);

// The order the sort uses. It agrees with compare() wherever that tells two
// recipes apart. Where compare() calls recipes the same without that being
// transitive (times in two different unranked units, yields whose units
// differ only in case), the amounts decide, so the order is consistent.
ComparisonResult sortOrderComparison(Column column, const MJRecipe &a, const MJRecipe &b);

// Sorts by the column, keeping recipes that compare the same in their
// present order (in either direction). Each recipe's key is computed once.
void sortRecipes(QList<MJRecipePtr> &recipes, Column column,
                 Qt::SortOrder order = Qt::AscendingOrder);
QList<MJRecipePtr> sortedRecipes(const QList<MJRecipePtr> &recipes, Column column,
                                 Qt::SortOrder order = Qt::AscendingOrder);

} // namespace RecipeSorting
