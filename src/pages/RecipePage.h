// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/PageTemplate.h"

#include <functional>

class MJRecipe;

// The recipe view's page: the templates with the recipe's facts, ingredient
// rows and directions filled in. The caller passes the recipe as it is shown
// (converted to the user's measurement system); the ingredients appear at
// its scale factor, with the scale note. Every value is escaped.
namespace RecipePage {

PageDocument build(const MJRecipe &recipe,
                   const PageTemplates &templates = PageTemplates::recipeView());

} // namespace RecipePage

// The cooking view's page: large type, the picture, and numbered badges
// before the directions.
namespace CookingPage {

struct Options
{
    // The recipe's package, whose "image.tiff" the page shows.
    QString packagePath;
    // The picture is a quarter of the screen's width high.
    double screenWidth = 1280;
    // The badge picture of a step number (from 1).
    std::function<QString(int)> badgePath;
    // The step the cook is at (from 0), highlighted; none when negative.
    int currentStep = -1;
};

// The anchor of a step (from 0), to scroll the page to it.
QString stepAnchor(int step);

PageDocument build(const MJRecipe &recipe, const Options &options,
                   const PageTemplates &templates = PageTemplates::cookingView());

} // namespace CookingPage
