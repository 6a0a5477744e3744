// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/MJRecipe.h"
#include "TestEnvironment.h"
#include "units/KitchenRounding.h"
#include "units/MJMeasurementController.h"
#include "units/MJRecipeConverter.h"
#include "units/Scaling.h"

#include <QtTest>

class TestKitchenRounding : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void rounding_data();
    void rounding();
    void exactUnlessScaledOrConverted();
    void convertedRecipeShowsRoundedAmountsAndKeepsItsOwn();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MJMeasurementController> m_units;
};

void TestKitchenRounding::init()
{
    // Each test reads units from a file in its own folder and registers that table as the shared
    // instance.
    m_env = std::make_unique<TestEnvironment>();
    MJMeasurementController::Options options;
    options.unitsFile = m_env->path() + QStringLiteral("/Units.plist");
    options.readOnly = true;
    m_units = std::make_unique<MJMeasurementController>(options);
    MJMeasurementController::setSharedInstance(m_units.get());
}

void TestKitchenRounding::cleanup()
{
    // Cleared before the table is reset, so the shared pointer never refers to a destroyed table.
    MJMeasurementController::setSharedInstance(nullptr);
    m_units.reset();
    m_env.reset();
}

void TestKitchenRounding::rounding_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shownUnit");

    // Metric: whole amounts, one decimal below 10, litres and kilograms from 1,000.
    QTest::newRow("two cups in millilitres") << 473.176 << "millilitres"
                                             << "473"
                                             << "millilitres";
    QTest::newRow("a pound in grams") << 453.592 << "grams"
                                      << "454"
                                      << "grams";
    QTest::newRow("a teaspoon: one decimal") << 4.92892 << "millilitres"
                                             << "4.9"
                                             << "millilitres";
    // 9.96 keeps one decimal below 10, which gives 10.0, shown as the whole 10.
    QTest::newRow("9.96 reaches ten") << 9.96 << "ml"
                                      << "10"
                                      << "ml";
    QTest::newRow("a trace keeps a digit") << 0.034 << "gram"
                                           << "0.03"
                                           << "gram";
    // 1892.7 ml is at least 1,000, so it is shown in litres: 1.8927 rounded to one decimal is 1.9.
    QTest::newRow("litres from 1,000") << 1892.7 << "millilitres"
                                       << "1.9"
                                       << "litres";
    // 999.6 rounds to 1000, which reaches the litre step, and the unit is singular because the
    // shown amount is 1.
    QTest::newRow("one litre, singular") << 999.6 << "millilitres"
                                         << "1"
                                         << "litre";
    QTest::newRow("abbreviated stays abbreviated") << 2000.0 << "ml"
                                                   << "2"
                                                   << "l";
    QTest::newRow("kilograms") << 2267.96 << "gram"
                               << "2.3"
                               << "kilograms";
    QTest::newRow("litres stay litres") << 3.78541 << "litres"
                                        << "3.8"
                                        << "litres";
    // Everything else: halves, thirds, quarters, eighths.
    QTest::newRow("nearest half") << 0.45 << "cup"
                                  << "1/2"
                                  << "cup";
    QTest::newRow("nearest third") << 0.3 << "cup"
                                   << "1/3"
                                   << "cup";
    QTest::newRow("two and two thirds") << 2.6667 << "cups"
                                        << "2 2/3"
                                        << "cups";
    // 0.37 lies 0.005 from 3/8 and 0.037 from 1/3, so the eighth wins.
    QTest::newRow("three eighths") << 0.37 << "cup"
                                   << "3/8"
                                   << "cup";
    QTest::newRow("plural follows the rounded amount") << 1.02 << "cups"
                                                       << "1"
                                                       << "cup";
    QTest::newRow("a word as written stays") << 4.5 << "cup"
                                             << "4 1/2"
                                             << "cup";
    // 16.907 lies 0.032 from 16 7/8 and 0.093 from 17.
    QTest::newRow("fluid ounces") << 16.907 << "fluid ounces"
                                  << "16 7/8"
                                  << "fluid ounces";
    QTest::newRow("a count without unit") << 1.4999 << ""
                                          << "1 1/2"
                                          << "";
    // 2.1 lies 0.025 from 2 1/8 and 0.1 from 2; the unknown unit word is passed through as given.
    QTest::newRow("an unknown word is kept") << 2.1 << "splashes"
                                             << "2 1/8"
                                             << "splashes";
    // A trace of an ounce goes down to 1/32 rather than to zero.
    QTest::newRow("a trace of an ounce") << 0.035 << "ounce"
                                         << "1/32"
                                         << "ounce";
    // Zero gives empty text but keeps the unit.
    QTest::newRow("zero shows nothing") << 0.0 << "cup"
                                        << ""
                                        << "cup";
}

void TestKitchenRounding::rounding()
{
    QFETCH(double, amount);
    QFETCH(QString, unit);
    QFETCH(QString, text);
    QFETCH(QString, shownUnit);
    // The row's amount and unit are rounded against the test's own unit table.
    const KitchenRounding::Amount rounded = KitchenRounding::round(amount, unit, m_units.get());
    QCOMPARE(rounded.text, text);
    QCOMPARE(rounded.unit, shownUnit);
}

void TestKitchenRounding::exactUnlessScaledOrConverted()
{
    MJIngredient odd;
    odd.setAmount(0.15);
    odd.setUnit(QStringLiteral("cup"));
    odd.setName(QStringLiteral("milk"));
    // 0.15 cup shows exactly as 3/20 with false; with true it is rounded to the nearest kitchen
    // fraction, 1/8, which lies 0.025 away.
    QCOMPARE(ShownIngredients::shown(odd, false, m_units.get()).amount, QStringLiteral("3/20"));
    QCOMPARE(ShownIngredients::shown(odd, true, m_units.get()).amount, QStringLiteral("1/8"));
    MJIngredient converted = odd;
    // Giving the ingredient an original unit makes it rounded even with false.
    converted.setOriginalUnit(QStringLiteral("millilitre"));
    QCOMPARE(ShownIngredients::shown(converted, false, m_units.get()).amount,
             QStringLiteral("1/8"));
}

void TestKitchenRounding::convertedRecipeShowsRoundedAmountsAndKeepsItsOwn()
{
    MJRecipe recipe;
    recipe.setRecipeID(7);
    MJIngredient flour;
    flour.setAmount(2.0);
    flour.setUnit(QStringLiteral("cups"));
    flour.setName(QStringLiteral("flour"));
    MJIngredient butter;
    butter.setAmount(1.0);
    butter.setUnit(QStringLiteral("pound"));
    butter.setName(QStringLiteral("butter"));
    recipe.setBaseIngredients({flour, butter});

    // Converts to metric; once rounded, 2 cups show as 473 millilitres and 1 pound as 454 grams.
    const MJRecipe metric = MJRecipeConverter::convertRecipe(
        recipe, *m_units, ConversionPreferences{MeasurementSystem::Metric, false});
    QList<ShownIngredient> shown = ShownIngredients::forRecipe(metric);
    QCOMPARE(shown.at(0).amount + QLatin1Char(' ') + shown.at(0).unit,
             QStringLiteral("473 millilitres"));
    QCOMPARE(shown.at(1).amount + QLatin1Char(' ') + shown.at(1).unit, QStringLiteral("454 grams"));

    // Stores a factor of 3 for recipe id 7, so the shown flour becomes 2 × 3 = 6, while the base
    // amounts stay as entered.
    Scaling::storeFactor(7, 3);
    shown = ShownIngredients::forRecipe(recipe);
    QCOMPARE(shown.at(0).amount, QStringLiteral("6"));
    // The recipe keeps its exact base amounts.
    QCOMPARE(recipe.baseIngredients().at(0).amount(), 2.0);
    QCOMPARE(recipe.baseIngredients().at(1).unit(), QStringLiteral("pound"));
}

QTEST_GUILESS_MAIN(TestKitchenRounding)
#include "tst_kitchenrounding.moc"
