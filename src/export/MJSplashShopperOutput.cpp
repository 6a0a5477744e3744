// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/MJSplashShopperOutput.h"

namespace MJSplashShopperOutput {

QString stringOutputWithIngredient(const MJIngredient &ingredient)
{
    // Thirteen positions in a fixed order; unused positions stay empty strings, so each line
    // always has thirteen fields.
    const QString fields[13] = {
        QString(),
        ingredient.name(),
        QString(),
        QString(),
        QString(),
        QString(),
        ingredient.strippedZeroesAmount(),
        ingredient.unit(),
        QString(),
        QString(),
        QString(),
        QString(),
        ingredient.note(),
    };
    QString line;
    for (const QString &field : fields)
        line += QLatin1Char('"') + field + QStringLiteral("\",");
    return line + QLatin1Char('\n');
}

QString stringOutputWithArray(const QList<MJIngredient> &ingredients)
{
    // The header line comes first, so an empty list still yields one line.
    QString text = QStringLiteral("SplashShopper Export File\n");
    for (const MJIngredient &ingredient : ingredients)
        text += stringOutputWithIngredient(ingredient);
    return text;
}

} // namespace MJSplashShopperOutput
