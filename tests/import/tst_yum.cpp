// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/MJYumParser.h"
#include "platform/Log.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QtTest>

namespace {

// MARJOLEN_TEST_DATA must be a string literal, because it is joined to "/import/yum/" by literal
// concatenation inside QStringLiteral.
QString fixture(const QString &name)
{
    return QStringLiteral(MARJOLEN_TEST_DATA "/import/yum/") + name;
}

// Sets only amount, unit and name and leaves the note at its default, so expected ingredients
// match what the parser fills in.
MJIngredient ingredient(double amount, const QString &unit, const QString &name)
{
    MJIngredient result;
    result.setAmount(amount);
    result.setUnit(unit);
    result.setName(name);
    return result;
}

} // namespace

class TestYum : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One environment for the whole test object, created before the first test function and
    // destroyed with the object.
    void initTestCase() { m_environment = std::make_unique<TestEnvironment>(); }

    void collection();
    void crlfRecipeList();
    void hasYumHeader_data();
    void hasYumHeader();
    void notAnExport();
    void ingredientForString_data();
    void ingredientForString();
    void fuzzRegressions();

private:
    std::unique_ptr<TestEnvironment> m_environment;
};

// Reads a three-recipe collection and checks each field that was read; the nameless recipe is
// expected to leave a log line rather than fail the whole file.
void TestYum::collection()
{
    LogCapture log;
    log.setQuiet(true);
    const QList<MJRecipe> recipes =
        MJYumParser::recipesWithContentsOfFile(fixture(QStringLiteral("collection.xml")));
    // The collection's own <Name> is no recipe; the nameless recipe is skipped.
    QCOMPARE(recipes.size(), 3);
    QVERIFY(log.contains(QStringLiteral("Invalid - no recipe name")));

    const MJRecipe &fish = recipes.at(0);
    QCOMPARE(fish.name(), QStringLiteral("Fish & Chips"));
    QCOMPARE(fish.source(), QStringLiteral("Harbour Cafe"));
    // Yield amount and unit are kept as the strings 4 and servings.
    QCOMPARE(fish.yield(),
             MJYield::yieldWithAmount(QStringLiteral("4"), QStringLiteral("servings")));
    QCOMPARE(fish.categories(),
             (QStringList{QStringLiteral("Seafood"), QStringLiteral("Main Dish")}));
    QCOMPARE(fish.baseIngredients(),
             (QList<MJIngredient>{
                 ingredient(1.5, QStringLiteral("pounds"), QStringLiteral("cod fillets")),
                 ingredient(4, QString(), QStringLiteral("potatoes")),
                 ingredient(0.5, QStringLiteral("cup"), QStringLiteral("salt & vinegar"))}));
    // One entry per step; the ampersand, angle brackets and degree sign come through as plain
    // text.
    QCOMPARE(fish.directions(),
             (QStringList{QStringLiteral("Cut the potatoes into chips."),
                          QStringLiteral("Fry the fish in hot oil <190\u00b0C>."),
                          QStringLiteral("Serve at once.")}));

    // No <Serves>: no yield, and everything after it is still read.
    const MJRecipe &lemonade = recipes.at(1);
    // MJYield() is the default, empty yield, expected when the recipe has no <Serves>.
    QCOMPARE(lemonade.yield(), MJYield());
    QCOMPARE(lemonade.categories(),
             (QStringList{QStringLiteral("Drinks"), QStringLiteral("Summer")}));
    // The water is expected with amount 0 and its unit cups still kept.
    QCOMPARE(lemonade.baseIngredients(),
             (QList<MJIngredient>{ingredient(6, QStringLiteral("each"), QStringLiteral("lemons")),
                                  ingredient(0, QStringLiteral("cups"), QStringLiteral("water"))}));
    QCOMPARE(lemonade.directions(),
             QStringList{QStringLiteral("Squeeze the lemons and stir in the water.")});

    const MJRecipe &toast = recipes.at(2);
    // A recipe with no categories is expected under the single category Unfiled, with no
    // ingredients and no directions.
    QCOMPARE(toast.categories(), QStringList{QStringLiteral("Unfiled")});
    QVERIFY(toast.baseIngredients().isEmpty());
    QVERIFY(toast.directions().isEmpty());
}

// A recipe list with CRLF line ends; the carriage returns must not end up in the name, categories,
// ingredients or directions.
void TestYum::crlfRecipeList()
{
    const QList<MJRecipe> recipes =
        MJYumParser::recipesWithContentsOfFile(fixture(QStringLiteral("list-crlf.txt")));
    QCOMPARE(recipes.size(), 1);
    QCOMPARE(recipes.first().name(), QStringLiteral("Porridge"));
    QCOMPARE(recipes.first().categories(),
             (QStringList{QStringLiteral("Breakfast"), QStringLiteral("Quick")}));
    QCOMPARE(recipes.first().baseIngredients(),
             QList<MJIngredient>{ingredient(1, QStringLiteral("cup"), QStringLiteral("oats"))});
    QCOMPARE(recipes.first().directions(),
             (QStringList{QStringLiteral("Simmer the oats."), QStringLiteral("Stir often.")}));
}

// Only the collection or list root tags count as the header, matched in any letter case; a bare
// Recipe element or another format's root does not.
void TestYum::hasYumHeader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("collection export") << "<RecipeCollectionExport><Recipe>" << true;
    QTest::newRow("recipe list in another case") << "<?xml?><RECIPELIST>" << true;
    QTest::newRow("a single recipe element") << "<Recipe><Name>Soup</Name></Recipe>" << false;
    QTest::newRow("RecipeML") << "<recipeml><recipe>" << false;
}

void TestYum::hasYumHeader()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(MJYumParser::hasYumHeader(text), expected);
}

// Text with no export root gives no recipes and logs why; a path under the environment that does
// not exist also gives an empty list.
void TestYum::notAnExport()
{
    LogCapture log;
    log.setQuiet(true);
    QVERIFY(MJYumParser::recipesWithText(QStringLiteral("<Recipe><Name>Soup</Name></Recipe>"))
                .isEmpty());
    QVERIFY(log.contains(QStringLiteral("<RecipeCollectionExport> or <RecipeList> tag not found")));
    QVERIFY(
        MJYumParser::recipesWithContentsOfFile(m_environment->path() + QStringLiteral("/none.xml"))
            .isEmpty());
}

void TestYum::ingredientForString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<MJIngredient>("expected");
    // The fraction 3/4 is read as 3 divided by 4, giving 0.75.
    QTest::newRow("all three") << "<Amount>3/4</Amount><Unit>cup</Unit><Foodstuff>milk</Foodstuff>"
                               << ingredient(0.75, "cup", "milk");
    QTest::newRow("empty unit") << "<Amount>2</Amount><Unit></Unit><Foodstuff>eggs</Foodstuff>"
                                << ingredient(2, "", "eggs");
    // With no Amount element the amount is expected to be 0, while unit and name are still read.
    QTest::newRow("no amount element")
        << "<Unit>pinch</Unit><Foodstuff>salt</Foodstuff>" << ingredient(0, "pinch", "salt");
    // &amp;lt; decodes once to the text &lt; and not further; &#x41; and &#66; are hex and decimal
    // references giving A and B; &bogus; and &#0; are left as written.
    QTest::newRow("references decoded once")
        << "<Foodstuff>&amp;lt; &#x41;&#66; &bogus; &#0;</Foodstuff>"
        << ingredient(0, "", "&lt; AB &bogus; &#0;");
    // Tag names match in any letter case, including FoodStuff against Foodstuff.
    QTest::newRow("tags in another case")
        << "<AMOUNT>1</AMOUNT><unit>tsp</unit><FoodStuff>salt</FoodStuff>"
        << ingredient(1, "tsp", "salt");
}

void TestYum::ingredientForString()
{
    QFETCH(QString, text);
    QFETCH(MJIngredient, expected);
    QCOMPARE(MJYumParser::ingredientForString(text), expected);
}

// Feeds every file named yum-* in the fuzz folder to the parser and discards the result; the test
// fails only if a file cannot be opened or parsing crashes or never returns.
void TestYum::fuzzRegressions()
{
    LogCapture log;
    log.setQuiet(true);
    const QDir dir(QStringLiteral(MARJOLEN_TEST_DATA "/import/fuzz"));
    // With no matching files the loop runs zero times and the test passes.
    for (const QFileInfo &file : dir.entryInfoList({QStringLiteral("yum-*")}, QDir::Files)) {
        QFile input(file.filePath());
        QVERIFY(input.open(QIODevice::ReadOnly));
        (void)MJYumParser::recipesWithData(input.readAll());
    }
}

QTEST_GUILESS_MAIN(TestYum)
#include "tst_yum.moc"
