// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/MJOnlineRecipeParser.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "TestEnvironment.h"

#include <QDirIterator>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Exact log text expected whenever a converted entry ends up with no cuisine; emptyEntry and
// cuisine compare the captured log against it.
const QString NoCuisine = u"Found no cuisine in the online recipe."_s;

// Reduces ingredients to their names so a test can check that each catalogue line was kept whole.
// Any ingredient with a nonzero amount, a unit or a note first adds a "(not only a name)" marker,
// so the comparison fails if the parser split the line into amount, unit and name.
QStringList names(const QList<MJIngredient> &ingredients)
{
    QStringList out;
    for (const MJIngredient &ingredient : ingredients) {
        if (ingredient.amount() != 0 || !ingredient.unit().isEmpty() ||
            !ingredient.note().isEmpty())
            out.append(u"(not only a name)"_s);
        out.append(ingredient.name());
    }
    return out;
}

} // namespace

class TestOnlineRecipe : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A fresh TestEnvironment is built before each test function and destroyed after it, so
    // nothing carries over between tests.
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void wholeEntry();
    void emptyEntry();
    void cuisine_data();
    void cuisine();
    void numbersAndFlags_data();
    void numbersAndFlags();
    void times_data();
    void times();
    void wrongTypesAreDefaults();
    void fuzzFindings();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

// Feeds one entry with every supported key and checks where each lands. The cuisine becomes the
// only category with its blanks kept. Times split into number and unit, and YIELD_NEW becomes an
// amount with a unit. No message is logged because a cuisine is present.
void TestOnlineRecipe::wholeEntry()
{
    const QVariantMap entry{
        {u"NAME"_s, u"Pea Soup"_s},
        {u"COURSE"_s, u"Starter"_s},
        {u"DESCRIPTION"_s, u"Green."_s},
        {u"ID"_s, 4711},
        {u"RATING"_s, 4},
        {u"DIFFICULTY"_s, u"2"_s},
        {u"COOKED"_s, true},
        {u"CUISINE"_s, u" French "_s},
        {u"INGREDIENT"_s, QVariantList{u"2 cups peas"_s, u"1 onion"_s, u"salt"_s}},
        {u"PREPTIME"_s, u"20 minutes"_s},
        {u"COOKTIME"_s, u"1 1/2 hours"_s},
        {u"YIELD_NEW"_s, QVariantMap{{u"NUMBER"_s, 4}, {u"UNIT"_s, u"bowls"_s}}},
    };
    // Quiet capture keeps the expected messages out of the test output while still recording them
    // for the checks.
    LogCapture log;
    log.setQuiet(true);
    const MJRecipe recipe = MJOnlineRecipeParser::convertOnlineRecipe(entry);
    QCOMPARE(recipe.name(), u"Pea Soup"_s);
    QCOMPARE(recipe.course(), u"Starter"_s);
    QCOMPARE(recipe.recipeDescription(), u"Green."_s);
    QCOMPARE(recipe.recipeID(), qint64(4711));
    QCOMPARE(recipe.rating(), 4);
    QCOMPARE(recipe.difficulty(), 2);
    QVERIFY(recipe.cooked());
    QCOMPARE(recipe.categories(), QStringList{u" French "_s});
    QCOMPARE(names(recipe.ingredients()), (QStringList{u"2 cups peas"_s, u"1 onion"_s, u"salt"_s}));
    QCOMPARE(recipe.prepTime(), (RecipeTime{u"20"_s, u"minutes"_s}));
    QCOMPARE(recipe.cookTime(), (RecipeTime{u"1 1/2"_s, u"hours"_s}));
    // The integer 4 under NUMBER is expected to come out as the text "4".
    QCOMPARE(recipe.yield(), MJYield::yieldWithAmount(u"4"_s, u"bowls"_s));
    QVERIFY(recipe.directions().isEmpty());
    QVERIFY(log.messages().isEmpty());
}

void TestOnlineRecipe::emptyEntry()
{
    LogCapture log;
    log.setQuiet(true);
    // An empty map must leave every field at the defaults of a newly built MJRecipe and leave both
    // times empty. Exactly one message is logged: the missing cuisine.
    const MJRecipe recipe = MJOnlineRecipeParser::convertOnlineRecipe({});
    const MJRecipe fresh;
    QCOMPARE(recipe.name(), fresh.name());
    QCOMPARE(recipe.recipeID(), fresh.recipeID());
    QCOMPARE(recipe.categories(), fresh.categories());
    QCOMPARE(recipe.yield(), fresh.yield());
    QCOMPARE(recipe.prepTime(), (RecipeTime{QString(), QString()}));
    QCOMPARE(recipe.cookTime(), (RecipeTime{QString(), QString()}));
    QVERIFY(recipe.ingredients().isEmpty());
    QCOMPARE(log.messages(), QStringList{NoCuisine});
}

// Only a non-blank string counts as a cuisine, and it is stored as given, trailing blank included.
// Blank text, empty text, an absent key or a list all keep the default categories and log
// NoCuisine.
void TestOnlineRecipe::cuisine_data()
{
    QTest::addColumn<QVariant>("cuisine");
    QTest::addColumn<QStringList>("categories");
    QTest::newRow("kept untrimmed") << QVariant(u"Thai "_s) << QStringList{u"Thai "_s};
    QTest::newRow("blanks") << QVariant(u" \t "_s) << QStringList();
    QTest::newRow("empty") << QVariant(QString()) << QStringList();
    QTest::newRow("missing") << QVariant() << QStringList();
    QTest::newRow("a list is no cuisine") << QVariant(QVariantList{u"Thai"_s}) << QStringList();
}

void TestOnlineRecipe::cuisine()
{
    QFETCH(QVariant, cuisine);
    QFETCH(QStringList, categories);
    QVariantMap entry{{u"NAME"_s, u"Soup"_s}};
    // For the missing row the invalid QVariant means the key is left out of the map entirely,
    // instead of being inserted with no value.
    if (cuisine.isValid())
        entry.insert(u"CUISINE"_s, cuisine);
    LogCapture log;
    log.setQuiet(true);
    const MJRecipe recipe = MJOnlineRecipeParser::convertOnlineRecipe(entry);
    // An empty expected list stands for the default categories of MJRecipe, which are compared
    // rather than assumed to be empty.
    QCOMPARE(recipe.categories(), categories.isEmpty() ? MJRecipe().categories() : categories);
    QCOMPARE(log.contains(NoCuisine), categories.isEmpty());
}

// One value feeds RATING, DIFFICULTY and COOKED at once. For example, 2.9 gives 2, true gives 1,
// "5 stars" gives 5 and "YES" gives 0. Values too large for int saturate at INT_MAX, and NaN gives
// 0. The flag is true for a nonzero number or YES, and false for zero, "  000", NO or NaN.
void TestOnlineRecipe::numbersAndFlags_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("flag");
    QTest::newRow("integer") << QVariant(3) << 3 << true;
    QTest::newRow("zero") << QVariant(0) << 0 << false;
    QTest::newRow("real") << QVariant(2.9) << 2 << true;
    QTest::newRow("text number") << QVariant(u"5 stars"_s) << 5 << true;
    QTest::newRow("yes") << QVariant(u"YES"_s) << 0 << true;
    QTest::newRow("no") << QVariant(u"NO"_s) << 0 << false;
    QTest::newRow("zeros") << QVariant(u"  000"_s) << 0 << false;
    QTest::newRow("flag") << QVariant(true) << 1 << true;
    // Both 1e300 and forty nines exceed int, so both rows expect INT_MAX rather than a wrapped or
    // zero value.
    QTest::newRow("huge real") << QVariant(1e300) << INT_MAX << true;
    QTest::newRow("not a number") << QVariant(qQNaN()) << 0 << false;
    QTest::newRow("huge text") << QVariant(QString(40, u'9')) << INT_MAX << true;
    QTest::newRow("negative") << QVariant(-2) << -2 << true;
}

void TestOnlineRecipe::numbersAndFlags()
{
    QFETCH(QVariant, value);
    QFETCH(int, number);
    QFETCH(bool, flag);
    LogCapture log;
    log.setQuiet(true);
    const MJRecipe recipe = MJOnlineRecipeParser::convertOnlineRecipe(
        {{u"RATING"_s, value}, {u"DIFFICULTY"_s, value}, {u"COOKED"_s, value}});
    QCOMPARE(recipe.rating(), number);
    QCOMPARE(recipe.difficulty(), number);
    QCOMPARE(recipe.cooked(), flag);
}

// Expected splits: the last word is the unit, and the words before it, joined by one blank, are
// the time. A single word is a unit with no time. In "2 2" the same text is both number and unit.
// In " 10  minutes " the outer and doubled blanks vanish.
void TestOnlineRecipe::times_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("unit");
    QTest::newRow("number and unit") << u"20 minutes"_s << u"20"_s << u"minutes"_s;
    QTest::newRow("mixed fraction") << u"1 1/2 hours"_s << u"1 1/2"_s << u"hours"_s;
    QTest::newRow("one word") << u"overnight"_s << QString() << u"overnight"_s;
    QTest::newRow("unit also in the number") << u"2 2"_s << u"2"_s << u"2"_s;
    QTest::newRow("outer and doubled blanks") << u" 10  minutes "_s << u"10"_s << u"minutes"_s;
    QTest::newRow("empty") << QString() << QString() << QString();
}

void TestOnlineRecipe::times()
{
    QFETCH(QString, text);
    QFETCH(QString, time);
    QFETCH(QString, unit);
    QCOMPARE(MJOnlineRecipeParser::convertTime(text), (RecipeTime{time, unit}));
}

// Every key gets a value of the wrong type: a list for NAME, a map for PREPTIME, bytes for ID, and
// a map and a list inside INGREDIENT. Each such value falls back to its default. The integer 2 in
// the ingredient list still becomes an ingredient named "2", and a yield without NUMBER keeps its
// unit with an empty amount.
void TestOnlineRecipe::wrongTypesAreDefaults()
{
    LogCapture log;
    log.setQuiet(true);
    const MJRecipe recipe = MJOnlineRecipeParser::convertOnlineRecipe({
        {u"NAME"_s, QVariantList{u"x"_s}},
        {u"INGREDIENT"_s, QVariantList{u"peas"_s, QVariantMap{}, 2, QVariantList{}}},
        {u"PREPTIME"_s, QVariantMap{}},
        {u"YIELD_NEW"_s, QVariantMap{{u"UNIT"_s, u"cakes"_s}}},
        {u"ID"_s, QByteArray("12")},
    });
    QCOMPARE(recipe.name(), MJRecipe().name());
    QCOMPARE(names(recipe.ingredients()), (QStringList{u"peas"_s, u"2"_s}));
    QCOMPARE(recipe.prepTime(), (RecipeTime{QString(), QString()}));
    QCOMPARE(recipe.yield(), MJYield::yieldWithAmount(QString(), u"cakes"_s));
    QCOMPARE(recipe.recipeID(), MJRecipe().recipeID());
    // A bare string passed instead of a list must give no ingredients, not one.
    QCOMPARE(MJOnlineRecipeParser::convertIngredients(u"peas"_s).size(), 0);
}

// Catalogue lists that once broke the conversion.
void TestOnlineRecipe::fuzzFindings()
{
    LogCapture log;
    log.setQuiet(true);
    // MARJOLEN_TEST_DATA is a compile-time path, and only files named onlinerecipe-* are read.
    QDirIterator files(QStringLiteral(MARJOLEN_TEST_DATA) + u"/import/fuzz"_s,
                       {u"onlinerecipe-*"_s}, QDir::Files);
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<QVariant> list = PropertyList::fromData(file.readAll());
        // Files the property list reader rejects are skipped. In a parsed list each element goes
        // through toMap, so an element that is not a map arrives as an empty map.
        if (!list)
            continue;
        // The result is thrown away: the test passes as long as every conversion returns.
        for (const QVariant &entry : list->toList())
            (void)MJOnlineRecipeParser::convertOnlineRecipe(entry.toMap());
    }
}

QTEST_GUILESS_MAIN(TestOnlineRecipe)
#include "tst_onlinerecipe.moc"
