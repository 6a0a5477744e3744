// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/ConversionCalculator.h"

#include <QtTest>

class TestConversionCalculator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The C locale fixes the decimal point, so expected texts such as 568.2612 compare the same on
    // any machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void result_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("result");
        QTest::newRow("British pint") << "1"
                                      << "Pints (British)"
                                      << "Millilitres"
                                      << "568.2612";
        // An empty result means no conversion: units of different kinds, an empty or non-numeric
        // amount, or an unknown unit.
        QTest::newRow("across families") << "1"
                                         << "Cups"
                                         << "Grams"
                                         << "";
        // When both units are the same, the amount text comes back unchanged, even if it is not a
        // number.
        QTest::newRow("same unit keeps the text") << "2"
                                                  << "Litres"
                                                  << "Litres"
                                                  << "2";
        QTest::newRow("same unit, not a number") << "two"
                                                 << "Litres"
                                                 << "Litres"
                                                 << "two";
        QTest::newRow("empty") << ""
                               << "Cups"
                               << "Millilitres"
                               << "";
        QTest::newRow("not a number") << "a cup"
                                      << "Cups"
                                      << "Millilitres"
                                      << "";
        QTest::newRow("weights") << "2"
                                 << "Kilograms"
                                 << "Grams"
                                 << "2000";
        QTest::newRow("unknown unit") << "1"
                                      << "Cups"
                                      << "Barrels"
                                      << "";
    }
    void result()
    {
        QFETCH(QString, amount);
        QFETCH(QString, from);
        QFETCH(QString, to);
        // QTEST compares the result with the row's result column.
        QTEST(ConversionCalculator::resultText(amount, from, to), "result");
    }

    void offersEveryUnitOnce()
    {
        // Fifteen units in all; removeDuplicates returns how many it removed, so zero means each
        // name appears once.
        QStringList units = ConversionCalculator::units();
        QCOMPARE(units.size(), 15);
        QCOMPARE(units.removeDuplicates(), 0);
    }
};

QTEST_GUILESS_MAIN(TestConversionCalculator)
#include "tst_conversioncalculator.moc"
