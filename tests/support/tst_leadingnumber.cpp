// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/LeadingNumber.h"

#include <QtTest>

class TestLeadingNumber : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void leadingDoubleValue_data();
    void leadingDoubleValue();
};

void TestLeadingNumber::leadingDoubleValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    // Only the number at the start is read, after leading blanks and line breaks, and whatever
    // follows ends it. So 4-6 gives 4, 1/2 gives 1, and 2eggs gives 2, since an e counts as an
    // exponent only when digits follow.
    QTest::newRow("whole") << QStringLiteral("4") << 4.0;
    QTest::newRow("range takes its start") << QStringLiteral("4-6") << 4.0;
    QTest::newRow("decimal with words") << QStringLiteral("1.5 hours") << 1.5;
    QTest::newRow("leading blanks and line break") << QStringLiteral(" \n 12") << 12.0;
    QTest::newRow("negative") << QStringLiteral("-2") << -2.0;
    QTest::newRow("plus sign") << QStringLiteral("+3") << 3.0;
    QTest::newRow("bare point") << QStringLiteral(".5") << 0.5;
    QTest::newRow("trailing point") << QStringLiteral("2.") << 2.0;
    QTest::newRow("exponent") << QStringLiteral("1e3") << 1000.0;
    QTest::newRow("e without digits is a word") << QStringLiteral("2eggs") << 2.0;
    QTest::newRow("fraction takes its numerator") << QStringLiteral("1/2") << 1.0;
    // Text with no number, a lone sign or point, or the word nan gives 0.0.
    QTest::newRow("word") << QStringLiteral("a few") << 0.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("sign alone") << QStringLiteral("-") << 0.0;
    QTest::newRow("point alone") << QStringLiteral(".") << 0.0;
    QTest::newRow("not a number is no number") << QStringLiteral("nan") << 0.0;
    // Exponents are not clamped: overflow gives infinity and underflow gives 0.0.
    QTest::newRow("too large is infinite") << QStringLiteral("1e999") << qInf();
    QTest::newRow("too small is zero") << QStringLiteral("1e-999") << 0.0;
    // Only ASCII digits count, so an Arabic-Indic four gives 0.0.
    QTest::newRow("arabic-indic digits are not read") << QStringLiteral("\u0664") << 0.0;
}

void TestLeadingNumber::leadingDoubleValue()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(Text::leadingDoubleValue(text), expected);
}

QTEST_GUILESS_MAIN(TestLeadingNumber)
#include "tst_leadingnumber.moc"
