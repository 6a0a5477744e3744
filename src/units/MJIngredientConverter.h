// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJIngredient.h"
#include "units/ConversionPreferences.h"

#include <QList>

class MJMeasurementController;

// Ingredients as they are shown: converted to the preferred system through
// the unit table, with their unit words in canonical form. The stored
// ingredients are never changed; these are new values.
namespace MJIngredientConverter {

// With the shared unit table and the settings "MEASURE" and "ABBREV"; the
// ingredient unchanged when no unit table is registered.
MJIngredient convertIngredient(const MJIngredient &ingredient);
QList<MJIngredient> convertIngredients(const QList<MJIngredient> &ingredients);

MJIngredient convertIngredient(const MJIngredient &ingredient, const MJMeasurementController &units,
                               const ConversionPreferences &preferences);
QList<MJIngredient> convertIngredients(const QList<MJIngredient> &ingredients,
                                       const MJMeasurementController &units,
                                       const ConversionPreferences &preferences);

} // namespace MJIngredientConverter
