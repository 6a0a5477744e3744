// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The conversion calculator's window without its widgets: what the result
// field shows for the typed amount and the two chosen units.
namespace ConversionCalculator {

// Every unit the calculator offers, in the menus' order.
QStringList units();

// The same unit on both sides shows the amount as typed; no amount, a text
// that is no number, or units of different families (cups to grams) show
// nothing; otherwise the converted value.
QString resultText(const QString &amount, const QString &from, const QString &to);

} // namespace ConversionCalculator
