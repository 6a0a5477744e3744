// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/KitchenRounding.h"

#include "library/MJRecipe.h"
#include "support/FractionNumber.h"
#include "support/TextHelpers.h"
#include "units/MJMeasurementController.h"

#include <cmath>

namespace {

// The metric units that step up to a larger one at 1,000.
struct MetricStep
{
    // Both names are looked up with measurementUnitForUnit, so they must be a unit's name or
    // synonym in the table; one `large` equals 1,000 of `small`.
    const char *small;
    const char *large;
};
// Only these two pairs step up; an amount in any other metric unit keeps its unit at any size.
constexpr MetricStep MetricSteps[] = {{"millilitre", "litre"}, {"gram", "kilogram"}};

// Decimals a metric amount is written with: none from 10 up, one below, and
// one significant digit for what one decimal would turn into zero.
int metricDecimals(double magnitude)
{
    // The bounds are where one decimal would round across them: 9.96 at one decimal would print
    // "10.0", so it takes none and gives "10"; 0.05 at one decimal is 0.1.
    if (magnitude >= 9.95)
        return 0;
    if (magnitude >= 0.05)
        return 1;
    // Needs a positive magnitude (round never passes zero). 0.03: log10 is -1.52, floor -2, so 2
    // decimals keep "0.03"; 0.0004 gives 4. Capped at six decimals.
    return std::min(6, int(-std::floor(std::log10(magnitude))));
}

double roundTo(double value, int decimals)
{
    // roundTo(4.86, 1): round(48.6) = 49, over 10 is 4.9; std::round takes halves away from zero.
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

double roundFraction(double magnitude)
{
    // Eighths also cover halves and quarters, so these two grids give every step the header names.
    const double eighths = std::round(magnitude * 8) / 8;
    const double thirds = std::round(magnitude * 3) / 3;
    // A tie goes to the eighth. 0.3: nearest eighth 0.25 (off 0.05), nearest third 0.333 (off
    // 0.033), so the third wins.
    const double nearest =
        std::abs(thirds - magnitude) < std::abs(eighths - magnitude) ? thirds : eighths;
    // Both grids give zero only below 1/16 (1/16 itself rounds up to 1/8).
    if (nearest > 0)
        return nearest;
    // 0.05 becomes round(3.2) = 3, so 3/64; below 1/128 round gives 0, and the max keeps it at
    // 1/64.
    return std::max(1.0, std::round(magnitude * 64)) / 64;
}

QString fractionText(double value)
{
    // The value is narrowed to float before FractionNumber builds the text.
    return FractionNumber::fractionNumberWithFloat(float(value)).stringValue();
}

bool isAbbreviationOf(const MJMeasurementUnit &unit, const QString &word)
{
    // An exact, case-sensitive match against the unit's abbreviation texts.
    return unit.abbreviationTexts().contains(word);
}

// The word for the rounded amount in `target`, spelled the way `word`
// spelled the unit it had (`source`): abbreviated stays abbreviated; a name
// or plural in a new unit follows the amount, and in the same unit only when
// rounding took the amount across one ("1.02 cups" is "1 cup").
QString respelled(const QString &word, const MJMeasurementUnit &source,
                  const MJMeasurementUnit &target, double before, double after)
{
    // Identity, not name: the caller passes the same record twice when the unit does not change.
    const bool sameUnit = &source == &target;
    if (isAbbreviationOf(source, word)) {
        if (sameUnit)
            return word;
        const QStringList abbreviations = target.abbreviationTexts();
        // The target's first non-empty abbreviation; if it has none, the name or plural below is
        // used instead.
        for (const QString &abbreviation : abbreviations) {
            if (!abbreviation.isEmpty())
                return abbreviation;
        }
    }
    // A synonym or any other word is not spelled out, so in the same unit it is kept whatever the
    // amount.
    const bool spelledOut = word == source.unit() || word == source.pluralUnit();
    // "1.02 cups" rounded to 1: spelled out, and 1.02 > 1 but 1 is not, so it goes on and becomes
    // the singular name.
    if (sameUnit && (!spelledOut || (before > 1) == (after > 1)))
        return word;
    // Plural only above one; exactly 1 and fractions take the singular, as does a target with no
    // plural.
    if (after > 1 && !target.pluralUnit().isEmpty())
        return target.pluralUnit();
    return target.unit();
}

} // namespace

namespace KitchenRounding {

Amount round(double amount, const QString &unit, const MJMeasurementController *units)
{
    // Zero keeps its value and unit with empty text; infinity and NaN keep theirs with
    // QString::number's text.
    if (amount == 0 || !std::isfinite(amount))
        return Amount{amount, unit, amount == 0 ? QString() : QString::number(amount)};
    // Rounding works on the magnitude; the sign is put back on the value and text at the end.
    const double sign = amount < 0 ? -1 : 1;
    double magnitude = std::abs(amount);
    // Found by name, plural, synonym or abbreviation; without a table there is no record, so the
    // fraction path is taken.
    const MJMeasurementUnitPtr record = units ? units->measurementUnitForAnyKey(unit) : nullptr;
    if (!record || record->measurementSystem() != MeasurementSystem::Metric) {
        const double value = sign * roundFraction(magnitude);
        // A word the table does not know is kept as written.
        QString word = unit;
        if (record)
            word = respelled(unit, *record, *record, magnitude, std::abs(value));
        return Amount{value, word, fractionText(value)};
    }

    MJMeasurementUnitPtr target = record;
    // The unrounded magnitude in the source unit, which respelled compares with the result.
    const double before = magnitude;
    magnitude = roundTo(magnitude, metricDecimals(magnitude));
    // Tested after rounding, so 999.6 millilitres (rounded to 1000) also steps up, to 1 litre.
    if (magnitude >= 1000) {
        // `units` is non-null here, because a record was found through it.
        for (const MetricStep &step : MetricSteps) {
            const MJMeasurementUnitPtr small =
                units->measurementUnitForUnit(QLatin1String(step.small));
            const MJMeasurementUnitPtr large =
                units->measurementUnitForUnit(QLatin1String(step.large));
            // Pointer comparison: only the unit the amount is in matches, and the larger unit must
            // exist and be metric.
            if (small == record && large &&
                large->measurementSystem() == MeasurementSystem::Metric) {
                target = large;
                magnitude /= 1000;
                // Rounded again at the new size: 1234 millilitres become 1.234, then 1.2 litres.
                magnitude = roundTo(magnitude, metricDecimals(magnitude));
                break;
            }
        }
    }
    // Recomputed from the final magnitude, so the text has as many decimals as the rounded value.
    const int decimals = metricDecimals(magnitude);
    const QString text =
        (sign < 0 ? QStringLiteral("-") : QString()) +
        Text::stringByStrippingDecimalZeroes(QString::number(magnitude, 'f', decimals));
    // After a step-up the units differ, so the word follows the new amount ("1.2 litres").
    return Amount{sign * magnitude, respelled(unit, *record, *target, before, magnitude), text};
}

} // namespace KitchenRounding

namespace ShownIngredients {

namespace {

bool needsRounding(const MJIngredient &ingredient, bool scaled)
{
    // An original unit means the ingredient was converted, so its amount is the exact product of a
    // factor.
    return scaled || ingredient.originalUnit().has_value();
}

bool isScaled(const MJRecipe &recipe)
{
    const std::optional<double> factor = MJRecipe::scaleFactorForRecipeID(recipe.recipeID());
    // No stored factor, or exactly 1.0, counts as unscaled.
    return factor && *factor != 1.0;
}

// Every line through `show` with the shared unit table.
template<typename Show>
auto eachIngredient(const QList<MJIngredient> &ingredients, bool scaled, Show show)
{
    // May be null; round then treats every amount as a fraction.
    const MJMeasurementController *units = MJMeasurementController::sharedInstance();
    // The element type is whatever `show` returns, so the same loop builds ShownIngredient and
    // MJIngredient lists; the call inside decltype is never run.
    QList<decltype(show(MJIngredient(), scaled, units))> lines;
    lines.reserve(ingredients.size());
    for (const MJIngredient &ingredient : ingredients)
        lines.append(show(ingredient, scaled, units));
    return lines;
}

} // namespace

ShownIngredient shown(const MJIngredient &ingredient, bool scaled,
                      const MJMeasurementController *units)
{
    // The stored fraction text and unit word, untouched.
    if (!needsRounding(ingredient, scaled))
        return {ingredient.improperFractionAmount(), ingredient.unit(), ingredient.name(),
                ingredient.note()};
    const KitchenRounding::Amount amount =
        KitchenRounding::round(ingredient.amount(), ingredient.unit(), units);
    return {amount.text, amount.unit, ingredient.name(), ingredient.note()};
}

MJIngredient rounded(const MJIngredient &ingredient, bool scaled,
                     const MJMeasurementController *units)
{
    if (!needsRounding(ingredient, scaled))
        return ingredient;
    const KitchenRounding::Amount amount =
        KitchenRounding::round(ingredient.amount(), ingredient.unit(), units);
    MJIngredient result = ingredient;
    // Only the amount and unit are replaced; the original unit and every other field stay as
    // stored.
    result.setAmount(amount.value);
    result.setUnit(amount.unit);
    return result;
}

QList<ShownIngredient> forRecipe(const MJRecipe &recipe)
{
    return eachIngredient(recipe.ingredients(), isScaled(recipe), shown);
}

QList<MJIngredient> roundedForRecipe(const MJRecipe &recipe)
{
    return eachIngredient(recipe.ingredients(), isScaled(recipe), rounded);
}

QList<ShownIngredient> forList(const QList<MJIngredient> &ingredients)
{
    // True, so every line is rounded whatever it carries.
    return eachIngredient(ingredients, true, shown);
}

} // namespace ShownIngredients
