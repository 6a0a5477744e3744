// SPDX-License-Identifier: GPL-3.0-or-later
// Smart rules: every field and comparison, on the records and on the
// index's copy of them (which must agree), and how a smart playlist
// gathers its recipes.
#include "platform/Archive.h"
#include "platform/Errors.h"
#include "playlists/MJPlaylist.h"
#include "playlists/MJSmartPlaylist.h"
#include "playlists/RecipeSearchIndex.h"
#include "playlists/SmartRuleCodes.h"
#include "playlists/SmartRuleMatcher.h"
#include "TestEnvironment.h"

#include <QtTest>

using namespace SmartRules;

namespace {

// Wednesday 11 March 2026, half past midnight: "today" is 30 minutes old.
const QDateTime Now(QDate(2026, 3, 11), QTime(0, 30));

// Builds an ingredient from UTF-8 texts; the note defaults to empty.
MJIngredient ingredient(double amount, const char *unit, const char *name, const char *note = "")
{
    MJIngredient i;
    i.setAmount(amount);
    i.setUnit(QString::fromUtf8(unit));
    i.setName(QString::fromUtf8(name));
    i.setNote(QString::fromUtf8(note));
    return i;
}

// Sets only ID and name and blanks the author; every other field keeps MJRecipe's default, which
// the expected rows treat as empty text, zero or no.
MJRecipePtr make(qint64 id, const char *name)
{
    auto r = std::make_shared<MJRecipe>();
    r->setRecipeID(id);
    r->setName(QString::fromUtf8(name));
    r->setAuthor(QString());
    return r;
}

// Four recipes that between them give every rule something to find.
QList<MJRecipePtr> recipes()
{
    // Recipe 1 fills every text field, so each text selector has at least one recipe to find.
    MJRecipePtr cake = make(1, "Chocolate Cake");
    cake->setSubtitle(QStringLiteral("Rich and dark"));
    cake->setSource(QStringLiteral("Grandma"));
    // The version is plain text, so the StartsWith row on "2026-01" is a text comparison.
    cake->setVersion(QStringLiteral("2026-01-02 10:00:00 +0100"));
    cake->setCategories({QStringLiteral("Cakes"), QStringLiteral("Desserts")});
    cake->setCourse(QStringLiteral("Dessert"));
    cake->setPrepTime({QStringLiteral("20"), QStringLiteral("minutes")});
    cake->setCookTime({QStringLiteral("45"), QStringLiteral("minutes")});
    cake->setYield(MJYield::yieldWithAmount(QStringLiteral("8"), QStringLiteral("servings")));
    cake->setDirections({QStringLiteral("Melt the CHOCOLATE."), QStringLiteral("Bake.")});
    cake->setBaseIngredients(
        {ingredient(1.5, "cup", "flour", "sifted"), ingredient(200, "g", "dark Chocolate")});
    cake->setRecipeDescription(QStringLiteral("A cake for birthdays."));
    cake->setNote(QStringLiteral("Keeps well"));
    cake->setRating(5);
    cake->setDifficulty(2);
    cake->setCooked(true);
    cake->setAddedDate(Now.addSecs(-20 * 60)); // today, ten past midnight

    // Recipe 2's cook time is in hours, which keeps it out of every cook time comparison made in
    // minutes.
    MJRecipePtr salad = make(2, "Quick Salad");
    salad->setCategories({QStringLiteral("Salads")});
    salad->setCourse(QStringLiteral("Lunch"));
    salad->setPrepTime({QStringLiteral("10"), QStringLiteral("minutes")});
    salad->setCookTime({QStringLiteral("1"), QStringLiteral("hours")});
    salad->setYield(MJYield::yieldWithAmount(QStringLiteral("2"), QStringLiteral("servings")));
    salad->setDirections({QStringLiteral("Toss.")});
    salad->setBaseIngredients({ingredient(1, "head", "lettuce", "torn")});
    salad->setRating(3);
    salad->setDifficulty(1);
    salad->setOnline(true);
    salad->setAddedDate(QDateTime(QDate(2026, 3, 9), QTime(8, 0))); // Monday: this week

    // Recipe 3 has no categories and no ingredients, so negated rules on those two fields leave it
    // out, while the negated directions rule still lists it.
    MJRecipePtr stew = make(3, "Stew");
    stew->setCourse(QStringLiteral("Dinner"));
    stew->setPrepTime({QStringLiteral("1"), QStringLiteral("hours")});
    stew->setCookTime({QStringLiteral("30"), QStringLiteral("minutes")});
    // Only the leading 6 of "6-8" is read as the yield.
    stew->setYield(MJYield::yieldWithAmount(QStringLiteral("6-8"), QStringLiteral("bowls")));
    stew->setRating(4);
    stew->setAddedDate(QDateTime(QDate(2026, 3, 2), QTime(12, 0))); // this month

    // Recipe 4 has no rating or difficulty; the rating and difficulty rows show these compare as
    // 0.
    MJRecipePtr bread = make(4, "Bread");
    bread->setCategories({QStringLiteral("Breads")});
    bread->setPrepTime({QStringLiteral("2"), QStringLiteral("days")});
    bread->setYield(MJYield::yieldWithAmount(QStringLiteral("1"), QStringLiteral("loaf")));
    bread->setBaseIngredients(
        {ingredient(0, "", "salt"), ingredient(0.25, "tsp", "yeast", "instant")});
    bread->setAddedDate(QDateTime(QDate(2025, 12, 31), QTime(23, 0))); // last year
    return {cake, salad, stew, bread};
}

QVariantMap rule(int selector, int modifier, const QVariant &value, const QString &unit = {})
{
    // The unit key is added only for a non-empty unit, so text and number rules carry none.
    QVariantMap r{{SelectorKey, selector}, {ModifierKey, modifier}, {ValueKey, value}};
    if (!unit.isEmpty())
        r.insert(UnitKey, unit);
    return r;
}

SmartRuleMatcher::Clock clockAt(const QDateTime &now)
{
    // Weeks start on Monday for every "this week" row.
    return SmartRuleMatcher::Clock{now, Qt::Monday};
}

} // namespace

class TestSmartRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void everyField_data();
    void everyField();
    void totalTime_data();
    void totalTime();
    void allAndAny();
    void titlesOfOlderFiles();
    void programmingErrors();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

void TestSmartRules::everyField_data()
{
    QTest::addColumn<QVariantMap>("rule");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QList<qint64>>("expected");
    // Each row's clock defaults to Now; only the two week-boundary rows pass their own.
    auto row = [](const char *name, const QVariantMap &r, QList<qint64> ids,
                  const QDateTime &now = Now) { QTest::newRow(name) << r << now << ids; };
    const QString s = QStringLiteral("servings");
    // Texts, ignoring case.
    row("name is", rule(Name, Is, QStringLiteral("STEW")), {3});
    row("name is not", rule(Name, IsNot, QStringLiteral("stew")), {1, 2, 4});
    row("name contains", rule(Name, Contains, QStringLiteral("cake")), {1});
    // Only "Quick Salad" lacks an e.
    row("name does not contain", rule(Name, DoesNotContain, QStringLiteral("e")), {2});
    row("name starts with", rule(Name, StartsWith, QStringLiteral("qu")), {2});
    // "AD" ends Quick Salad and Bread once case is ignored.
    row("name ends with", rule(Name, EndsWith, QStringLiteral("AD")), {2, 4});
    // A number comparison on a text field matches nothing.
    row("name, a number comparison", rule(Name, IsGreaterThan, QStringLiteral("a")), {});
    row("empty value contained in nothing", rule(Name, Contains, QString()), {});
    // An empty value is contained in no name, so DoesNotContain passes all four.
    row("empty value: none contain it", rule(Name, DoesNotContain, QString()), {1, 2, 3, 4});
    row("empty value begins nothing", rule(Name, StartsWith, QString()), {});
    row("subtitle", rule(Subtitle, Contains, QStringLiteral("DARK")), {1});
    // An unset subtitle equals the empty value.
    row("empty subtitle is empty", rule(Subtitle, Is, QString()), {2, 3, 4});
    row("source", rule(Source, Is, QStringLiteral("grandma")), {1});
    row("version", rule(Version, StartsWith, QStringLiteral("2026-01")), {1});
    // A cuisine rule passes when any one category passes: Desserts is recipe 1's second category.
    row("cuisine, any category", rule(Cuisine, Is, QStringLiteral("desserts")), {1});
    // Recipe 1 passes through Desserts, which is not Cakes; recipe 3, with no category, has
    // nothing to compare.
    row("cuisine is not, any category", rule(Cuisine, IsNot, QStringLiteral("Cakes")), {1, 2, 4});
    // Recipe 3 fails again for lack of any category, though it contains no x.
    row("cuisine needs a category", rule(Cuisine, DoesNotContain, QStringLiteral("x")), {1, 2, 4});
    row("description", rule(Description, EndsWith, QStringLiteral("birthdays.")), {1});
    row("note", rule(Note, Contains, QStringLiteral("WELL")), {1});
    row("course", rule(Course, Is, QStringLiteral("lunch")), {2});
    row("directions contain", rule(Directions, Contains, QStringLiteral("chocolate")), {1});
    // Recipes 3 and 4 have no directions and still pass DoesNotContain, unlike the category and
    // ingredient rules.
    row("directions do not contain", rule(Directions, DoesNotContain, QStringLiteral("bake")),
        {2, 3, 4});
    // Directions take only Contains and DoesNotContain; Is matches nothing even on an equal step.
    row("directions, other comparison", rule(Directions, Is, QStringLiteral("Bake.")), {});
    // Ingredients: note, name, both amount texts and unit, any ingredient.
    row("ingredient name", rule(Ingredients, Contains, QStringLiteral("chocolate")), {1});
    // Is compares an ingredient's note as a whole, ignoring case.
    row("ingredient note", rule(Ingredients, Is, QStringLiteral("instant")), {4});
    row("ingredient unit", rule(Ingredients, Is, QStringLiteral("HEAD")), {2});
    // The amount 1.5 is also written as the fraction "1 1/2", and Is matches that text.
    row("ingredient fraction amount", rule(Ingredients, Is, QStringLiteral("1 1/2")), {1});
    row("ingredient decimal amount", rule(Ingredients, Is, QStringLiteral("0.25")), {4});
    // Recipe 1 passes because its flour has no chocolate; recipe 3 has no ingredients and fails.
    row("ingredient, no chocolate in some field",
        rule(Ingredients, DoesNotContain, QStringLiteral("chocolate")), {1, 2, 4});
    // "Let" begins "lettuce" once case is ignored.
    row("ingredient starts with", rule(Ingredients, StartsWith, QStringLiteral("Let")), {2});
    row("ingredient ends with", rule(Ingredients, EndsWith, QStringLiteral("ast")), {4});
    // Times and yields: only in the rule's unit.
    row("prep time is", rule(PrepTime, Is, QStringLiteral("20"), QStringLiteral("minutes")), {1});
    // Only recipe 3's prep time is in hours, and 1 hour is not less than 1; recipe 1's 20 minutes
    // are not converted.
    row("prep time, no conversion",
        rule(PrepTime, IsLessThan, QStringLiteral("1"), QStringLiteral("hours")), {});
    // 30 minutes is not less than 30, recipe 1 has 45, and recipe 2's hour is in another unit.
    row("cook time less than",
        rule(CookTime, IsLessThan, QStringLiteral("30"), QStringLiteral("minutes")), {});
    row("cook time greater than",
        rule(CookTime, IsGreaterThan, QStringLiteral("30"), QStringLiteral("minutes")), {1});
    // Recipes 2 and 4 have no cook time in minutes, so only recipe 3's 30 passes IsNot.
    row("cook time is not", rule(CookTime, IsNot, QStringLiteral("45"), QStringLiteral("minutes")),
        {3});
    // Time rules take number comparisons only; Contains matches nothing.
    row("cook time, text comparison",
        rule(CookTime, Contains, QStringLiteral("4"), QStringLiteral("minutes")), {});
    row("yield is", rule(Yield, Is, QStringLiteral("2"), s), {2});
    row("yield reads the leading number",
        rule(Yield, Is, QStringLiteral("6"), QStringLiteral("bowls")), {3});
    // 1 loaf is greater than 0; the other yields are in other units.
    row("yield in another unit",
        rule(Yield, IsGreaterThan, QStringLiteral("0"), QStringLiteral("loaf")), {4});
    // Numbers.
    row("rating greater than 3", rule(Rating, IsGreaterThan, 3), {1, 3});
    row("rating as text", rule(Rating, Is, QStringLiteral("3")), {2});
    // Recipe 4 has no rating, which is below 1.
    row("rating less than", rule(Rating, IsLessThan, 1), {4});
    row("difficulty is", rule(Difficulty, Is, QStringLiteral("2")), {1});
    // Recipes 3 and 4 have no difficulty and so equal 0.
    row("difficulty is not", rule(Difficulty, IsNot, QStringLiteral("0")), {1, 2});
    row("difficulty, text comparison", rule(Difficulty, StartsWith, QStringLiteral("2")), {});
    // Yes and no.
    row("cooked", rule(Cooked, Is, Yes), {1});
    row("not cooked", rule(Cooked, Is, No), {2, 3, 4});
    // Yes and no fields take only Is.
    row("cooked, other comparison", rule(Cooked, IsNot, Yes), {});
    row("cooked, other value", rule(Cooked, Is, QStringLiteral("yes")), {});
    row("downloaded", rule(Downloaded, Is, Yes), {2});
    // Periods begin at the start of the day, week, month and year.
    row("added today, in its first hour", rule(DateAdded, Is, QStringLiteral("today")), {1});
    // The week began Monday 9 March, so recipe 2, added that morning, counts and recipe 3, added
    // on 2 March, does not.
    row("added this week", rule(DateAdded, Is, QStringLiteral("this week")), {1, 2});
    row("added before this week", rule(DateAdded, IsNot, QStringLiteral("this week")), {3, 4});
    // Recipe 3's 2 March is in March; recipe 4's 31 December 2025 is not.
    row("added this month", rule(DateAdded, Is, QStringLiteral("this month")), {1, 2, 3});
    // Recipe 4's 2025-12-31 23:00 is an hour before this year began.
    row("added this year", rule(DateAdded, Is, QStringLiteral("this year")), {1, 2, 3});
    // Sunday 15 March is still in the week that began Monday 9 March.
    row("this week on a Sunday", rule(DateAdded, Is, QStringLiteral("this week")), {1, 2},
        QDateTime(QDate(2026, 3, 15), QTime(12, 0)));
    // Monday 16 March starts a new week, after every recipe's date.
    row("this week on the next Monday", rule(DateAdded, Is, QStringLiteral("this week")), {},
        QDateTime(QDate(2026, 3, 16), QTime(9, 0)));
    // No test.
    row("selector 0", rule(0, Is, QStringLiteral("Stew")), {});
    row("unknown selector", rule(42, Is, QStringLiteral("Stew")), {});
}

void TestSmartRules::everyField()
{
    QFETCH(QVariantMap, rule);
    QFETCH(QDateTime, now);
    QFETCH(QList<qint64>, expected);
    const QList<MJRecipePtr> all = recipes();
    // Here the matcher reads its fields from the records themselves.
    SmartRuleMatcher matcher(rule, clockAt(now));
    QList<qint64> onRecords;
    for (const MJRecipePtr &r : all) {
        if (matcher.matches(*r))
            onRecords.append(r->recipeID());
    }
    QCOMPARE(onRecords, expected);

    // The index's copy gives the same answer.
    RecipeSearchIndex index;
    QList<RecipeSnapshot> snapshots;
    for (const MJRecipePtr &r : all)
        snapshots.append(RecipeSnapshot::of(r));
    index.build(snapshots);
    // Bound to the index, the same matcher is then asked by slot and must give the same IDs.
    matcher.bindTo(index);
    QList<qint64> onIndex;
    for (const MJRecipePtr &r : all) {
        const qsizetype slot = index.slotOf(*r);
        // Every record was built into the index, so each has a slot.
        QVERIFY(slot >= 0);
        if (matcher.matches(slot))
            onIndex.append(r->recipeID());
    }
    QCOMPARE(onIndex, expected);
}

void TestSmartRules::totalTime_data()
{
    QTest::addColumn<QString>("prep");
    QTest::addColumn<QString>("cook");
    QTest::addColumn<QVariantMap>("rule");
    QTest::addColumn<bool>("matches");
    // 1 hour and 30 minutes make 90 minutes, under 120.
    QTest::newRow("hour and half hour under two hours")
        << QStringLiteral("1 hours") << QStringLiteral("30 minutes")
        << rule(TotalTime, IsLessThan, QStringLiteral("2"), QStringLiteral("hours")) << true;
    // 1.5 + 0.5 = 2 hours, then 120 minutes.
    QTest::newRow("same unit adds before converting")
        << QStringLiteral("1.5 hours") << QStringLiteral("0.5 hours")
        << rule(TotalTime, Is, QStringLiteral("120"), QStringLiteral("minutes")) << true;
    // 0.01 hours is 0.6 minutes, cut to 0; 0.01 days is 14.4 minutes, cut to 14; together 14.
    QTest::newRow("different units each cut to whole minutes")
        << QStringLiteral("0.01 hours") << QStringLiteral("0.01 days")
        << rule(TotalTime, Is, QStringLiteral("14"), QStringLiteral("minutes")) << true;
    // 0.01 + 0.01 = 0.02 hours is 1.2 minutes, cut once to 1.
    QTest::newRow("same unit cut once")
        << QStringLiteral("0.01 hours") << QStringLiteral("0.01 hours")
        << rule(TotalTime, Is, QStringLiteral("1"), QStringLiteral("minutes")) << true;
    // 1 day and 2 hours are 26 hours, about 1.0833 days, which is not 1.08.
    QTest::newRow("days") << QStringLiteral("1 days") << QStringLiteral("2 hours")
                          << rule(TotalTime, Is, QStringLiteral("1.08"), QStringLiteral("days"))
                          << false;
    // 26 hours are 1560 minutes.
    QTest::newRow("days in minutes")
        << QStringLiteral("1 days") << QStringLiteral("2 hours")
        << rule(TotalTime, Is, QStringLiteral("1560"), QStringLiteral("minutes")) << true;
    // The 3 weeks count as 0, leaving the 10 minutes of cook time.
    QTest::newRow("an unknown unit counts nothing")
        << QStringLiteral("3 weeks") << QStringLiteral("10 minutes")
        << rule(TotalTime, Is, QStringLiteral("10"), QStringLiteral("minutes")) << true;
    // The rule's 1 fortnight counts as 0, and 10 minutes is greater.
    QTest::newRow("a rule in an unknown unit is 0")
        << QStringLiteral("5 minutes") << QStringLiteral("5 minutes")
        << rule(TotalTime, IsGreaterThan, QStringLiteral("1"), QStringLiteral("fortnights"))
        << true;
    // Each text splits into an empty amount and an empty unit, which count as 0.
    QTest::newRow("no times are 0")
        << QStringLiteral(" ") << QStringLiteral(" ")
        << rule(TotalTime, Is, QStringLiteral("0"), QStringLiteral("minutes")) << true;
}

void TestSmartRules::totalTime()
{
    QFETCH(QString, prep);
    QFETCH(QString, cook);
    QFETCH(QVariantMap, rule);
    QFETCH(bool, matches);
    auto r = make(1, "Timed");
    // Splits "1.5 hours" at the first space into amount "1.5" and unit "hours".
    auto time = [](const QString &text) {
        return RecipeTime{text.section(QLatin1Char(' '), 0, 0), text.section(QLatin1Char(' '), 1)};
    };
    r->setPrepTime(time(prep));
    r->setCookTime(time(cook));
    SmartRuleMatcher matcher(rule, clockAt(Now));
    // The same rule is checked on the record, then on its slot in a one-recipe index.
    QCOMPARE(matcher.matches(*r), matches);
    RecipeSearchIndex index;
    index.build({RecipeSnapshot::of(r)});
    matcher.bindTo(index);
    QCOMPARE(matcher.matches(index.slotOf(*r)), matches);
}

void TestSmartRules::allAndAny()
{
    const QList<MJRecipePtr> all = recipes();
    MJSmartPlaylist playlist;
    // With no rules: the whole library with "all", nothing with "any".
    QCOMPARE(playlist.contentsOf(all), (QList<qint64>{1, 2, 3, 4}));
    playlist.setMode(1);
    QCOMPARE(playlist.contentsOf(all), QList<qint64>{});

    // "any": grouped by the first rule a recipe passes, each listed once.
    playlist.setConditions(QVariantList{rule(Rating, IsGreaterThan, 3),
                                        rule(Cuisine, Contains, QStringLiteral("s")),
                                        rule(Name, Contains, QStringLiteral("a"))});
    // Rating over 3 gives 1 and 3, a category containing s then adds 2 and 4, and the name rule
    // adds nothing new.
    QCOMPARE(playlist.contentsOf(all, clockAt(Now)), (QList<qint64>{1, 3, 2, 4}));
    // "all": the library's order.
    playlist.setMode(0);
    // Only recipe 1 passes all three rules.
    QCOMPARE(playlist.contentsOf(all, clockAt(Now)), (QList<qint64>{1}));
    playlist.setConditions(
        QVariantList{rule(Name, Contains, QStringLiteral("a")), rule(Rating, IsLessThan, 4)});
    // Names with an a are 1, 2 and 4; of those only 2 (rating 3) and 4 (no rating) rate under 4.
    QCOMPARE(playlist.contentsOf(all, clockAt(Now)), (QList<qint64>{2, 4}));
}

void TestSmartRules::titlesOfOlderFiles()
{
    // An archive whose rules name field and comparison by title.
    QVariantMap object = Archive::keyedObject(MJSmartPlaylist::ClassName);
    object.insert(QStringLiteral("NAME"), QStringLiteral("Old"));
    object.insert(QStringLiteral("CONTENTS"), QVariantList{QStringLiteral("12")});
    object.insert(QStringLiteral("MODE"), 1);
    object.insert(
        QStringLiteral("CONDITIONS"),
        QVariantList{
            QVariantMap{{SelectorKey, QStringLiteral("Cook Time")},
                        {ModifierKey, QStringLiteral("is less than")},
                        {ValueKey, QStringLiteral("30")},
                        {UnitKey, QStringLiteral("minutes")}},
            QVariantMap{{SelectorKey, QStringLiteral("Flavour")},
                        {ModifierKey, QStringLiteral("tastes like")},
                        {ValueKey, QStringLiteral("x")}},
            QVariantMap{{SelectorKey, 15}, {ModifierKey, QStringLiteral("is")}, {ValueKey, 3}}});
    // The object carries MJSmartPlaylist's class name, and the playlist read from it must be that
    // subclass.
    const MJPlaylistPtr read = MJPlaylist::fromKeyedArchiveObject(object);
    auto smart = std::dynamic_pointer_cast<MJSmartPlaylist>(read);
    QVERIFY(smart);
    QCOMPARE(smart->mode(), 1);
    const QVariantList rules = smart->conditions();
    // The titles "Cook Time" and "is less than" become their codes; the unit stays text.
    QCOMPARE(rules.at(0).toMap().value(SelectorKey), QVariant(int(CookTime)));
    QCOMPARE(rules.at(0).toMap().value(ModifierKey), QVariant(int(IsLessThan)));
    QCOMPARE(rules.at(0).toMap().value(UnitKey), QVariant(QStringLiteral("minutes")));
    // Titles it does not know become selector 0 and UnknownModifier.
    QCOMPARE(rules.at(1).toMap().value(SelectorKey), QVariant(0));
    QCOMPARE(rules.at(1).toMap().value(ModifierKey), QVariant(int(UnknownModifier)));
    // Only rules whose selector and modifier are both titles are converted.
    QCOMPARE(rules.at(2).toMap().value(ModifierKey), QVariant(QStringLiteral("is")));

    // Written back with codes, and read again the same.
    const auto again =
        std::dynamic_pointer_cast<MJSmartPlaylist>(MJPlaylist::fromKeyedArchiveObject(
            Archive::keyedRoot(Archive::keyedData(smart->keyedArchiveObject())).value()));
    // Encoded to data, parsed back to a root and read again, the codes must come back unchanged.
    QVERIFY(again);
    QCOMPARE(again->conditions(), smart->conditions());
    QCOMPARE(again->mode(), 1);
}

void TestSmartRules::programmingErrors()
{
    MJSmartPlaylist playlist;
    // Each of these misuses throws InvalidArgumentError: explicit contents, and a null value for
    // conditions or name.
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, playlist.setContents(QList<qint64>{1}));
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, playlist.setConditions(std::nullopt));
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, playlist.setName(std::nullopt));
    // Titles convert only when their case is exact.
    QCOMPARE(convertSelectionToEnum(QStringLiteral("Date Added")), std::optional<int>(DateAdded));
    QCOMPARE(convertSelectionToEnum(QStringLiteral("date added")), std::nullopt);
    QCOMPARE(selectionDictionary().size(), 19);
}

QTEST_GUILESS_MAIN(TestSmartRules)
#include "tst_smartrules.moc"
