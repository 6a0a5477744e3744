// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/MJIngredientConverter.h"

#include "units/MJMeasurementController.h"

namespace MJIngredientConverter {

MJIngredient convertIngredient(const MJIngredient &ingredient, const MJMeasurementController &units,
                               const ConversionPreferences &preferences)
{
    // The table converts the amount, unit and original unit together for the given preferences.
    const ConvertedQuantity converted = units.convertQuantity(
        ingredient.amount(), ingredient.unit(), ingredient.originalUnit(), preferences);
    // A copy: the amount, unit and original unit are replaced, every other field is carried over.
    MJIngredient result = ingredient;
    result.setAmount(converted.amount);
    result.setUnit(converted.unit);
    result.setOriginalUnit(converted.originalUnit);
    return result;
}

QList<MJIngredient> convertIngredients(const QList<MJIngredient> &ingredients,
                                       const MJMeasurementController &units,
                                       const ConversionPreferences &preferences)
{
    QList<MJIngredient> result;
    result.reserve(ingredients.size());
    // One result per input, in input order.
    for (const MJIngredient &ingredient : ingredients)
        result.append(convertIngredient(ingredient, units, preferences));
    return result;
}

MJIngredient convertIngredient(const MJIngredient &ingredient)
{
    const MJMeasurementController *units = MJMeasurementController::sharedInstance();
    // The preferences are read again at each call.
    return units ? convertIngredient(ingredient, *units, ConversionPreferences::current())
                 : ingredient;
}

QList<MJIngredient> convertIngredients(const QList<MJIngredient> &ingredients)
{
    const MJMeasurementController *units = MJMeasurementController::sharedInstance();
    // The settings are read once for the whole list, so every line uses the same preferences;
    // without a table the list is returned unchanged.
    return units ? convertIngredients(ingredients, *units, ConversionPreferences::current())
                 : ingredients;
}

} // namespace MJIngredientConverter
