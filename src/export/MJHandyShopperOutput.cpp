// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/MJHandyShopperOutput.h"

namespace MJHandyShopperOutput {

QString stringOutputWithIngredient(const MJIngredient &ingredient)
{
    // Empty parts are left out along with their markers, e.g. a name alone gives "- salt" plus a
    // newline; a note is added after " | ".
    QString line = QStringLiteral("- ");
    const QString amount = ingredient.strippedZeroesAmount();
    if (!amount.isEmpty())
        line += amount + QStringLiteral("@ ");
    if (!ingredient.unit().isEmpty())
        line += QStringLiteral("u:") + ingredient.unit() + QLatin1Char(' ');
    line += ingredient.name();
    if (!ingredient.note().isEmpty())
        line += QStringLiteral(" | ") + ingredient.note();
    return line + QLatin1Char('\n');
}

QString stringOutputWithArray(const QList<MJIngredient> &ingredients)
{
    QString text;
    for (const MJIngredient &ingredient : ingredients)
        text += stringOutputWithIngredient(ingredient);
    return text;
}

} // namespace MJHandyShopperOutput
