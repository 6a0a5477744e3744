// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/MJMastercookParser.h"
#include "platform/Log.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QtTest>

namespace {

// Banner that opens every recipe. The banners test shows that wider spacing, other case and added
// words are also accepted.
const QString Banner = QStringLiteral("* Exported from MasterCook *\n");
// End marker of a recipe: a line break, then a line of twenty blanks and spaced hyphens. Tests
// remove it to build recipes without an end.
const QString EndMarker =
    QStringLiteral("\n                    - - - - - - - - - - - - - - - - - - \n");
// Column header of the ingredient table. The rows built by the tests follow it directly.
const QString TableHeader =
    QStringLiteral("  Amount  Measure       Ingredient -- Preparation Method\n"
                   "--------  ------------  --------------------------------\n");

// Joins a file name to the folder that holds the Mastercook fixtures.
QString fixture(const QString &name)
{
    return QStringLiteral(MARJOLEN_TEST_DATA "/import/mastercook/") + name;
}

// One exported recipe: the banner, a title, the header labels, the table and
// the directions, ended by the end marker.
QString exported(const QString &table, const QString &directions = QString(),
                 const QString &preparation = QStringLiteral("0:45"),
                 const QString &categories = QStringLiteral("Snacks"))
{
    // %1 follows the colon with no blank, so "0:45" reads as "Preparation Time :0:45". The newline
    // after the table gives a single-spaced table an empty line before the directions. The title,
    // serving size and author are fixed, and only the table, directions, time and categories vary.
    return Banner +
           QStringLiteral("\n                    Oat Cookies\n\n"
                          "Recipe By     : Ada\n"
                          "Serving Size  : 12   Preparation Time :%1\n"
                          "Categories    : %2\n\n")
               .arg(preparation, categories) +
           TableHeader + table + QStringLiteral("\n") + directions + EndMarker;
}

// Builds an expected ingredient field by field for QCOMPARE against the parsed list. The note
// defaults to empty.
MJIngredient ingredient(double amount, const QString &unit, const QString &name,
                        const QString &note = QString())
{
    MJIngredient result;
    result.setAmount(amount);
    result.setUnit(unit);
    result.setName(name);
    result.setNote(note);
    return result;
}

// QVERIFY cannot be used in a function that returns a value, so a count other than one stops the
// whole run with qFatal.
MJRecipe onlyRecipe(const QString &text)
{
    const QList<MJRecipe> recipes = MJMastercookParser::recipesWithText(text);
    if (recipes.size() != 1)
        qFatal("expected one recipe, got %d", int(recipes.size()));
    return recipes.first();
}

} // namespace

class TestMastercook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A single environment for the whole class. missingFile builds its absent path under it.
    void initTestCase() { m_environment = std::make_unique<TestEnvironment>(); }

    void corpusFiles_data();
    void corpusFiles();
    void cookiesTest();
    void crlfExport();
    void headerOnlyAndMissingLabels();
    void banners_data();
    void banners();
    void preparationTime_data();
    void preparationTime();
    void categories_data();
    void categories();
    void ingredientColumns_data();
    void ingredientColumns();
    void tableLayouts_data();
    void tableLayouts();
    void lineEnds();
    void missingFile();
    void fuzzRegressions();

private:
    std::unique_ptr<TestEnvironment> m_environment;
};

void TestMastercook::corpusFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("names");

    // mxptest.txt has no proper end marker at all; in input.mxp one recipe
    // runs straight into the next banner.
    QTest::newRow("krecipes, two recipes without end markers")
        << fixture(QStringLiteral("krecipes-mxptest.txt"))
        << QStringList{QStringLiteral("Cookies Test"), QStringLiteral("Cookies Test")};
    // Expected names "Recipe 1" to "Recipe 8", one per recipe in the file.
    QStringList eight;
    for (int i = 1; i <= 8; ++i)
        eight.append(QStringLiteral("Recipe %1").arg(i));
    QTest::newRow("silver bullet, eight recipes")
        << fixture(QStringLiteral("silver-bullet-input.mxp")) << eight;
    QTest::newRow("CRLF export") << fixture(QStringLiteral("crlf-soup.mxp"))
                                 << QStringList{QStringLiteral("Winter Squash Soup")};
    // Not kept here for its licence; read where the shared samples are.
    QTest::newRow("gourmand, one CRLF recipe")
        << QStringLiteral("/work/shared/corpus/mastercook/gourmand/mastercook_text_export.mxp")
        << QStringList{QStringLiteral("4th Of July")};
}

void TestMastercook::corpusFiles()
{
    QFETCH(QString, path);
    QFETCH(QStringList, names);
    // A missing sample skips the row instead of failing it.
    if (!QFileInfo::exists(path))
        QSKIP("sample not present");
    QStringList read;
    for (const MJRecipe &recipe : MJMastercookParser::recipesWithContentsOfFile(path))
        read.append(recipe.name());
    QCOMPARE(read, names);
}

void TestMastercook::cookiesTest()
{
    const QList<MJRecipe> recipes = MJMastercookParser::recipesWithContentsOfFile(
        fixture(QStringLiteral("krecipes-mxptest.txt")));
    // The file holds the same recipe twice, so one set of expectations is checked against both.
    QCOMPARE(recipes.size(), 2);
    for (const MJRecipe &recipe : recipes) {
        QCOMPARE(recipe.source(), QStringLiteral("Mona Beamer, Colleen Beamer"));
        QCOMPARE(recipe.yield(),
                 MJYield::yieldWithAmount(QStringLiteral("2"), QStringLiteral("servings")));
        QCOMPARE(recipe.prepTime(), (RecipeTime{QStringLiteral("45"), QStringLiteral("minutes")}));
        // The file separates the two categories by a tab.
        QCOMPARE(recipe.categories(),
                 (QStringList{QStringLiteral("Snacks"), QStringLiteral("Cookies & Squares")}));
        // Tabs inside the table stand for blanks up to the next tab stop.
        const QList<MJIngredient> expected{
            ingredient(0.75, QStringLiteral("c."), QStringLiteral("granulated sugar")),
            ingredient(1, QStringLiteral("c."), QStringLiteral("brown sugar")),
            ingredient(2, QStringLiteral("c."), QStringLiteral("all-purpose flour")),
            ingredient(1, QStringLiteral("tsp."), QStringLiteral("baking soda")),
            ingredient(1, QStringLiteral("c."), QStringLiteral("shortening"),
                       QStringLiteral("softened,at room temperature")),
            ingredient(1, QStringLiteral("c."), QStringLiteral("peanut butter")),
            ingredient(2, QString(), QStringLiteral("eggs")),
            ingredient(1, QStringLiteral("tsp."), QStringLiteral("vanilla extract")),
        };
        QCOMPARE(recipe.baseIngredients(), expected);
        // The nutrition footer after an unterminated recipe is no direction.
        QCOMPARE(recipe.directions(),
                 QStringList{QStringLiteral(
                     "Drop by spoonful on greased cookie sheet.  Bake in moderate oven.")});
    }
}

void TestMastercook::crlfExport()
{
    const QList<MJRecipe> recipes =
        MJMastercookParser::recipesWithContentsOfFile(fixture(QStringLiteral("crlf-soup.mxp")));
    QCOMPARE(recipes.size(), 1);
    const MJRecipe &recipe = recipes.first();
    // An export with no author gives an empty source. "1:00" reads as whole hours, so the time is
    // "1 hours".
    QCOMPARE(recipe.source(), QString());
    QCOMPARE(recipe.yield(),
             MJYield::yieldWithAmount(QStringLiteral("6"), QStringLiteral("servings")));
    QCOMPARE(recipe.prepTime(), (RecipeTime{QStringLiteral("1"), QStringLiteral("hours")}));
    QCOMPARE(recipe.categories(),
             (QStringList{QStringLiteral("Soups"), QStringLiteral("Vegetarian")}));
    // The units read "pounds", "cups" and "teaspoons" as written in this file.
    QCOMPARE(recipe.baseIngredients(),
             (QList<MJIngredient>{
                 ingredient(2, QStringLiteral("pounds"), QStringLiteral("butternut squash"),
                            QStringLiteral("peeled and cubed")),
                 ingredient(1.5, QStringLiteral("cups"), QStringLiteral("vegetable stock")),
                 ingredient(0.5, QStringLiteral("teaspoons"), QStringLiteral("nutmeg"))}));
    // A CRLF is one line end: the lines of a paragraph stay together.
    QCOMPARE(recipe.directions(),
             (QStringList{
                 QStringLiteral("Simmer the squash in the stock until soft, about forty minutes."),
                 QStringLiteral("Puree and season with the nutmeg.")}));
}

void TestMastercook::headerOnlyAndMissingLabels()
{
    const QList<MJRecipe> recipes = MJMastercookParser::recipesWithContentsOfFile(
        fixture(QStringLiteral("silver-bullet-input.mxp")));
    // All eight recipes are read, although several lack a table, labels or an end marker.
    QCOMPARE(recipes.size(), 8);

    // No table: the categories run over three lines to the end of the text.
    const MJRecipe &first = recipes.at(0);
    QCOMPARE(first.source(), QStringLiteral("James and Carol"));
    QCOMPARE(first.prepTime(), (RecipeTime{QStringLiteral("75"), QStringLiteral("minutes")}));
    QCOMPARE(first.categories(),
             (QStringList{QStringLiteral("Bread Machine"), QStringLiteral("Breads"),
                          QStringLiteral("Grains"), QStringLiteral("Hand Made"),
                          QStringLiteral("Low Fat")}));
    QVERIFY(first.baseIngredients().isEmpty());
    QVERIFY(first.directions().isEmpty());

    // Only a title before the next banner.
    QCOMPARE(recipes.at(1).source(), QString());
    QVERIFY(recipes.at(1).categories().isEmpty());

    // Heading rows: one with text in the ingredient column is read as it
    // stands, one starting with "--" is skipped; tab-filled cells are empty.
    const QList<MJIngredient> table{
        ingredient(0, QString(), QStringLiteral("Heading:")),
        ingredient(1, QStringLiteral("cup"), QStringLiteral("milk"), QStringLiteral("please")),
        ingredient(0.5, QStringLiteral("cup"), QString()),
        ingredient(2, QString(), QStringLiteral("eggs")),
        ingredient(0, QStringLiteral("pound"), QString()),
    };
    QCOMPARE(recipes.at(2).baseIngredients(), table);
    QCOMPARE(recipes.at(2).directions().mid(0, 2),
             (QStringList{QStringLiteral("Direction 1."), QStringLiteral("Direction 2.")}));
    QCOMPARE(recipes.at(2).directions().size(), 3);

    // An empty table followed by a blank line is no double-spaced table.
    QVERIFY(recipes.at(4).baseIngredients().isEmpty());
    QCOMPARE(recipes.at(4).directions().mid(0, 2),
             (QStringList{QStringLiteral("Direction 1."), QStringLiteral("Direction 2.")}));

    // Blank lines between the labels change nothing.
    QCOMPARE(recipes.at(6).yield().amount(), QStringLiteral("2"));
    QCOMPARE(recipes.at(6).baseIngredients(), table);

    // No header labels at all: the title is still only the title.
    QCOMPARE(recipes.at(7).baseIngredients(), table);
    QCOMPARE(recipes.at(7).directions().size(), 3);
}

void TestMastercook::banners_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");

    // The three recipes differ only in title: each is made by renaming "Oat Cookies" in the first.
    const QString one = exported(QString());
    const QString two =
        QString(one).replace(QStringLiteral("Oat Cookies"), QStringLiteral("Rye Bread"));
    const QString three =
        QString(one).replace(QStringLiteral("Oat Cookies"), QStringLiteral("Flan"));
    const QStringList all{QStringLiteral("Oat Cookies"), QStringLiteral("Rye Bread"),
                          QStringLiteral("Flan")};

    QTest::newRow("three terminated recipes") << one + two + three << all;
    QTest::newRow("text before the first banner is ignored")
        << QStringLiteral("From: a friend\nSubject: recipes\n\n") + one << QStringList{all.first()};
    QTest::newRow("a recipe without end marker stops at the next banner")
        << QString(one).remove(EndMarker) + two << all.mid(0, 2);
    QTest::newRow("the last recipe without end marker runs to the end")
        << one + QString(two).remove(EndMarker) << all.mid(0, 2);
    // The second and third recipes carry banners with other spacing, case and words, yet all three
    // are read.
    QTest::newRow("recipes of two exports with different banners")
        << one +
               QString(two).replace(Banner,
                                    QStringLiteral("*  Exported from  MasterCook Mac  *\n")) +
               QString(three).replace(Banner, QStringLiteral("*  exported from  mastercook  *\n"))
        << all;
    // Text with labels but no banner gives no recipe.
    QTest::newRow("no banner") << QStringLiteral("Recipe By : Ada\n") << QStringList{};
}

void TestMastercook::banners()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    LogCapture log;
    log.setQuiet(true);
    QStringList read;
    for (const MJRecipe &recipe : MJMastercookParser::recipesWithText(text))
        read.append(recipe.name());
    QCOMPARE(read, names);
    // Header detection and the "not recognised" log entry must match whether any recipe was read:
    // the header is found exactly when names are expected, and the message is logged exactly when
    // none are.
    QCOMPARE(MJMastercookParser::hasMastercookHeader(text), !names.isEmpty());
    QCOMPARE(log.contains(QStringLiteral("Mastercook format not recognised.")), names.isEmpty());
}

void TestMastercook::preparationTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("unit");

    // "H:MM" becomes minutes, for example 1:30 = 60 + 30 = 90 and 12:15 = 720 + 15 = 735. Whole
    // hours stay in hours, and 0:00 gives no time.
    QTest::newRow("minutes only") << "0:30"
                                  << "30"
                                  << "minutes";
    QTest::newRow("hours and minutes") << "1:30"
                                       << "90"
                                       << "minutes";
    QTest::newRow("large hours and minutes") << "12:15"
                                             << "735"
                                             << "minutes";
    QTest::newRow("whole hours") << "2:00"
                                 << "2"
                                 << "hours";
    QTest::newRow("zero") << "0:00"
                          << ""
                          << "";
    // The "Ready in" form keeps its own unit text, such as "hrs". Without a unit it gives no time.
    QTest::newRow("ready in minutes") << "Ready in 45 min"
                                      << "45"
                                      << "minutes";
    QTest::newRow("ready in other unit") << "Ready in 2 hrs"
                                         << "2"
                                         << "hrs";
    QTest::newRow("ready in without unit") << "Ready in 45"
                                           << ""
                                           << "";
    QTest::newRow("nothing") << ""
                             << ""
                             << "";
    // The expected value equals 2147483647 × 60 + 30: the hours stop at the largest 32-bit int and
    // the product does not wrap.
    QTest::newRow("absurd hours do not overflow") << "99999999999:30"
                                                  << "128849018850"
                                                  << "minutes";
}

void TestMastercook::preparationTime()
{
    QFETCH(QString, text);
    QFETCH(QString, time);
    QFETCH(QString, unit);
    // The table and directions are empty, and the text under test becomes the preparation time.
    const MJRecipe recipe = onlyRecipe(exported(QString(), QString(), text));
    QCOMPARE(recipe.prepTime(), (RecipeTime{time, unit}));
    // The time line never spills into the categories.
    QCOMPARE(recipe.categories(), QStringList{QStringLiteral("Snacks")});
}

void TestMastercook::categories_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("categories");

    // Names in columns are split by runs of blanks. An indented second line continues the list.
    QTest::newRow("columns over two lines")
        << "Bread Machine                   Breads\n                Low Fat"
        << QStringList{"Bread Machine", "Breads", "Low Fat"};
    QTest::newRow("a single blank stays inside a name") << "Main Dish" << QStringList{"Main Dish"};
    QTest::newRow("tab separated")
        << "Snacks\tCookies & Squares" << QStringList{"Snacks", "Cookies & Squares"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestMastercook::categories()
{
    QFETCH(QString, text);
    QFETCH(QStringList, categories);
    // The categories under test replace "Snacks", with a fixed time of "0:10".
    QCOMPARE(onlyRecipe(exported(QString(), QString(), QStringLiteral("0:10"), text)).categories(),
             categories);
}

void TestMastercook::ingredientColumns_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<MJIngredient>>("ingredients");

    //        columns: 0-7 amount, 10-21 measure, 24- ingredient
    //                 "01234567890123456789012345"
    QTest::newRow("amount, measure, name")
        << "   1 1/2  cups          flour" << QList{ingredient(1.5, "cups", "flour")};
    QTest::newRow("measure code") << "     1/2  c             sugar"
                                  << QList{ingredient(0.5, "cups", "sugar")};
    QTest::newRow("preparation note") << "   2      tablespoons   butter -- softened"
                                      << QList{ingredient(2, "tablespoons", "butter", "softened")};
    QTest::newRow("no measure") << "   2                    eggs"
                                << QList{ingredient(2, "", "eggs")};
    QTest::newRow("tab before the name")
        << "   3/4      c.        \tsugar" << QList{ingredient(0.75, "c.", "sugar")};
    QTest::newRow("tab after the measure")
        << "   1        c.\t        peanut butter\t" << QList{ingredient(1, "c.", "peanut butter")};
    // "--" in the measure column is a unit. Only " -- " after the name starts a note.
    QTest::newRow("hyphens in the measure column are no note separator")
        << "   1      --            egg" << QList{ingredient(1, "--", "egg")};
    // A line that ends in the measure column gives an empty name. "lb" maps to "pounds".
    QTest::newRow("line ending inside the measure")
        << "   2      lb" << QList{ingredient(2, "pounds", "")};
    QTest::newRow("one-character name")
        << "   1      large         x" << QList{ingredient(1, "large", "x")};
    // A dashed heading and the NONE mark each give no ingredient.
    QTest::newRow("section heading") << "------- Frosting -------" << QList<MJIngredient>{};
    QTest::newRow("no ingredients mark")
        << "                        *****  NONE  *****" << QList<MJIngredient>{};
}

void TestMastercook::ingredientColumns()
{
    QFETCH(QString, line);
    QFETCH(QList<MJIngredient>, ingredients);
    // Each line is the only row of the table. The directions "Bake." must stay alone, which shows
    // the row did not run into them.
    const MJRecipe recipe =
        onlyRecipe(exported(line + QStringLiteral("\n"), QStringLiteral("Bake.")));
    QCOMPARE(recipe.baseIngredients(), ingredients);
    QCOMPARE(recipe.directions(), QStringList{QStringLiteral("Bake.")});
}

void TestMastercook::tableLayouts_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("directions");
    QTest::addColumn<int>("ingredientCount");
    QTest::addColumn<QStringList>("expectedDirections");

    const QString a = QStringLiteral("   1      cup           oats\n");
    const QString b = QStringLiteral("   2                    eggs\n");
    // Lines of a paragraph are joined with a blank ("Mix. Stir well."), and an empty line starts a
    // new direction.
    QTest::newRow("single-spaced, ended by an empty line")
        << a + b << "Mix.\nStir well.\n\nBake." << 2 << QStringList{"Mix. Stir well.", "Bake."};
    QTest::newRow("single-spaced, ended by a line of blanks") << a + b + "   \n"
                                                              << "Mix." << 2 << QStringList{"Mix."};
    // Blank lines between the rows, as in a double-spaced table, still give two ingredients.
    QTest::newRow("double-spaced") << "\n" + a + "\n" + b + "\n"
                                   << "Mix.\n\nBake." << 2 << QStringList{"Mix.", "Bake."};
    QTest::newRow("empty table before the directions")
        << QString() << "Mix well, then bake.\n\nServe." << 0
        << QStringList{"Mix well, then bake.", "Serve."};
    // Indentation is stripped before the lines of a direction are joined.
    QTest::newRow("indented directions") << a << "   Mix all ingredients.\n   Chill." << 1
                                         << QStringList{"Mix all ingredients. Chill."};
}

void TestMastercook::tableLayouts()
{
    QFETCH(QString, table);
    QFETCH(QString, directions);
    QFETCH(int, ingredientCount);
    QFETCH(QStringList, expectedDirections);
    const MJRecipe recipe = onlyRecipe(exported(table, directions));
    QCOMPARE(recipe.baseIngredients().size(), ingredientCount);
    QCOMPARE(recipe.directions(), expectedDirections);
}

void TestMastercook::lineEnds()
{
    // Reference recipe with LF line ends, two ingredients, two paragraphs and two categories.
    const QString lf =
        exported(QStringLiteral("   1      cup           oats\n   2                    eggs\n"),
                 QStringLiteral("Mix.\nStir.\n\nBake."), QStringLiteral("1:05"),
                 QStringLiteral("Snacks  Cookies"));
    const MJRecipe reference = onlyRecipe(lf);
    QCOMPARE(reference.baseIngredients().size(), 2);
    QCOMPARE(reference.directions(),
             (QStringList{QStringLiteral("Mix. Stir."), QStringLiteral("Bake.")}));
    for (const QString &end : {QStringLiteral("\r\n"), QStringLiteral("\r")}) {
        // Every '\n' is replaced, including those inside the banner, the header and the end
        // marker. The CRLF and lone-CR forms must give fields equal to the reference.
        const MJRecipe recipe = onlyRecipe(QString(lf).replace(QLatin1Char('\n'), end));
        QCOMPARE(recipe.name(), reference.name());
        QCOMPARE(recipe.source(), reference.source());
        QCOMPARE(recipe.yield(), reference.yield());
        QCOMPARE(recipe.prepTime(), reference.prepTime());
        QCOMPARE(recipe.categories(), reference.categories());
        QCOMPARE(recipe.baseIngredients(), reference.baseIngredients());
        QCOMPARE(recipe.directions(), reference.directions());
    }
}

void TestMastercook::missingFile()
{
    LogCapture log;
    log.setQuiet(true);
    // The file is never created, so the read must give no recipe and log the path in its message.
    const QString path = m_environment->path() + QStringLiteral("/missing.mxp");
    QVERIFY(MJMastercookParser::recipesWithContentsOfFile(path).isEmpty());
    QVERIFY(log.contains(QStringLiteral("File (%1) not found").arg(path)));
}

void TestMastercook::fuzzRegressions()
{
    // Inputs the fuzzer once found troublesome: each must read without harm.
    LogCapture log;
    log.setQuiet(true);
    // Only files whose names match "mastercook-*" are read. The amount of every ingredient is also
    // formatted, so odd values are exercised beyond parsing.
    const QDir dir(QStringLiteral(MARJOLEN_TEST_DATA "/import/fuzz"));
    for (const QFileInfo &file : dir.entryInfoList({QStringLiteral("mastercook-*")}, QDir::Files)) {
        const QList<MJRecipe> recipes =
            MJMastercookParser::recipesWithContentsOfFile(file.filePath());
        for (const MJRecipe &recipe : recipes) {
            for (const MJIngredient &item : recipe.baseIngredients())
                (void)item.improperFractionAmount();
        }
    }
}

// Runs the slots in declaration order under a QCoreApplication.
QTEST_GUILESS_MAIN(TestMastercook)
#include "tst_mastercook.moc"
