// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DefaultSettings.h"
#include "platform/Errors.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "TestEnvironment.h"
#include "units/ScaleControl.h"
#include "units/Scaling.h"

#include <QtTest>

// Qt Test case that checks two things: how Scaling maps scale positions to factors and words its
// notes, and how a ScaleControl over one recipe changes servings, ingredients, stored factors and
// notifications.
class TestScaling : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each test gets a new TestEnvironment with the default settings registered, so a factor
    // stored for recipe 12 by one test is gone when the next test starts.
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        DefaultSettings::registerWith(m_env->defaults());
    }
    // Drops the environment after every test; init builds the next one.
    void cleanup() { m_env.reset(); }

    void positionsAndFactors_data();
    void positionsAndFactors();
    void notes();
    void openingRecordsTheSingleFactor();
    void movingScalesServingsAndIngredients();
    void rangesKeepTheirShape();
    void zeroServingsDisableTheControl();
    void servingsTypedWhileUnscaledAreKept();

private:
    // Every recipe has ID 12, which is the key the tests read back with Scaling::storedFactor(12).
    // It holds one ingredient, 1/3 cup milk, so a factor of 1.5 gives exactly 1/2 cup.
    MJRecipePtr recipe(const QString &servings)
    {
        auto r = std::make_shared<MJRecipe>();
        r->setRecipeID(12);
        r->setYield(MJYield::yieldWithAmount(servings, QStringLiteral("servings")));
        MJIngredient milk;
        milk.setAmount(1.0 / 3.0);
        milk.setUnit(QStringLiteral("cup"));
        milk.setName(QStringLiteral("milk"));
        r->setBaseIngredients({milk});
        return r;
    }
    // Recreated per test by init and reset by cleanup; never null while a test runs.
    std::unique_ptr<TestEnvironment> m_env;
    // One notification center serves all tests and outlives each environment; controls and
    // observers are handed it by reference.
    NotificationCenter m_center;
};

// Offered positions run 1 to 6, with 1 as 0.5, 2 as 1.0, 3 as 1.5 and 6 as 4.0. A factor not on
// the scale, such as 2.5 or 0.0, maps to position 0.
void TestScaling::positionsAndFactors_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("position");
    QTest::newRow("half") << 0.5 << 1;
    QTest::newRow("single") << 1.0 << 2;
    QTest::newRow("one and a half") << 1.5 << 3;
    QTest::newRow("quadruple") << 4.0 << 6;
    QTest::newRow("not offered") << 2.5 << 0;
    QTest::newRow("zero") << 0.0 << 0;
}

void TestScaling::positionsAndFactors()
{
    QFETCH(double, factor);
    QFETCH(int, position);
    QCOMPARE(Scaling::positionForFactor(factor), position);
    // Position 0 means "not offered", so only real positions are checked in the reverse direction.
    if (position != 0)
        QCOMPARE(Scaling::factorForPosition(position), factor);
    // Position 0 maps back to a factor of 0.0, not 1.0.
    QCOMPARE(Scaling::factorForPosition(0), 0.0);
}

void TestScaling::notes()
{
    // The wording differs for each Display: PlainText has a double space and a trailing newline,
    // and CookingView begins with a line break. A factor of 1.0 or no factor at all gives an empty
    // note.
    QCOMPARE(Scaling::note(Scaling::Display::Editor, 1.5),
             QStringLiteral("Ingredients have been scaled by 1.5"));
    QCOMPARE(Scaling::note(Scaling::Display::PlainText, 2.0),
             QStringLiteral("Note:  Recipe ingredients have been scaled by 2\n"));
    QCOMPARE(Scaling::note(Scaling::Display::CookingView, 0.5),
             QStringLiteral("<br />\nNote: Recipe ingredients have been scaled by 0.5"));
    QCOMPARE(Scaling::note(Scaling::Display::Print, 1.0), QString());
    QCOMPARE(Scaling::note(Scaling::Display::Html, std::nullopt), QString());
    // A zero factor is rejected with InvalidArgumentError instead of being stored.
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, Scaling::storeFactor(1, 0.0));
}

void TestScaling::openingRecordsTheSingleFactor()
{
    // The second argument holds optional callbacks; here none are given.
    ScaleControl control(m_center, {});
    // No factor is stored yet, so opening puts the control at position 2 (factor 1) and records
    // 1.0 for recipe 12.
    control.open(recipe(QStringLiteral("4")));
    QCOMPARE(control.position(), 2);
    QCOMPARE(Scaling::storedFactor(12), 1.0);
    QCOMPARE(control.servingsText(), QStringLiteral("4"));
    QVERIFY(control.servingsEditable());
    QVERIFY(control.noteText().isEmpty());
}

void TestScaling::movingScalesServingsAndIngredients()
{
    QObject observer;
    int refreshes = 0;
    // Counts ConvertToMetric posts, which the control sends to get views refreshed.
    m_center.addObserver(&observer, Notifications::ConvertToMetric,
                         [&refreshes](const Notification &) { ++refreshes; });
    const MJRecipePtr r = recipe(QStringLiteral("4"));
    int rowsSaved = 0;
    // The first callback is counted each time the control asks for ingredient rows to be saved.
    ScaleControl control(m_center, {[&rowsSaved] { ++rowsSaved; }, {}});
    control.open(r);
    // Position 3 is factor 1.5: 4 servings show as 6, and milk goes from 1/3 to 1/2 cup. The
    // servings box locks while scaled.
    control.moveTo(3);
    QCOMPARE(control.servingsText(), QStringLiteral("6"));
    QVERIFY(!control.servingsEditable());
    QCOMPARE(control.noteText(), QStringLiteral("Ingredients have been scaled by 1.5"));
    QCOMPARE(Scaling::storedFactor(12), 1.5);
    QCOMPARE(r->ingredients().first().improperFractionAmount(), QStringLiteral("1/2"));
    QCOMPARE(r->yield().amount(), QStringLiteral("4")); // stored servings stay
    QCOMPARE(control.servingsToStore(), QStringLiteral("4"));
    // The test expects two of each from one open plus one move.
    QCOMPARE(rowsSaved, 2);
    QCOMPARE(refreshes, 2);

    // Moving to position 0 leaves the stored 1.5 in place.
    control.moveTo(0); // never offered: no factor of 0 is recorded
    QCOMPARE(Scaling::storedFactor(12), 1.5);

    // Opened again later, it shows the scaled servings at once.
    ScaleControl again(m_center, {});
    again.open(r);
    // The stored 1.5 maps back to position 3 when the recipe is opened again.
    QCOMPARE(again.position(), 3);
    QCOMPARE(again.servingsText(), QStringLiteral("6"));
    QVERIFY(!again.servingsEditable());
}

// Each end of a range is scaled: position 4 doubles "4-6" to "8-12", while the value to store
// stays unscaled.
void TestScaling::rangesKeepTheirShape()
{
    const MJRecipePtr r = recipe(QStringLiteral("4-6"));
    ScaleControl control(m_center, {});
    control.open(r);
    control.moveTo(4);
    QCOMPARE(control.servingsText(), QStringLiteral("8-12"));
    QCOMPARE(control.servingsToStore(), QStringLiteral("4-6"));
}

// With zero servings there is nothing to scale. The control is disabled and moveTo(4) stores
// nothing, but typing a nonzero count turns it on, and clearing the text turns it off again.
void TestScaling::zeroServingsDisableTheControl()
{
    ScaleControl control(m_center, {});
    control.open(recipe(QStringLiteral("0")));
    QVERIFY(!control.controlEnabled());
    QVERIFY(control.servingsEditable());
    control.moveTo(4);
    QCOMPARE(Scaling::storedFactor(12), 1.0);
    control.setServingsText(QStringLiteral("2"));
    QVERIFY(control.controlEnabled());
    control.setServingsText(QString());
    QVERIFY(!control.controlEnabled());
}

// The second callback supplies the servings word. At factor 1 the typed "5" goes into the yield as
// "5 people", and doubling then shows 10.
void TestScaling::servingsTypedWhileUnscaledAreKept()
{
    const MJRecipePtr r = recipe(QStringLiteral("4"));
    ScaleControl control(m_center, {{}, [] { return QStringLiteral("people"); }});
    control.open(r);
    control.setServingsText(QStringLiteral("5"));
    control.moveTo(4);
    QCOMPARE(r->yield().description(), QStringLiteral("5 people"));
    QCOMPARE(control.servingsText(), QStringLiteral("10"));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestScaling)
#include "tst_scaling.moc"
