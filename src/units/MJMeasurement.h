// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A quantity: how many of which unit word. The word is kept as written (a
// name, plural, synonym or abbreviation from the unit table, or any word).
struct MJMeasurement
{
    double amount = 0;
    QString unit;

    // "[amount, unit]"
    QString description() const
    {
        return QStringLiteral("[%1, %2]").arg(QString::number(amount), unit);
    }
    friend bool operator==(const MJMeasurement &, const MJMeasurement &) = default;
};
