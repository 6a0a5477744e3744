// SPDX-License-Identifier: GPL-3.0-or-later
// The search index against the plain scan: the same answer for every term,
// on texts that trip up case folding, and while recipes change under it.
#include "../library/LibraryFixtures.h"
#include "library/MJRecipeController.h"
#include "platform/NotificationCenter.h"
#include "playlists/LibrarySearchIndex.h"
#include "playlists/MJBrowseTableSelectionFilter.h"
#include "playlists/RecipeSearchIndex.h"
#include "playlists/SmartRuleCodes.h"
#include "playlists/SmartRuleMatcher.h"
#include "TestEnvironment.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds a fixture recipe under the given ID and blanks its note and author, so any text in those
// two fields comes only from what a test sets afterwards.
MJRecipePtr recipe(qint64 id, const QString &name)
{
    auto r = std::make_shared<MJRecipe>(fixtureRecipe(name, id));
    r->setNote(QString());
    r->setAuthor(QString());
    return r;
}

// An ingredient with only its name set, which is all the ingredient-name search row needs.
MJIngredient ingredientNamed(const QString &name)
{
    MJIngredient ingredient;
    ingredient.setName(name);
    return ingredient;
}

// Recipes whose fields hold what case-blind matching finds hard.
QList<MJRecipePtr> awkwardRecipes()
{
    // IDs run 1 to 10 in list order, and every expected ID list in sameAnswerAsPlainScan_data
    // refers to them.
    QList<MJRecipePtr> recipes;
    recipes << recipe(1, QStringLiteral("Crème Brûlée"));
    // The leading blanks let the "rich CUSTARD" row show that the description's start is found
    // past whitespace, while "custard" alone, later in the same text, is not.
    recipes.last()->setRecipeDescription(QStringLiteral("  \n\tRich custard under burnt sugar."));
    recipes << recipe(2, QStringLiteral("STRASSE Stew"));
    // Together with "STRASSE" in the name, this gives ß and its capital form something to match,
    // without ß ever standing for "ss".
    recipes.last()->setSubtitle(QStringLiteral("Straße zum Glück"));
    recipes << recipe(3, QStringLiteral("Ὀδυσσεύς ΣΟΥΠΑ"));
    recipes.last()->setSource(QStringLiteral("ὁδός σοφίας"));
    recipes << recipe(4, QStringLiteral("麻婆豆腐"));
    recipes.last()->setCategories({QStringLiteral("中華"), QStringLiteral("Sichuan")});
    recipes << recipe(5, QStringLiteral("Chocolate 🍫 Bark"));
    recipes.last()->setAuthor(QStringLiteral("𐐀𐐨 Deseret Cook"));
    recipes << recipe(6, QStringLiteral("Kelvin \u212A-bread"));
    // "Dessert" here is why the "ss" row lists recipe 6, besides the first letter that "SPECIAL"
    // must reach.
    recipes.last()->setCourse(QStringLiteral("\u017Fpecial Dessert")); // long s
    recipes << recipe(7, QStringLiteral("İstanbul Pilaf"));
    // The note begins with "istanbul", which the "ISTANBUL STYLE" row finds; the name's İ is not
    // i, so "istanbul p" finds nothing.
    recipes.last()->setNote(QStringLiteral("istanbul style, ıtır leaves"));
    recipes << recipe(8, QStringLiteral("Plain Soup"));
    recipes.last()->setDirections(
        {QStringLiteral("Simmer the broth."), QStringLiteral("Add the NOODLES.")});
    recipes.last()->setBaseIngredients({ingredientNamed(QStringLiteral("Ground ZUCCHINI")),
                                        ingredientNamed(QStringLiteral("salt"))});
    recipes << recipe(9, QStringLiteral("Long Story"));
    // Ten copies make 170 characters; the rows search six copies (102 characters) and five copies
    // followed by "twice".
    recipes.last()->setRecipeDescription(QString(QStringLiteral("Once upon a time ")).repeated(10));
    recipes.last()->setNote(QStringLiteral("Note in the middle of chocolate"));
    // The name holds a high surrogate with no low one after it, and the subtitle below holds a low
    // surrogate with none before it.
    recipes << recipe(10, QStringLiteral("Broken \xD83D text"));
    recipes.last()->setSubtitle(QString(QChar(0xDC00)) + QStringLiteral("orphan"));
    return recipes;
}

QList<RecipeSnapshot> textsOf(const QList<MJRecipePtr> &recipes)
{
    QList<RecipeSnapshot> texts;
    for (const MJRecipePtr &r : recipes)
        texts.append(RecipeSnapshot::of(r));
    return texts;
}

// The IDs the index finds, and those the plain scan finds.
QPair<QList<qint64>, QList<qint64>> answers(const RecipeSearchIndex &index,
                                            const QList<MJRecipePtr> &recipes, const QString &term)
{
    // The index is asked once per term, and the resulting Matches is then asked about each record
    // itself, so a record the index lacks or holds stale can still be answered, as
    // changedRecordsAreTestedPlainly relies on.
    const RecipeSearchIndex::Matches matches = index.match(term);
    const QVariantMap query{{QStringLiteral("SEARCH"), term}};
    QList<qint64> indexed;
    QList<qint64> plain;
    // Both lists follow the order of recipes, so comparing them checks the same IDs in the same
    // order.
    for (const MJRecipePtr &r : recipes) {
        if (matches.contains(*r))
            indexed.append(r->recipeID());
        if (r->search(query))
            plain.append(r->recipeID());
    }
    return {indexed, plain};
}

} // namespace

class TestSearchIndex : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init before and cleanup after every test function and every data row, so each
    // gets its own TestEnvironment.
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void sameAnswerAsPlainScan_data();
    void sameAnswerAsPlainScan();
    void changedRecordsAreTestedPlainly();
    void replacedTextsAreCompacted();
    void foldedOnSeveralThreads();
    void followsTheLibrary();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

void TestSearchIndex::sameAnswerAsPlainScan_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<QList<qint64>>("expected");
    auto row = [](const char *name, const QString &term, QList<qint64> ids) {
        QTest::newRow(name) << term << ids;
    };
    row("accent, other case", QStringLiteral("CRÈME"), {1});
    row("accent missing does not match", QStringLiteral("creme"), {});
    // "ss" is found in STRASSE (2) and Dessert (6), but never in Straße.
    row("sharp s is not ss", QStringLiteral("ss"), {2, 6});
    row("capital sharp s folds to sharp s", QStringLiteral("STRA\u1E9EE"), {2});
    row("final sigma folds to sigma", QStringLiteral("σουπα"), {3});
    // The σ before the space matches the final ς that ends ὁδός in recipe 3's source.
    row("sigma finds final sigma", QStringLiteral("όσ σ"), {3});
    row("CJK pair", QStringLiteral("豆腐"), {4});
    // The category holds 中華, whose second character is not 华, so this single character finds
    // nothing, while 中 below does.
    row("one CJK character", QStringLiteral("华"), {});
    row("CJK category", QStringLiteral("中"), {4});
    row("emoji", QStringLiteral("🍫"), {5});
    row("Deseret upper finds lower", QStringLiteral("𐐨𐐨"), {5});
    row("Kelvin sign is k", QStringLiteral("k-b"), {6});
    row("long s is s", QStringLiteral("SPECIAL"), {6});
    row("dotted capital I is not i", QStringLiteral("istanbul p"), {});
    row("dotless i", QStringLiteral("İSTANBUL"), {7});
    row("one letter", QStringLiteral("x"), {10});
    row("one letter everywhere", QStringLiteral("e"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    row("two letters", QStringLiteral("ch"), {4, 5, 8});
    row("description begins, past blanks", QStringLiteral("rich CUSTARD"), {1});
    // "custard" appears only after "Rich " in recipe 1's description, and only the description's
    // start counts.
    row("description middle does not count", QStringLiteral("custard"), {});
    row("note begins", QStringLiteral("ISTANBUL STYLE"), {7});
    // Recipe 9's note has chocolate in its middle, which does not count; recipe 5 is found by its
    // name.
    row("note middle does not count", QStringLiteral("chocolate"), {5});
    // Six copies are 102 characters of recipe 9's 170-character description.
    row("long description, term past the kept part",
        QString(QStringLiteral("once upon a time ")).repeated(6), {9});
    row("long description, term past it differs late",
        QString(QStringLiteral("once upon a time ")).repeated(5) + QStringLiteral("twice"), {});
    row("direction", QStringLiteral("noodles"), {8});
    row("ingredient name", QStringLiteral("zucchini"), {8});
    // "broth." and "Add" are in two separate directions, so a term spanning them matches neither.
    row("no match across fields", QStringLiteral("broth. add"), {});
    row("spaces", QStringLiteral(" "), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    row("empty term", QString(), {});
    row("unpaired surrogate", QString(QChar(0xD83D)), {10});
    row("unpaired low surrogate", QString(QChar(0xDC00)) + QStringLiteral("ORPHAN"), {10});
    row("NUL", QString(QChar(0)), {});
}

void TestSearchIndex::sameAnswerAsPlainScan()
{
    QFETCH(QString, term);
    QFETCH(QList<qint64>, expected);
    // Each row builds fresh recipes and a fresh index, so no row sees another's changes.
    const QList<MJRecipePtr> recipes = awkwardRecipes();
    RecipeSearchIndex index;
    index.build(textsOf(recipes));
    const auto [indexed, plain] = answers(index, recipes, term);
    // The first comparison catches a disagreement between the two searches, the second a wrong
    // answer that both share.
    QCOMPARE(indexed, plain);
    QCOMPARE(indexed, expected);
}

void TestSearchIndex::changedRecordsAreTestedPlainly()
{
    QList<MJRecipePtr> recipes = awkwardRecipes();
    RecipeSearchIndex index;
    index.build(textsOf(recipes));
    // Changed after indexing, and added without being indexed.
    recipes.first()->setName(QStringLiteral("Vanilla Flan"));
    recipes << recipe(11, QStringLiteral("Vanilla Ice"));
    // Both are found only because record 1 is stale and record 11 unknown to the index, so each is
    // tested plainly.
    QCOMPARE(answers(index, recipes, QStringLiteral("vanilla")).first, (QList<qint64>{1, 11}));
    // Recipe 1 is no longer reported under its old name, though the index was built while it held
    // that name.
    QCOMPARE(answers(index, recipes, QStringLiteral("crème")).first, QList<qint64>{});
    QVERIFY(!index.isCurrent(*recipes.first()));

    // Inserting the new snapshot replaces the stale entry, which isCurrent confirms below.
    index.insert(RecipeSnapshot::of(recipes.first()));
    index.remove(4);
    // A record whose ID changed is indexed under the new one only.
    recipes.at(1)->setRecipeID(21);
    index.insert(RecipeSnapshot::of(recipes.at(1)));
    QVERIFY(!index.contains(2));
    QVERIFY(index.contains(21));
    QVERIFY(index.isCurrent(*recipes.first()));
    // Recipe 1 is now current in the index, while recipe 11 is still found only plainly.
    QCOMPARE(answers(index, recipes, QStringLiteral("vanilla")).first, (QList<qint64>{1, 11}));
    // A record the index dropped is still answered, the plain way.
    QCOMPARE(answers(index, recipes, QStringLiteral("豆腐")).first, QList<qint64>{4});
}

void TestSearchIndex::replacedTextsAreCompacted()
{
    QList<MJRecipePtr> recipes = awkwardRecipes();
    RecipeSearchIndex index;
    index.build(textsOf(recipes));
    // 15 characters repeated 8000 times give 120,000 characters per step.
    const QString longStep = QString(QStringLiteral("Stir and wait. ")).repeated(8000);
    // Left alone, forty replaced copies would hold five megabytes.
    for (int round = 0; round < 40; ++round) {
        // Index 7 is recipe 8; the round number makes each direction list differ, so each insert
        // replaces the entry with new text.
        recipes.at(7)->setDirections({longStep, QStringLiteral("Round %1").arg(round)});
        index.insert(RecipeSnapshot::of(recipes.at(7)));
        QVERIFY(index.isCurrent(*recipes.at(7)));
    }
    // The bound is 24 × 120,000 = 2,880,000, below the 4,800,000 characters that forty kept copies
    // of the step would hold.
    QVERIFY2(index.memoryBytes() < 24 * longStep.size(), "replaced texts were not reclaimed");
    for (const QString &term :
         {QStringLiteral("round 39"), QStringLiteral("round 3"), QStringLiteral("crème")}) {
        const auto [indexed, plain] = answers(index, recipes, term);
        QCOMPARE(indexed, plain);
    }
    QCOMPARE(answers(index, recipes, QStringLiteral("round 39")).first, QList<qint64>{8});
}

void TestSearchIndex::foldedOnSeveralThreads()
{
    // Enough recipes for several stretches, each numbering names and units
    // its own way before they are joined.
    QList<MJRecipePtr> recipes;
    QList<RecipeSnapshot> snapshots;
    const QStringList units{QStringLiteral("minutes"), QStringLiteral("hours"),
                            QStringLiteral("days")};
    for (qint64 id = 0; id < 9000; ++id) {
        // 7919 is prime and does not divide 9000, so id*7919 % 9000 gives each number 0 to 8999 to
        // exactly one dish, in an order unrelated to its ID.
        MJRecipePtr r = recipe(9000 - id, QStringLiteral("Dish %1").arg(id * 7919 % 9000));
        r->setCategories({QStringLiteral("Cuisine %1").arg(id % 13)});
        r->setCookTime({QString::number(id % 50), units.at(id % 3)});
        recipes.append(r);
        snapshots.append(RecipeSnapshot::of(r));
    }
    RecipeSearchIndex one;
    // The two indexes differ only in build's second argument, and every answer below must match
    // between them.
    one.build(snapshots, 1);
    RecipeSearchIndex four;
    four.build(snapshots, 4);
    for (const QString &term :
         {QStringLiteral("dish 12"), QStringLiteral("stock"), QStringLiteral("8")})
        QCOMPARE(answers(four, recipes, term).first, answers(one, recipes, term).first);
    // Cook time under 3 hours, compared only against times written in hours.
    const QVariantMap quick{{SmartRules::SelectorKey, int(SmartRules::CookTime)},
                            {SmartRules::ModifierKey, int(SmartRules::IsLessThan)},
                            {SmartRules::ValueKey, QStringLiteral("3")},
                            {SmartRules::UnitKey, QStringLiteral("hours")}};
    SmartRuleMatcher onOne(quick);
    onOne.bindTo(one);
    SmartRuleMatcher onFour(quick);
    onFour.bindTo(four);
    qsizetype passing = 0;
    for (const MJRecipePtr &r : std::as_const(recipes)) {
        QCOMPARE(onFour.matches(four.slotOf(*r)), onOne.matches(one.slotOf(*r)));
        passing += onOne.matches(one.slotOf(*r)) ? 1 : 0;
    }
    // Hours are id % 3 == 1 and amounts under 3 are id % 50 in 0..2; in each block of 150 IDs that
    // holds for 1, 52 and 100, and 9000 / 150 = 60 blocks give 180.
    QCOMPARE(passing, 180);
    const QStringList cuisine{QStringLiteral("Cuisine 4")};
    const QStringList all{QStringLiteral("All Courses")};
    const QStringList ingredients{QStringLiteral("All Ingredients")};
    // Narrows the whole library to Cuisine 4, with the course and ingredient lists set to All
    // Courses and All Ingredients; both indexes must give the same recipes and cuisines.
    const NarrowingResult a = MJBrowseTableSelectionFilter::filterRecipes(
        one, one.slotsOf(recipes, false), recipes, cuisine, all, ingredients);
    const NarrowingResult b = MJBrowseTableSelectionFilter::filterRecipes(
        four, four.slotsOf(recipes, false), recipes, cuisine, all, ingredients);
    QCOMPARE(b.recipes, a.recipes);
    QCOMPARE(b.cuisines, a.cuisines);
    // Cuisine 4 is on the ids where id % 13 == 4, that is 4, 17, … 8987: 692 recipes.
    QCOMPARE(a.recipes.size(), 692);
    // The library's order either way.
    QCOMPARE(four.currentSlotsInOrder().size(), 9000);
    // Snapshots were passed in starting from ID 9000, yet the first slot in order holds ID 1, so
    // this order is not the order of the snapshots.
    QCOMPARE(four.record(four.currentSlotsInOrder().front())->recipeID(), 1);
}

void TestSearchIndex::followsTheLibrary()
{
    NotificationCenter center;
    MJRecipeController library(m_env->defaults(), center);
    // The index takes the controller and is expected to follow its imports, saves and deletes
    // without further calls from the test.
    LibrarySearchIndex search(library);
    QSignalSpy built(&search, &LibrarySearchIndex::built);
    library.readRecipes(); // an empty library: loading ends at once
    // wait runs the event loop until built is emitted or the default timeout passes.
    QVERIFY(built.wait());

    auto soup = std::make_shared<MJRecipe>(fixtureRecipe(QStringLiteral("Pumpkin Soup")));
    library.importRecipe(soup);
    // QTRY_VERIFY keeps running the event loop until the condition holds or times out, since the
    // index need not be updated by the time importRecipe returns.
    QTRY_VERIFY(search.index().isCurrent(*soup));
    QVERIFY(search.match(QStringLiteral("PUMPKIN")).contains(*soup));

    soup->setName(QStringLiteral("Squash Soup"));
    // After the save the old name must no longer match, so the entry is replaced rather than added
    // to.
    library.saveRecipe(soup);
    QTRY_VERIFY(search.index().isCurrent(*soup));
    QVERIFY(search.match(QStringLiteral("squash")).contains(*soup));
    QVERIFY(!search.match(QStringLiteral("pumpkin")).contains(*soup));

    library.deleteRecipesInArray({soup->recipeID()});
    QTRY_VERIFY(!search.index().contains(soup->recipeID()));
    // Lets the controller's background work finish before library and center are destroyed at the
    // end of the function.
    library.waitForBackgroundWork();
}

QTEST_GUILESS_MAIN(TestSearchIndex)
#include "tst_searchindex.moc"
