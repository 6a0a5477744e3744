// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/MJRecipeConverter.h"

#include "units/MJIngredientConverter.h"
#include "units/MJMeasurementController.h"

namespace MJRecipeConverter {

MJRecipe convertRecipe(const MJRecipe &recipe, const MJMeasurementController &units,
                       const ConversionPreferences &preferences)
{
    MJRecipe converted = recipe.copy();
    // Converted at the amounts shown: whether a word is plural depends on
    // the scaled amount. setIngredients() stores them back unscaled.
    converted.setIngredients(
        MJIngredientConverter::convertIngredients(recipe.ingredients(), units, preferences));
    return converted;
}

MJRecipe convertRecipe(const MJRecipe &recipe)
{
    const MJMeasurementController *units = MJMeasurementController::sharedInstance();
    return units ? convertRecipe(recipe, *units, ConversionPreferences::current()) : recipe.copy();
}

} // namespace MJRecipeConverter
