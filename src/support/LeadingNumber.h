// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

namespace Text {

// The decimal number a text starts with, after leading blanks and line
// breaks: "4-6" is 4, "1.5 hours" is 1.5, "-2" is -2, ".5" is 0.5, "1e3" is
// 1000. A text that does not start with a number is 0. Never NaN, so the
// result can key a sort.
double leadingDoubleValue(QStringView text);

} // namespace Text
