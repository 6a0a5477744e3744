// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <QRandomGenerator>

// Plausible recipes for benchmarks: varied names, 5-20 ingredients, 3-10
// directions, cuisines and courses from realistic lists. The same seed
// gives the same recipes.
class SyntheticRecipes
{
public:
    explicit SyntheticRecipes(quint32 seed)
        : m_random(seed)
    {
    }
    MJRecipe next(qint64 recipeID);

private:
    QRandomGenerator m_random;
};
