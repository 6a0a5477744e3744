// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/MJFlexibleTextParser.h"
#include "import/RtfText.h"
#include "import/TextDecoding.h"
#include "import/TextRouting.h"
#include "platform/Log.h"
#include "TestEnvironment.h"
#include "units/UnitFixtures.h"

#include <QDirIterator>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// "amount|unit|name|note", the amount as a mixed fraction.
QString describe(const MJIngredient &ingredient)
{
    // Empty fields keep their slot, so 2 eggs reads as 2||eggs|.
    return QStringList{ingredient.improperFractionAmount(), ingredient.unit(), ingredient.name(),
                       ingredient.note()}
        .join(u'|');
}

QStringList describe(const QList<MJIngredient> &ingredients)
{
    QStringList out;
    for (const MJIngredient &ingredient : ingredients)
        out.append(describe(ingredient));
    return out;
}

MJRecipe onlyRecipe(const QString &text)
{
    const QList<MJRecipe> recipes = MJFlexibleTextParser::recipeFromString(text);
    // A wrong count only logs a warning. If there are no recipes, value(0) returns a default
    // recipe, so the caller's comparisons fail instead of crashing. Any extra recipes are ignored.
    if (recipes.size() != 1)
        qWarning("expected one recipe, got %d", int(recipes.size()));
    return recipes.value(0);
}

// A reader behind the routing seam: recognises its marker and names the one
// recipe it yields after itself.
TextRouting::Route fakeRoute(const QString &name, const QString &marker, int count = 1)
{
    // The detector is a case-sensitive substring test, and the reader ignores its input. A count
    // of 0 makes a reader that recognises the text yet yields no recipes.
    return {name, [marker](const QString &text) { return text.contains(marker); },
            [name, count](const QString &) {
                QList<MJRecipe> recipes;
                for (int i = 0; i < count; ++i) {
                    MJRecipe recipe;
                    recipe.setName(name);
                    recipes.append(recipe);
                }
                return recipes;
            }};
}

QString corpusFolder()
{
    // MARJOLEN_CORPUS overrides the default folder. When the chosen folder is not a directory, the
    // empty result tells corpusFiles_data to skip the corpus.
    const QString folder = qEnvironmentVariable("MARJOLEN_CORPUS", u"/work/shared/corpus"_s);
    return QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace

// Unlike the writer tests, one unit table serves every test function here. It is built in
// initTestCase and torn down only in cleanupTestCase.
class TestFreeText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_env = std::make_unique<TestEnvironment>();
        QList<MJMeasurementUnitPtr> units = kitchenUnits();
        // Clove has no measurement system, and kilogram carries kg as an alternate name. The
        // ingredient rows with cloves of garlic and 1kg potatoes depend on these two units.
        units.append(fixtureUnit(u"clove"_s, u"cloves"_s, MeasurementSystem::NoSystem));
        units.append(
            fixtureUnit(u"kilogram"_s, u"kilograms"_s, MeasurementSystem::Metric, {}, {u"kg"_s}));
        m_units = fixtureTable(m_env->path() + u"/Units.plist"_s, units);
        // The parser looks units up through the shared controller, so this table decides which
        // words read as units. cleanupTestCase clears it before the table is freed.
        MJMeasurementController::setSharedInstance(m_units.get());
    }
    void cleanupTestCase()
    {
        MJMeasurementController::setSharedInstance(nullptr);
        m_units.reset();
        m_env.reset();
    }

    void title_data();
    void title();
    void times_data();
    void times();
    void timeReading_data();
    void timeReading();
    void yields_data();
    void yields();
    void sourcesAndCategories_data();
    void sourcesAndCategories();
    void description_data();
    void description();
    void lineTests_data();
    void lineTests();
    void ingredientLines_data();
    void ingredientLines();
    void directions_data();
    void directions();

    void routingOrder_data();
    void routingOrder();
    void routedReaderThatFailsIsFinal();
    void yumTextExportIsRefused();
    void realReaders_data();
    void realReaders();
    void xmlDeclarationIsRewritten();

    void wholeWebPage();
    void corpusFiles_data();
    void corpusFiles();
    void fuzzFindings();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MJMeasurementController> m_units;
};

void TestFreeText::title_data()
{
    // The rows show the title rules. The marker matches in any case and its value is trimmed. An
    // empty marker falls through to the next line. Leading blank lines and page furniture such as
    // Viewed 120 times are skipped. A bare carriage return ends a line. Empty text still gives one
    // recipe, named New Recipe.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("title marker") << u"Title: Lemon Tart\n1 cup sugar"_s << u"Lemon Tart"_s;
    QTest::newRow("marker in any case") << u"TITLE:  Lemon Tart  "_s << u"Lemon Tart"_s;
    QTest::newRow("name marker") << u"Recipe Name: Pea Soup"_s << u"Pea Soup"_s;
    QTest::newRow("first line") << u"\n\n  Lemon Tart\n1 cup sugar"_s << u"Lemon Tart"_s;
    QTest::newRow("page furniture first")
        << u"PRINT:\nRate It!\nViewed 120 times\nLemon Tart"_s << u"Lemon Tart"_s;
    QTest::newRow("empty marker waits") << u"Title:\nPea Soup"_s << u"Pea Soup"_s;
    QTest::newRow("old Mac line ends") << u"Pea Soup\r2 cups peas\r"_s << u"Pea Soup"_s;
    QTest::newRow("empty text") << QString() << u"New Recipe"_s;
}

void TestFreeText::title()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    const QList<MJRecipe> recipes = MJFlexibleTextParser::recipeFromString(text);
    QCOMPARE(recipes.size(), 1);
    QCOMPARE(recipes.first().name(), name);
}

void TestFreeText::times_data()
{
    // A time made of two parts becomes a decimal of the larger unit: 1 hr 10 mins is 1 + 10/60
    // hours, written to six places as 1.166667, and 1 day 12 hours is 1.5 days. A single mixed
    // fraction keeps its text. A line not taken as a time stays in the description.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("prep");
    QTest::addColumn<QString>("cook");
    QTest::addColumn<QString>("description");
    QTest::newRow("hours and minutes")
        << u"Prep Time: 1 hour 15 minutes"_s << u"1.25 hours"_s << u" "_s << "";
    QTest::newRow("minutes") << u"Prep Time: 20 minutes"_s << u"20 minutes"_s << u" "_s << "";
    QTest::newRow("mixed fraction keeps its text")
        << u"Prep Time: 1 1/2 hours"_s << u"1 1/2 hours"_s << u" "_s << "";
    QTest::newRow("days") << u"Cook Time: 2 days"_s << u" "_s << u"2 days"_s << "";
    QTest::newRow("ninety minutes")
        << u"Cook time: 1 hour 30 minutes"_s << u" "_s << u"1.5 hours"_s << "";
    QTest::newRow("short units") << u"Cook: 1 hr 10 mins"_s << u" "_s << u"1.166667 hours"_s << "";
    QTest::newRow("day and a half")
        << u"Cook time: 1 day 12 hours"_s << u" "_s << u"1.5 days"_s << "";
    QTest::newRow("ready in") << u"Ready In: 45 mins"_s << u" "_s << u"45 minutes"_s << "";
    QTest::newRow("no colon is no time")
        << u"Prep time 20 minutes"_s << u" "_s << u" "_s << u"Prep time 20 minutes"_s;
    QTest::newRow("a step is no time") << u"Prepare the glaze: whisk the sugar"_s << u" "_s
                                       << u" "_s << u"Prepare the glaze: whisk the sugar"_s;
}

void TestFreeText::times()
{
    QFETCH(QString, line);
    QFETCH(QString, prep);
    QFETCH(QString, cook);
    QFETCH(QString, description);
    // The line under test follows a first line so that it is not taken as the title.
    const MJRecipe recipe = onlyRecipe(u"Soup\n"_s + line);
    // An absent time has an empty time and an empty unit, so the joined string is a single space.
    QCOMPARE(recipe.prepTime().time + u' ' + recipe.prepTime().unit, prep);
    QCOMPARE(recipe.cookTime().time + u' ' + recipe.cookTime().unit, cook);
    QCOMPARE(recipe.recipeDescription(), description);
}

void TestFreeText::timeReading_data()
{
    // timeReading reads a bare time string. For 0.5 hours 10 minutes, 30 + 10 gives 40, and a
    // total under an hour is given in minutes. With 400 nines only the first number and its unit
    // are kept as written, and the 5 minutes are dropped.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("unit");
    QTest::newRow("one part") << u"20 Minutes"_s << u"20"_s << u"minutes"_s;
    QTest::newRow("unknown unit kept") << u"3 weeks"_s << u"3"_s << u"weeks"_s;
    QTest::newRow("two parts below an hour")
        << u"0.5 hours 10 minutes"_s << u"40"_s << u"minutes"_s;
    // Nothing in it is a time: kept as written rather than "0 minutes".
    QTest::newRow("no time units")
        << u"about an hour and a half"_s << u"about"_s << u"an hour and a half"_s;
    QTest::newRow("huge number") << (QString(400, u'9') + u" hours 5 minutes"_s)
                                 << QString(400, u'9') << u"hours"_s;
}

void TestFreeText::timeReading()
{
    QFETCH(QString, text);
    QFETCH(QString, time);
    QFETCH(QString, unit);
    const RecipeTime read = MJFlexibleTextParser::timeFromString(text);
    QCOMPARE(read.time, time);
    QCOMPARE(read.unit, unit);
}

void TestFreeText::yields_data()
{
    // A Makes line keeps the count and noun together as the amount, with servings as the unit.
    // After Yield:, whatever follows the number becomes the unit. A count placed after Servings,
    // or an empty Yield:, gives no yield.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("yield"); // amount|unit, or "none"
    QTest::newRow("serves") << u"Serves 4."_s << u"4|servings"_s;
    QTest::newRow("makes") << u"Makes 24 cookies"_s << u"24 cookies|servings"_s;
    QTest::newRow("yield with unit") << u"Yield: 2 loaves"_s << u"2|loaves"_s;
    QTest::newRow("servings label") << u"Servings: 6"_s << u"6|servings"_s;
    QTest::newRow("count before servings") << u"Servings for 8"_s << u"none"_s;
    QTest::newRow("longer yield kept") << u"Yield: 1 9-inch pie"_s << u"1|9-inch pie"_s;
    QTest::newRow("empty yield") << u"Yield:"_s << u"none"_s;
}

void TestFreeText::yields()
{
    QFETCH(QString, line);
    QFETCH(QString, yield);
    const std::optional<MJYield> read = MJFlexibleTextParser::yieldFromString(line);
    QCOMPARE(read ? read->amount() + u'|' + read->unit() : u"none"_s, yield);
    if (read) {
        // A line read on its own must give the same yield inside a recipe, and it must not also
        // land in the description.
        const MJRecipe recipe = onlyRecipe(u"Soup\n"_s + line);
        QCOMPARE(recipe.yield(), *read);
        QVERIFY(recipe.recipeDescription().isEmpty());
    }
}

void TestFreeText::sourcesAndCategories_data()
{
    // The first Source line gives the source, and a later one stays in the description. A Provided
    // by line becomes the source whole. Categories are split on commas, trimmed, and the empty
    // last entry is dropped. Only the first category line counts, and the word category without a
    // colon is plain text.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QString>("description");
    QTest::newRow("source label") << u"Soup\nSource: Grandma's book"_s << u"Grandma's book"_s
                                  << QStringList() << "";
    QTest::newRow("submitted by") << u"Soup\nSubmitted by: Joe"_s << u"Joe"_s << QStringList()
                                  << "";
    QTest::newRow("provided by keeps the line")
        << u"Soup\nProvided by Ann's Kitchen"_s << u"Provided by Ann's Kitchen"_s << QStringList()
        << "";
    QTest::newRow("first source wins")
        << u"Soup\nSource: A\nSource: B"_s << u"A"_s << QStringList() << u"Source: B"_s;
    QTest::newRow("categories") << u"Soup\nCategories: Soups , Starters,"_s << QString()
                                << QStringList{u"Soups"_s, u"Starters"_s} << "";
    QTest::newRow("second category line is text")
        << u"Soup\nCategory: Soups\nCategory: Mains"_s << QString() << QStringList{u"Soups"_s}
        << u"Category: Mains"_s;
    QTest::newRow("category without colon is text")
        << u"Soup\nA favourite in our category"_s << QString() << QStringList()
        << u"A favourite in our category"_s;
}

void TestFreeText::sourcesAndCategories()
{
    QFETCH(QString, text);
    QFETCH(QString, source);
    QFETCH(QStringList, categories);
    QFETCH(QString, description);
    const MJRecipe recipe = onlyRecipe(text);
    QCOMPARE(recipe.source(), source);
    QCOMPARE(recipe.categories(), categories);
    QCOMPARE(recipe.recipeDescription(), description);
}

void TestFreeText::description_data()
{
    // Paragraphs before the first ingredient line form the description, joined by their blank
    // line, while text after the ingredients is left out. An Original recipe yield: phrase is cut
    // from the description and becomes the yield's description.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("yield");
    QTest::newRow("paragraphs")
        << u"Soup\nA hearty soup.\n\nGreat in winter.\n2 cups water\nAfter."_s
        << u"A hearty soup.\n\nGreat in winter."_s << QString();
    QTest::newRow("label") << u"Soup\nDescription: Rich and green."_s << u"Rich and green."_s
                           << QString();
    QTest::newRow("original yield")
        << u"Soup\nDescription: Rich. Original recipe yield: 12 servings"_s << u"Rich."_s
        << u"12 servings"_s;
}

void TestFreeText::description()
{
    QFETCH(QString, text);
    QFETCH(QString, description);
    QFETCH(QString, yield);
    const MJRecipe recipe = onlyRecipe(text);
    QCOMPARE(recipe.recipeDescription(), description);
    QCOMPARE(recipe.yield().description(), yield);
}

void TestFreeText::lineTests_data()
{
    // The two predicates disagree. 2 eggs passes only the loose test. 100g butter, numbered steps,
    // seasonings and bullets pass only the strict one. A sentence whose verb ends in g, a short
    // step such as 2. Stir, plain words and a heading with a number pass neither.
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ingredient");
    QTest::addColumn<bool>("loose");
    QTest::newRow("mixed fraction") << u"1 1/2 cups flour"_s << true << true;
    QTest::newRow("fraction first") << u"1/2 tsp salt"_s << true << true;
    QTest::newRow("metric weight") << u"100g butter"_s << true << false;
    QTest::newRow("glued unit") << u"250ml milk"_s << true << false;
    QTest::newRow("verb ending in g") << u"Bring the water to a boil."_s << false << false;
    QTest::newRow("count and word") << u"2 eggs"_s << false << true;
    QTest::newRow("numbered step") << u"1. Preheat the oven."_s << true << false;
    QTest::newRow("short numbered step") << u"2. Stir"_s << false << false;
    QTest::newRow("step with colon") << u"3: Bake well"_s << true << false;
    QTest::newRow("seasoning") << u"Salt and pepper to taste"_s << true << false;
    QTest::newRow("olive oil") << u"Olive oil"_s << true << false;
    QTest::newRow("bullet") << u"* 1/2 cup sugar"_s << true << false;
    QTest::newRow("words") << u"Mix well"_s << false << false;
    QTest::newRow("heading") << u"Directions 2"_s << false << false;
}

void TestFreeText::lineTests()
{
    QFETCH(QString, line);
    QFETCH(bool, ingredient);
    QFETCH(bool, loose);
    QCOMPARE(MJFlexibleTextParser::isIngredientLine(line), ingredient);
    QCOMPARE(MJFlexibleTextParser::isWeirdIngredientLine(line), loose);
}

void TestFreeText::ingredientLines_data()
{
    // T means tablespoons and t means teaspoons, so the case of a one-letter unit matters. A note
    // is split off after a dash or a semicolon but not after a comma. The word ea is dropped, and
    // large counts as a unit. Units from the table keep the table's spelling, such as ml and kg. A
    // tab after a whole ingredient starts a column parsed on its own, so 125 g becomes an
    // ingredient named g with no unit, and an empty column adds nothing. A tab between amount and
    // unit does not split the line.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("ingredients");
    QTest::newRow("mixed fraction") << u"1 1/2 cups flour"_s << QStringList{u"1 1/2|cups|flour|"_s};
    QTest::newRow("count") << u"2 eggs"_s << QStringList{u"2||eggs|"_s};
    QTest::newRow("weight in grams") << u"100g butter"_s << QStringList{u"100|grams|butter|"_s};
    QTest::newRow("abbreviated unit") << u"1/2 tsp salt"_s << QStringList{u"1/2|teaspoons|salt|"_s};
    QTest::newRow("note after dash")
        << u"2 cloves garlic - minced"_s << QStringList{u"2|cloves|garlic|minced"_s};
    QTest::newRow("note after semicolon")
        << u"2 cloves garlic; minced"_s << QStringList{u"2|cloves|garlic|minced"_s};
    QTest::newRow("capital T") << u"1 T sugar, sifted"_s
                               << QStringList{u"1|tablespoons|sugar, sifted|"_s};
    QTest::newRow("small t") << u"1 t salt"_s << QStringList{u"1|teaspoons|salt|"_s};
    QTest::newRow("bullet and point")
        << u"* 3 Tbsp. butter"_s << QStringList{u"3|tablespoons|butter|"_s};
    QTest::newRow("glued table unit") << u"1kg potatoes"_s << QStringList{u"1|kg|potatoes|"_s};
    QTest::newRow("code with a point") << u"2 C. milk"_s << QStringList{u"2|cups|milk|"_s};
    QTest::newRow("unit table plural") << u"3 Cups rice"_s << QStringList{u"3|cups|rice|"_s};
    QTest::newRow("unit table abbreviation") << u"3 ml. water"_s << QStringList{u"3|ml|water|"_s};
    QTest::newRow("each") << u"3 ea lemons"_s << QStringList{u"3||lemons|"_s};
    QTest::newRow("no amount") << u"Salt"_s << QStringList{u"||Salt|"_s};
    QTest::newRow("table row") << u"4 \ttablespoons olive oil"_s
                               << QStringList{u"4|tablespoons|olive oil|"_s};
    QTest::newRow("two columns") << u"1 cup flour\t125 g"_s
                                 << QStringList{u"1|cup|flour|"_s, u"125||g|"_s};
    QTest::newRow("empty column") << u"2 eggs\t"_s << QStringList{u"2||eggs|"_s};
    QTest::newRow("large word is a unit") << u"2 large eggs"_s << QStringList{u"2|large|eggs|"_s};
}

void TestFreeText::ingredientLines()
{
    QFETCH(QString, line);
    QFETCH(QStringList, ingredients);
    QCOMPARE(describe(MJFlexibleTextParser::ingredientsFromLine(line)), ingredients);
}

void TestFreeText::directions_data()
{
    // A numbered line is a step only after a directions heading; before one, 1. Preheat the oven.
    // reads as an ingredient with amount 1. After a heading, the leading 1. and 3: are stripped
    // while 10. stays. An Ingredients heading switches back, and text on the heading line is the
    // first step. Use: alone is a heading, while Use a large pan. is a step. No-break spaces count
    // as spaces, and prose after the ingredients becomes a step.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("ingredients");
    QTest::addColumn<QStringList>("directions");
    QTest::newRow("numbered after heading")
        << u"Soup\n2 cups water\nDirections\n1. Preheat the oven.\n10. Bake well"_s
        << QStringList{u"2|cups|water|"_s}
        << QStringList{u"Preheat the oven."_s, u"10. Bake well"_s};
    QTest::newRow("numbered without heading is an ingredient")
        << u"Soup\n1. Preheat the oven."_s << QStringList{u"1||Preheat the oven.|"_s}
        << QStringList();
    QTest::newRow("ingredient-like step")
        << u"Soup\n1 cup rice\nInstructions:\n2 cups of water, boiled"_s
        << QStringList{u"1|cup|rice|"_s} << QStringList{u"2 cups of water, boiled"_s};
    QTest::newRow("step starting with use")
        << u"Soup\n2 eggs\nDirections\nWhisk.\nUse a large pan."_s << QStringList{u"2||eggs|"_s}
        << QStringList{u"Whisk."_s, u"Use a large pan."_s};
    QTest::newRow("use heading") << u"Soup\nUse:\n2 eggs"_s << QStringList{u"2||eggs|"_s}
                                 << QStringList();
    QTest::newRow("heading with its step")
        << u"Soup\n2 eggs\nDirections: Whisk the eggs."_s << QStringList{u"2||eggs|"_s}
        << QStringList{u"Whisk the eggs."_s};
    QTest::newRow("directions before ingredients")
        << u"Soup\nDirections\nBoil water.\n3: Salt it"_s << QStringList()
        << QStringList{u"Boil water."_s, u"Salt it"_s};
    QTest::newRow("back to ingredients") << u"Soup\nDirections\nMix.\nIngredients\n2 eggs"_s
                                         << QStringList{u"2||eggs|"_s} << QStringList{u"Mix."_s};
    QTest::newRow("cooking step is no cook time")
        << u"Soup\n2 eggs\nCook the eggs until set."_s << QStringList{u"2||eggs|"_s}
        << QStringList{u"Cook the eggs until set."_s};
    QTest::newRow("no-break spaces")
        << u"Soup\n2\u00A0cups\u00A0water"_s << QStringList{u"2|cups|water|"_s} << QStringList();
    QTest::newRow("text after ingredients")
        << u"Soup\n2 eggs\nWhisk well."_s << QStringList{u"2||eggs|"_s}
        << QStringList{u"Whisk well."_s};
}

void TestFreeText::directions()
{
    QFETCH(QString, text);
    QFETCH(QStringList, ingredients);
    QFETCH(QStringList, directions);
    const MJRecipe recipe = onlyRecipe(text);
    QCOMPARE(describe(recipe.ingredients()), ingredients);
    QCOMPARE(recipe.directions(), directions);
}

void TestFreeText::routingOrder_data()
{
    // The fakes are listed as MacGourmet, MasterCook, MealMaster, RecipeML, Yum. The text with
    // four markers yields only MasterCook, the first match in that order. MealMaster's two recipes
    // show that all of the chosen reader's recipes come back. Text with no marker falls through to
    // the free-text reader.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("MacGourmet") << u"x MG x"_s << QStringList{u"MacGourmet"_s};
    QTest::newRow("MasterCook") << u"x MC x"_s << QStringList{u"MasterCook"_s};
    QTest::newRow("MealMaster") << u"x MM x"_s << QStringList{u"MealMaster"_s, u"MealMaster"_s};
    QTest::newRow("RecipeML") << u"x RML x"_s << QStringList{u"RecipeML"_s};
    QTest::newRow("Yum") << u"x YUM x"_s << QStringList{u"Yum"_s};
    QTest::newRow("earlier reader wins") << u"YUM RML MM MC"_s << QStringList{u"MasterCook"_s};
    QTest::newRow("free text") << u"Pea Soup\n2 cups peas"_s << QStringList{u"Pea Soup"_s};
}

void TestFreeText::routingOrder()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    // The parser routes through these fakes for as long as this object lives.
    const TextRouting::ScopedRoutes fakes(
        {fakeRoute(u"MacGourmet"_s, u"MG"_s), fakeRoute(u"MasterCook"_s, u"MC"_s),
         fakeRoute(u"MealMaster"_s, u"MM"_s, 2), fakeRoute(u"RecipeML"_s, u"RML"_s),
         fakeRoute(u"Yum"_s, u"YUM"_s)});
    QStringList read;
    for (const MJRecipe &recipe : MJFlexibleTextParser::recipeFromString(text))
        read.append(recipe.name());
    QCOMPARE(read, names);
}

void TestFreeText::routedReaderThatFailsIsFinal()
{
    const TextRouting::ScopedRoutes fakes({fakeRoute(u"MealMaster"_s, u"-----"_s, 0)});
    // This text parses as free text on its own. Once a routed reader claims it and returns
    // nothing, though, the result stays empty.
    QVERIFY(MJFlexibleTextParser::recipeFromString(u"Pea Soup\n-----\n2 cups peas"_s).isEmpty());
}

void TestFreeText::yumTextExportIsRefused()
{
    // With an empty route list no reader can claim the banner, so the free-text parser itself must
    // refuse the text and log the message checked below.
    const TextRouting::ScopedRoutes none({});
    LogCapture log;
    log.setQuiet(true);
    const QString banner = QString(20, u'=') + u"  Yum! - www.example.com  "_s + QString(20, u'=');
    QVERIFY(MJFlexibleTextParser::recipeFromString(u"Soup\n"_s + banner + u"\n2 eggs"_s).isEmpty());
    QVERIFY(log.contains(
        u"Can't import Yum text files, yet. Sorry. Please re-export the Yum recipes as XML."_s));
    // Twenty signs alone are no banner.
    QCOMPARE(MJFlexibleTextParser::recipeFromString(u"Soup\n"_s + QString(20, u'=')).size(), 1);
}

void TestFreeText::realReaders_data()
{
    // No fake routes are installed, so the real readers run. The hyphen row gives no recipe at
    // all, not even a free-text one. A RecipeML recipe without a title gets the name New Recipe.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    const QString mealMaster =
        u"MMMMM----- Recipe via Meal-Master (tm) v8.05\n\n      Title: Pea Soup\n Categories: "
        u"Soups\n"
        "      Yield: 4 servings\n\n      2 c  Peas\n\n  Boil the peas.\n\nMMMMM\n"_s;
    QTest::newRow("MealMaster") << mealMaster << QStringList{u"Pea Soup"_s};
    QTest::newRow("hyphens without a recipe") << u"Pea Soup\n-----\n2 cups peas"_s << QStringList();
    QTest::newRow("RecipeML")
        << u"<?xml version=\"1.0\"?><recipeml version=\"0.5\"><recipe><head><title>Pea "
           u"Soup</title></head>"
           "<ingredients><ing><item>peas</item></ing></ingredients><directions><step>Boil.</step>"
           "</directions></recipe></recipeml>"_s
        << QStringList{u"Pea Soup"_s};
    QTest::newRow("RecipeML without title")
        << u"<recipeml><recipe><head></head><ingredients/><directions/>"
           "</recipe></recipeml>"_s
        << QStringList{u"New Recipe"_s};
    QTest::newRow("Yum") << u"<RecipeList><Recipe><Name>Pea Soup</Name></Recipe></RecipeList>"_s
                         << QStringList{u"Pea Soup"_s};
}

void TestFreeText::realReaders()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    LogCapture log;
    // The quiet capture keeps the readers' log output out of the test output.
    log.setQuiet(true);
    QStringList read;
    for (const MJRecipe &recipe : MJFlexibleTextParser::recipeFromString(text))
        read.append(recipe.name());
    QCOMPARE(read, names);
}

void TestFreeText::xmlDeclarationIsRewritten()
{
    // The text is already characters: a declared 8-bit encoding must not
    // make the reader decode its UTF-8 bytes a second time.
    const QString document =
        u"\uFEFF<?xml version='1.0' encoding='ISO-8859-1'?><recipeml><recipe><head>"
        "<title>Cr\u00E8me br\u00FBl\u00E9e</title></head><ingredients/><directions/>"
        "</recipe></recipeml>"_s;
    // The result must begin with the declaration itself, so the leading byte order mark is gone
    // and the declared encoding now reads UTF-8.
    QVERIFY(
        TextRouting::utf8Document(document).startsWith("<?xml version='1.0' encoding='UTF-8'?>"));
    const QList<MJRecipe> recipes = MJFlexibleTextParser::recipeFromString(document);
    QCOMPARE(recipes.size(), 1);
    // The accented title comes back intact only if the characters were decoded once.
    QCOMPARE(recipes.first().name(), u"Cr\u00E8me br\u00FBl\u00E9e"_s);
}

void TestFreeText::wholeWebPage()
{
    // A single pasted web page exercises every field together: name, categories, both times,
    // yield, source, description, ingredients with notes, and directions.
    const MJRecipe recipe = onlyRecipe(TextDecoding::readFile(QStringLiteral(MARJOLEN_TEST_DATA) +
                                                              u"/import/text/web-paste.txt"_s));
    QCOMPARE(recipe.name(), u"Lemon Bars"_s);
    QCOMPARE(recipe.categories(), (QStringList{u"Desserts"_s, u"Cookies"_s}));
    QCOMPARE(recipe.prepTime(), (RecipeTime{u"20"_s, u"minutes"_s}));
    QCOMPARE(recipe.cookTime(), (RecipeTime{u"1.25"_s, u"hours"_s}));
    QCOMPARE(recipe.yield(), MJYield::yieldWithAmount(u"16"_s, u"bars"_s));
    QCOMPARE(recipe.source(), u"Ann"_s);
    QCOMPARE(recipe.recipeDescription(), u"Tangy and sweet."_s);
    QCOMPARE(
        describe(recipe.ingredients()),
        (QStringList{u"1|cup|butter, softened|"_s, u"1/2|cup|white sugar|"_s,
                     u"2 1/4|cups|all-purpose flour|"_s, u"4||eggs|"_s, u"2||lemons|juiced"_s}));
    QCOMPARE(recipe.directions(),
             (QStringList{u"Preheat oven to 350 degrees F."_s,
                          u"Blend butter, sugar and 2 cups flour."_s, u"Use a 9x13 inch pan."_s}));
}

void TestFreeText::corpusFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // Our own fixtures always; the shared sample collection when it is there.
    const QString data = QStringLiteral(MARJOLEN_TEST_DATA);
    QStringList folders{data + u"/import/text"_s, data + u"/import/rtf"_s};
    if (const QString corpus = corpusFolder(); !corpus.isEmpty())
        folders << corpus + u"/text"_s << corpus + u"/rtf"_s;
    // Expected titles are keyed by file name alone, so a file with the same name in any folder is
    // held to the same title. Files not listed get an empty title and face only the sanity checks
    // in corpusFiles.
    const QHash<QString, QString> titles{
        {u"Skillet Apple Pie.txt"_s, u"Skillet Apple Pie"_s},
        {u"Latin Love.txt"_s, u"1 oz Cruzan Coconut Rum"_s},
        {u"All-Occasion Downy Yellow Butter Cake.txt"_s,
         u"All-Occoasion Downy Yellow Butter Cake"_s},
        {u"Un-Stuffed Chicken Breasts with Dijon, Ham and Gruyere.txt"_s,
         u"Un-Stuffed Chicken Breasts with Dijon, Ham, and Gruyere"_s},
        {u"Recipes.rtf"_s, u"Churros -"_s},
        {u"old-mac.txt"_s, u"Quick Bread"_s},
        {u"web-paste.txt"_s, u"Lemon Bars"_s},
        {u"TXT.rtf"_s, u"Pancakes"_s},
        {u"cocoa-list.rtf"_s, u"Watermelon Salad"_s},
        {u"word-unicode.rtf"_s, u"Cr\u00E8me Br\u00FBl\u00E9e"_s},
        {u"plain-named.rtf"_s, u"Cr\u00E8me Fra\u00EEche Dip"_s},
    };
    for (const QString &folder : folders) {
        QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QTest::newRow(qPrintable(QDir(folder).relativeFilePath(path)))
                << path << titles.value(QFileInfo(path).fileName());
        }
    }
}

void TestFreeText::corpusFiles()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    // A .rtf suffix, checked case-sensitively, sends the file through the RTF reader first. Every
    // other file is decoded as text.
    const QString text = path.endsWith(u".rtf"_s) ? RtfText::plainTextFromRtfFile(path)
                                                  : TextDecoding::readFile(path);
    QVERIFY(!text.isNull());
    const QList<MJRecipe> recipes = MJFlexibleTextParser::recipeFromString(text);
    QCOMPARE(recipes.size(), 1);
    const QString name = recipes.first().name();
    // Every file must give a non-empty name under 200 characters with no backslash or brace, since
    // either would be leftover RTF control text.
    QVERIFY2(!name.isEmpty() && name.size() < 200 && !name.contains(u'\\') && !name.contains(u'{'),
             qPrintable(name));
    if (!title.isEmpty())
        QCOMPARE(name, title);
}

// Texts that once broke the reader.
void TestFreeText::fuzzFindings()
{
    LogCapture log;
    log.setQuiet(true);
    // Only freetext-* files lying directly in the folder are read; subdirectories are not
    // searched.
    QDirIterator files(QStringLiteral(MARJOLEN_TEST_DATA) + u"/import/fuzz"_s, {u"freetext-*"_s},
                       QDir::Files);
    while (files.hasNext()) {
        // Each text only has to be read without crashing or failing a check; the parsed recipes
        // are thrown away.
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        (void)MJFlexibleTextParser::recipeFromString(TextDecoding::decode(file.readAll()));
    }
}

QTEST_GUILESS_MAIN(TestFreeText)
#include "tst_freetext.moc"
