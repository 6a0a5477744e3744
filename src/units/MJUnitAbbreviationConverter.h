// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QString>

// The short unit codes of exchange formats (MealMaster, MasterCook, free
// text) and the unit words they stand for, before the words are looked up
// in the unit table.
namespace MJUnitAbbreviationConverter {

// Lower-case code to word: "tsp" "teaspoons", "c" "cups", "ea" (each) the
// empty word…
const QMap<QString, QString> &units();

// The word for a code, case-blind except that "T" is a tablespoon and "t" a
// teaspoon, as these formats write them; a text that is no code comes back
// unchanged.
QString convertUnit(const QString &text);

} // namespace MJUnitAbbreviationConverter
