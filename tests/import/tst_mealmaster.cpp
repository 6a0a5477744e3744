// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/MJMealMasterParser.h"
#include "import/TextDecoding.h"
#include "platform/Log.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

namespace {

// Builds a path under the checked-in import test data. MARJOLEN_TEST_DATA must expand to a string
// literal, because it is joined to "/import/" by literal concatenation before QStringLiteral sees
// it. The relative part is appended as given, with no separator check.
QString dataPath(const QString &relative)
{
    return QStringLiteral(MARJOLEN_TEST_DATA "/import/") + relative;
}

// Sample files of other programs that may not be copied here; their rows
// run where the corpus is present.
QString corpusPath(const QString &relative)
{
    // The environment variable replaces the default root only when it is set. Rows that use these
    // paths are skipped by recipeCounts when the file is absent, and everyFileImports finds no
    // files in a missing folder.
    const QString root =
        qEnvironmentVariable("MARJOLEN_CORPUS_DIR", QStringLiteral("/work/shared/corpus"));
    return root + QLatin1Char('/') + relative;
}

// Joins with '\n' and adds no trailing newline, so callers that add more text after it append '\n'
// themselves. For example, lines({"a", "b"}) gives "a\nb". Items are read as UTF-8.
QString lines(std::initializer_list<const char *> items)
{
    QStringList all;
    for (const char *item : items)
        all.append(QString::fromUtf8(item));
    return all.join(QLatin1Char('\n'));
}

// amount|unit|name|note, the amount as a mixed fraction.
QStringList describe(const QList<MJIngredient> &ingredients)
{
    QStringList out;
    // Each ingredient becomes one string, so a whole list is checked with a single QCOMPARE. Empty
    // fields leave bars next to each other. An ingredient with only an amount reads "1|||", and
    // one with no amount or unit reads "||Zest of one lemon|".
    for (const MJIngredient &ingredient : ingredients)
        out.append(QStringList{ingredient.improperFractionAmount(), ingredient.unit(),
                               ingredient.name(), ingredient.note()}
                       .join(QLatin1Char('|')));
    return out;
}

// The quiet LogCapture lives until the parse returns, so it covers every message logged while the
// file is read.
QList<MJRecipe> readFile(const QString &path)
{
    LogCapture quiet;
    quiet.setQuiet(true);
    return MJMealMasterParser::recipesWithContentsOfFile(path);
}

// Used as the opening line in ingredients(). Those blocks are therefore read after this header
// style, while header() uses the MMMMM opener and directions() uses the hyphen opener.
const char *const TwoColumnHeader =
    "------------- Recipe Extracted from Meal-Master (tm) Database --------------";

} // namespace

// QtTest runs each slot that has a matching _data slot once per table row. QFETCH and QTEST read
// that row's columns by name, so column names and types must match between each pair.
class TestMealMaster : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void header_data();
    void header();
    void ingredients_data();
    void ingredients();
    void directions_data();
    void directions();
    void ingredientColumn_data();
    void ingredientColumn();
    void noTitle_data();
    void noTitle();
    void lineEnds_data();
    void lineEnds();
    void recipeCounts_data();
    void recipeCounts();
    void realArchives();
    void everyFileImports();
    void fuzzFindings();
    void failures();
    void hasMealMasterHeader_data();
    void hasMealMasterHeader();
};

void TestMealMaster::header_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QString>("yieldAmount");
    QTest::addColumn<QString>("yieldUnit");

    // A two-word yield splits into amount and unit, for example "36 servings" into "36" and
    // "servings". Categories split on the comma and the blank after it.
    QTest::newRow("comma-separated categories, yield of two words")
        << lines({"      Title: Lemon Tart", " Categories: Desserts, Pies",
                  "      Yield: 36 servings"})
        << "Lemon Tart" << QStringList{"Desserts", "Pies"} << "36"
        << "servings";
    // Without commas, categories split on blanks. A Servings line gives the unit "servings", even
    // though the line itself carries only the number.
    QTest::newRow("categories of words, servings")
        << lines({"     Title: Two Bean Soup", "Categories: German Soups", "  Servings:  4"})
        << "Two Bean Soup" << QStringList{"German", "Soups"} << "4"
        << "servings";
    QTest::newRow("padding around title and categories")
        << lines({"      Title:   Padded   ", " Categories: Dips Appetizers    ",
                  "      Yield: 2  loaves  "})
        << "Padded" << QStringList{"Dips", "Appetizers"} << "2"
        << "loaves";
    // A trailing comma leaves an empty part, which is not kept as a category.
    QTest::newRow("comma without blank, empty parts dropped")
        << lines({"      Title: Commas", " Categories: Cakes,Muffins,", "      Yield: 1 cake"})
        << "Commas" << QStringList{"Cakes", "Muffins"} << "1"
        << "cake";
    // An empty categories field, with or without the blank after the colon, gives the single
    // category "Unfiled".
    QTest::newRow("empty categories line is Unfiled")
        << lines({"      Title: Empty", " Categories: ", "      Yield: 1 cake"}) << "Empty"
        << QStringList{"Unfiled"} << "1"
        << "cake";
    QTest::newRow("stripped categories label is Unfiled")
        << lines({"      Title: Stripped", " Categories:", "   Servings: 2"}) << "Stripped"
        << QStringList{"Unfiled"} << "2"
        << "servings";
    // Missing categories and yield lines give "Unfiled" and an empty yield amount and unit.
    QTest::newRow("no categories, no yield")
        << lines({"      Title: Bare"}) << "Bare" << QStringList{"Unfiled"} << ""
        << "";
    // "1 1/2 loaves" has three words, and the expected yield is then wholly empty rather than a
    // partial amount.
    QTest::newRow("yield of three words gives none")
        << lines({"      Title: Fraction", " Categories: Breads", "      Yield: 1 1/2 loaves"})
        << "Fraction" << QStringList{"Breads"} << ""
        << "";
    // Yield is expected to win even though the Servings line comes after it.
    QTest::newRow("yield wins over servings") << lines({"      Title: Both", " Categories: Soups",
                                                        "      Yield: 6 bowls", "   Servings: 4"})
                                              << "Both" << QStringList{"Soups"} << "6"
                                              << "bowls";
    // Lines holding a single blank inside the header do not end it, so the categories and yield
    // after them are still read.
    QTest::newRow("blank lines inside the header")
        << lines({"      Title: Spread Out", " ", " Categories: Casserole, Potato", " ",
                  "      Yield: 8 Servings"})
        << "Spread Out" << QStringList{"Casserole", "Potato"} << "8"
        << "Servings";
    // A label in the directions belongs to the directions.
    QTest::newRow("yield label among the directions")
        << lines({"      Title: Cookies", " Categories: Cookies", "   Servings: 50", "",
                  "      1 c  Flour", "", "  Bake.", "  Yield: about 3 dozen"})
        << "Cookies" << QStringList{"Cookies"} << "50"
        << "servings";
}

void TestMealMaster::header()
{
    QFETCH(QString, header);
    // Each header sits between an opener and a one-ingredient body. The baseIngredients check
    // confirms that no header line leaked into the ingredient list. A '\n' is added because
    // lines() leaves no trailing newline.
    const auto recipe = MJMealMasterParser::recipeFromString(
        lines({"MMMMM----- Recipe via Meal-Master (tm) v8.05", " "}) + QLatin1Char('\n') + header +
        QStringLiteral("\n\n      1 c  Flour\n\n  Bake.\n"));
    QVERIFY(recipe);
    QTEST(recipe->name(), "name");
    QTEST(recipe->categories(), "categories");
    QTEST(recipe->yield().amount(), "yieldAmount");
    QTEST(recipe->yield().unit(), "yieldUnit");
    QCOMPARE(describe(recipe->baseIngredients()), QStringList{"1|cups|Flour|"});
}

void TestMealMaster::ingredients_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QStringList>("ingredients");

    // Both ";" and " -- " start a note. The "x" and "ea" codes give an empty unit. A semicolon at
    // the very start of the name stays in the name, and a line with no amount keeps its text as
    // the name.
    QTest::newRow("columns, notes after ; and --")
        << lines({"      1 c  Flour; sifted", "      2 tb Butter -- melted", "    1/2 ts Salt",
                  "  1 1/2 lb Beef", "      1 x  ; Water", "      3 ea Eggs",
                  "           Zest of one lemon"})
        << QStringList{"1|cups|Flour|sifted", "2|tablespoons|Butter|melted",
                       "1/2|teaspoons|Salt|", "1 1/2|pounds|Beef|",
                       "1||; Water|",         "3||Eggs|",
                       "||Zest of one lemon|"};
    // A line starting with "-" at the name column appends to the previous note with a blank. For
    // example, "molten", then "-and stirred", then "- gently" give "molten and stirred gently". A
    // bare "-" adds nothing. The amount "2.5" is expected as "2 1/2".
    QTest::newRow("continuation lines add to the note")
        << lines({"    2.5 g  butter; molten", "           -and stirred", "           - gently",
                  "      1 T  Sugar", "           -"})
        << QStringList{"2 1/2|grams|butter|molten and stirred gently", "1|tablespoons|Sugar|"};
    // A continuation with no ingredient before it is expected to vanish.
    QTest::newRow("continuation before any ingredient is dropped")
        << lines({"           -orphan", "      1 c  Milk"}) << QStringList{"1|cups|Milk|"};
    // Three heading shapes are covered: an MMMMM run, a long hyphen run, and a short "-----
    // Garnish -----". None of them becomes an ingredient or a note.
    QTest::newRow("section headings are skipped, not notes")
        << lines({"      1 c  Flour",
                  "MMMMM--------------------------TOPPING-------------------------------",
                  "      2 tb Sugar",
                  "---------------------------------DRESSING----------------------------------",
                  "      1 ts Salt", "   ----- Garnish -----", "      1    Lemon"})
        << QStringList{"1|cups|Flour|", "2|tablespoons|Sugar|", "1|teaspoons|Salt|", "1||Lemon|"};
    // All left-column entries come first, then all right-column ones. Each continuation stays with
    // the ingredient above it in its own column, so "-peeled" attaches to "Into eighths", not to
    // "Eggs".
    QTest::newRow("two columns: left column first, each with its continuations")
        << lines({"      1 c  Navy beans, dry                     2    Small beets",
                  "  2 1/2 lb Lean beef                           3    Potatoes, cut",
                  "           -soaked                                  Into eighths",
                  "      6    Eggs                                     -peeled"})
        << QStringList{"1|cups|Navy beans, dry|",
                       "2 1/2|pounds|Lean beef|soaked",
                       "6||Eggs|",
                       "2||Small beets|",
                       "3||Potatoes, cut|",
                       "||Into eighths|peeled"};
    // The left-then-right order restarts after each section heading instead of running over the
    // whole list.
    QTest::newRow("two columns per section")
        << lines({"      1 c  ingredient1                         1 ts ingredient2",
                  "MMMMM-------------------------------meringue--------------------------------",
                  "      1 c  ingredient3                         1 ts ingredient4"})
        << QStringList{"1|cups|ingredient1|", "1|teaspoons|ingredient2|", "1|cups|ingredient3|",
                       "1|teaspoons|ingredient4|"};
    // Trailing blanks where a right column would be must not produce an empty ingredient.
    QTest::newRow("a blank right column is no ingredient")
        << lines({"      2 tb lemon juice                    ", "      1 c  Water"})
        << QStringList{"2|tablespoons|lemon juice|", "1|cups|Water|"};
    // The text runs past the column where a right half would start, yet it must stay one
    // ingredient with its note intact.
    QTest::newRow("a long one-column line stays one ingredient")
        << lines({"      3 md Potatoes; parboiled in their jackets, peeled & diced",
                  "      3    Tomatoes - peeled, chopped & drained"})
        << QStringList{"3|medium|Potatoes|parboiled in their jackets, peeled & diced",
                       "3||Tomatoes - peeled, chopped & drained|"};
    // With the whole list shifted two columns right, amounts, units and notes are still found. The
    // " -- " note "2 pounds" is then extended by the "-peeled" continuation.
    QTest::newRow("lines indented by two more columns")
        << lines({"        1 c  chopped onions", "      1/4 ts black pepper",
                  "        6    potatoes -- 2 pounds", "             -peeled"})
        << QStringList{"1|cups|chopped onions|", "1/4|teaspoons|black pepper|",
                       "6||potatoes|2 pounds peeled"};
    // "A" at the name column must not be taken for an amount or unit of a shifted line, so it
    // stays a name-only ingredient.
    QTest::newRow("a one-letter word in the name column is no indent")
        << lines({"      1    6 oz can tomato paste", "           A little pepper"})
        << QStringList{"1||6 oz can tomato paste|", "||A little pepper|"};
    // The single letters "T" and "t" map to different units, while "TB" and "Cn" are matched
    // regardless of case. The unknown "bn" is kept as written.
    QTest::newRow("unit codes in any case, unknown codes kept")
        << lines({"      1 T  Butter", "      1 t  Salt", "      1 TB Oil", "      2 Cn Tomatoes",
                  "      1 bn Parsley"})
        << QStringList{"1|tablespoons|Butter|", "1|teaspoons|Salt|", "1|tablespoons|Oil|",
                       "2|cans|Tomatoes|", "1|bn|Parsley|"};
    // A blank line followed by a section heading continues the ingredient list rather than
    // starting the directions.
    QTest::newRow("a section after a blank line goes on with the list")
        << lines({"      2    Chiles", "",
                  "MMMMM------------------------TOMATO SAUCE-----------------------------",
                  "  1 1/3 sm Tomatoes; peeled"})
        << QStringList{"2||Chiles|", "1 1/3|small|Tomatoes|peeled"};
    // Inside a recipe these lines are dropped. By contrast, ingredientsFromString on its own
    // returns an amount-only ingredient for "      1" (see ingredientColumn_data).
    QTest::newRow("lines too short for the columns are skipped")
        << lines({"      1 c  Flour", "      2", "      3 c"}) << QStringList{"1|cups|Flour|"};
}

void TestMealMaster::ingredients()
{
    QFETCH(QString, block);
    // The fixed "Cook." direction after the block checks that the block ended where expected and
    // that none of its lines leaked into the directions.
    const auto recipe = MJMealMasterParser::recipeFromString(
        lines({TwoColumnHeader, "", "     Title: Test", "Categories: Test", "  Servings:  1", ""}) +
        QLatin1Char('\n') + block + QStringLiteral("\n\n  Cook.\n"));
    QVERIFY(recipe);
    QTEST(describe(recipe->baseIngredients()), "ingredients");
    QCOMPARE(recipe->directions().value(0), QStringLiteral("Cook."));
}

void TestMealMaster::directions_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("ingredients");
    QTest::addColumn<QStringList>("directions");

    // Lines holding one blank separate paragraphs. Indented lines within a paragraph join with a
    // single blank.
    QTest::newRow("indented lines join into paragraphs")
        << lines({"      1 c  Flour", " ", "  Mix the flour", "  with water.", " ", "  Bake",
                  "  well."})
        << QStringList{"1|cups|Flour|"} << QStringList{"Mix the flour with water.", "Bake well."};
    // Each unindented line is expected to be a direction of its own rather than joined to the
    // next.
    QTest::newRow("unindented lines are directions of their own")
        << lines({"      1 c  Flour", "", "First line.", "Second line."})
        << QStringList{"1|cups|Flour|"} << QStringList{"First line.", "Second line."};
    // Paragraphs separated by empty lines, as files stripped of trailing
    // blanks have them, are all read.
    QTest::newRow("empty lines separate paragraphs")
        << lines({"      1 c  Flour", "", "  Cook spaghetti", "  until tender.", "",
                  "  Created by: The Spaghetti Factory", "", "  (C) 1992 The Los Angeles Times", "",
                  "---------------------------------------------", ""})
        << QStringList{"1|cups|Flour|"}
        << QStringList{"Cook spaghetti until tender.", "Created by: The Spaghetti Factory",
                       "(C) 1992 The Los Angeles Times"};
    // No blank line separates the list from the directions. The name-only line at the name column
    // stays an ingredient, while the line indented by two blanks starts the directions.
    QTest::newRow("directions straight after the list")
        << lines({"      1 c  Onions; diced", "           Salt and pepper to taste",
                  "  Thaw potatoes about 30 min., then mix all ingredients.", "  Bake at 350."})
        << QStringList{"1|cups|Onions|diced", "||Salt and pepper to taste|"}
        << QStringList{"Thaw potatoes about 30 min., then mix all ingredients. Bake at 350."};
    // Unindented text straight after the header goes to the directions, even though "1 2/3 each."
    // begins with an amount.
    QTest::newRow("no ingredients, directions straight after the header")
        << lines({"1 2/3 each.", "20 mg cholesterol"}) << QStringList{}
        << QStringList{"1 2/3 each.", "20 mg cholesterol"};
    // The \x14 characters must disappear from the paragraphs, whether at the end of a line or at
    // its start.
    QTest::newRow("DOS paragraph marks are layout")
        << lines({"      1 c  Flour", " ", "  First line.\x14", " ", "\x14 Second line."})
        << QStringList{"1|cups|Flour|"} << QStringList{"First line.", "Second line."};
}

void TestMealMaster::directions()
{
    QFETCH(QString, body);
    // Uses the hyphen-style opener and ends the header with a line holding one blank, so the body
    // is what decides the split between ingredients and directions.
    const auto recipe = MJMealMasterParser::recipeFromString(
        lines({"---------- Recipe via Meal-Master (tm) v8.05", " ", "      Title: Test",
               " Categories: Test", "      Yield: 1 servings", " "}) +
        QLatin1Char('\n') + body);
    QVERIFY(recipe);
    QTEST(describe(recipe->baseIngredients()), "ingredients");
    QTEST(recipe->directions(), "directions");
}

void TestMealMaster::ingredientColumn_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("ingredient");

    // The offset shifts every column right by that many characters, as the "offset 2" row shows
    // with two more leading blanks.
    QTest::newRow("plain") << "      1 c  Flour; sifted" << 0 << "1|cups|Flour|sifted";
    QTest::newRow("double hyphen note")
        << "      1 c  Flour -- sifted" << 0 << "1|cups|Flour|sifted";
    QTest::newRow("offset 2") << "        1 c  Flour" << 2 << "1|cups|Flour|";
    QTest::newRow("amount only") << "      1" << 0 << "1|||";
    QTest::newRow("amount and unit only") << "      1 c" << 0 << "1|cups||";
    // Empty input and an offset past the end of the text are expected to give an ingredient with
    // all four fields empty, rather than a failure.
    QTest::newRow("empty") << "" << 0 << "|||";
    QTest::newRow("offset beyond the text") << " " << 2 << "|||";
}

void TestMealMaster::ingredientColumn()
{
    QFETCH(QString, column);
    QFETCH(int, offset);
    // ingredientsFromString returns a single ingredient, wrapped in a list here so describe can
    // format it.
    QTEST(describe({MJMealMasterParser::ingredientsFromString(column, offset)}).value(0),
          "ingredient");
}

void TestMealMaster::noTitle_data()
{
    QTest::addColumn<QString>("text");
    // Each row must make recipeFromString return nothing. The cases are a header with no title
    // line, an empty title, an all-blank title, and empty text.
    QTest::newRow("no title line")
        << lines({"MMMMM----- Recipe via Meal-Master (tm) v8.05", " Categories: Test"});
    QTest::newRow("empty title") << lines({"      Title: ", " Categories: Test"});
    QTest::newRow("blank title") << lines({"      Title:      ", " Categories: Test"});
    QTest::newRow("empty text") << QString();
}

void TestMealMaster::noTitle()
{
    QFETCH(QString, text);
    QVERIFY(!MJMealMasterParser::recipeFromString(text));
}

void TestMealMaster::lineEnds_data()
{
    QTest::addColumn<QString>("lineEnd");
    QTest::newRow("LF") << "\n";
    QTest::newRow("CRLF") << "\r\n";
    QTest::newRow("CR") << "\r";
}

void TestMealMaster::lineEnds()
{
    QFETCH(QString, lineEnd);
    // The join puts lineEnd between every pair of lines, and the final "" leaves a trailing
    // lineEnd. The second recipe has only a title and an end marker, so the count of two shows
    // that the split works with each ending, including a bare CR.
    const QString text = QStringList{"MMMMM----- Recipe via Meal-Master (tm) v8.05",
                                     "      Title: First",
                                     " Categories: Soups",
                                     "      Yield: 4 servings",
                                     "",
                                     "      1 c  Water",
                                     "           -boiling",
                                     "",
                                     "  Pour",
                                     "  slowly.",
                                     "MMMMM",
                                     "",
                                     "MMMMM----- Recipe via Meal-Master (tm) v8.05",
                                     "      Title: Second",
                                     "MMMMM",
                                     ""}
                             .join(lineEnd);
    LogCapture quiet;
    quiet.setQuiet(true);
    const QList<MJRecipe> recipes = MJMealMasterParser::recipesWithText(text);
    QCOMPARE(recipes.size(), 2);
    QCOMPARE(recipes[0].name(), QStringLiteral("First"));
    // The amount, the "-boiling" note and the joined "Pour slowly." would all break if one kind of
    // line end left stray characters or merged lines.
    QCOMPARE(recipes[0].yield().amount(), QStringLiteral("4"));
    QCOMPARE(describe(recipes[0].baseIngredients()), QStringList{"1|cups|Water|boiling"});
    QCOMPARE(recipes[0].directions(), QStringList{"Pour slowly."});
    QCOMPARE(recipes[1].name(), QStringLiteral("Second"));
}

void TestMealMaster::recipeCounts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("count");

    // Checks the recipe count for files with each kind of end marker, and none; the exact recipe
    // contents are not checked here.
    QTest::newRow("every kind of end marker, and none")
        << dataPath("mealmaster/mixed-markers.mmf") << 6;
    QTest::newRow("MMMMM archive") << dataPath("mealmaster/perl-mealmaster/31000.mmf") << 132;
    QTest::newRow("hyphen archive") << dataPath("mealmaster/perl-mealmaster/0222-1.TXT") << 110;
    // 8 hyphen, 5 MMMMM and 1 extracted recipe; one recipe lacks its end
    // marker and one header has no title.
    QTest::newRow("mixed header styles") << dataPath("mealmaster/silver-bullet/input.mmf") << 14;
    QTest::newRow("exported by another program")
        << dataPath("mealmaster/krecipes/mmftest.txt") << 2;
    QTest::newRow("one recipe") << dataPath("mealmaster/anymeal/column_major.mmf") << 1;
    // 201 recipes end with 77 hyphens, 803 with five, 20 with neither.
    QTest::newRow("corpus: mixed end markers")
        << corpusPath("mealmaster/recipes-dataset-1k/recipes.txt") << 1024;
    QTest::newRow("corpus: MMMMM with empty header")
        << corpusPath("mealmaster/gourmand/mealmaster.mmf") << 5;
    QTest::newRow("corpus: two columns")
        << corpusPath("mealmaster/gourmand/mealmaster_2_col.mmf") << 1;
    // The German variant is expected to yield zero recipes rather than partial ones.
    QTest::newRow("corpus: German variant is not read")
        << corpusPath("mealmaster/krecipes/rezkonvtest.txt") << 0;
}

void TestMealMaster::recipeCounts()
{
    QFETCH(QString, path);
    // Corpus rows depend on the corpus folder, so a missing file skips the row instead of failing
    // it.
    if (!QFile::exists(path))
        QSKIP("sample file not present");
    QTEST(int(readFile(path).size()), "count");
}

void TestMealMaster::realArchives()
{
    // First and last recipes of two real archives: CRLF, DOS code page,
    // both header styles, two columns, continuations.
    const QList<MJRecipe> mmmmm = readFile(dataPath("mealmaster/perl-mealmaster/31000.mmf"));
    QCOMPARE(mmmmm.size(), 132);
    const MJRecipe &granola = mmmmm.first();
    QCOMPARE(granola.name(), QStringLiteral("HOMEMADE GRANOLA (ALASKAN)"));
    QCOMPARE(granola.categories(), QStringList{QStringLiteral("Snacks")});
    QCOMPARE(granola.yield().description(), QStringLiteral("6 Servings"));
    const QStringList granolaIngredients = describe(granola.baseIngredients());
    // Pins eleven ingredients; index 4 is a name-only line with no amount or unit.
    QCOMPARE(granolaIngredients.size(), 11);
    QCOMPARE(granolaIngredients.first(),
             QStringLiteral("1/3|cups|Instant cream of wheat|(prepared)"));
    QCOMPARE(granolaIngredients.at(4), QStringLiteral("||Small pinch nutmeg|"));
    QCOMPARE(granolaIngredients.last(), QStringLiteral("1/2|pounds|Brown sugar|"));
    QCOMPARE(granola.directions().size(), 2);
    QCOMPARE(granola.directions().first(), QStringLiteral("**** HOMEMADE GRANOLA ****"));
    QVERIFY(granola.directions().last().endsWith(
        QStringLiteral("Recipe from \"COOKING ALASKAN\", page 402")));
    const MJRecipe &sauce = mmmmm.last();
    QCOMPARE(sauce.name(), QStringLiteral("HOT VANILLA SAUCE"));
    QCOMPARE(sauce.categories(),
             (QStringList{QStringLiteral("Sauces"), QStringLiteral("Desserts"),
                          QStringLiteral("Appetizers"), QStringLiteral("Microwave")}));
    QCOMPARE(describe(sauce.baseIngredients()),
             (QStringList{"1|cups|Sugar|", "2|tablespoons|Cornstarch|", "2|cups|Water|",
                          "1/4|cups|Butter or margarine|", "2|teaspoons|Vanilla extract|"}));
    // The DOS beta sign of a converter's version: CP437, not Windows-1252.
    bool foundVersion = false;
    // QStringList::contains matches whole elements. One direction paragraph must therefore be
    // exactly "1.80ß", unlike the substring search at the end of this test.
    for (const MJRecipe &recipe : mmmmm)
        foundVersion = foundVersion || recipe.directions().contains(QStringLiteral("1.80ß"));
    QVERIFY(foundVersion);

    const QList<MJRecipe> hyphens = readFile(dataPath("mealmaster/perl-mealmaster/0222-1.TXT"));
    QCOMPARE(hyphens.size(), 110);
    const MJRecipe &soup = hyphens.first();
    QCOMPARE(soup.name(), QStringLiteral("Hearty Russian Beet Soup"));
    QCOMPARE(soup.yield().description(), QStringLiteral("8 servings"));
    const QStringList soupIngredients = describe(soup.baseIngredients());
    QCOMPARE(soupIngredients.size(), 26);
    // Indices 12, 13 and 17 fix the order of a two-column block from the archive. "Small beets"
    // follows "Beets for soup", and "Into eighths" has no note in this file.
    QCOMPARE(soupIngredients.at(12), QStringLiteral("8||Beets for soup|"));
    QCOMPARE(soupIngredients.at(13), QStringLiteral("2||Small beets|"));
    QCOMPARE(soupIngredients.at(17), QStringLiteral("||Into eighths|"));
    QCOMPARE(soupIngredients.last(), QStringLiteral("1/2|cups|Sour cream (opt)|"));
    QCOMPARE(soup.directions().size(), 6);
    const MJRecipe &topping = hyphens.last();
    QCOMPARE(topping.name(), QStringLiteral("Crumb Topping Mix"));
    QCOMPARE(describe(topping.baseIngredients()),
             (QStringList{"1 1/3|cups|Brown Sugar, Firmly Packed|",
                          "2|teaspoons|Cinnamon Or To Taste|", "3/4|cups|Butter or Margarine|",
                          "1|cups|Unbleached Flour|", "1/2|teaspoons|Nutmeg|"}));
    bool foundDegrees = false;
    for (const MJRecipe &recipe : hyphens) {
        // QString::contains is a substring search, so "350°F oven" may sit anywhere inside a
        // paragraph. The ° is expected after decoding from the file's code page.
        for (const QString &direction : recipe.directions())
            foundDegrees = foundDegrees || direction.contains(QStringLiteral("350°F oven"));
    }
    QVERIFY(foundDegrees);
}

void TestMealMaster::everyFileImports()
{
    // Every sample reads without a crash and every recipe has a name.
    QStringList folders{dataPath(QStringLiteral("mealmaster")),
                        corpusPath(QStringLiteral("mealmaster"))};
    int files = 0;
    for (const QString &folder : folders) {
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            for (const MJRecipe &recipe : readFile(path))
                QVERIFY2(!recipe.name().isEmpty(), qPrintable(path));
            ++files;
        }
    }
    // More than 20 files must have been read, so an empty or misplaced data folder fails instead
    // of passing with no checks.
    QVERIFY(files > 20);
}

void TestMealMaster::fuzzFindings()
{
    // Inputs that once crashed or hung the decoder or the reader.
    QDirIterator it(dataPath(QStringLiteral("fuzz")),
                    {QStringLiteral("mealmaster-*"), QStringLiteral("textdecoding-*")},
                    QDir::Files);
    while (it.hasNext()) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        LogCapture quiet;
        quiet.setQuiet(true);
        const QList<MJRecipe> recipes =
            MJMealMasterParser::recipesWithText(TextDecoding::decode(file.readAll()));
        // A QVERIFY failure returns from the whole slot, so later fuzz files are not tried after
        // the first failure.
        for (const MJRecipe &recipe : recipes)
            QVERIFY(!recipe.name().isEmpty());
    }
}

void TestMealMaster::failures()
{
    // One capture spans both checks, so it holds the missing-file message and the end-marker
    // message together.
    LogCapture capture;
    capture.setQuiet(true);
    // A missing file must give an empty list and a logged message naming the path, not a crash.
    QVERIFY(
        MJMealMasterParser::recipesWithContentsOfFile(QStringLiteral("/nonexistent/recipes.mmf"))
            .isEmpty());
    QVERIFY(capture.contains(QStringLiteral("File (/nonexistent/recipes.mmf) not found")));

    // Without any end marker the text is still read, and the doubt logged.
    const QList<MJRecipe> recipes = MJMealMasterParser::recipesWithText(
        lines({"      Title: Lonely", " Categories: Test", "", "      1 c  Water"}));
    QVERIFY(capture.contains(QStringLiteral("I'm not sure how to interpret this file.")));
    QCOMPARE(recipes.size(), 1);
    QCOMPARE(recipes.first().name(), QStringLiteral("Lonely"));
    // oldName is expected to stay empty for a recipe read this way.
    QCOMPARE(recipes.first().oldName(), QString());
}

void TestMealMaster::hasMealMasterHeader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    // Five hyphens on any line, not only the first, count as a header. MMMMM counts in lower case
    // too, and four hyphens are not enough.
    QTest::newRow("five hyphens") << "a\n-----\nb" << true;
    QTest::newRow("MMMMM in any case") << "mmmmm" << true;
    QTest::newRow("four hyphens") << "----" << false;
    QTest::newRow("plain text") << "Title: Soup" << false;
}

void TestMealMaster::hasMealMasterHeader()
{
    QFETCH(QString, text);
    QTEST(MJMealMasterParser::hasMealMasterHeader(text), "expected");
}

// Provides main with a non-GUI application object. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestMealMaster)
#include "tst_mealmaster.moc"
