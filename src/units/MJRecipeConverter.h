// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"
#include "units/ConversionPreferences.h"

class MJMeasurementController;

// A recipe as it is shown: a copy whose ingredients are the recipe's (scaled)
// ingredients converted. The library's recipe stays untouched.
namespace MJRecipeConverter {

MJRecipe convertRecipe(const MJRecipe &recipe);
MJRecipe convertRecipe(const MJRecipe &recipe, const MJMeasurementController &units,
                       const ConversionPreferences &preferences);

} // namespace MJRecipeConverter
