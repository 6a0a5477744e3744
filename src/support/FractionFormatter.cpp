// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FractionFormatter.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>

namespace {

enum class NumberKind { None, Integer, Unsigned, Float, Double };

// Any type not listed, including text and bool, is None, so such values are never converted to
// numbers.
NumberKind numberKind(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return NumberKind::Integer;
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        return NumberKind::Unsigned;
    case QMetaType::Float:
        return NumberKind::Float;
    case QMetaType::Double:
        return NumberKind::Double;
    default:
        return NumberKind::None;
    }
}

// The shortest text that reads back as the same number in its own precision,
// so 1.1f shows as 1.1 rather than the digits of its double widening.
template<typename T> QString shortestText(T number)
{
    // 64 bytes holds the shortest round-trip form of any float or double, so to_chars does not
    // fail here.
    std::array<char, 64> buffer{};
    const std::to_chars_result result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

// Used only for typesetting. For None it returns nothing, which the caller turns into zero.
std::optional<float> floatValue(const QVariant &value)
{
    switch (numberKind(value)) {
    case NumberKind::Integer:
        // Integers beyond float precision are rounded to the nearest float.
        return float(value.toLongLong());
    case NumberKind::Unsigned:
        return float(value.toULongLong());
    case NumberKind::Float:
        return value.toFloat();
    case NumberKind::Double: {
        // Narrowing beyond the float range is undefined; NaN passes through.
        const double number = value.toDouble();
        // Out-of-range doubles saturate at ±FLT_MAX, which fractionNumberWithFloat then maps to
        // the int32 limits.
        return std::isnan(number) ? float(number)
                                  : float(std::clamp(number, double(-FLT_MAX), double(FLT_MAX)));
    }
    case NumberKind::None:
        break;
    }
    return std::nullopt;
}

} // namespace

// Joins the runs' text with no separators. For example, 1 1/2 gives "11/2".
QString FractionTypeset::plainText() const
{
    QString text;
    for (const TypesetRun &run : runs)
        text += run.text;
    return text;
}

namespace FractionFormatter {

std::optional<QString> stringForObjectValue(const QVariant &value)
{
    // FractionNumber is checked first because its type id is not one that numberKind recognises.
    if (value.metaType() == QMetaType::fromType<FractionNumber>())
        return value.value<FractionNumber>().stringValue();
    switch (numberKind(value)) {
    case NumberKind::Integer:
        return QString::number(value.toLongLong());
    case NumberKind::Unsigned:
        return QString::number(value.toULongLong());
    case NumberKind::Float:
        return shortestText(value.toFloat());
    case NumberKind::Double:
        return shortestText(value.toDouble());
    case NumberKind::None:
        break;
    }
    return std::nullopt;
}

FractionNumber objectValueForString(const QString &text)
{
    return FractionNumber::fractionNumberWithString(text);
}

FractionTypeset typesetStringForObjectValue(const QVariant &value, double pointSize)
{
    FractionNumber fraction;
    if (value.metaType() == QMetaType::fromType<FractionNumber>())
        fraction = value.value<FractionNumber>();
    else
        fraction = FractionNumber::fractionNumberWithFloat(floatValue(value).value_or(0));

    const double smallSize = pointSize * 0.6;
    // A fractional part is shown only when both the numerator and the denominator are non-zero.
    const bool hasFraction = fraction.numerator() != 0 && fraction.denominator() != 0;

    FractionTypeset typeset;
    if (hasFraction)
        typeset.lineHeight = pointSize * 1.25;
    // Zero still shows as 0 here, unlike the plain text form.
    if (fraction.integerPart() != 0 || !hasFraction)
        typeset.runs.append(TypesetRun{QString::number(fraction.integerPart()), pointSize, 0});
    if (hasFraction) {
        // At 12 points, the small runs are 7.2 points, the numerator is raised by trunc(4.8) = 4,
        // and the slash by 2.4.
        typeset.runs.append(TypesetRun{QString::number(fraction.numerator()), smallSize,
                                       std::trunc(pointSize * 0.4)});
        typeset.runs.append(TypesetRun{QStringLiteral("/"), smallSize, pointSize * 0.2});
        typeset.runs.append(TypesetRun{QString::number(fraction.denominator()), smallSize, 0});
    }
    return typeset;
}

} // namespace FractionFormatter
