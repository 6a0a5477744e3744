// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlists/LibraryOrder.h"

#include "library/MJRecipeController.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace LibraryOrder {

void sort(QList<MJRecipePtr> &recipes)
{
    // Each record is visited once for its ID, not at every comparison.
    std::vector<std::pair<qint64, qsizetype>> keys;
    keys.reserve(size_t(recipes.size()));
    for (qsizetype i = 0; i < recipes.size(); ++i)
        keys.emplace_back(recipes.at(i) ? recipes.at(i)->recipeID() : -1, i);
    std::sort(keys.begin(), keys.end());
    QList<MJRecipePtr> sorted;
    sorted.reserve(recipes.size());
    for (const auto &key : keys)
        sorted.append(std::move(recipes[key.second]));
    recipes = std::move(sorted);
}

QList<MJRecipePtr> recipes(const MJRecipeController &library)
{
    QList<MJRecipePtr> all = library.getAllRecipes();
    sort(all);
    return all;
}

} // namespace LibraryOrder
