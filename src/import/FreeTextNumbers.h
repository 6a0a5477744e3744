// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// Small helpers the free-text reader shares between its files.
namespace FreeTextNumbers {

// The decimal number a text starts with (after blanks), 0 when none and
// infinity for hundreds of digits:
// "1/2" is 1, "2-3" is 2, ".5" is 0.5.
double leadingValue(QStringView text);
// The whole number a text starts with (after blanks), 0 when none: ".5" is 0.
long long leadingInteger(QStringView text);

// The index just past the blanks starting at `from`.
qsizetype skipBlanks(const QString &text, qsizetype from);

} // namespace FreeTextNumbers
