// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <QString>

// The fixed multiples a recipe can be scaled to, and the notes that say a
// shown recipe is scaled.
namespace Scaling {

// Positions of the scale control: 1 half, 2 single, 3 one and a half,
// 4 double, 5 triple, 6 quadruple. Position 0 stands for any other factor and
// is never offered, so no factor of 0 is ever recorded.
constexpr int MinimumPosition = 1;
constexpr int MaximumPosition = 6;
constexpr int SinglePosition = 2;
double factorForPosition(int position); // 0 for positions outside 1-6
int positionForFactor(double factor);   // 0 for factors not in the table
bool isOfferedFactor(double factor);

// The factor as the notes print it: 1.5, 2, 0.5.
QString factorText(double factor);

// Where a scaled recipe is shown; each says so in its own words.
enum class Display { PlainText, Html, RecipeView, CookingView, Print, Editor };
// Empty when the factor is absent or 1.
QString note(Display display, std::optional<double> factor);

// The factor remembered for the recipe, and storing one ("ScaledRecipes").
std::optional<double> storedFactor(qint64 recipeID);
void storeFactor(qint64 recipeID, double factor);

} // namespace Scaling
