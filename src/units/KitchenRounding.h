// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJIngredient.h"

#include <QList>
#include <QString>

class MJMeasurementController;
class MJRecipe;

// Amounts as a cook writes them. A converted or scaled amount is the exact
// product of a conversion factor ("473 261/1483 millilitres"); displays show
// it rounded instead, while the recipe keeps its exact base amounts.
namespace KitchenRounding {

struct Amount
{
    double value = 0;
    QString unit;
    // "1 1/2" (fractions), "4.9" or "250" (metric); empty for zero.
    QString text;
};

// Metric amounts (by the unit's system in the table) to whole numbers, one
// decimal below 10, and from 1,000 millilitres or grams up in litres or
// kilograms when the table has them; every other amount to the nearest half,
// third, quarter or eighth. A non-zero amount never rounds to zero: below the
// smallest step it keeps one significant digit (metric) or the nearest 64th.
// Without a table every amount is rounded as a fraction.
Amount round(double amount, const QString &unit, const MJMeasurementController *units);

} // namespace KitchenRounding

// One ingredient line as the displays, prints and exports show it.
struct ShownIngredient
{
    QString amount;
    QString unit;
    QString name;
    QString note;
    friend bool operator==(const ShownIngredient &, const ShownIngredient &) = default;
};

namespace ShownIngredients {

// Exactly as stored when the ingredient was neither scaled nor converted (a
// converted one remembers its original unit); rounded otherwise.
ShownIngredient shown(const MJIngredient &ingredient, bool scaled,
                      const MJMeasurementController *units);
MJIngredient rounded(const MJIngredient &ingredient, bool scaled,
                     const MJMeasurementController *units);

// The recipe's ingredients at its scale factor, as shown, with the shared
// unit table.
QList<ShownIngredient> forRecipe(const MJRecipe &recipe);
// The same as ingredient values, for writers of data formats.
QList<MJIngredient> roundedForRecipe(const MJRecipe &recipe);
// Lines that carry no scale or conversion record (the shopping list, which
// gathers scaled and converted amounts): always rounded.
QList<ShownIngredient> forList(const QList<MJIngredient> &ingredients);

} // namespace ShownIngredients
