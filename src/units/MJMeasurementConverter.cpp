// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/MJMeasurementConverter.h"

#include <functional>
#include <optional>
#include <QHash>

namespace {

// One unit's way to its family's base and back. Some go through litres or
// kilograms on the way; that order is kept, as it shapes the float result.
struct Row
{
    // Both functions take and return 32-bit floats: toBase turns an amount of this unit into
    // millilitres or grams, and fromBase turns millilitres or grams back into this unit.
    std::function<float(float)> toBase;
    std::function<float(float)> fromBase;
};

// The base amount is v * f, and the way back is v / f. For example, Litres with f = 1000 turns 2
// into 2000 millilitres, and 2000 back into 2.
Row factor(float f)
{
    return {[f](float v) { return v * f; }, [f](float v) { return v / f; }};
}

// Here f is in litres (or kilograms) per unit, so the amount is scaled by f and then by 1000. One
// U.S. quart becomes 0.94635296, then 946.35296 millilitres. The way back divides by 1000 first
// and by f last, the exact reverse.
Row throughThousand(float f)
{
    return {[f](float v) { return v * f * 1000.0f; }, [f](float v) { return v / 1000.0f / f; }};
}

// The row for the family's base unit, which passes values through unchanged.
Row same()
{
    return {[](float v) { return v; }, [](float v) { return v; }};
}

// Built once, on the first call, and shared by every later call. Keys must match the names in
// availableLiquidUnits() exactly.
const QHash<QString, Row> &liquidRows()
{
    static const QHash<QString, Row> rows{
        {QStringLiteral("Millilitres"), same()},
        {QStringLiteral("Litres"), factor(1000.0f)},
        {QStringLiteral("Teaspoons"), factor(4.92892f)},
        {QStringLiteral("Tablespoons"), factor(14.7868f)},
        {QStringLiteral("Cups"), factor(237.0f)},
        {QStringLiteral("Pints (U.S.)"), factor(473.0f)},
        {QStringLiteral("Quarts (U.S.)"), throughThousand(0.94635296f)},
        {QStringLiteral("Gallons (U.S.)"), throughThousand(3.7854118f)},
        {QStringLiteral("Pints (British)"), factor(568.2612f)},
        {QStringLiteral("Quarts (British)"), throughThousand(1.1365225f)},
        {QStringLiteral("Gallons (British)"), throughThousand(4.54609f)},
    };
    return rows;
}

// Pounds goes through kilograms: 1 becomes 0.454 * 1000 = 454 grams.
const QHash<QString, Row> &weightRows()
{
    static const QHash<QString, Row> rows{
        {QStringLiteral("Grams"), same()},
        {QStringLiteral("Kilograms"), factor(1000.0f)},
        {QStringLiteral("Ounces"), factor(28.0f)},
        {QStringLiteral("Pounds"), throughThousand(0.454f)},
    };
    return rows;
}

} // namespace

namespace MJMeasurementConverter {

QStringList availableLiquidUnits()
{
    return {QStringLiteral("Millilitres"),
            QStringLiteral("Litres"),
            QStringLiteral("Teaspoons"),
            QStringLiteral("Tablespoons"),
            QStringLiteral("Cups"),
            QStringLiteral("Pints (U.S.)"),
            QStringLiteral("Quarts (U.S.)"),
            QStringLiteral("Gallons (U.S.)"),
            QStringLiteral("Pints (British)"),
            QStringLiteral("Quarts (British)"),
            QStringLiteral("Gallons (British)")};
}

QStringList availableWeightUnits()
{
    return {QStringLiteral("Grams"), QStringLiteral("Kilograms"), QStringLiteral("Ounces"),
            QStringLiteral("Pounds")};
}

QStringList availableUnits()
{
    return availableLiquidUnits() + availableWeightUnits();
}

float convertUnit(const QString &from, const QString &to, float value)
{
    // The family is chosen by `from` alone. When `from` is not a volume, the weight table is
    // searched, so an unknown `from` fails there. Mixed pairs fail too: Cups to Grams finds no
    // Grams among the volumes and returns NoResult.
    const QHash<QString, Row> &rows = liquidRows().contains(from) ? liquidRows() : weightRows();
    const auto source = rows.constFind(from);
    const auto target = rows.constFind(to);
    if (source == rows.constEnd() || target == rows.constEnd())
        return NoResult;
    // For example, 1 Pounds to Ounces gives 454 grams, then 454 / 28 ≈ 16.21 ounces.
    return target->fromBase(source->toBase(value));
}

} // namespace MJMeasurementConverter
