// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <QMetaType>
#include <QString>
#include <QVariant>

// A mixed fraction: integerPart + numerator / denominator. A denominator of 0
// means there is no fractional part. Values are kept exactly as made: nothing
// normalises them (0 5/4 stays 0 5/4); only fromFloat() produces reduced forms.
class FractionNumber
{
public:
    FractionNumber() = default;
    FractionNumber(int32_t integerPart, int32_t numerator, int32_t denominator)
        : m_integerPart(integerPart)
        , m_numerator(numerator)
        , m_denominator(denominator)
    {
    }
    static FractionNumber fractionNumberWithIntegerPart(int32_t integerPart, int32_t numerator,
                                                        int32_t denominator)
    {
        return FractionNumber(integerPart, numerator, denominator);
    }

    int32_t integerPart() const { return m_integerPart; }
    int32_t numerator() const { return m_numerator; }
    int32_t denominator() const { return m_denominator; }
    void setIntegerPart(int32_t value) { m_integerPart = value; }
    void setNumerator(int32_t value) { m_numerator = value; }
    void setDenominator(int32_t value) { m_denominator = value; }

    // The value in 32-bit floating point; the integer part alone when the
    // denominator is 0.
    float floatValue() const;

    // The nearest simple fraction: any fraction within 0.000001 of the value.
    static FractionNumber fractionNumberWithFloat(float value);
    // A typed amount: "1 1/2", "3/4", "2 cups", "1.5", ".5". Never fails: text
    // without a leading number gives 0 0/1.
    static FractionNumber fractionNumberWithString(const QString &text);

    // "1 1/2", "3/4", "3", and the empty text for zero.
    QString stringValue() const;
    QString description() const { return stringValue(); }

    // Keyed archive: "integerPart", "numerator", "denominator".
    QVariantMap keyedArchiveObject() const;
    // nullopt when the object is not an archived fraction.
    static std::optional<FractionNumber> fromKeyedArchiveObject(const QVariant &object);

    // Field-wise: 1 1/2 and 0 3/2 are different fractions.
    friend bool operator==(const FractionNumber &, const FractionNumber &) = default;

private:
    int32_t m_integerPart = 0;
    int32_t m_numerator = 0;
    int32_t m_denominator = 0;
};

Q_DECLARE_METATYPE(FractionNumber)

// Greatest common divisor by Euclid's rule (the remainder takes the sign of
// the dividend).
int32_t ggt(int32_t a, int32_t b);
// Common divisor of two whole-valued doubles.
double ggtd(double a, double b);
// Reduces a / b by their common divisor.
void kr(double &a, double &b);
// Continued-fraction approximation p / q of x within the tolerance epsilon.
void emb(double x, double &p, double &q, double epsilon);
