// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/MJIngredient.h"
#include "library/MJYield.h"
#include "platform/Errors.h"
#include "support/FractionNumber.h"

#include <QtTest>

// Each test function builds its own ingredients and yields and shares no state with the others.
class TestIngredient : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void amountFromEveryKind_data();
    void amountFromEveryKind();
    void amountOfAnotherKindIsRefused();
    void placeholdersAreNotNamesOrNotes();
    void equalityIgnoresTheOriginalUnit();
    void amountTexts_data();
    void amountTexts();
    void containsStringLooksAtEveryPart();
    void archivesRoundTrip();
    void yieldRules();
};

// Each kind of QVariant that setAmount accepts, with the double it is expected to give.
void TestIngredient::amountFromEveryKind_data()
{
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<double>("expected");
    QTest::newRow("mixed fraction text") << QVariant(QStringLiteral("1 1/2")) << 1.5;
    QTest::newRow("decimal text") << QVariant(QStringLiteral("0.25")) << 0.25;
    // Text with no number gives 0 instead of an error.
    QTest::newRow("text without number") << QVariant(QStringLiteral("some")) << 0.0;
    QTest::newRow("integer") << QVariant(3) << 3.0;
    // A double keeps full precision, so 0.1 compares exactly equal to 0.1.
    QTest::newRow("double kept at full precision") << QVariant(0.1) << 0.1;
    // The fraction is expected to pass through float precision: its expected value is 1.0f / 3.0f
    // widened to double, and the text "0.1" likewise gives double(0.1f), not 0.1.
    QTest::newRow("fraction held as float")
        << QVariant::fromValue(FractionNumber(0, 1, 3)) << double(1.0f / 3.0f);
    QTest::newRow("text held as float") << QVariant(QStringLiteral("0.1")) << double(0.1f);
}

void TestIngredient::amountFromEveryKind()
{
    QFETCH(QVariant, amount);
    QFETCH(double, expected);
    MJIngredient ingredient;
    ingredient.setAmount(amount);
    QCOMPARE(ingredient.amount(), expected);
}

// A list, an invalid QVariant and a dictionary without AMOUNT are all refused with
// InvalidArgumentError; the amount stays 2.0, so a refused call leaves the ingredient as it was.
void TestIngredient::amountOfAnotherKindIsRefused()
{
    MJIngredient ingredient;
    ingredient.setAmount(2.0);
    try {
        ingredient.setAmount(QVariant(QVariantList{1}));
        // QFAIL is reached only if setAmount did not throw.
        QFAIL("a list is not an amount");
    } catch (const InvalidArgumentError &error) {
        // The message must begin with a fixed text, followed by an opening parenthesis before
        // further detail.
        QVERIFY(error.reason().startsWith(
            QStringLiteral("Ingredient amount was not a string or number. (")));
    }
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, ingredient.setAmount(QVariant()));
    QVERIFY_THROWS_EXCEPTION(
        InvalidArgumentError,
        MJIngredient::fromDictionary({{QStringLiteral("NAME"), QStringLiteral("salt")}}));
    QCOMPARE(ingredient.amount(), 2.0);
}

// Setting the placeholder texts Enter Name and Enter Note is ignored, so the earlier flour and
// sifted remain.
void TestIngredient::placeholdersAreNotNamesOrNotes()
{
    MJIngredient ingredient;
    ingredient.setName(QStringLiteral("flour"));
    ingredient.setNote(QStringLiteral("sifted"));
    ingredient.setName(QStringLiteral("Enter Name"));
    ingredient.setNote(QStringLiteral("Enter Note"));
    QCOMPARE(ingredient.name(), QStringLiteral("flour"));
    QCOMPARE(ingredient.note(), QStringLiteral("sifted"));
}

// Equality ignores originalUnit but counts the note.
void TestIngredient::equalityIgnoresTheOriginalUnit()
{
    MJIngredient a =
        MJIngredient::fromDictionary({{QStringLiteral("AMOUNT"), 2},
                                      {QStringLiteral("UNIT"), QStringLiteral("cup")},
                                      {QStringLiteral("NAME"), QStringLiteral("milk")}});
    MJIngredient b = a;
    b.setOriginalUnit(QStringLiteral("ml"));
    QCOMPARE(a, b);
    b.setNote(QStringLiteral("warm"));
    QVERIFY(a != b);
}

void TestIngredient::amountTexts_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("fraction");
    QTest::addColumn<QString>("decimal");
    QTest::newRow("one and a half") << 1.5 << QStringLiteral("1 1/2") << QStringLiteral("1.5");
    QTest::newRow("quarter") << 0.25 << QStringLiteral("1/4") << QStringLiteral("0.25");
    QTest::newRow("whole") << 2.0 << QStringLiteral("2") << QStringLiteral("2");
    // Zero has an empty fraction text but 0 as decimal text.
    QTest::newRow("zero") << 0.0 << QString() << QStringLiteral("0");
}

void TestIngredient::amountTexts()
{
    QFETCH(double, amount);
    MJIngredient ingredient;
    ingredient.setAmount(amount);
    // QTEST compares the value against the named column of the current data row.
    QTEST(ingredient.improperFractionAmount(), "fraction");
    QTEST(ingredient.strippedZeroesAmount(), "decimal");
}

void TestIngredient::containsStringLooksAtEveryPart()
{
    MJIngredient ingredient =
        MJIngredient::fromDictionary({{QStringLiteral("AMOUNT"), 1.5},
                                      {QStringLiteral("UNIT"), QStringLiteral("Cups")},
                                      {QStringLiteral("NAME"), QStringLiteral("Flour")},
                                      {QStringLiteral("NOTE"), QStringLiteral("sifted")}});
    // Each term matches a different part, ignoring case: 1/2 in the fraction form of 1.5, cup
    // within Cups, FLOUR against Flour and sift within sifted.
    for (const char *term : {"1/2", "cup", "FLOUR", "sift"})
        QVERIFY2(ingredient.containsString(QString::fromUtf8(term)), term);
    QVERIFY(!ingredient.containsString(QStringLiteral("sugar")));
}

void TestIngredient::archivesRoundTrip()
{
    MJIngredient ingredient;
    ingredient.setAmount(0.75);
    ingredient.setUnit(QStringLiteral("cup"));
    ingredient.setName(QStringLiteral("sugar <brown>"));
    ingredient.setNote(QStringLiteral("packed"));
    ingredient.setOriginalUnit(QStringLiteral("g"));

    const auto sequential =
        MJIngredient::fromSequentialArchiveData(ingredient.sequentialArchiveData());
    QVERIFY(sequential.has_value());
    QCOMPARE(*sequential, ingredient);
    // The sequential form does not carry originalUnit, so it reads back empty; the comparison
    // above still passes because equality ignores originalUnit.
    QVERIFY(!sequential->originalUnit().has_value());

    // A default MJIngredient in the list checks that an ingredient with nothing set also survives
    // the keyed round trip.
    const QList<MJIngredient> list{ingredient, MJIngredient()};
    const auto keyed = MJIngredient::listFromKeyedArchiveData(MJIngredient::keyedArchiveData(list));
    QVERIFY(keyed.has_value());
    QCOMPARE(*keyed, list);

    // The two encodings are not interchangeable, and garbage is refused.
    QVERIFY(
        !MJIngredient::fromSequentialArchiveData(MJIngredient::keyedArchiveData(list)).has_value());
    QVERIFY(!MJIngredient::listFromKeyedArchiveData("junk").has_value());
}

// Description joins amount and unit with a space, or gives whichever one is present; for example,
// amount 4 with no unit gives just 4.
void TestIngredient::yieldRules()
{
    QCOMPARE(
        MJYield::yieldWithAmount(QStringLiteral("4"), QStringLiteral("servings")).description(),
        QStringLiteral("4 servings"));
    QCOMPARE(MJYield::yieldWithAmount(QStringLiteral("4"), QString()).description(),
             QStringLiteral("4"));
    QCOMPARE(MJYield::yieldWithAmount(QString(), QStringLiteral("servings")).description(),
             QStringLiteral("servings"));
    MJYield yield = MJYield::yieldWithAmount(QStringLiteral("4-6"), QStringLiteral("servings"));
    // Both setters refuse nullopt with an exception, and the amount stays 4-6.
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, yield.setAmount(std::nullopt));
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, yield.setUnit(std::nullopt));
    QCOMPARE(yield.amount(), QStringLiteral("4-6"));

    const auto back = MJYield::fromKeyedArchiveObject(yield.keyedArchiveObject());
    QVERIFY(back.has_value());
    QCOMPARE(*back, yield);
    QVariantMap withoutUnit = yield.keyedArchiveObject();
    withoutUnit.remove(QStringLiteral("unit"));
    // An archive missing the unit key is refused rather than filled with a default.
    QVERIFY(!MJYield::fromKeyedArchiveObject(withoutUnit).has_value());
}

QTEST_GUILESS_MAIN(TestIngredient)
#include "tst_ingredient.moc"
