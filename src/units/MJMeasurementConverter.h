// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// The conversion calculator's fixed tables, independent of the unit table:
// eleven volumes (through millilitres) and four weights (through grams).
namespace MJMeasurementConverter {

// The calculator's answer when the two units are not of one family (or one
// is unknown): the float nearest the largest 32-bit integer.
constexpr float NoResult = 2147483648.0f;

// "Millilitres", "Litres", "Teaspoons", "Tablespoons", "Cups", "Pints (U.S.)",
// "Quarts (U.S.)", "Gallons (U.S.)", "Pints (British)", "Quarts (British)",
// "Gallons (British)".
QStringList availableLiquidUnits();
// "Grams", "Kilograms", "Ounces", "Pounds".
QStringList availableWeightUnits();
// The volumes, then the weights.
QStringList availableUnits();

// The value in `to`, in 32-bit floating point; NoResult when there is none.
float convertUnit(const QString &from, const QString &to, float value);

} // namespace MJMeasurementConverter
