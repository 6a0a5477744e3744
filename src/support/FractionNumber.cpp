// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FractionNumber.h"

#include "platform/Archive.h"
#include "support/TextScanner.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace {

const QString ClassName = QStringLiteral("FractionNumber");
const QString IntegerPartKey = QStringLiteral("integerPart");
const QString NumeratorKey = QStringLiteral("numerator");
const QString DenominatorKey = QStringLiteral("denominator");

// These are the int32 bounds as doubles, used by toInt32 to clamp before converting.
constexpr double Int32Min = double(std::numeric_limits<int32_t>::min());
constexpr double Int32Max = double(std::numeric_limits<int32_t>::max());

// Truncates toward zero; out-of-range values saturate and NaN gives 0, where
// a plain cast would be undefined.
int32_t toInt32(double value)
{
    if (std::isnan(value))
        return 0;
    // For example, 3e9 gives 2147483647 and -2.7 gives -2.
    return int32_t(std::trunc(std::clamp(value, Int32Min, Int32Max)));
}

// Only integer-typed entries within the int32 range are accepted. A missing key, a floating-point
// value or text gives nullopt.
std::optional<int32_t> archivedInt32(const QVariantMap &map, const QString &key)
{
    const auto it = map.constFind(key);
    if (it == map.constEnd())
        return std::nullopt;
    switch (it->typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: {
        bool ok = false;
        const qlonglong value = it->toLongLong(&ok);
        if (!ok || value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return int32_t(value);
    }
    default:
        return std::nullopt;
    }
}

} // namespace

// With Euclid's rule the result can be negative, and ggt(0, 0) is 0. For example, ggt(12, 18)
// steps through (18, 12), (12, 6) and (6, 0), giving 6.
int32_t ggt(int32_t a, int32_t b)
{
    while (b != 0) {
        // INT32_MIN % -1 overflows; its remainder is 0 anyway.
        const int32_t remainder = b == -1 ? 0 : a % b;
        a = b;
        b = remainder;
    }
    return a;
}

double ggtd(double a, double b)
{
    // Nothing sensible to take out, and the loop below would never end.
    if (!std::isfinite(a) || !std::isfinite(b))
        return 1;
    // Inexact floating-point remainders void Euclid's guarantee that this
    // ends, so the steps are bounded; even extreme inputs need under 100.
    for (int step = 0; step < 4096; ++step) {
        // Below 32768 it finishes with exact integer arithmetic on the rounded values. Negative
        // inputs always satisfy this test and go straight to ggt.
        if (a < 32768 && b < 32768)
            return ggt(toInt32(std::round(a)), toInt32(std::round(b)));
        // A b whose whole part is 0 counts as zero, which ends Euclid's rule with a.
        if (std::trunc(b) < 0.5)
            return a;
        // This is a floor-based remainder, so for positive b it lies in [0, b).
        const double remainder = a - std::floor(a / b) * b;
        a = b;
        b = remainder;
    }
    return a;
}

// Dividing is skipped when the divisor is 0, which ggt returns only for two zeros.
void kr(double &a, double &b)
{
    const double divisor = ggtd(a, b);
    if (divisor == 0)
        return;
    a /= divisor;
    b /= divisor;
}

// Builds the continued fraction of |x|. p/q is the latest convergent and pBefore/qBefore the one
// before it; the seeds 1/0 and 0/1 make the first step give t/1. For example, x = 0.75 gives 0/1,
// then 1/1, then 3/4. The sign is put back on p only when the final p/q lies within epsilon of
// |x|.
void emb(double x, double &p, double &q, double epsilon)
{
    const double a = std::fabs(x);
    double r = a;
    p = 1;
    q = 0;
    double pBefore = 0;
    double qBefore = 1;
    for (int pass = 0; pass < 30; ++pass) {
        // The epsilon absorbs float noise: 2.9999999 counts as 3.
        const double t = std::floor(r + epsilon);
        const double remainder = r - t;
        double pn = t * p + pBefore;
        double qn = t * q + qBefore;
        kr(pn, qn);
        // A zero remainder only gets here with a tolerance of 0 or less; the
        // fraction is then exact.
        if (epsilon > remainder || remainder == 0) {
            p = pn;
            q = qn;
            break;
        }
        r = 1 / remainder;
        // Also stops once the convergent itself is close enough, before r grows from dividing by a
        // tiny remainder.
        if (qn != 0 && std::fabs(a - pn / qn) < epsilon) {
            p = pn;
            q = qn;
            break;
        }
        pBefore = p;
        qBefore = q;
        p = pn;
        q = qn;
    }
    if (q != 0 && std::fabs(a - p / q) <= epsilon && x < 0)
        p = -p;
}

float FractionNumber::floatValue() const
{
    if (m_denominator == 0)
        return float(m_integerPart);
    return float(m_integerPart) + float(m_numerator) / float(m_denominator);
}

// NaN and infinities give 0 0/1.
FractionNumber FractionNumber::fractionNumberWithFloat(float value)
{
    if (!std::isfinite(value))
        return FractionNumber(0, 0, 1);
    // Beyond 32 bits there is no whole part to hold, and every such float is
    // whole anyway.
    if (value >= 2147483648.0f)
        return FractionNumber(std::numeric_limits<int32_t>::max(), 0, 1);
    if (value < -2147483648.0f)
        return FractionNumber(std::numeric_limits<int32_t>::min(), 0, 1);

    double p = 0;
    double q = 0;
    // emb gives p/q for the whole value, which is then split up. For example, 1.5 gives 3/2, the
    // integer part 1, and the numerator 3 - 1 × 2 = 1, so 1 1/2. For -1.5: p = -3 and q = 2, the
    // integer part is -1, and the numerator is -3 + 2 = -1, so -1 -1/2.
    emb(double(value), p, q, 1e-6);
    // The range checks above make this truncation well defined.
    const int32_t integerPart = int32_t(value);
    const int32_t denominator = toInt32(q);
    const int32_t numerator = toInt32(std::trunc(p) - double(integerPart) * q);
    // A whole value such as 3.0 gives 3 0/1, with denominator 1 rather than 0.
    return FractionNumber(integerPart, numerator, denominator);
}

// Tries "a b/c", then "b/c", then a lone whole number, and otherwise reads a decimal from the
// start of the text.
FractionNumber FractionNumber::fractionNumberWithString(const QString &text)
{
    TextScanner scanner(text);
    int first = 0;
    if (scanner.scanInt(&first)) {
        int numerator = 0;
        int denominator = 0;
        if (scanner.scanInt(&numerator)) {
            // If the second number is not followed by "/" and a denominator, the text falls
            // through to the decimal parse.
            if (scanner.scanString(QStringLiteral("/")) && scanner.scanInt(&denominator))
                return FractionNumber(first, numerator, denominator);
        } else if (scanner.scanString(QStringLiteral("/"))) {
            if (scanner.scanInt(&denominator))
                return FractionNumber(0, first, denominator);
        } else if (!scanner.scanString(QStringLiteral("."))) {
            // A whole number followed by neither a number, a slash nor a point gets denominator 0,
            // unlike 3 0/1 from fractionNumberWithFloat.
            return FractionNumber(first, 0, 0);
        }
    }

    // Decimals ("1.5", ".5") and anything the fraction forms did not take.
    scanner.setLocation(0);
    double value = 0;
    if (!scanner.scanDouble(&value))
        return fractionNumberWithFloat(0);
    // Narrowing a double beyond the float range is undefined; such amounts
    // end up at the whole-part limit either way.
    return fractionNumberWithFloat(float(std::clamp(value, double(-FLT_MAX), double(FLT_MAX))));
}

// Parts that are zero are left out. For example, 0 0/1 gives the empty text, 2 0/0 gives "2", and
// 0 3/4 gives "3/4". A fraction with denominator 0 is never shown.
QString FractionNumber::stringValue() const
{
    const QString integerText = m_integerPart != 0 ? QString::number(m_integerPart) : QString();
    const QString fractionText = m_numerator != 0 && m_denominator != 0
                                     ? QStringLiteral("%1/%2").arg(m_numerator).arg(m_denominator)
                                     : QString();
    if (integerText.isEmpty())
        return fractionText;
    if (fractionText.isEmpty())
        return integerText;
    return integerText + QLatin1Char(' ') + fractionText;
}

QVariantMap FractionNumber::keyedArchiveObject() const
{
    QVariantMap object = Archive::keyedObject(ClassName);
    object.insert(IntegerPartKey, m_integerPart);
    object.insert(NumeratorKey, m_numerator);
    object.insert(DenominatorKey, m_denominator);
    return object;
}

// All three keys must be present, integer-typed and within the int32 range; otherwise the result
// is nullopt.
std::optional<FractionNumber> FractionNumber::fromKeyedArchiveObject(const QVariant &object)
{
    if (!Archive::isKeyedObject(object, ClassName))
        return std::nullopt;
    const QVariantMap map = object.toMap();
    const std::optional<int32_t> integerPart = archivedInt32(map, IntegerPartKey);
    const std::optional<int32_t> numerator = archivedInt32(map, NumeratorKey);
    const std::optional<int32_t> denominator = archivedInt32(map, DenominatorKey);
    if (!integerPart || !numerator || !denominator)
        return std::nullopt;
    return FractionNumber(*integerPart, *numerator, *denominator);
}
