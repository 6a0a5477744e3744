// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJIngredient.h"

#include <QList>
#include <QString>

// The shopping list as a HandyShopper item list: "- 1.5@ u:cup flour | sifted".
// Values are written as they are.
namespace MJHandyShopperOutput {

QString stringOutputWithIngredient(const MJIngredient &ingredient);
// An empty list gives an empty text (and the export writes no file).
QString stringOutputWithArray(const QList<MJIngredient> &ingredients);

} // namespace MJHandyShopperOutput
