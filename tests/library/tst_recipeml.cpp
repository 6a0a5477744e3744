// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/MJRecipe.h"
#include "library/MJRecipeMLOutput.h"
#include "library/MJRecipeMLParser.h"
#include "library/XMLTree.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "TestEnvironment.h"

#include <functional>
#include <QDir>
#include <QStringEncoder>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
using Edit = std::function<void(MJRecipe &)>;

// Builds an ingredient from its four fields; the note defaults to empty for rows that don't need
// one.
MJIngredient ingredient(double amount, const QString &unit, const QString &name,
                        const QString &note = {})
{
    MJIngredient i;
    i.setAmount(amount);
    i.setUnit(unit);
    i.setName(name);
    i.setNote(note);
    return i;
}

// A document around the given head, ingredients and directions content.
QByteArray recipeML(const QByteArray &head, const QByteArray &ingredients = {},
                    const QByteArray &directions = "<directions><step>Stir.</step></directions>")
{
    // Wraps the given pieces in a minimal RecipeML document; the default directions hold one step,
    // so the parser always finds a directions element unless a caller passes other content.
    return "<recipeml version=\"0.5\"><recipe><head>" + head + "</head><ingredients>" +
           ingredients + "</ingredients>" + directions + "</recipe></recipeml>";
}

// The parser gives each ingredient as a map holding all four keys as strings, with empty strings
// for missing parts; this builds that shape for comparison.
QVariantMap ingredientDictionary(const QString &amount, const QString &unit, const QString &name,
                                 const QString &note = {})
{
    return QVariantMap{
        {u"AMOUNT"_s, amount}, {u"UNIT"_s, unit}, {u"NAME"_s, name}, {u"NOTE"_s, note}};
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Fails if the file cannot be opened for writing or if fewer bytes are written than given.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

class TestRecipeML : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // init and cleanup run around every test function and every data row, so each one gets a fresh
    // TestEnvironment and settings such as ScaledRecipes written in one test cannot reach another.
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void wholeDocument();
    void writerPieces_data();
    void writerPieces();
    void packagesStoreBaseAmounts();

    void roundTrip_data();
    void roundTrip();

    void hasRecipeMLHeader_data();
    void hasRecipeMLHeader();
    void missingElementIsLogged_data();
    void missingElementIsLogged();
    void recipeName_data();
    void recipeName();
    void yieldRule_data();
    void yieldRule();
    void groupsGiveOneLinePerChild();
    void foreignDocument();
    void packageData_data();
    void packageData();
    void packageWithoutDataPlist();

    void descendentNamedRule_data();
    void descendentNamedRule();
    void treeQueries();
    void robustness_data();
    void robustness();
    void fuzzFindingsStayFixed();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

// Checks the writer's full output for a filled-in recipe against a stored document, character for
// character.
void TestRecipeML::wholeDocument()
{
    MJRecipe recipe;
    recipe.setName(u"Toast"_s);
    recipe.setSource(u"Gran"_s);
    recipe.setCategories({u"Breakfast"_s, u"Quick"_s});
    recipe.setPrepTime({u"5"_s, u"minutes"_s});
    recipe.setYield(MJYield::yieldWithAmount(u"2"_s, u"slices"_s));
    recipe.setBaseIngredients({ingredient(2, u"slices"_s, u"bread"_s)});
    recipe.setDirections({u"Toast it."_s});
    recipe.setNote(u"Hot"_s);

    // The exact document, ending without a line feed.
    QFile expected(QStringLiteral(MARJOLEN_TEST_DATA "/library/recipeml/toast.xml"));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    // The stored file is decoded as UTF-8 before comparing, so any difference in text or
    // whitespace fails.
    QCOMPARE(MJRecipeMLOutput::getXMLFromRecipe(recipe), QString::fromUtf8(expected.readAll()));
}

// Each row edits a new recipe, then names a snippet that must appear in the output and one that
// must not; an empty absent string skips the negative check.
void TestRecipeML::writerPieces_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("absent");

    // With an empty name the head opens straight onto the preparation time; no title element is
    // written.
    QTest::newRow("empty name has no title")
        << Edit([](MJRecipe &r) { r.setName(QString()); })
        << u"\t\t<head>\n\t\t\t<preptime type=\"preparation\">"_s << u"<title>"_s;
    // A new recipe still writes cooking time and yield with empty qty and unit elements, but
    // writes no categories element.
    QTest::newRow("new recipe writes empty times and yield")
        << Edit([](MJRecipe &) {})
        << u"\t\t\t<preptime type=\"cooking\">\n"
           "\t\t\t\t<qty></qty>\n\t\t\t\t<timeunit></timeunit>\n\t\t\t</preptime>\n"
           "\t\t\t<yield>\n\t\t\t\t<qty></qty>\n\t\t\t\t<unit></unit>\n\t\t\t</yield>\n"
           "\t\t</head>\n"_s
        << u"<categories>"_s;
    // An empty ingredient list still writes an opening and a closing tag on two lines.
    QTest::newRow("no ingredients is a two-line element")
        << Edit([](MJRecipe &) {}) << u"\t\t</head>\n\t\t<ingredients>\n\t\t</ingredients>\n"_s
        << u"<ing>"_s;
    // The absent "& <" proves the raw characters never reach the output unescaped.
    QTest::newRow("markup in the name is escaped")
        << Edit([](MJRecipe &r) { r.setName(u"Fish & <Chips>"_s); })
        << u"<title>Fish &amp; &lt;Chips&gt;</title>"_s << u"& <"_s;
    // The amount 1.5 is written as the mixed fraction "1 1/2" and never as the decimal "1.5".
    QTest::newRow("amount as a mixed fraction")
        << Edit([](MJRecipe &r) { r.setBaseIngredients({ingredient(1.5, u"cup"_s, u"rice"_s)}); })
        << u"<qty>1 1/2</qty>"_s << u"1.5"_s;
    // A space, a tab with a line feed, and a null string all count as blank, so no step element is
    // written at all.
    const QStringList blank{u" "_s, u"\t\n"_s, QString()};
    QTest::newRow("blank directions are no directions")
        << Edit([blank](MJRecipe &r) { r.setDirections(blank); })
        << u"\t\t<directions>\n\t\t</directions>\n"_s << u"<step>"_s;
    // Once any direction has text, the blank ones are kept as empty step elements in their places.
    const QStringList oneReal{QString(), u"Stir."_s};
    QTest::newRow("one real direction keeps the blank ones")
        << Edit([oneReal](MJRecipe &r) { r.setDirections(oneReal); })
        << u"\t\t\t<step></step>\n\t\t\t<step>Stir.</step>\n"_s << QString();
    // The description is the last element in the recipe, and the document ends at </recipeml> with
    // no trailing line feed.
    QTest::newRow("ends without line feed")
        << Edit([](MJRecipe &r) { r.setRecipeDescription(u"Nice"_s); })
        << u"\t\t<description>Nice</description>\n\t</recipe>\n</recipeml>"_s << u"</recipeml>\n"_s;
}

void TestRecipeML::writerPieces()
{
    QFETCH(Edit, edit);
    QFETCH(QString, present);
    QFETCH(QString, absent);

    MJRecipe recipe;
    edit(recipe);
    const QString xml = MJRecipeMLOutput::getXMLFromRecipe(recipe);
    QVERIFY2(xml.contains(present), qPrintable(xml));
    if (!absent.isEmpty())
        QVERIFY2(!xml.contains(absent), qPrintable(xml));
    // Every row's output must end at the closing root tag, whatever the edit.
    QVERIFY(xml.endsWith(u"</recipeml>"_s));
}

// The ScaledRecipes setting is keyed by the recipe id as a string; the value stored for "7" makes
// ingredients() report 3 where the base amount is 1.
void TestRecipeML::packagesStoreBaseAmounts()
{
    MJRecipe recipe;
    recipe.setRecipeID(7);
    recipe.setBaseIngredients({ingredient(1, u"cup"_s, u"rice"_s)});
    m_env->defaults().setValue(u"ScaledRecipes"_s, QVariantMap{{u"7"_s, 3.0}});
    QCOMPARE(recipe.ingredients().first().amount(), 3.0);

    // Without an ingredient list the writer uses the base amounts (1); passing ingredients()
    // explicitly writes the scaled amounts (3).
    QVERIFY(MJRecipeMLOutput::getXMLFromRecipe(recipe).contains(u"<qty>1</qty>"_s));
    QVERIFY(MJRecipeMLOutput::getXMLFromRecipe(recipe, recipe.ingredients())
                .contains(u"<qty>3</qty>"_s));
}

void TestRecipeML::roundTrip_data()
{
    QTest::addColumn<QString>("name");
    // Every other text field is built from this value with a short suffix, so the fields stay
    // distinct when compared.
    QTest::addColumn<QString>("text"); // every other text field
    QTest::addColumn<double>("amount");
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QStringList>("directions");
    QTest::addColumn<QString>("yield");

    const QStringList someCategories{u"Soup"_s};
    const QStringList steps{u"Chop."_s, u"Simmer."_s};
    QTest::newRow("plain") << u"Soup"_s << u"warm"_s << 2.0 << someCategories << steps << u"4"_s;
    QTest::newRow("empty name") << QString() << u"warm"_s << 2.0 << someCategories << steps
                                << u"4"_s;
    // The text includes "]]>" and a literal "&amp;", which must come back as written rather than
    // decoded or cut short.
    QTest::newRow("markup characters everywhere")
        << u"A & B <C>"_s << u"x < y && \"z\" > 'w' &amp; ]]>"_s << 1.0
        << QStringList{u"<Fast> & Easy"_s} << QStringList{u"Heat < 100°"_s} << u"4 & more"_s;
    QTest::newRow("Polish") << u"Żurek łódzki"_s << u"Zagnieść ciasto, gęś źle"_s << 0.5
                            << QStringList{u"Zupy"_s} << QStringList{u"Gotować 5 minut."_s}
                            << u"4"_s;
    QTest::newRow("Greek and Japanese")
        << u"Μουσακάς"_s << u"味噌汁 — 豆腐 🍲"_s << 3.0 << QStringList{u"和食"_s, u"Ελληνικά"_s}
        << QStringList{u"出汁を取る。"_s} << u"二人前"_s;
    // A third has no exact decimal form, so the read-back amount is checked with a tolerance.
    QTest::newRow("amount 1/3") << u"Soup"_s << u"warm"_s << 1.0 / 3 << someCategories << steps
                                << u"4"_s;
    QTest::newRow("amount 473.2") << u"Soup"_s << u"warm"_s << 473.2 << someCategories << steps
                                  << u"4"_s;
    QTest::newRow("amount 0") << u"Soup"_s << u"warm"_s << 0.0 << someCategories << steps << u"4"_s;
    QTest::newRow("empty yield") << u"Soup"_s << u"warm"_s << 1.0 << someCategories << steps
                                 << QString();
    QTest::newRow("no directions")
        << u"Soup"_s << u"warm"_s << 1.0 << someCategories << QStringList() << u"4"_s;
    // Categories must keep their order and their duplicate "Alpha", so the list is neither sorted
    // nor deduplicated.
    QTest::newRow("all categories in order")
        << u"Soup"_s << u"warm"_s << 1.0 << QStringList{u"Zeta"_s, u"Alpha"_s, u"Mu"_s, u"Alpha"_s}
        << steps << u"4"_s;
}

void TestRecipeML::roundTrip()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(double, amount);
    QFETCH(QStringList, categories);
    QFETCH(QStringList, directions);
    QFETCH(QString, yield);

    MJRecipe recipe;
    recipe.setName(name);
    recipe.setSubtitle(text + u" sub"_s);
    recipe.setVersion(text + u" v"_s);
    recipe.setSource(text + u" src"_s);
    recipe.setCategories(categories);
    recipe.setPrepTime({u"10"_s, text});
    recipe.setCookTime({u"1-2"_s, u"hours"_s});
    // An empty yield also gets an empty unit, so a row with no yield leaves both parts blank.
    recipe.setYield(MJYield::yieldWithAmount(yield, yield.isEmpty() ? QString() : text));
    // The second ingredient has no unit and a whole amount, covering the simplest ingredient line.
    recipe.setBaseIngredients({ingredient(amount, text + u" u"_s, text + u" n"_s, text),
                               ingredient(1, QString(), u"salt"_s)});
    recipe.setDirections(directions);
    recipe.setRecipeDescription(text + u" d"_s);
    recipe.setNote(text + u" n"_s);

    const QByteArray xml = MJRecipeMLOutput::getXMLFromRecipe(recipe).toUtf8();
    // The path's base name stands in for an empty title, which is why the empty-name row expects
    // "Info".
    const std::optional<QVariantMap> read = MJRecipeMLParser::recipeWithData(xml, u"/p/Info.xml"_s);
    QVERIFY2(read, xml.constData());
    const QVariantMap &d = *read;

    QCOMPARE(d.value("NAME").toString(), name.isEmpty() ? u"Info"_s : name);
    QCOMPARE(d.value("SUBTITLE").toString(), recipe.subtitle());
    QCOMPARE(d.value("VERSION").toString(), recipe.version());
    QCOMPARE(d.value("SOURCE").toString(), recipe.source());
    QCOMPARE(d.value("CATEGORIES").toStringList(), categories);
    QCOMPARE(d.value("PREPTIME").toMap(), recipe.prepTime().dictionary());
    QCOMPARE(d.value("COOKTIME").toMap(), recipe.cookTime().dictionary());
    // The yield comes back as a map whose NUMBER and UNIT keys hold the recipe's amount and unit.
    QCOMPARE(d.value("YIELD").toMap(), (QVariantMap{{u"NUMBER"_s, recipe.yield().amount()},
                                                    {u"UNIT"_s, recipe.yield().unit()}}));
    QCOMPARE(d.value("DIRECTIONS").toStringList(), directions);
    QCOMPARE(d.value("DESCRIPTION").toString(), recipe.recipeDescription());
    QCOMPARE(d.value("NOTE").toString(), recipe.note());

    const QVariantList ingredients = d.value("INGREDIENTS").toList();
    QCOMPARE(ingredients.size(), 2);
    // The parser keeps the amount as text; it must equal the base ingredient's
    // improperFractionAmount.
    const QString amountText = recipe.baseIngredients().first().improperFractionAmount();
    QCOMPARE(ingredients.at(0).toMap(),
             ingredientDictionary(amountText, text + u" u"_s, text + u" n"_s, text));
    QCOMPARE(ingredients.at(1).toMap(), ingredientDictionary(u"1"_s, QString(), u"salt"_s));
    const MJIngredient back = MJIngredient::fromDictionary(ingredients.at(0).toMap());
    // The tolerance is relative above 1 and absolute below: for 473.2 the difference may be up to
    // 0.04732, and for 1/3 only 0.0001.
    QVERIFY2(qAbs(back.amount() - amount) < 1e-4 * qMax(1.0, amount),
             qPrintable(QString::number(back.amount())));
}

void TestRecipeML::hasRecipeMLHeader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");

    // The check ignores case and finds the tag after an XML declaration.
    QTest::newRow("lower case") << u"<?xml?>\n<recipeml version=\"0.5\">"_s << true;
    QTest::newRow("capitals") << u"<RECIPEML>"_s << true;
    QTest::newRow("other markup") << u"<recipe><ingredients/>"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestRecipeML::hasRecipeMLHeader()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);

    QCOMPARE(MJRecipeMLParser::hasRecipeMLHeader(text), expected);
}

// Each document lacks one required element, and the single log message names the first missing one
// in the order recipeml, head, ingredients, directions; a missing <recipe> element on its own is
// not what gets reported.
void TestRecipeML::missingElementIsLogged_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("element");

    const QByteArray body = "<head/><ingredients/><directions/>";
    QTest::newRow("recipeml") << QByteArray("<recipe>" + body + "</recipe>") << u"recipeml"_s;
    QTest::newRow("head") << QByteArray("<recipeml><ingredients/><directions/></recipeml>")
                          << u"head"_s;
    QTest::newRow("ingredients, checked before directions")
        << QByteArray("<recipeml><head><title>T</title></head></recipeml>") << u"ingredients"_s;
    QTest::newRow("directions, with everything else present")
        << QByteArray("<recipeml><recipe><head><title>T</title><yield>4</yield></"
                      "head><ingredients><ing><item>x</item>"
                      "</ing></ingredients><description>d</description></recipe></recipeml>")
        << u"directions"_s;
}

void TestRecipeML::missingElementIsLogged()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, element);

    LogCapture log;
    log.setQuiet(true);
    // A document missing a required element gives an empty optional, not a partial recipe.
    QVERIFY(!MJRecipeMLParser::recipeWithData(document, u"/in/box.xml"_s));
    // Exactly one message is expected, naming both the file path and the element.
    QCOMPARE(
        log.messages(),
        QStringList{u"RecipeML file '/in/box.xml' is missing the <%1> element"_s.arg(element)});
}

void TestRecipeML::recipeName_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QString>("filePath");
    QTest::addColumn<QString>("expected");

    // Without a title the name is the file's base name: "Info.xml" gives "Info", "Aunt.May.xml"
    // loses only ".xml", and no path at all gives "New Recipe".
    QTest::newRow("package document") << QByteArray() << u"/r/Soup.recipe/Info.xml"_s << u"Info"_s;
    QTest::newRow("only the last extension goes")
        << QByteArray() << u"/in/Aunt.May.xml"_s << u"Aunt.May"_s;
    QTest::newRow("no file name") << QByteArray() << QString() << u"New Recipe"_s;
    // A present but empty title yields an empty name instead of falling back to the file name.
    QTest::newRow("an empty title is a title")
        << QByteArray("<title/>") << u"/in/a.xml"_s << QString();
    // The @amp@, @lt@ and @gt@ markers in a title become '&', '<' and '>'.
    QTest::newRow("markers unescaped") << QByteArray("<title>Salt @amp@ Pepper @lt@b@gt@</title>")
                                       << u"/in/a.xml"_s << u"Salt & Pepper <b>"_s;
    // The title is searched for at any depth below the head, and the last one found wins.
    QTest::newRow("the last title below the head")
        << QByteArray("<title>One</title><x><title>Two</title></x>") << u"/in/a.xml"_s << u"Two"_s;
}

void TestRecipeML::recipeName()
{
    QFETCH(QByteArray, head);
    QFETCH(QString, filePath);
    QFETCH(QString, expected);

    const auto read = MJRecipeMLParser::recipeWithData(recipeML(head), filePath);
    QVERIFY(read);
    QCOMPARE(read->value("NAME").toString(), expected);
    // A document with no categories is filed under "Unfiled".
    QCOMPARE(read->value("CATEGORIES").toStringList(), QStringList{u"Unfiled"_s});
}

void TestRecipeML::yieldRule_data()
{
    QTest::addColumn<QByteArray>("yield");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("unit");

    // Bare text in the yield is taken as a number of servings.
    QTest::newRow("text only counts servings")
        << QByteArray("<yield>4</yield>") << u"4"_s << u"servings"_s;
    QTest::newRow("qty and unit") << QByteArray("<yield><qty>2</qty><unit>loaves</unit></yield>")
                                  << u"2"_s << u"loaves"_s;
    QTest::newRow("unit alone") << QByteArray("<yield><unit>dozen</unit></yield>") << QString()
                                << u"dozen"_s;
    // A range joins q1 and q2 with a hyphen, for example 2 and 3 give "2-3".
    QTest::newRow("range")
        << QByteArray("<yield><range><q1>2</q1><q2>3</q2></range><unit>dozen</unit></yield>")
        << u"2-3"_s << u"dozen"_s;
    // With no yield element the YIELD map is still present, with both values empty.
    QTest::newRow("no yield") << QByteArray() << QString() << QString();
}

void TestRecipeML::yieldRule()
{
    QFETCH(QByteArray, yield);
    QFETCH(QString, number);
    QFETCH(QString, unit);

    const auto read = MJRecipeMLParser::recipeWithData(recipeML(yield), QString());
    QVERIFY(read);
    QCOMPARE(read->value("YIELD").toMap(), (QVariantMap{{u"NUMBER"_s, number}, {u"UNIT"_s, unit}}));
}

void TestRecipeML::groupsGiveOneLinePerChild()
{
    const QByteArray ingredients =
        "<ing-div><title>Dough</title>"
        "<ing><amt><qty>2</qty><unit>cups</unit></amt><item>flour</item></ing>"
        "<ing><item>salt</item><ing-note>a pinch</ing-note></ing></ing-div>"
        "<ing><amt><qty>1</qty></amt><item>egg</item></ing>";
    const auto read = MJRecipeMLParser::recipeWithData(recipeML({}, ingredients), QString());
    QVERIFY(read);
    // The group gives an all-empty entry ahead of its children, and its title is not used as a
    // name; every ing then gives its own entry, whether inside the group or not.
    const QVariantList expected{ingredientDictionary({}, {}, {}),
                                ingredientDictionary(u"2"_s, u"cups"_s, u"flour"_s),
                                ingredientDictionary({}, {}, u"salt"_s, u"a pinch"_s),
                                ingredientDictionary(u"1"_s, {}, u"egg"_s)};
    QCOMPARE(read->value("INGREDIENTS").toList(), expected);
}

void TestRecipeML::foreignDocument()
{
    // A byte-order mark, an HTML entity the DTD (never fetched) would declare,
    // groups, ranges, fractions, alternatives and divided directions.
    const auto read = MJRecipeMLParser::recipeWithContentsOfFile(
        QStringLiteral(MARJOLEN_TEST_DATA "/library/recipeml/foreign.xml"));
    QVERIFY(read);
    // The no-break space between words survives the read.
    QCOMPARE(read->value("NAME").toString(), u"Pierogi z serem\u00A0i ziemniakami"_s);
    QCOMPARE(read->value("SOURCE").toString(), u"Babcia Zofia, Kraków"_s);
    QCOMPARE(read->value("CATEGORIES").toStringList(),
             (QStringList{u"Obiad"_s, u"Kuchnia polska"_s}));
    // The cooking time range comes back in the same map form that RecipeTime::dictionary produces.
    QCOMPARE(read->value("COOKTIME").toMap(), (RecipeTime{u"5-8"_s, u"minut"_s}.dictionary()));
    QCOMPARE(read->value("YIELD").toMap(),
             (QVariantMap{{u"NUMBER"_s, u"30-40"_s}, {u"UNIT"_s, u"sztuk"_s}}));

    const QVariantList expected{
        ingredientDictionary({}, {}, {}),
        ingredientDictionary(u"2 1/2"_s, u"szklanki"_s, u"mąki"_s),
        ingredientDictionary(u"150-200"_s, u"ml"_s, u"ciepłej wody"_s, u"osolonej"_s),
        ingredientDictionary(u"500"_s, u"g"_s, u"twarogu"_s)};
    QCOMPARE(read->value("INGREDIENTS").toList(), expected);
    QCOMPARE(read->value("DIRECTIONS").toStringList(),
             (QStringList{u"Ciasto"_s, u"Zagnieść ciasto."_s, u"Lepić pierogi & gotować."_s}));
    // A lone document file, not a package, gives no ID key.
    QVERIFY(!read->contains(u"ID"_s));
}

void TestRecipeML::packageData_data()
{
    QTest::addColumn<QVariant>("storedID");
    QTest::addColumn<qlonglong>("expectedID");

    // Textual IDs are converted to numbers: "42" becomes 42, text without digits becomes 0, and a
    // missing ID becomes -1.
    QTest::newRow("text ID becomes a number") << QVariant(u"42"_s) << 42LL;
    QTest::newRow("number ID as stored") << QVariant(17LL) << 17LL;
    QTest::newRow("no ID") << QVariant() << -1LL;
    QTest::newRow("text ID without digits") << QVariant(u"n/a"_s) << 0LL;
}

void TestRecipeML::packageData()
{
    QFETCH(QVariant, storedID);
    QFETCH(qlonglong, expectedID);

    const QString package = m_env->path() + u"/Soup.recipe"_s;
    QVERIFY(QDir().mkpath(package));
    // A package is a folder holding Info.xml for the recipe and Data.plist for the stored extras.
    QVERIFY(writeFile(package + u"/Info.xml"_s, recipeML({})));
    QVariantMap stored{
        {u"RATING"_s, 4LL}, {u"COOKED"_s, true}, {u"COURSE"_s, 3LL}}; // a course of the wrong type
    if (storedID.isValid())
        stored.insert(u"ID"_s, storedID);
    QVERIFY(PropertyList::writeFile(package + u"/Data.plist"_s, stored));

    const auto read = MJRecipeMLParser::recipeWithContentsOfFile(package);
    QVERIFY(read);
    QCOMPARE(read->value("NAME").toString(), u"Info"_s);
    // The ID is always a qlonglong, whatever type it was stored as.
    QCOMPARE(read->value("ID").typeId(), int(QMetaType::LongLong));
    QCOMPARE(read->value("ID").toLongLong(), expectedID);
    QCOMPARE(read->value("RATING").toInt(), 4);
    QCOMPARE(read->value("COOKED"), QVariant(true));
    // Keys missing from Data.plist get defaults: DIFFICULTY 0, empty AUTHOR, ONLINE and
    // DONTCONVERT false, and a DATE of the present moment.
    QCOMPARE(read->value("DIFFICULTY").toInt(), 0);
    // The numeric COURSE is the wrong type, so it is read back as an empty string.
    QCOMPARE(read->value("COURSE"), QVariant(QString()));
    QCOMPARE(read->value("AUTHOR"), QVariant(QString()));
    QCOMPARE(read->value("ONLINE"), QVariant(false));
    QCOMPARE(read->value("DONTCONVERT"), QVariant(false));
    // DATE is checked to within 60 seconds of now, so a slow run still passes.
    QVERIFY(qAbs(read->value("DATE").toDateTime().secsTo(QDateTime::currentDateTimeUtc())) < 60);
}

void TestRecipeML::packageWithoutDataPlist()
{
    const QString package = m_env->path() + u"/Stew.recipe"_s;
    QVERIFY(QDir().mkpath(package));
    QVERIFY(writeFile(package + u"/Info.xml"_s, recipeML("<title>Stew</title>")));
    // A trailing slash on the package path is accepted.
    const auto read = MJRecipeMLParser::recipeWithContentsOfFile(package + QLatin1Char('/'));
    QVERIFY(read);
    QCOMPARE(read->value("NAME").toString(), u"Stew"_s);
    // Without Data.plist none of the package keys appear at all, not even with default values.
    for (const char *key : {"RATING", "DIFFICULTY", "COURSE", "DATE", "ONLINE", "AUTHOR",
                            "DONTCONVERT", "ID", "COOKED"})
        QVERIFY2(!read->contains(QLatin1String(key)), key);
    // The copy an interrupted save left aside is a package too.
    QVERIFY(QDir().rename(package, package + u".old"_s));
    // A folder whose name ends in ".old" is read as a package too.
    QVERIFY(MJRecipeMLParser::recipeWithContentsOfFile(package + u".old"_s));

    LogCapture log;
    log.setQuiet(true);
    // A path that does not exist gives no recipe; the failure is logged, so the log is captured
    // quietly.
    QVERIFY(!MJRecipeMLParser::recipeWithContentsOfFile(m_env->path() + u"/Gone.recipe"_s));
}

void TestRecipeML::descendentNamedRule_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("expectedID");

    // Once an element matches, its inside is not searched: ids 2 and 4 are skipped, and of the
    // matches 1 and 3 the last one, 3, wins.
    QTest::newRow("a match is not searched inside")
        << QByteArray("<r><b><a id='1'><a id='2'/></a></b><a id='3'><a id='4'/></a></r>") << u"3"_s;
    // Depth does not matter when choosing between matches: id 2, deeper than id 1, comes later and
    // wins, and the id 3 nested inside it is skipped.
    QTest::newRow("the last match wins, however deep")
        << QByteArray("<r><a id='1'/><b><c><a id='2'><a id='3'/></a></c></b></r>") << u"2"_s;
    // The text "a" inside <c> is not an element named a, so only id 1 matches.
    QTest::newRow("text is not an element") << QByteArray("<r><a id='1'/><c>a</c></r>") << u"1"_s;
    // The search starts below the root, so a root named a with no a under it finds nothing.
    QTest::newRow("the node itself is not below itself")
        << QByteArray("<a id='0'><b/></a>") << QString();
}

void TestRecipeML::descendentNamedRule()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, expectedID);

    // Child 0 of the document node is the root element.
    const XMLTree root = XMLTree::treeWithData(document).childAtIndex(0);
    QVERIFY(root);
    const XMLTree found = root.descendentNamed(u"a"_s);
    QCOMPARE(bool(found), !expectedID.isEmpty());
    // On a tree with no match the attribute lookup yields an empty string, which equals the empty
    // expectedID.
    QCOMPARE(found.attributeNamed(u"id"_s), expectedID);
}

void TestRecipeML::treeQueries()
{
    const XMLTree document =
        XMLTree::treeWithData("<?xml version='1.0'?><!-- top --><r x='1'>\n  <p type='a'/>\n  "
                              "<p>one<![CDATA[<two>]]><!-- not text -->"
                              "<i>three</i></p>\n  <p type='b'>four</p></r>");
    QVERIFY(document);
    QCOMPARE(document.type(), XMLTree::Kind::Document);
    QCOMPARE(document.count(), 2); // the comment and the root; whitespace is dropped
    const XMLTree root = document.childNamed(u"r"_s);
    // The three p elements are the root's only children; the whitespace-only text between them is
    // dropped.
    QCOMPARE(root.count(), 3);
    QCOMPARE(root.parent(), document);
    QVERIFY(!document.parent());
    // Out-of-range indices, including negative ones, give a null tree instead of failing.
    QVERIFY(!root.childAtIndex(3));
    QVERIFY(!root.childAtIndex(-1));

    // Without an attribute filter childNamed returns the first match.
    QCOMPARE(root.childNamed(u"p"_s), root.childAtIndex(0));
    QCOMPARE(root.childNamed(u"p"_s, u"type"_s, u"b"_s).description(), u"four"_s);
    // A child that lacks the attribute does not match an empty wanted value.
    QVERIFY(!root.childNamed(u"p"_s, u"type"_s, u""_s));
    // description joins the text of all descendants in document order, with the CDATA content
    // unescaped and comments left out.
    QCOMPARE(root.description(), u"one<two>threefour"_s);

    const XMLTree mixed = root.childAtIndex(1);
    QCOMPARE(mixed.count(), 3); // the CDATA section joins the text before it
    QCOMPARE(mixed.childAtIndex(1).type(), XMLTree::Kind::Comment);
    QCOMPARE(mixed.childAtIndex(1).description(), u" not text "_s);
    // xml() writes the CDATA content as escaped text and keeps the comment.
    QCOMPARE(mixed.xml(), u"<p>one&lt;two&gt;<!-- not text --><i>three</i></p>"_s);
    QCOMPARE(root.attributes(), (QMap<QString, QString>{{u"x"_s, u"1"_s}}));
    // A missing attribute gives a null string, not just an empty one.
    QVERIFY(root.attributeNamed(u"y"_s).isNull());
    // descendentsNamed returns every match, here all three p elements.
    QCOMPARE(root.descendentsNamed(u"p"_s).size(), 3);

    const XMLTree none;
    // A default-constructed tree counts -1, which tells it apart from an element with no children
    // (0).
    QCOMPARE(none.count(), -1);
    QVERIFY(!none.descendentNamed(u"p"_s));
    QCOMPARE(none.description(), QString());
}

void TestRecipeML::robustness_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<QString>("text");

    // The encoder puts a byte-order mark in front of the UTF-16 bytes.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    // Exactly maximumDepth nested elements must parse; wrapping them in one more element goes one
    // level past the bound and must fail.
    const QByteArray deep = QByteArray("<a>").repeated(XMLTree::maximumDepth) + "x" +
                            QByteArray("</a>").repeated(XMLTree::maximumDepth);
    QTest::newRow("UTF-8 byte-order mark")
        << QByteArray("\xEF\xBB\xBF<r>caf\xC3\xA9</r>") << true << u"café"_s;
    QTest::newRow("UTF-16 with byte-order mark")
        << QByteArray(utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><r>żółw</r>"_s)) << true
        << u"żółw"_s;
    // Common HTML entities are resolved even though no DTD declares them.
    QTest::newRow("undeclared HTML entities")
        << QByteArray("<r>caf&eacute;&nbsp;&mdash;</r>") << true << u"café\u00A0\u2014"_s;
    // An unknown entity is kept as the literal text that was written.
    QTest::newRow("unknown entity stays as written")
        << QByteArray("<r>a &bogus; b</r>") << true << u"a &bogus; b"_s;
    // The external DTD is never fetched; the known HTML entity still resolves and the unknown one
    // stays as written.
    QTest::newRow("entity of an external DTD, not fetched")
        << QByteArray("<!DOCTYPE r SYSTEM \"http://example.invalid/r.dtd\"><r>&eacute;&bogus;</r>")
        << true << u"é&bogus;"_s;
    // An encoding name the reader does not support does not stop the parse, and the byte E9 still
    // comes out as é.
    QTest::newRow("unsupported declared encoding")
        << QByteArray("<?xml version=\"1.0\" encoding=\"x-mac-roman-ish\"?><r>caf\xE9</r>") << true
        << u"café"_s;
    // Bytes that are not valid UTF-8 in a document with no declared encoding are read as
    // Windows-1252, so 0x93 and 0x94 become curly quotes.
    QTest::newRow("Windows-1252 bytes in an undeclared document")
        << QByteArray("<r>\x93quoted\x94 caf\xE9</r>") << true << u"\u201Cquoted\u201D café"_s;
    // The literal is split so the hex escape ends before 'b'; the control character is dropped
    // from the text and the parse still succeeds.
    QTest::newRow("forbidden control character") << QByteArray("<r>a\x14"
                                                               "b</r>")
                                                 << true << u"ab"_s;
    // An entity that refers to itself must fail the parse instead of expanding forever.
    QTest::newRow("self-referencing entity")
        << QByteArray("<!DOCTYPE r [<!ENTITY a \"&a;\">]><r>&a;</r>") << false << QString();
    QTest::newRow("nesting at the depth bound") << deep << true << u"x"_s;
    QTest::newRow("nesting beyond the depth bound")
        << QByteArray("<r>" + deep + "</r>") << false << QString();
    // A mismatched tag fails the whole parse, so no partial tree comes back.
    QTest::newRow("error half-way") << QByteArray("<r><a>x</a><b></r>") << false << QString();
    QTest::newRow("second root") << QByteArray("<r/><r/>") << false << QString();
    // The explicit length of 10 keeps the bytes after the leading NUL, which the plain C-string
    // constructor would cut off.
    QTest::newRow("garbage") << QByteArray("\x00\xFF\x13<<>>&;", 10) << false << QString();
    QTest::newRow("nothing") << QByteArray() << false << QString();
}

void TestRecipeML::robustness()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, parses);
    QFETCH(QString, text);

    const XMLTree tree = XMLTree::treeWithData(bytes);
    QCOMPARE(bool(tree), parses);
    // A failed parse gives a null tree, whose description is an empty string.
    QCOMPARE(tree.description(), text);
}

void TestRecipeML::fuzzFindingsStayFixed()
{
    // Inputs that once crashed, hung or misbehaved; they only have to be read
    // without harm.
    const QDir dir(QStringLiteral(MARJOLEN_TEST_DATA "/library/fuzz"));
    const QStringList files = dir.entryList(QDir::Files);
    // The directory must list at least one file, or the loop below would pass without checking
    // anything.
    QVERIFY(!files.isEmpty());
    LogCapture log;
    log.setQuiet(true);
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Nothing is compared; the test fails only if parsing, writing the tree back out, or
        // reading the recipe crashes or hangs on one of the files.
        const XMLTree tree = XMLTree::treeWithData(bytes);
        (void)tree.xml();
        (void)MJRecipeMLParser::recipeWithData(bytes, name);
    }
}

// QTEST_GUILESS_MAIN runs these tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestRecipeML)
#include "tst_recipeml.moc"
