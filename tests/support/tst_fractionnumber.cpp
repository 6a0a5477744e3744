// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Archive.h"
#include "support/FractionFormatter.h"
#include "support/FractionNumber.h"

#include <cmath>
#include <limits>
#include <QTest>

namespace {

// IntMax and IntMin are the bounds that out-of-range strings and floats are expected to clamp to.
// The archive round trip also uses them as extreme part values.
constexpr int32_t IntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t IntMin = std::numeric_limits<int32_t>::min();

// "text@size+offset" per run, so a failing row shows the whole typeset form.
QString describe(const FractionTypeset &typeset)
{
    QStringList runs;
    for (const TypesetRun &run : typeset.runs)
        runs << QStringLiteral("%1@%2+%3").arg(run.text).arg(run.pointSize).arg(run.baselineOffset);
    return runs.join(QStringLiteral(" | "));
}

} // namespace

class TestFractionNumber : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fromString_data();
    void fromString();
    void fromFloat_data();
    void fromFloat();
    void constructedValues_data();
    void constructedValues();
    void ggt_data();
    void ggt();
    void ggtd_data();
    void ggtd();
    void krLeavesZeroDivisorAlone();
    void emb_data();
    void emb();
    void archiveRoundTrip();
    void archiveRejectsOtherObjects_data();
    void archiveRejectsOtherObjects();
    void formatterText_data();
    void formatterText();
    void typeset_data();
    void typeset();
};

void TestFractionNumber::fromString_data()
{
    // Each row gives the text, the expected integer part, numerator and denominator, and what
    // stringValue prints. The denominator shows how the text was read: "2" keeps denominator 0,
    // while "2." and incomplete fractions get denominator 1.
    QTest::addColumn<QString>("text");
    QTest::addColumn<FractionNumber>("expected");
    QTest::addColumn<QString>("printed");

    QTest::newRow("mixed") << "1 1/2" << FractionNumber(1, 1, 2) << "1 1/2";
    QTest::newRow("proper") << "3/4" << FractionNumber(0, 3, 4) << "3/4";
    QTest::newRow("improper stays as typed") << "5/4" << FractionNumber(0, 5, 4) << "5/4";
    QTest::newRow("whole") << "2" << FractionNumber(2, 0, 0) << "2";
    QTest::newRow("whole then words") << "2 cups" << FractionNumber(2, 0, 0) << "2";
    QTest::newRow("blanks and line breaks")
        << "\n  1\n 1 / 2" << FractionNumber(1, 1, 2) << "1 1/2";
    QTest::newRow("negative numerator") << "-1/2" << FractionNumber(0, -1, 2) << "-1/2";
    // A zero denominator is stored as read. stringValue prints nothing here because the integer
    // part is also zero, whereas FractionNumber(3, 1, 0) prints "3".
    QTest::newRow("zero denominator stays") << "1/0" << FractionNumber(0, 1, 0) << "";
    // A decimal is split into a whole part and a fraction, so 1.5 gives 1 1/2. A typed 5/4 is kept
    // as is, with no carrying.
    QTest::newRow("decimal") << "1.5" << FractionNumber(1, 1, 2) << "1 1/2";
    QTest::newRow("decimal without whole") << ".5" << FractionNumber(0, 1, 2) << "1/2";
    QTest::newRow("quarter") << "0.25" << FractionNumber(0, 1, 4) << "1/4";
    QTest::newRow("negative decimal") << "-.5" << FractionNumber(0, -1, 2) << "-1/2";
    QTest::newRow("trailing point") << "2." << FractionNumber(2, 0, 1) << "2";
    // A second integer with no slash is dropped, as is a slash with no digits after it. Only the
    // whole part is left, with denominator 1.
    QTest::newRow("two integers") << "1 2" << FractionNumber(1, 0, 1) << "1";
    QTest::newRow("mixed without denominator") << "1 1/" << FractionNumber(1, 0, 1) << "1";
    QTest::newRow("slash without denominator") << "3/x" << FractionNumber(3, 0, 1) << "3";
    // A comma is not read as a decimal point, so reading stops at 1 and the denominator stays 0.
    QTest::newRow("comma stops") << "1,5" << FractionNumber(1, 0, 0) << "1";
    QTest::newRow("empty") << "" << FractionNumber(0, 0, 1) << "";
    QTest::newRow("no number") << "abc" << FractionNumber(0, 0, 1) << "";
    // Values beyond int32 clamp rather than wrap. Eleven nines clamp to IntMax with denominator 0,
    // while -1.0e300 and 1.0e999 get denominator 1, even though the latter overflows a double.
    QTest::newRow("huge integer clamps")
        << "99999999999" << FractionNumber(IntMax, 0, 0) << "2147483647";
    QTest::newRow("huge decimal clamps")
        << "-1.0e300" << FractionNumber(IntMin, 0, 1) << "-2147483648";
    QTest::newRow("decimal beyond double")
        << "1.0e999" << FractionNumber(IntMax, 0, 1) << "2147483647";
}

void TestFractionNumber::fromString()
{
    QFETCH(QString, text);
    QFETCH(FractionNumber, expected);
    QFETCH(QString, printed);

    const FractionNumber fraction = FractionNumber::fractionNumberWithString(text);
    QCOMPARE(fraction.integerPart(), expected.integerPart());
    QCOMPARE(fraction.numerator(), expected.numerator());
    QCOMPARE(fraction.denominator(), expected.denominator());
    QCOMPARE(fraction.stringValue(), printed);
    QCOMPARE(FractionFormatter::objectValueForString(text), expected);
}

void TestFractionNumber::fromFloat_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<FractionNumber>("expected");

    QTest::newRow("one and a half") << 1.5f << FractionNumber(1, 1, 2);
    // 1.0f/3.0f and 0.333333f are only near a third, so a close match must be accepted. 1.33f
    // keeps its hundredths. Below, 473.2f is held exactly as 473 + 6554/32768, because 15 fraction
    // bits remain after the nine bits of 473, and 6554/32768 reduces to 3277/16384.
    QTest::newRow("nearest third") << 1.0f / 3.0f << FractionNumber(0, 1, 3);
    QTest::newRow("typed third") << 0.333333f << FractionNumber(0, 1, 3);
    QTest::newRow("tenth") << 0.1f << FractionNumber(0, 1, 10);
    QTest::newRow("three twentieths") << 0.15f << FractionNumber(0, 3, 20);
    QTest::newRow("not a kitchen fraction") << 1.33f << FractionNumber(1, 33, 100);
    // The float lies farther than the tolerance from 473 1/5.
    QTest::newRow("large with decimals") << 473.2f << FractionNumber(473, 3277, 16384);
    // The sign goes on both the integer part and the numerator, as in FractionNumber(-1, -1, 2).
    QTest::newRow("negative") << -1.5f << FractionNumber(-1, -1, 2);
    QTest::newRow("negative proper") << -0.25f << FractionNumber(0, -1, 4);
    QTest::newRow("whole") << 2.0f << FractionNumber(2, 0, 1);
    QTest::newRow("zero") << 0.0f << FractionNumber(0, 0, 1);
    QTest::newRow("below tolerance") << 1e-7f << FractionNumber(0, 0, 1);
    // 8388607.5 is 2^23 - 0.5, the largest float that still holds a half, since floats from 2^23
    // up are spaced one apart.
    QTest::newRow("largest half") << 8388607.5f << FractionNumber(8388607, 1, 2);
    // -2^31 fits int32 exactly, but 2^31 does not and clamps to IntMax. Clamped results carry
    // denominator 1.
    QTest::newRow("lowest int32") << -2147483648.0f << FractionNumber(IntMin, 0, 1);
    QTest::newRow("just past int32") << 2147483648.0f << FractionNumber(IntMax, 0, 1);
    QTest::newRow("far past int32") << 1e20f << FractionNumber(IntMax, 0, 1);
    QTest::newRow("far below int32") << -1e20f << FractionNumber(IntMin, 0, 1);
    // Unlike huge finite values, NaN and both infinities give zero rather than a clamped bound.
    QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << FractionNumber(0, 0, 1);
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << FractionNumber(0, 0, 1);
    QTest::newRow("minus infinity")
        << -std::numeric_limits<float>::infinity() << FractionNumber(0, 0, 1);
}

void TestFractionNumber::fromFloat()
{
    QFETCH(float, value);
    QFETCH(FractionNumber, expected);

    const FractionNumber fraction = FractionNumber::fractionNumberWithFloat(value);
    QCOMPARE(fraction.integerPart(), expected.integerPart());
    QCOMPARE(fraction.numerator(), expected.numerator());
    QCOMPARE(fraction.denominator(), expected.denominator());
}

void TestFractionNumber::constructedValues_data()
{
    QTest::addColumn<FractionNumber>("fraction");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<float>("value");

    // description must equal stringValue. floatValue adds the signed integer part to the signed
    // numerator over denominator: 1 + 6/4 is 2.5 and -1 + -1/2 is -1.5. A zero numerator or
    // denominator drops the fraction.
    QTest::newRow("zero") << FractionNumber(0, 0, 0) << "" << 0.0f;
    QTest::newRow("whole") << FractionNumber(3, 0, 0) << "3" << 3.0f;
    QTest::newRow("zero numerator") << FractionNumber(3, 0, 5) << "3" << 3.0f;
    QTest::newRow("zero denominator") << FractionNumber(3, 1, 0) << "3" << 3.0f;
    QTest::newRow("mixed") << FractionNumber(1, 1, 2) << "1 1/2" << 1.5f;
    QTest::newRow("unnormalised") << FractionNumber(1, 6, 4) << "1 6/4" << 2.5f;
    QTest::newRow("negative") << FractionNumber(-1, -1, 2) << "-1 -1/2" << -1.5f;
}

void TestFractionNumber::constructedValues()
{
    QFETCH(FractionNumber, fraction);
    QFETCH(QString, printed);
    QFETCH(float, value);

    QCOMPARE(fraction.stringValue(), printed);
    QCOMPARE(fraction.description(), printed);
    QCOMPARE(fraction.floatValue(), value);
}

void TestFractionNumber::ggt_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("expected");

    // The result takes the sign of the second argument: 12 and -18 give -6, while -12 and 18 give
    // 6. A zero second argument returns the first.
    QTest::newRow("common factor") << 12 << 18 << 6;
    QTest::newRow("coprime") << 9 << 28 << 1;
    QTest::newRow("zero second") << 7 << 0 << 7;
    QTest::newRow("both zero") << 0 << 0 << 0;
    QTest::newRow("negative dividend") << -12 << 18 << 6;
    QTest::newRow("negative divisor") << 12 << -18 << -6;
    // IntMin % -1 overflows in C++, so this row checks that the lowest int paired with minus one
    // still yields -1.
    QTest::newRow("lowest by minus one") << IntMin << -1 << -1;
}

void TestFractionNumber::ggt()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, expected);

    QCOMPARE(::ggt(a, b), expected);
}

void TestFractionNumber::ggtd_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("expected");

    // The expected values treat inputs as rounded half away from zero. 4.5 becomes 5, and 5 with
    // 10 gives 5. 0.4 becomes 0, which returns 40000 whole. A huge negative, NaN or infinite input
    // still gives a positive result.
    QTest::newRow("small") << 12.0 << 18.0 << 6.0;
    QTest::newRow("halves round away from zero") << 4.5 << 10.0 << 5.0;
    QTest::newRow("large steps down") << 100000.0 << 75000.0 << 25000.0;
    QTest::newRow("large with divisor below one") << 40000.0 << 0.4 << 40000.0;
    QTest::newRow("very negative") << -1e300 << 2.0 << 2.0;
    QTest::newRow("nan") << std::nan("") << 2.0 << 1.0;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 2.0 << 1.0;
}

void TestFractionNumber::ggtd()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, expected);

    QCOMPARE(::ggtd(a, b), expected);
}

void TestFractionNumber::krLeavesZeroDivisorAlone()
{
    double a = 6;
    double b = 4;
    kr(a, b);
    QCOMPARE(a, 3.0);
    QCOMPARE(b, 2.0);

    a = 0;
    b = 0;
    kr(a, b);
    QCOMPARE(a, 0.0);
    QCOMPARE(b, 0.0);
}

void TestFractionNumber::emb_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("epsilon");
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("q");

    // Each row gives x, the tolerance, and the expected p over q, with the sign on p. 22/7 is
    // within about 0.0013 of pi, so it passes 1e-2 but not 1e-6, where 355/113 (off by about
    // 2.7e-7) is expected. A zero tolerance still returns for the exact 0.5.
    QTest::newRow("half") << 0.5 << 1e-6 << 1.0 << 2.0;
    QTest::newRow("negative") << -1.5 << 1e-6 << -3.0 << 2.0;
    QTest::newRow("noise below tolerance") << 2.9999999 << 1e-6 << 3.0 << 1.0;
    QTest::newRow("coarse tolerance") << M_PI << 1e-2 << 22.0 << 7.0;
    QTest::newRow("fine tolerance") << M_PI << 1e-6 << 355.0 << 113.0;
    QTest::newRow("exact with no tolerance") << 0.5 << 0.0 << 1.0 << 2.0;
}

void TestFractionNumber::emb()
{
    QFETCH(double, x);
    QFETCH(double, epsilon);
    QFETCH(double, p);
    QFETCH(double, q);

    double gotP = 0;
    double gotQ = 0;
    ::emb(x, gotP, gotQ, epsilon);
    QCOMPARE(gotP, p);
    QCOMPARE(gotQ, q);
}

void TestFractionNumber::archiveRoundTrip()
{
    // The second fraction holds the int32 extremes with a zero denominator. The archive must carry
    // every part at full 32 bits and keep a zero denominator.
    for (const FractionNumber &fraction :
         {FractionNumber(-1, -1, 2), FractionNumber(IntMin, IntMax, 0)}) {
        const QVariantMap object = fraction.keyedArchiveObject();
        QCOMPARE(object.value(Archive::ClassKey).toString(), QStringLiteral("FractionNumber"));
        const std::optional<QVariant> root = Archive::keyedRoot(Archive::keyedData(object));
        QVERIFY(root);
        QCOMPARE(FractionNumber::fromKeyedArchiveObject(*root), fraction);
    }
}

void TestFractionNumber::archiveRejectsOtherObjects_data()
{
    QTest::addColumn<QVariant>("object");

    // Each bad object copies a valid archive with one change: another class name, no denominator,
    // a numerator stored as text, or an integer part of 2^40, beyond int32. The text numerator is
    // rejected even though it holds digits.
    const QVariantMap good = FractionNumber(1, 1, 2).keyedArchiveObject();
    QVariantMap otherClass = good;
    otherClass.insert(Archive::ClassKey, QStringLiteral("Ingredient"));
    QVariantMap missingKey = good;
    missingKey.remove(QStringLiteral("denominator"));
    QVariantMap textValue = good;
    textValue.insert(QStringLiteral("numerator"), QStringLiteral("1"));
    QVariantMap outOfRange = good;
    outOfRange.insert(QStringLiteral("integerPart"), qlonglong(1) << 40);

    QTest::newRow("other class") << QVariant(otherClass);
    QTest::newRow("missing key") << QVariant(missingKey);
    QTest::newRow("text value") << QVariant(textValue);
    QTest::newRow("beyond 32 bits") << QVariant(outOfRange);
    QTest::newRow("not a dictionary") << QVariant(QStringLiteral("1 1/2"));
}

void TestFractionNumber::archiveRejectsOtherObjects()
{
    QFETCH(QVariant, object);
    QVERIFY(!FractionNumber::fromKeyedArchiveObject(object));
}

void TestFractionNumber::formatterText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<QString>("text");

    // Only non-numeric inputs give no value. A zero fraction has text, but that text is empty.
    // Doubles and floats stay decimal, and 1.1f prints "1.1" rather than the longer digits it has
    // as a double.
    QTest::newRow("fraction") << QVariant::fromValue(FractionNumber(1, 1, 2)) << true << "1 1/2";
    QTest::newRow("zero fraction") << QVariant::fromValue(FractionNumber(0, 0, 1)) << true << "";
    QTest::newRow("double stays decimal") << QVariant(1.5) << true << "1.5";
    QTest::newRow("float in its own digits") << QVariant(1.1f) << true << "1.1";
    QTest::newRow("whole double") << QVariant(2.0) << true << "2";
    QTest::newRow("integer") << QVariant(-3) << true << "-3";
    QTest::newRow("text") << QVariant(QStringLiteral("1/2")) << false << "";
    QTest::newRow("nothing") << QVariant() << false << "";
}

void TestFractionNumber::formatterText()
{
    QFETCH(QVariant, value);
    QFETCH(bool, hasText);
    QFETCH(QString, text);

    const std::optional<QString> result = FractionFormatter::stringForObjectValue(value);
    QCOMPARE(result.has_value(), hasText);
    if (hasText)
        QCOMPARE(*result, text);
}

void TestFractionNumber::typeset_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<QString>("plainText");
    QTest::addColumn<double>("lineHeight");

    // The whole number is at full size, then numerator, slash and denominator at a smaller size,
    // with falling offsets. In both fraction rows the small size is 0.6 times pointSize, the slash
    // sits a third of that size up, and lineHeight is 1.25 times pointSize: 7.2, 2.4 and 15 at 12
    // points. plainText joins the runs with no space.
    QTest::newRow("mixed") << QVariant::fromValue(FractionNumber(1, 1, 2)) << 12.0
                           << "1@12+0 | 1@7.2+4 | /@7.2+2.4 | 2@7.2+0"
                           << "11/2" << 15.0;
    QTest::newRow("proper from a number")
        << QVariant(0.75) << 13.0 << "3@7.8+5 | /@7.8+2.6 | 4@7.8+0"
        << "3/4" << 16.25;
    // A zero denominator, or text that is not a number, gives one full-size 0 run and no
    // lineHeight, which value_or reads as 0.
    QTest::newRow("zero denominator shows whole")
        << QVariant::fromValue(FractionNumber(0, 1, 0)) << 12.0 << "0@12+0"
        << "0" << 0.0;
    QTest::newRow("not a number shows zero") << QVariant(QStringLiteral("abc")) << 12.0 << "0@12+0"
                                             << "0" << 0.0;
}

void TestFractionNumber::typeset()
{
    QFETCH(QVariant, value);
    QFETCH(double, pointSize);
    QFETCH(QString, runs);
    QFETCH(QString, plainText);
    QFETCH(double, lineHeight);

    const FractionTypeset typeset =
        FractionFormatter::typesetStringForObjectValue(value, pointSize);
    QCOMPARE(describe(typeset), runs);
    QCOMPARE(typeset.lineHeight.value_or(0), lineHeight);
    QCOMPARE(typeset.plainText(), plainText);
}

QTEST_GUILESS_MAIN(TestFractionNumber)
#include "tst_fractionnumber.moc"
