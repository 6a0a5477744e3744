// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/MJUnitAbbreviationConverter.h"

namespace MJUnitAbbreviationConverter {

const QMap<QString, QString> &units()
{
    // Built once, on first use. Every key is lower case because convertUnit() looks up the
    // lower-cased text; "ea" and "x" map to the empty word, so an amount written with them keeps
    // no unit.
    static const QMap<QString, QString> table{
        {QStringLiteral("t"), QStringLiteral("teaspoons")},
        {QStringLiteral("ts"), QStringLiteral("teaspoons")},
        {QStringLiteral("tsp"), QStringLiteral("teaspoons")},
        {QStringLiteral("tb"), QStringLiteral("tablespoons")},
        {QStringLiteral("tbs"), QStringLiteral("tablespoons")},
        {QStringLiteral("tbsp"), QStringLiteral("tablespoons")},
        {QStringLiteral("oz"), QStringLiteral("ounces")},
        {QStringLiteral("ozs"), QStringLiteral("ounces")},
        {QStringLiteral("lb"), QStringLiteral("pounds")},
        {QStringLiteral("g"), QStringLiteral("grams")},
        {QStringLiteral("c"), QStringLiteral("cups")},
        {QStringLiteral("cn"), QStringLiteral("cans")},
        {QStringLiteral("pn"), QStringLiteral("pinch")},
        {QStringLiteral("dr"), QStringLiteral("drops")},
        {QStringLiteral("pk"), QStringLiteral("packets")},
        {QStringLiteral("sl"), QStringLiteral("slices")},
        {QStringLiteral("lg"), QStringLiteral("large")},
        {QStringLiteral("md"), QStringLiteral("medium")},
        {QStringLiteral("sm"), QStringLiteral("small")},
        {QStringLiteral("ea"), QString()},
        {QStringLiteral("x"), QString()},
    };
    return table;
}

QString convertUnit(const QString &text)
{
    // MealMaster and its kin tell the two spoons apart by case alone;
    // reading "T" as a teaspoon would make a third of every such amount.
    if (text == QLatin1String("T"))
        return QStringLiteral("tablespoons");
    // Case is dropped only for the lookup: "Tbsp" finds "tablespoons", while an unknown "Bunch"
    // comes back as "Bunch", case and all.
    const auto it = units().constFind(text.toLower());
    return it == units().constEnd() ? text : it.value();
}

} // namespace MJUnitAbbreviationConverter
