// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariantMap>

// A preparation or cooking time as the user wrote it: the amount as text
// ("20", "1-2") and the unit word ("minutes"). Stored as {"TIME", "UNIT"}.
struct RecipeTime
{
    QString time;
    QString unit;

    QVariantMap dictionary() const
    {
        return QVariantMap{{QStringLiteral("TIME"), time}, {QStringLiteral("UNIT"), unit}};
    }
    static RecipeTime fromDictionary(const QVariantMap &dictionary)
    {
        return RecipeTime{dictionary.value(QStringLiteral("TIME")).toString(),
                          dictionary.value(QStringLiteral("UNIT")).toString()};
    }
    friend bool operator==(const RecipeTime &, const RecipeTime &) = default;
};
