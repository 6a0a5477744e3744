// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/MJRecipe.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/UserInfo.h"
#include "TestEnvironment.h"

#include <QtTest>

namespace {
// Builds an ingredient from an amount, a unit and a name, so the tests can write ingredient lists
// in one expression.
MJIngredient ingredient(double amount, const QString &unit, const QString &name)
{
    MJIngredient i;
    i.setAmount(amount);
    i.setUnit(unit);
    i.setName(name);
    return i;
}

// Reads the whole "ScaledRecipes" map, inserts the factor under the recipe ID written as a decimal
// string, and writes the map back. The local map is a value copy, so the defaults see the new
// factor only through setValue. The factor is a QVariant so tests can also store values that are
// not numbers.
void setFactor(Defaults &defaults, qint64 recipeID, const QVariant &factor)
{
    QVariantMap scaled = defaults.dictionaryForKey(QStringLiteral("ScaledRecipes"));
    scaled.insert(QString::number(recipeID), factor);
    defaults.setValue(QStringLiteral("ScaledRecipes"), scaled);
}
} // namespace

class TestRecipe : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each test function gets a new TestEnvironment, and cleanup destroys it, so defaults, files
    // and logs from one test cannot reach the next.
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void newRecipeDefaults();
    void everySetterMarksDirty_data();
    void everySetterMarksDirty();
    void renamesRememberTheFormerSafeName();
    void safeNameAndPackagePath();
    void equalityUsesIdentityFields();
    void ingredientsShowTheRememberedScale();
    void unusableFactorsAreIgnored_data();
    void unusableFactorsAreIgnored();
    void scalingTransforms();
    void yieldIsNeverAbsent();
    void dictionaryForExchange();
    void fromDictionary();
    void copyIsADirtyDuplicateWithoutFormerName();
    void pictureRules();
    void normalSearch_data();
    void normalSearch();
    void smartRulesGoToTheInstalledMatcher();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

void TestRecipe::newRecipeDefaults()
{
    // A default-constructed recipe has never been saved. It has ID -1, the user's full name as
    // author and an empty prep time whose dictionary still carries both the TIME and UNIT keys. It
    // also starts out marked as changed.
    const MJRecipe recipe;
    QCOMPARE(recipe.name(), QStringLiteral("New Recipe"));
    QCOMPARE(recipe.recipeID(), -1);
    QCOMPARE(recipe.author(), UserInfo::fullUserName());
    QCOMPARE(recipe.prepTime(), (RecipeTime{QString(), QString()}));
    QCOMPARE(recipe.prepTime().dictionary(), (QVariantMap{{QStringLiteral("TIME"), QString()},
                                                          {QStringLiteral("UNIT"), QString()}}));
    QVERIFY(recipe.isChanged());
    // qAbs makes the five-second window apply whichever side of "now" the added date falls on.
    QVERIFY(qAbs(recipe.addedDate().secsTo(QDateTime::currentDateTime())) < 5);
}

void TestRecipe::everySetterMarksDirty_data()
{
    // Each row holds one mutation. The test applies it to a clean recipe and expects the recipe to
    // become dirty.
    QTest::addColumn<std::function<void(MJRecipe &)>>("set");
    using Set = std::function<void(MJRecipe &)>;
    // Setting the value a field already has still counts as a change.
    QTest::newRow("rating unchanged") << Set([](MJRecipe &r) { r.setRating(r.rating()); });
    QTest::newRow("cooked unchanged") << Set([](MJRecipe &r) { r.setCooked(r.cooked()); });
    QTest::newRow("name") << Set([](MJRecipe &r) { r.setName(QStringLiteral("Soup")); });
    QTest::newRow("categories") << Set(
        [](MJRecipe &r) { r.setCategories({QStringLiteral("Thai")}); });
    QTest::newRow("prep time") << Set([](MJRecipe &r) {
        r.setPrepTime({QStringLiteral("5"), QStringLiteral("minutes")});
    });
    QTest::newRow("yield") << Set(
        [](MJRecipe &r) { r.setYield(MJYield::yieldWithAmount(QStringLiteral("2"), QString())); });
    QTest::newRow("directions") << Set(
        [](MJRecipe &r) { r.setDirections({QStringLiteral("Stir.")}); });
    QTest::newRow("ingredients") << Set([](MJRecipe &r) { r.setIngredients({}); });
    // Writing back the recipe's own added date still has to mark the recipe changed.
    QTest::newRow("added date") << Set([](MJRecipe &r) { r.setAddedDate(r.addedDate()); });
    // A null image counts as a change as well.
    QTest::newRow("picture") << Set([](MJRecipe &r) { r.setImage(QImage()); });
}

void TestRecipe::everySetterMarksDirty()
{
    QFETCH(std::function<void(MJRecipe &)>, set);
    MJRecipe recipe;
    // The recipe is cleared first, so a dirty flag afterwards can only come from the row's setter.
    recipe.setChanged(false);
    set(recipe);
    QVERIFY(recipe.isChanged());
}

void TestRecipe::renamesRememberTheFormerSafeName()
{
    MJRecipe recipe;
    recipe.setName(QStringLiteral("Soup/Stew"));
    recipe.setName(QStringLiteral("Stew"));
    // oldName holds the safe form of the previous name, with the slash turned into a colon:
    // "Soup/Stew" becomes "Soup:Stew". The next rename replaces it with "Stew".
    QCOMPARE(recipe.oldName(), QStringLiteral("Soup:Stew"));
    recipe.setName(QStringLiteral("Broth"));
    QCOMPARE(recipe.oldName(), QStringLiteral("Stew"));
}

void TestRecipe::safeNameAndPackagePath()
{
    MJRecipe recipe;
    recipe.setName(QStringLiteral("A/B"));
    // The capture is installed before safeName runs because safeName logs a warning about the
    // slash. The quiet setting keeps that warning out of the test output.
    LogCapture log;
    log.setQuiet(true);
    QCOMPARE(recipe.safeName(), QStringLiteral("A:B"));
    QVERIFY(log.contains(QStringLiteral("Recipe A/B has a slash")));
    // The package path is the data directory, then "/Recipes/", then the safe name with ".recipe"
    // added: "A/B" becomes ".../Recipes/A:B.recipe".
    QCOMPARE(recipe.recipePath(), Paths::dataDirectory() + QStringLiteral("/Recipes/A:B.recipe"));
}

void TestRecipe::equalityUsesIdentityFields()
{
    MJRecipe a;
    a.setRecipeID(3);
    a.setIngredients({ingredient(1, QStringLiteral("cup"), QStringLiteral("rice"))});
    // b starts as a value copy of a, so the two differ only in what is changed below.
    MJRecipe b = a;
    b.setIngredients({});
    b.setDirections({QStringLiteral("Different")});
    // Different ingredients and directions still leave the recipes equal, so neither field takes
    // part in the comparison.
    QVERIFY(a == b);
    b.setVersion(QStringLiteral("2"));
    // The version does take part: changing only the version makes the recipes unequal.
    QVERIFY(!(a == b));
}

void TestRecipe::ingredientsShowTheRememberedScale()
{
    MJRecipe recipe;
    recipe.setRecipeID(12);
    recipe.setIngredients({ingredient(1, QStringLiteral("cup"), QStringLiteral("rice")),
                           ingredient(0, QString(), QStringLiteral("salt"))});
    // The factor is stored as a float here, and the recipe must still read it. The 1 cup shows as
    // 2; the zero amount stays 0 at any factor.
    setFactor(m_env->defaults(), 12, 2.0f);
    QCOMPARE(recipe.ingredients().at(0).amount(), 2.0);
    QCOMPARE(recipe.ingredients().at(1).amount(), 0.0);

    // What comes back from an edit is stored at base amounts.
    QList<MJIngredient> edited = recipe.ingredients();
    edited[0].setAmount(4.0);
    recipe.setIngredients(edited);
    // The edit shows 4 at factor 2, so the recipe stores 4 / 2 = 2 as the base amount.
    QCOMPARE(recipe.baseIngredients().at(0).amount(), 2.0);

    // A clean recipe notices a new factor.
    recipe.setChanged(false);
    // The base amount 2 times factor 2 shows 4. After the factor changes to 0.5 the same base
    // shows 1, so the factor is read again and not cached.
    QCOMPARE(recipe.ingredients().at(0).amount(), 4.0);
    setFactor(m_env->defaults(), 12, 0.5);
    QCOMPARE(recipe.ingredients().at(0).amount(), 1.0);
}

void TestRecipe::unusableFactorsAreIgnored_data()
{
    // A zero factor, a negative factor and text that is not a number are all unusable.
    QTest::addColumn<QVariant>("factor");
    QTest::newRow("zero") << QVariant(0.0);
    QTest::newRow("negative") << QVariant(-2.0);
    QTest::newRow("text") << QVariant(QStringLiteral("double"));
}

void TestRecipe::unusableFactorsAreIgnored()
{
    QFETCH(QVariant, factor);
    MJRecipe recipe;
    recipe.setRecipeID(5);
    // The bad factor is in place before the ingredients are stored. Both the base amount and the
    // shown amount must stay 3, exactly as if the factor were 1.
    setFactor(m_env->defaults(), 5, factor);
    recipe.setIngredients({ingredient(3, QStringLiteral("cup"), QStringLiteral("rice"))});
    QCOMPARE(recipe.baseIngredients().at(0).amount(), 3.0);
    QCOMPARE(recipe.ingredients().at(0).amount(), 3.0);
}

void TestRecipe::scalingTransforms()
{
    // One third of a cup was picked so that tripling gives exactly 1, shown as "1". Doubling and
    // then halving must show "1/3" again.
    const QList<MJIngredient> list{
        ingredient(1.0 / 3.0, QStringLiteral("cup"), QStringLiteral("milk")),
        ingredient(0, QString(), QStringLiteral("pepper"))};
    // Without a factor, or with a factor of 1, the list comes back equal to the input.
    QCOMPARE(MJRecipe::scaledIngredients(list, std::nullopt), list);
    QCOMPARE(MJRecipe::scaledIngredients(list, 1.0), list);
    const QList<MJIngredient> tripled = MJRecipe::scaledIngredients(list, 3.0);
    QCOMPARE(tripled.at(0).improperFractionAmount(), QStringLiteral("1"));
    QCOMPARE(tripled.at(1).amount(), 0.0);
    const QList<MJIngredient> back =
        MJRecipe::unscaledIngredients(MJRecipe::scaledIngredients(list, 2.0), 2.0);
    QCOMPARE(back.at(0).improperFractionAmount(), QStringLiteral("1/3"));
    QCOMPARE(list.at(0).amount(), 1.0 / 3.0); // the given list is untouched
}

void TestRecipe::yieldIsNeverAbsent()
{
    MJRecipe recipe;
    try {
        recipe.setYield(std::nullopt);
        // This line runs only if setYield accepted the absent yield without throwing.
        QFAIL("no yield must be refused");
    } catch (const InvalidArgumentError &error) {
        QCOMPARE(error.reason(), QStringLiteral("Yield argument cannot be nil"));
    }
    // An empty dictionary is refused with the same error type.
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, MJRecipe::fromDictionary({}));
}

void TestRecipe::dictionaryForExchange()
{
    MJRecipe recipe;
    recipe.setName(QStringLiteral("Fish & <Chips>"));
    recipe.setOnline(true);
    recipe.setPrepTime({QStringLiteral("<5>"), QStringLiteral("min & sec")});
    recipe.setBaseIngredients({ingredient(1.5, QStringLiteral("cup"), QStringLiteral("a<b"))});
    // The exchange dictionary turns &, < and > into entities in the name, in the prep-time unit
    // and in ingredient names. The TIME value "<5>" is left as it is. AUTHOR comes out as an empty
    // string and ONLINE is left out, even though the recipe has both set.
    const QVariantMap d = recipe.dictionary();
    QCOMPARE(d.value(QStringLiteral("NAME")).toString(),
             QStringLiteral("Fish &amp; &lt;Chips&gt;"));
    QCOMPARE(d.value(QStringLiteral("AUTHOR")).toString(), QString());
    QVERIFY(!d.contains(QStringLiteral("ONLINE")));
    const QVariantMap prep = d.value(QStringLiteral("PREPTIME")).toMap();
    QCOMPARE(prep.value(QStringLiteral("TIME")).toString(), QStringLiteral("<5>"));
    QCOMPARE(prep.value(QStringLiteral("UNIT")).toString(), QStringLiteral("min &amp; sec"));
    const MJIngredient exchanged =
        d.value(QStringLiteral("INGREDIENTS")).toList().first().value<MJIngredient>();
    QCOMPARE(exchanged.amount(), 1.5);
    QCOMPARE(exchanged.name(), QStringLiteral("a&lt;b"));
}

void TestRecipe::fromDictionary()
{
    // A fixed UTC date lets the round trip be compared exactly.
    const QDateTime date(QDate(2024, 5, 6), QTime(7, 8, 9), QTimeZone::utc());
    // The AMOUNT text "1/2" is parsed into 0.5. NUMBER and UNIT in YIELD are combined into "4
    // bowls", and COOKED 1 becomes true. The AUTHOR and ONLINE entries in the input are ignored. A
    // missing subtitle reads back as empty, and a recipe built this way has no former name.
    const MJRecipe recipe = MJRecipe::fromDictionary({
        {QStringLiteral("NAME"), QStringLiteral("Pho")},
        {QStringLiteral("CATEGORIES"), QStringList{QStringLiteral("Vietnamese")}},
        {QStringLiteral("YIELD"), QVariantMap{{QStringLiteral("NUMBER"), QStringLiteral("4")},
                                              {QStringLiteral("UNIT"), QStringLiteral("bowls")}}},
        {QStringLiteral("INGREDIENTS"),
         QVariantList{QVariantMap{{QStringLiteral("AMOUNT"), QStringLiteral("1/2")},
                                  {QStringLiteral("UNIT"), QStringLiteral("cup")},
                                  {QStringLiteral("NAME"), QStringLiteral("basil")}}}},
        {QStringLiteral("RATING"), 4},
        {QStringLiteral("DATE"), date},
        {QStringLiteral("ID"), 77},
        {QStringLiteral("COOKED"), 1},
        {QStringLiteral("AUTHOR"), QStringLiteral("ignored")},
        {QStringLiteral("ONLINE"), true},
    });
    QCOMPARE(recipe.name(), QStringLiteral("Pho"));
    QCOMPARE(recipe.yield().description(), QStringLiteral("4 bowls"));
    QCOMPARE(recipe.baseIngredients().first().amount(), 0.5);
    QCOMPARE(recipe.rating(), 4);
    QCOMPARE(recipe.addedDate(), date);
    QCOMPARE(recipe.recipeID(), 77);
    QVERIFY(recipe.cooked());
    QCOMPARE(recipe.author(), QString());
    QVERIFY(!recipe.online());
    QCOMPARE(recipe.subtitle(), QString());
    QVERIFY(recipe.oldName().isEmpty());
}

void TestRecipe::copyIsADirtyDuplicateWithoutFormerName()
{
    MJRecipe original;
    original.setRecipeID(9);
    original.setName(QStringLiteral("Stew"));
    original.setDirections({QStringLiteral("Simmer.")});
    original.setBaseIngredients({ingredient(2, QStringLiteral("cup"), QStringLiteral("stock"))});
    original.setChanged(false);
    // A scale factor is set before copying, but the comparison below is on base ingredients, so
    // the factor cannot make the copy differ.
    setFactor(m_env->defaults(), 9, 2.0);
    // The copy compares equal to the original, yet it is dirty and has no former name, so saving
    // it is treated as a new package.
    const MJRecipe duplicate = original.copy();
    QVERIFY(duplicate == original);
    QVERIFY(duplicate.isChanged());
    QCOMPARE(duplicate.baseIngredients(), original.baseIngredients());
    QCOMPARE(duplicate.directions(), original.directions());
    QVERIFY(duplicate.oldName().isEmpty());
}

void TestRecipe::pictureRules()
{
    MJRecipe recipe;
    recipe.setName(QStringLiteral("Cake"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The package directory is created at the recipe's path, and a real TIFF is written into it as
    // "image.tiff".
    QVERIFY(QDir().mkpath(recipe.recipePath()));
    QVERIFY(picture.save(recipe.recipePath() + QStringLiteral("/image.tiff"), "TIFF"));

    // Never stored: the package at its name is another recipe's.
    MJRecipe namesake;
    namesake.setName(QStringLiteral("Cake"));
    QVERIFY(!namesake.hasImage());

    // Only after the recipe is told where its package is stored does hasImage look there. Loading
    // the picture from the package must leave the recipe clean.
    recipe.setStoredPackagePath(recipe.recipePath());
    recipe.setChanged(false);
    QVERIFY(recipe.hasImage()); // read from its package on first use
    QVERIFY(!recipe.isChanged());

    // Clearing the picture this way leaves the dirty flag alone, and hasImage then stays false
    // instead of reading the file again.
    recipe.clearImageKeepingDirtyFlag();
    QVERIFY(!recipe.hasImage()); // and not read again once cleared
    QVERIFY(!recipe.isChanged());

    // Setting a picture marks the recipe dirty. Setting a null image also marks it dirty and
    // leaves it with no picture.
    recipe.setImage(picture);
    QVERIFY(recipe.isChanged());
    recipe.setChanged(false);
    recipe.setImage(QImage());
    QVERIFY(!recipe.hasImage());
    QVERIFY(recipe.isChanged());

    MJRecipe unreadable;
    unreadable.setName(QStringLiteral("Broken"));
    // The bytes written here are not a TIFF, so reading the picture must fail.
    QVERIFY(Files::writeAtomically(unreadable.recipePath() + QStringLiteral("/image.tiff"),
                                   "not a tiff"));
    unreadable.setStoredPackagePath(unreadable.recipePath());
    LogCapture log;
    log.setQuiet(true);
    // An unreadable picture counts as no picture. The failure is logged with the full file path.
    QVERIFY(!unreadable.hasImage());
    QVERIFY(log.contains(QStringLiteral("Could not read image from path '%1/image.tiff'")
                             .arg(unreadable.recipePath())));
}

void TestRecipe::normalSearch_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<bool>("matches");
    // A name matches regardless of case. Subtitle, source, a category and the course each match on
    // part of the text: "ital" finds "Italian" and "dess" finds "Dessert".
    QTest::newRow("name, any case") << QStringLiteral("LEMON") << true;
    QTest::newRow("subtitle") << QStringLiteral("grandma") << true;
    QTest::newRow("source") << QStringLiteral("notebook") << true;
    QTest::newRow("cuisine, part of one") << QStringLiteral("ital") << true;
    QTest::newRow("course") << QStringLiteral("dess") << true;
    // The description matches only at its start: "bright" matches but "tangy" in the middle does
    // not. The note matches at its start after leading blank space.
    QTest::newRow("description begins with") << QStringLiteral("bright") << true;
    QTest::newRow("description middle") << QStringLiteral("tangy") << false;
    QTest::newRow("note begins with, after spaces") << QStringLiteral("keeps") << true;
    QTest::newRow("directions") << QStringLiteral("whisk") << true;
    // Ingredient names match on part of the name: "zest" finds "lemon zest". Ingredient units are
    // never searched.
    QTest::newRow("ingredient name") << QStringLiteral("zest") << true;
    QTest::newRow("ingredient unit is not searched") << QStringLiteral("tablespoon") << false;
    QTest::newRow("nothing") << QStringLiteral("chocolate") << false;
}

void TestRecipe::normalSearch()
{
    QFETCH(QString, term);
    QFETCH(bool, matches);
    MJRecipe recipe;
    recipe.setName(QStringLiteral("Lemon Tart"));
    recipe.setSubtitle(QStringLiteral("Grandma's way"));
    recipe.setSource(QStringLiteral("Family notebook"));
    recipe.setAuthor(QStringLiteral("Ann"));
    recipe.setCategories({QStringLiteral("French"), QStringLiteral("Italian")});
    recipe.setCourse(QStringLiteral("Dessert"));
    recipe.setRecipeDescription(QStringLiteral("Bright and tangy."));
    recipe.setNote(QStringLiteral("\n  Keeps two days."));
    recipe.setDirections({QStringLiteral("Whisk the eggs."), QStringLiteral("Bake.")});
    recipe.setBaseIngredients(
        {ingredient(1, QStringLiteral("tablespoon"), QStringLiteral("lemon zest"))});
    // A plain search is a query map whose "SEARCH" entry holds the term.
    QCOMPARE(recipe.search({{QStringLiteral("SEARCH"), term}}), matches);
}

void TestRecipe::smartRulesGoToTheInstalledMatcher()
{
    MJRecipe recipe;
    const QVariantMap rules{{QStringLiteral("MODE"), 0}};
    // A query without "SEARCH" gives false while no smart-group matcher is installed.
    QVERIFY(!recipe.search(rules));
    // The matcher is set class-wide. Once installed, it gets the recipe and the query, and search
    // returns whatever it returns.
    MJRecipe::setSmartGroupSearch([](const MJRecipe &, const QVariantMap &query) {
        return query.contains(QStringLiteral("MODE"));
    });
    QVERIFY(recipe.search(rules));
    // Resetting the matcher to an empty function keeps it from affecting other tests.
    MJRecipe::setSmartGroupSearch({});
}

QTEST_GUILESS_MAIN(TestRecipe)
#include "tst_recipe.moc"
