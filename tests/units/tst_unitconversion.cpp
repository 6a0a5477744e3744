// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DefaultSettings.h"
#include "library/MJRecipe.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "TestEnvironment.h"
#include "UnitFixtures.h"
#include "units/MJIngredientConverter.h"
#include "units/MJMeasurementController.h"
#include "units/MJMeasurementConverter.h"
#include "units/MJRecipeConverter.h"
#include "units/MJUnitAbbreviationConverter.h"

#include <QtTest>

// Registers the optional unit type so it can be a data column and be read with QFETCH.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {
// An empty optional, meaning "no original unit".
const std::optional<QString> none;

// Every ingredient is flour with note "sifted", so each test can check that conversion leaves the
// name and note as they were.
MJIngredient ingredient(double amount, const QString &unit,
                        const std::optional<QString> &originalUnit = none)
{
    MJIngredient i;
    i.setAmount(amount);
    i.setUnit(unit);
    i.setName(QStringLiteral("flour"));
    i.setNote(QStringLiteral("sifted"));
    i.setOriginalUnit(originalUnit);
    return i;
}
} // namespace

// Qt Test case for converting units: single ingredients against a fixture table and the default
// table, whole recipes at their scaled amounts, settings-driven preferences, the unit calculator
// and the abbreviation table.
class TestUnitConversion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void convertIngredient_data();
    void convertIngredient();
    void switchingSystemsToAndFroKeepsTheAmount();
    void defaultTableFigures_data();
    void defaultTableFigures();
    void convertMeasurementIsOneStep();
    void recipeIsConvertedAtItsScaledAmounts();
    void preferencesComeFromTheSettings();
    void calculator_data();
    void calculator();
    void unitCodes_data();
    void unitCodes();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<LogCapture> m_log;
};

// Each test gets a new environment with defaults and a quiet log capture, so messages from
// conversion are collected instead of printed.
void TestUnitConversion::init()
{
    m_env = std::make_unique<TestEnvironment>();
    DefaultSettings::registerWith(m_env->defaults());
    m_log = std::make_unique<LogCapture>();
    m_log->setQuiet(true);
}

// Tears down in reverse order of creation: the log capture first, then the environment.
void TestUnitConversion::cleanup()
{
    m_log.reset();
    m_env.reset();
}

// In this fixture a cup is 250 ml, so 2 cups give 500 ml. Going forward records the unit that was
// replaced. Going back uses that recorded unit only when it belongs to the target system, and
// records "millilitre". Units already in the target system are renamed by amount only: plural
// above 1, singular at or below 1. An abbreviation is never pluralised. Rows whose unit or target
// cannot be used keep their amount, but still get the plural by amount.
void TestUnitConversion::convertIngredient_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<std::optional<QString>>("originalUnit");
    QTest::addColumn<int>("system");
    QTest::addColumn<bool>("abbreviate");
    QTest::addColumn<double>("expectedAmount");
    QTest::addColumn<QString>("expectedUnit");
    QTest::addColumn<std::optional<QString>>("expectedOriginalUnit");

    const int imperial = MeasurementSystem::Imperial;
    const int metric = MeasurementSystem::Metric;
    const std::optional<QString> cup = QStringLiteral("cup");
    const std::optional<QString> ml = QStringLiteral("millilitre");
    QTest::newRow("forward, remembering the unit")
        << 2.0 << "cups" << none << metric << false << 500.0 << "millilitres" << cup;
    QTest::newRow("the way back") << 500.0 << "millilitres" << cup << imperial << false << 2.0
                                  << "cups" << ml;
    QTest::newRow("way back from an abbreviation")
        << 125.0 << "ml" << cup << imperial << false << 0.5 << "cup" << ml;
    QTest::newRow("an original unit leading elsewhere is no way back")
        << 500.0 << "millilitres" << std::optional<QString>(QStringLiteral("pinch")) << imperial
        << false << 2.0 << "cups" << ml;
    QTest::newRow("own system: plural by amount")
        << 2.0 << "cup" << none << imperial << false << 2.0 << "cups" << none;
    QTest::newRow("own system: one is singular")
        << 1.0 << "cups" << none << imperial << false << 1.0 << "cup" << none;
    QTest::newRow("own system: below one is singular")
        << 0.5 << "cups" << none << imperial << false << 0.5 << "cup" << none;
    QTest::newRow("a synonym is written as the name")
        << 3.0 << "c." << none << imperial << false << 3.0 << "cups" << none;
    QTest::newRow("abbreviated, never pluralised")
        << 2.0 << "cups" << none << imperial << true << 2.0 << "c" << none;
    QTest::newRow("abbreviated after converting")
        << 2.0 << "cup" << none << metric << true << 500.0 << "ml" << cup;
    QTest::newRow("abbreviation asked, none there: plural")
        << 2.0 << "pinch" << none << metric << true << 2.0 << "pinches" << none;
    QTest::newRow("no system keeps its amount")
        << 3.0 << "pinches" << none << metric << false << 3.0 << "pinches" << none;
    QTest::newRow("a word not in the table stays as it is")
        << 3.0 << "Cups" << std::optional<QString>(QStringLiteral("cup")) << metric << false << 3.0
        << "Cups" << std::optional<QString>(QStringLiteral("cup"));
    QTest::newRow("a target not in the table: not converted")
        << 2.0 << "jigger" << none << metric << false << 2.0 << "jiggers" << none;
    QTest::newRow("a zero amount of target: not converted")
        << 2.0 << "mug" << none << metric << false << 2.0 << "mugs" << none;
}

void TestUnitConversion::convertIngredient()
{
    QFETCH(double, amount);
    QFETCH(QString, unit);
    QFETCH(std::optional<QString>, originalUnit);
    QFETCH(int, system);
    QFETCH(bool, abbreviate);
    QFETCH(double, expectedAmount);
    QFETCH(QString, expectedUnit);
    QFETCH(std::optional<QString>, expectedOriginalUnit);

    // A fixture table built from kitchenUnits at the path Paths::unitsFile() gives.
    auto table = fixtureTable(Paths::unitsFile(), kitchenUnits());
    const MJIngredient given = ingredient(amount, unit, originalUnit);
    const MJIngredient converted = MJIngredientConverter::convertIngredient(
        given, *table, ConversionPreferences{system, abbreviate});
    QCOMPARE(converted.amount(), expectedAmount);
    QCOMPARE(converted.unit(), expectedUnit);
    QCOMPARE(converted.originalUnit(), expectedOriginalUnit);
    QCOMPARE(converted.name(), given.name());
    QCOMPARE(converted.note(), given.note());
}

// Five metric and imperial round trips must return within 1e-5 of the start. The unit comes back
// as the table's name for the starting key, plus "s" above 1, so 2.5 "lbs" ends as the name plus s
// while 0.75 "T" stays singular.
void TestUnitConversion::switchingSystemsToAndFroKeepsTheAmount()
{
    const MJMeasurementController table;
    const ConversionPreferences metric{MeasurementSystem::Metric, false};
    const ConversionPreferences imperial{MeasurementSystem::Imperial, false};
    for (const MJIngredient &start :
         {ingredient(1.0 / 3, QStringLiteral("cup")), ingredient(0.75, QStringLiteral("T")),
          ingredient(2.5, QStringLiteral("lbs")), ingredient(7, QStringLiteral("fl oz"))}) {
        MJIngredient shown = start;
        for (int round = 0; round < 5; ++round) {
            shown = MJIngredientConverter::convertIngredient(shown, table, metric);
            shown = MJIngredientConverter::convertIngredient(shown, table, imperial);
        }
        QVERIFY2(qAbs(shown.amount() - start.amount()) < 1e-5, qPrintable(start.unit()));
        QCOMPARE(shown.unit(), table.measurementUnitForAnyKey(start.unit())->unit() +
                                   (start.amount() > 1 ? QStringLiteral("s") : QString()));
    }
}

// Figures for the default table, each converting into the other system. Larger amounts move to a
// larger unit: a gallon shows in litres, a kilogram in pounds.
void TestUnitConversion::defaultTableFigures_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("expectedAmount");
    QTest::addColumn<QString>("expectedUnit");

    QTest::newRow("teaspoon, t") << "t" << 1.0 << 4.92892 << "millilitres";
    QTest::newRow("tablespoon, T") << "T" << 1.0 << 14.7868 << "millilitres";
    QTest::newRow("fluid ounce") << "fl oz" << 2.0 << 59.147 << "millilitres";
    QTest::newRow("cup") << "cup" << 1.0 << 236.588 << "millilitres";
    QTest::newRow("pint") << "pt" << 1.0 << 473.176 << "millilitres";
    QTest::newRow("quart") << "qt" << 1.0 << 946.353 << "millilitres";
    QTest::newRow("gallon") << "gal" << 1.0 << 3.78541 << "litres";
    QTest::newRow("ounce") << "oz" << 4.0 << 113.398 << "grams";
    QTest::newRow("pound") << "lb" << 1.0 << 453.592 << "grams";
    QTest::newRow("millilitres") << "ml" << 250.0 << 8.45351 << "fluid ounces";
    QTest::newRow("litre") << "L" << 1.0 << 1.05669 << "quarts";
    QTest::newRow("grams") << "g" << 100.0 << 3.52740 << "ounces";
    QTest::newRow("kilogram") << "kg" << 1.0 << 2.20462 << "pounds";
}

void TestUnitConversion::defaultTableFigures()
{
    QFETCH(QString, unit);
    QFETCH(double, amount);
    QFETCH(double, expectedAmount);
    QFETCH(QString, expectedUnit);
    const MJMeasurementController table;
    // The target is whichever system the starting unit does not belong to, so every row converts
    // across systems.
    const int32_t otherSystem =
        table.measurementUnitForAnyKey(unit)->measurementSystem() == MeasurementSystem::Metric
            ? MeasurementSystem::Imperial
            : MeasurementSystem::Metric;
    const MJIngredient converted = MJIngredientConverter::convertIngredient(
        ingredient(amount, unit), table, ConversionPreferences{otherSystem, false});
    // Compared as a ratio, so one bound of 5e-6 fits 4.92892 and 453.592 alike.
    QVERIFY2(qAbs(converted.amount() / expectedAmount - 1) < 5e-6,
             qPrintable(QString::number(converted.amount())));
    QCOMPARE(converted.unit(), expectedUnit);
}

void TestUnitConversion::convertMeasurementIsOneStep()
{
    // ml converts to cup, cup to pint: one step only, whatever the target's own target.
    auto table = fixtureTable(
        Paths::unitsFile(),
        {fixtureUnit(QStringLiteral("ml"), QString(), MeasurementSystem::Metric, {}, {},
                     FractionNumber(0, 1, 250), QStringLiteral("cup")),
         fixtureUnit(QStringLiteral("cup"), QStringLiteral("cups"), MeasurementSystem::Imperial, {},
                     {}, FractionNumber(0, 1, 2), QStringLiteral("pint")),
         fixtureUnit(QStringLiteral("pint"), QString(), MeasurementSystem::Metric)});
    // The ml entry's factor takes 750 ml to 3 cup. The cup entry's own target, pint, is not
    // applied after it.
    const MJMeasurement given{750, QStringLiteral("ml")};
    QCOMPARE(table->convertMeasurement(given), (MJMeasurement{3, QStringLiteral("cup")}));
    // When the unit's own system is asked for, the measurement comes back unchanged.
    QCOMPARE(table->convertMeasurement(given, MeasurementSystem::Metric), given);
    // The plural spelling "cups" is recognised as cup, which is imperial, so it too is returned
    // unchanged.
    QCOMPARE(table->convertMeasurement(MJMeasurement{3, QStringLiteral("cups")},
                                       MeasurementSystem::Imperial),
             (MJMeasurement{3, QStringLiteral("cups")}));
}

// ScaledRecipes maps the recipe ID, written as text, to a factor of 2. Conversion uses the scaled
// amounts: 0.5 cup doubles to 1 cup, which is singular, and to 250 ml in metric. The recipe passed
// in keeps its stored 0.5 cup.
void TestUnitConversion::recipeIsConvertedAtItsScaledAmounts()
{
    auto table = fixtureTable(Paths::unitsFile(), kitchenUnits());
    MJRecipe recipe;
    recipe.setRecipeID(7);
    recipe.setBaseIngredients(
        {ingredient(0.5, QStringLiteral("cup")), ingredient(1, QStringLiteral("pinch"))});
    m_env->defaults().setValue(QStringLiteral("ScaledRecipes"),
                               QVariantMap{{QStringLiteral("7"), 2.0}});

    const MJRecipe imperial = MJRecipeConverter::convertRecipe(
        recipe, *table, ConversionPreferences{MeasurementSystem::Imperial, false});
    // Doubled, one cup is singular although the stored half cup would be too.
    QCOMPARE(imperial.ingredients().at(0).unit(), QStringLiteral("cup"));
    QCOMPARE(imperial.ingredients().at(1).unit(), QStringLiteral("pinches"));
    const MJRecipe metric = MJRecipeConverter::convertRecipe(
        recipe, *table, ConversionPreferences{MeasurementSystem::Metric, false});
    QCOMPARE(metric.ingredients().at(0).amount(), 250.0);
    QCOMPARE(metric.ingredients().at(0).unit(), QStringLiteral("millilitres"));
    QCOMPARE(metric.name(), recipe.name());
    QCOMPARE(recipe.baseIngredients().at(0).unit(), QStringLiteral("cup"));
    QCOMPARE(recipe.baseIngredients().at(0).amount(), 0.5);
}

void TestUnitConversion::preferencesComeFromTheSettings()
{
    auto table = fixtureTable(Paths::unitsFile(), kitchenUnits());
    const MJIngredient twoCups = ingredient(2, QStringLiteral("cups"));
    // No shared table: shown as stored.
    QCOMPARE(MJIngredientConverter::convertIngredient(twoCups).unit(), QStringLiteral("cups"));
    MJMeasurementController::setSharedInstance(table.get());
    // With the table shared, MEASURE 1 gives metric units, and ABBREV chooses between "ml" and
    // "millilitres".
    m_env->defaults().setValue(QStringLiteral("MEASURE"), 1);
    m_env->defaults().setValue(QStringLiteral("ABBREV"), 1);
    QCOMPARE(MJIngredientConverter::convertIngredients({twoCups}).first().unit(),
             QStringLiteral("ml"));
    m_env->defaults().setValue(QStringLiteral("ABBREV"), 0);
    QCOMPARE(MJIngredientConverter::convertIngredient(twoCups).unit(),
             QStringLiteral("millilitres"));
    // Destroying the table clears the shared registration.
    table.reset();
    QVERIFY(
        !MJMeasurementController::sharedInstance()); // a table leaving takes its registration along
}

// The calculator works on display names with fixed figures of its own, such as 237 ml to the cup
// and 454 g to the pound (2 pounds give 908). Some pairs go through a base unit, for example cups
// to tablespoons divides 237 by 14.7868. Volume to weight and unknown names give NoResult.
void TestUnitConversion::calculator_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("expected");

    const float noResult = MJMeasurementConverter::NoResult;
    QTest::newRow("British pint") << "Pints (British)"
                                  << "Millilitres" << 1.0f << 568.2612f;
    QTest::newRow("litres") << "Litres"
                            << "Millilitres" << 2.0f << 2000.0f;
    QTest::newRow("cup is 237 ml") << "Cups"
                                   << "Millilitres" << 1.0f << 237.0f;
    QTest::newRow("through millilitres") << "Cups"
                                         << "Tablespoons" << 1.0f << 237.0f / 14.7868f;
    QTest::newRow("US quart through litres")
        << "Quarts (U.S.)"
        << "Pints (U.S.)" << 1.0f << 1.0f * 0.94635296f * 1000.0f / 473.0f;
    QTest::newRow("into British gallons")
        << "Millilitres"
        << "Gallons (British)" << 4546.09f << 4546.09f / 1000.0f / 4.54609f;
    QTest::newRow("pounds through kilograms") << "Pounds"
                                              << "Grams" << 2.0f << 908.0f;
    QTest::newRow("ounce is 28 g") << "Ounces"
                                   << "Kilograms" << 10.0f << 0.28f;
    QTest::newRow("volume to weight") << "Cups"
                                      << "Grams" << 1.0f << noResult;
    QTest::newRow("weight to volume") << "Grams"
                                      << "Cups" << 1.0f << noResult;
    QTest::newRow("unknown unit") << "Bushels"
                                  << "Litres" << 1.0f << noResult;
}

void TestUnitConversion::calculator()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(float, value);
    QFETCH(float, expected);
    QCOMPARE(MJMeasurementConverter::convertUnit(from, to, value), expected);
    // The calculator lists exactly 15 unit names.
    QCOMPARE(MJMeasurementConverter::availableUnits().size(), 15);
}

// Codes are matched regardless of case, except that t and T stay apart as teaspoon and tablespoon.
// pn becomes the singular "pinch". ea and x are counts and map to no unit, and a word that is not
// a code comes back unchanged.
void TestUnitConversion::unitCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("word");

    QTest::newRow("tbsp") << "tbsp"
                          << "tablespoons";
    QTest::newRow("TBSP: case-blind") << "TBSP"
                                      << "tablespoons";
    QTest::newRow("t is a teaspoon") << "t"
                                     << "teaspoons";
    QTest::newRow("T is a tablespoon") << "T"
                                       << "tablespoons";
    QTest::newRow("Tb") << "Tb"
                        << "tablespoons";
    QTest::newRow("pinch stays singular") << "pn"
                                          << "pinch";
    QTest::newRow("each is no unit") << "ea"
                                     << "";
    QTest::newRow("a count is no unit") << "x"
                                        << "";
    QTest::newRow("a word comes back unchanged") << "Cups"
                                                 << "Cups";
}

void TestUnitConversion::unitCodes()
{
    QFETCH(QString, code);
    QFETCH(QString, word);
    QCOMPARE(MJUnitAbbreviationConverter::convertUnit(code), word);
    // The abbreviation table has exactly 21 entries.
    QCOMPARE(MJUnitAbbreviationConverter::units().size(), 21);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestUnitConversion)
#include "tst_unitconversion.moc"
