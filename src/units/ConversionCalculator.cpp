// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/ConversionCalculator.h"

#include "units/MJMeasurementConverter.h"

#include <QLocale>

namespace ConversionCalculator {

QStringList units()
{
    return MJMeasurementConverter::availableUnits();
}

QString resultText(const QString &amount, const QString &from, const QString &to)
{
    const QString typed = amount.trimmed();
    if (from == to)
        return amount;
    if (typed.isEmpty())
        return QString();
    // The user's own decimal separator, else the point.
    bool ok = false;
    float value = QLocale().toFloat(typed, &ok);
    if (!ok)
        value = QLocale::c().toFloat(typed, &ok);
    if (!ok)
        return QString();
    const float result = MJMeasurementConverter::convertUnit(from, to, value);
    if (result == MJMeasurementConverter::NoResult)
        return QString();
    // Seven significant digits: all a 32-bit float holds.
    return QLocale().toString(double(result), 'g', 7);
}

} // namespace ConversionCalculator
