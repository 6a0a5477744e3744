// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/FractionNumber.h"

#include <optional>
#include <QList>
#include <QString>
#include <QVariant>

// One run of typeset text: drawn at pointSize, raised by baselineOffset
// points above the line's baseline.
struct TypesetRun
{
    QString text;
    double pointSize = 0;
    double baselineOffset = 0;
    friend bool operator==(const TypesetRun &, const TypesetRun &) = default;
};

// A fraction as it is drawn in amount cells: the whole part at the default
// size, then a small raised numerator, a slash and the denominator.
struct FractionTypeset
{
    QList<TypesetRun> runs;
    // Minimum and maximum line height, set when there is a fractional part.
    std::optional<double> lineHeight;
    QString plainText() const;
};

// Turns amounts into text and back for the amount fields and cells.
namespace FractionFormatter {

// A FractionNumber gives its text; a plain number its own decimal text;
// anything else nothing.
std::optional<QString> stringForObjectValue(const QVariant &value);
// Always succeeds.
FractionNumber objectValueForString(const QString &text);
// The typeset form for a value (a FractionNumber, anything with a float value,
// or anything else as zero) at the given default point size.
FractionTypeset typesetStringForObjectValue(const QVariant &value, double pointSize);

} // namespace FractionFormatter
