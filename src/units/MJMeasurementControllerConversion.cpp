// SPDX-License-Identifier: GPL-3.0-or-later
// The unit table's conversions: a quantity to the other system, and an
// ingredient's amount and word as the user wants them shown.
#include "units/MJMeasurementController.h"

#include <cmath>

namespace {

// A record whose amount is zero (a new unit whose target was named but not
// its amount) would turn every amount into 0; such a unit is not converted.
std::optional<float> usableFactor(const MJMeasurementUnit &unit)
{
    const float factor = unit.convertedAmount().floatValue();
    if (!(factor > 0) || !std::isfinite(factor))
        return std::nullopt;
    return factor;
}

QString firstAbbreviation(const MJMeasurementUnit &unit)
{
    for (const MJUnitString &abbreviation : unit.abbreviatedUnits()) {
        if (!abbreviation.unit().isEmpty())
            return abbreviation.unit();
    }
    return QString();
}

} // namespace

MJMeasurement MJMeasurementController::convertMeasurement(const MJMeasurement &measurement,
                                                          int32_t system) const
{
    MJMeasurement result = measurement;
    const MJMeasurementUnitPtr unit = measurementUnitForAnyKey(measurement.unit);
    if (!unit || unit->measurementSystem() == system || unit->convertedUnit().isEmpty())
        return result;
    const MJMeasurementUnitPtr target = measurementUnitForUnit(unit->convertedUnit());
    const std::optional<float> factor = usableFactor(*unit);
    if (!target || !factor)
        return result;
    const float product = float(measurement.amount) * *factor;
    result.amount = FractionNumber::fractionNumberWithFloat(product).floatValue();
    result.unit = target->unit();
    return result;
}

ConvertedQuantity
MJMeasurementController::convertQuantity(double amount, const QString &unit,
                                         const std::optional<QString> &originalUnit,
                                         const ConversionPreferences &preferences) const
{
    ConvertedQuantity result{amount, unit, originalUnit};
    const MJMeasurementUnitPtr current = measurementUnitForAnyKey(unit);
    if (!current)
        return result;
    const MJMeasurementUnitPtr original =
        originalUnit ? measurementUnitForAnyKey(*originalUnit) : nullptr;
    const std::optional<float> backFactor = original ? usableFactor(*original) : std::nullopt;

    MJMeasurementUnitPtr target;
    if (original && backFactor && original->convertedUnit() == current->unit() &&
        original->measurementSystem() == preferences.system) {
        // Back to where the amount came from, by the same factor: switching
        // systems to and fro gives the amount the recipe holds, not a drift.
        result.amount = float(amount) / *backFactor;
        result.unit = original->unit();
        target = original;
    } else {
        const MJMeasurement converted =
            convertMeasurement(MJMeasurement{amount, unit}, preferences.system);
        result.amount = converted.amount;
        result.unit = converted.unit;
        target = measurementUnitForAnyKey(converted.unit);
        if (!target)
            target = current;
    }
    if (target != current)
        result.originalUnit = current->unit();

    if (preferences.abbreviate) {
        const QString abbreviation = firstAbbreviation(*target);
        if (!abbreviation.isEmpty()) {
            // Abbreviations are never pluralised: 2 c, not 2 cs.
            result.unit = abbreviation;
            return result;
        }
    }
    result.unit = target->unit();
    if (float(result.amount) > 1.0f && !target->pluralUnit().isEmpty())
        result.unit = target->pluralUnit();
    return result;
}
