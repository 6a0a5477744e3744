// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJIngredient.h"

#include <QList>
#include <QString>

// The shopping list as a SplashShopper import file: a header line, then one
// line of thirteen quoted fields per ingredient (name in the second, amount
// in the seventh, unit in the eighth, note in the last). Values are written
// as they are.
namespace MJSplashShopperOutput {

QString stringOutputWithIngredient(const MJIngredient &ingredient);
QString stringOutputWithArray(const QList<MJIngredient> &ingredients);

} // namespace MJSplashShopperOutput
