// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/RecipeSorting.h"

#include <QtTest>

using namespace RecipeSorting;

namespace {

// A recipe from a few fields: "name", "description", "rating", "yield"
// ("amount|unit"), "prep" and "cook" ("time|unit"), "course", "categories",
// "added" (days after 2020-01-01), "difficulty", "cooked", "online".
MJRecipe recipeFrom(const QVariantMap &fields)
{
    // Absent keys fall back to the defaults of QVariant conversion: an empty string, 0 or false;
    // the name alone defaults to "Recipe".
    MJRecipe recipe;
    // "4-6|servings" splits to "4-6" and "servings"; a missing half reads as an empty string, so
    // "|" gives two empty strings.
    auto split = [](const QString &text) { return text.split(QLatin1Char('|')); };
    recipe.setName(fields.value(QStringLiteral("name"), QStringLiteral("Recipe")).toString());
    recipe.setRecipeDescription(fields.value(QStringLiteral("description")).toString());
    recipe.setRating(fields.value(QStringLiteral("rating")).toInt());
    // Yield, prep and cook are set only when their key is present, leaving the recipe's own
    // default otherwise.
    if (fields.contains(QStringLiteral("yield"))) {
        const QStringList yield = split(fields.value(QStringLiteral("yield")).toString());
        recipe.setYield(MJYield::yieldWithAmount(yield.value(0), yield.value(1)));
    }
    if (fields.contains(QStringLiteral("prep"))) {
        const QStringList prep = split(fields.value(QStringLiteral("prep")).toString());
        recipe.setPrepTime({prep.value(0), prep.value(1)});
    }
    if (fields.contains(QStringLiteral("cook"))) {
        const QStringList cook = split(fields.value(QStringLiteral("cook")).toString());
        recipe.setCookTime({cook.value(0), cook.value(1)});
    }
    recipe.setCourse(fields.value(QStringLiteral("course")).toString());
    recipe.setCategories(fields.value(QStringLiteral("categories")).toStringList());
    // A missing "added" counts as zero days, so the date is the base day at noon.
    recipe.setAddedDate(QDateTime(
        QDate(2020, 1, 1).addDays(fields.value(QStringLiteral("added")).toInt()), QTime(12, 0)));
    recipe.setDifficulty(fields.value(QStringLiteral("difficulty")).toInt());
    recipe.setCooked(fields.value(QStringLiteral("cooked")).toBool());
    recipe.setOnline(fields.value(QStringLiteral("online")).toBool());
    return recipe;
}

QVariantMap field(const char *key, const QVariant &value)
{
    // A one-key map for the rows that vary a single field.
    return QVariantMap{{QString::fromLatin1(key), value}};
}

// A varied set, rich in the cases where the column rules disagree with
// plain ordering (unranked time units, units differing only in case,
// missing categories, invalid dates).
QList<MJRecipePtr> variedRecipes()
{
    // The names include a pair differing only in case, an accented first letter and an empty name,
    // each of which the name rule treats specially.
    const QStringList names{QStringLiteral("apple pie"),      QStringLiteral("Apple Pie"),
                            QStringLiteral("Borscht"),        QStringLiteral("éclair"),
                            QStringLiteral("Zucchini bread"), QString()};
    const QStringList timeUnits{QStringLiteral("minutes"), QStringLiteral("hours"),
                                QStringLiteral("days"),    QStringLiteral("mins"),
                                QStringLiteral("hrs"),     QString()};
    const QStringList times{QStringLiteral("10"),    QStringLiteral("4-6"), QStringLiteral("1.5"),
                            QStringLiteral("a few"), QStringLiteral("90"),  QStringLiteral("2")};
    const QStringList yieldUnits{QStringLiteral("servings"), QStringLiteral("Servings"),
                                 QStringLiteral("people"), QStringLiteral("SERVINGS"), QString()};
    const QList<QStringList> categories{{},
                                        {QStringLiteral("Thai")},
                                        {QStringLiteral("thai"), QStringLiteral("Zed")},
                                        {QStringLiteral("Asian")},
                                        {QString()}};
    QList<MJRecipePtr> recipes;
    // Thirty recipes whose fields come from index multiples taken modulo each list's size, so
    // fields combine differently from recipe to recipe; for i = 2 the yield is times[10 % 6] =
    // "90" with unit yieldUnits[2 % 5] = "people".
    for (int i = 0; i < 30; ++i) {
        auto recipe = std::make_shared<MJRecipe>();
        recipe->setName(names.at(i % names.size()));
        recipe->setRecipeDescription(names.at((i * 7) % names.size()));
        recipe->setRating(i % 4);
        recipe->setDifficulty((i * 5) % 3);
        recipe->setYield(MJYield::yieldWithAmount(times.at((i * 5) % times.size()),
                                                  yieldUnits.at(i % yieldUnits.size())));
        recipe->setPrepTime({times.at(i % times.size()), timeUnits.at((i * 7) % timeUnits.size())});
        recipe->setCookTime(
            {times.at((i * 11) % times.size()), timeUnits.at(i % timeUnits.size())});
        recipe->setCourse(names.at((i * 3) % names.size()));
        recipe->setCategories(categories.at(i % categories.size()));
        // Indexes 0, 7, 14, 21 and 28 get an invalid date; any other i gets day 1 + i % 5 of the
        // base month, so i = 3 lands on day 4.
        recipe->setAddedDate(i % 7 == 0 ? QDateTime()
                                        : QDateTime(QDate(2020, 1, 1 + i % 5), QTime(8, 0)));
        // Cooked alternates with each index, and every third recipe is online, so all four icon
        // groups occur.
        recipe->setCooked(i % 2 == 0);
        recipe->setOnline(i % 3 == 0);
        recipes.append(recipe);
    }
    return recipes;
}

} // namespace

class TestRecipeSorting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void columnRules_data();
    void columnRules();
    void sortOrderIsConsistentAndAgreesWithTheRules();
    void sortingIsStableInBothDirections();
    void sortingByEveryColumn();
    void columnIdentifiers();
};

void TestRecipeSorting::columnRules_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariantMap>("a");
    QTest::addColumn<QVariantMap>("b");
    QTest::addColumn<int>("expected");

    // Rows store results as ints; the swapped check negates them, so Descending must be the
    // negation of Ascending with Same as zero.
    const int asc = int(ComparisonResult::Ascending);
    const int same = int(ComparisonResult::Same);
    const int desc = int(ComparisonResult::Descending);
    auto row = [](const char *name, const char *column, const QVariantMap &a, const QVariantMap &b,
                  int expected) {
        QTest::newRow(name) << QString::fromLatin1(column) << a << b << expected;
    };
    row("names ignore case", "name", field("name", "apple pie"), field("name", "Apple Pie"), same);
    row("names in character order", "name", field("name", "banana"), field("name", "Apple"), desc);
    row("a name before its longer form", "name", field("name", "Pie"), field("name", "pie crust"),
        asc);
    row("names differing late", "name", field("name", "Casserole of Beef"),
        field("name", "casserole of Bean"), desc);
    row("accented after plain letters", "name", field("name", "éclair"), field("name", "Zucchini"),
        desc);
    row("empty description first", "recipeDescription", field("description", ""),
        field("description", "A"), asc);
    row("ratings as integers", "rating", field("rating", 2), field("rating", 10), asc);
    // Within one unit, yields compare by the leading number, a range by its start and text without
    // a number as 0.
    row("yields numeric", "servings", field("yield", "4|servings"), field("yield", "10|servings"),
        asc);
    row("yield range by its start", "servings", field("yield", "4-6|servings"),
        field("yield", "5|servings"), asc);
    row("yield without number is 0", "servings", field("yield", "a few|servings"),
        field("yield", "1|servings"), asc);
    // These rows expect differing units to decide the order without the amounts, and units
    // differing only in case to count as the same.
    row("yields by unit, amounts unlooked at", "servings", field("yield", "4|servings"),
        field("yield", "2|people"), desc);
    row("yield units differing in case only", "servings", field("yield", "4|Servings"),
        field("yield", "10|servings"), same);
    // Time units rank before amounts, so 90 minutes precede 1 hour; only an identical unit lets
    // the amounts decide.
    row("minutes before hours", "prep", field("prep", "45|minutes"), field("prep", "1|hours"), asc);
    row("90 minutes before 1 hour", "prep", field("prep", "90|minutes"), field("prep", "1|hours"),
        asc);
    row("same unit by amount", "prep", field("prep", "3|hours"), field("prep", "2|hours"), desc);
    row("decimal amounts", "prep", field("prep", "1.5|hours"), field("prep", "1.25|hours"), desc);
    row("days after hours", "cook", field("cook", "2|days"), field("cook", "30|hours"), desc);
    row("empty unit before minutes", "cook", field("cook", "10|minutes"), field("cook", "|"), desc);
    // Units outside the ranked set compare as equal whatever their amounts.
    row("unranked units are the same", "cook", field("cook", "10|mins"), field("cook", "5|hrs"),
        same);
    row("courses ignore case", "course", field("course", "dinner"), field("course", "Dinner"),
        same);
    row("no categories first", "category", field("categories", QStringList()),
        field("categories", QStringList{QStringLiteral("Thai")}), asc);
    row("categories after none", "category",
        field("categories", QStringList{QStringLiteral("Thai")}),
        field("categories", QStringList()), desc);
    row("two without categories", "category", field("categories", QStringList()),
        field("categories", QStringList()), same);
    // Only the first category counts, compared without regard to case, so "Zed" and "Apple" make
    // no difference.
    row("first category decides", "category",
        field("categories", QStringList{QStringLiteral("thai"), QStringLiteral("Zed")}),
        field("categories", QStringList{QStringLiteral("Thai"), QStringLiteral("Apple")}), same);
    row("categories by first name", "category",
        field("categories", QStringList{QStringLiteral("Asian")}),
        field("categories", QStringList{QStringLiteral("Thai")}), asc);
    row("dates in time order", "dateAdded", field("added", 3), field("added", 40), asc);
    row("difficulty as integers", "difficulty", field("difficulty", 3), field("difficulty", 1),
        desc);
    row("uncooked before cooked", "cooked", field("cooked", false), field("cooked", true), asc);
    // Every local recipe precedes every online one whatever its cooked flag; within each group
    // uncooked comes first.
    row("local before online, cooked or not", "icon", QVariantMap{{QStringLiteral("online"), true}},
        QVariantMap{{QStringLiteral("cooked"), true}}, desc);
    row("uncooked before cooked among local", "icon", field("cooked", false), field("cooked", true),
        asc);
    row("uncooked before cooked among online", "icon",
        QVariantMap{{QStringLiteral("online"), true}, {QStringLiteral("cooked"), true}},
        QVariantMap{{QStringLiteral("online"), true}}, desc);
}

void TestRecipeSorting::columnRules()
{
    QFETCH(QString, column);
    QFETCH(QVariantMap, a);
    QFETCH(QVariantMap, b);
    QFETCH(int, expected);
    // The column comes from its identifier string, so a row with an unknown identifier fails here.
    const std::optional<Column> c = columnForIdentifier(column);
    QVERIFY(c);
    const MJRecipe first = recipeFrom(a);
    const MJRecipe second = recipeFrom(b);
    QCOMPARE(int(compare(*c, first, second)), expected);
    // Swapped, the answer turns round.
    QCOMPARE(int(compare(*c, second, first)), -expected);
    // The sort never contradicts the rule.
    if (expected != 0)
        QCOMPARE(int(sortOrderComparison(*c, first, second)), expected);
}

// For every column, checks each pair and triple of the thirty varied recipes: the sort comparison
// must refine the rule, flip when swapped and be transitive, as a stable sort requires.
void TestRecipeSorting::sortOrderIsConsistentAndAgreesWithTheRules()
{
    const QList<MJRecipePtr> recipes = variedRecipes();
    for (const QString &identifier : RecipeSorting::columnIdentifiers()) {
        const Column column = *columnForIdentifier(identifier);
        auto order = [column](const MJRecipePtr &a, const MJRecipePtr &b) {
            return int(sortOrderComparison(column, *a, *b));
        };
        for (const MJRecipePtr &a : recipes) {
            for (const MJRecipePtr &b : recipes) {
                const int rule = int(compare(column, *a, *b));
                const int ab = order(a, b);
                if (rule != 0 && ab != rule)
                    QFAIL(qPrintable(
                        QStringLiteral("%1: the sort contradicts the rule").arg(identifier)));
                if (ab != -order(b, a))
                    QFAIL(qPrintable(QStringLiteral("%1: not antisymmetric").arg(identifier)));
                for (const MJRecipePtr &c : recipes) {
                    // Both "before" and "the same" carry over: a strict weak order.
                    const int bc = order(b, c);
                    const int ac = order(a, c);
                    // The three failures are: a before b, b no later than c, yet a not before c; a
                    // no later than b, b before c, yet a not before c; and a tie with b and b with
                    // c, yet a and c not tied.
                    if ((ab < 0 && bc <= 0 && ac >= 0) || (ab <= 0 && bc < 0 && ac >= 0) ||
                        (ab == 0 && bc == 0 && ac != 0))
                        QFAIL(qPrintable(QStringLiteral("%1: not transitive").arg(identifier)));
                }
            }
        }
    }
}

void TestRecipeSorting::sortingIsStableInBothDirections()
{
    // Recipe IDs follow input position, so the expected lists read as input indexes.
    QList<MJRecipePtr> recipes;
    const QStringList names{QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("a"),
                            QStringLiteral("B"), QStringLiteral("c")};
    for (int i = 0; i < names.size(); ++i) {
        auto recipe = std::make_shared<MJRecipe>();
        recipe->setRecipeID(i);
        recipe->setName(names.at(i));
        recipes.append(recipe);
    }
    auto ids = [](const QList<MJRecipePtr> &list) {
        QList<qint64> out;
        for (const MJRecipePtr &recipe : list)
            out.append(recipe->recipeID());
        return out;
    };
    // "A" (1) and "a" (2) tie, as do "b" (0) and "B" (3); ascending keeps each tied pair in input
    // order.
    QCOMPARE(ids(sortedRecipes(recipes, Column::Name)), (QList<qint64>{1, 2, 0, 3, 4}));
    // Descending reverses the groups but not the ties: "c" (4), then 0 before 3, then 1 before 2.
    QCOMPARE(ids(sortedRecipes(recipes, Column::Name, Qt::DescendingOrder)),
             (QList<qint64>{4, 0, 3, 1, 2}));
}

void TestRecipeSorting::sortingByEveryColumn()
{
    const QList<MJRecipePtr> recipes = variedRecipes();
    for (const QString &identifier : RecipeSorting::columnIdentifiers()) {
        const Column column = *columnForIdentifier(identifier);
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            const QList<MJRecipePtr> sorted = sortedRecipes(recipes, column, order);
            // Comparing sets checks that sorting neither drops nor invents a recipe.
            QCOMPARE(QSet<MJRecipePtr>(sorted.cbegin(), sorted.cend()),
                     QSet<MJRecipePtr>(recipes.cbegin(), recipes.cend()));
            // The sort comparison of neighbours must never point against the requested order:
            // Descending is wrong for ascending and Ascending for descending.
            const int wrongWay = order == Qt::AscendingOrder ? 1 : -1;
            for (qsizetype i = 1; i < sorted.size(); ++i) {
                const int step = int(sortOrderComparison(column, *sorted.at(i - 1), *sorted.at(i)));
                QVERIFY2(step != wrongWay, qPrintable(identifier));
                // Ties keep the order they came in.
                if (step == 0)
                    QVERIFY(recipes.indexOf(sorted.at(i - 1)) < recipes.indexOf(sorted.at(i)));
            }
        }
    }
}

void TestRecipeSorting::columnIdentifiers()
{
    const QStringList identifiers = RecipeSorting::columnIdentifiers();
    // Every one of the twelve identifiers must map to a column and back to the same string.
    QCOMPARE(identifiers.size(), 12);
    for (const QString &identifier : identifiers)
        QCOMPARE(identifierForColumn(*columnForIdentifier(identifier)), identifier);
    // Lookup is case-sensitive and rejects names that are not identifiers.
    QVERIFY(!columnForIdentifier(QStringLiteral("Name")));
    QVERIFY(!columnForIdentifier(QStringLiteral("nameComparison")));
}

QTEST_GUILESS_MAIN(TestRecipeSorting)
#include "tst_recipesorting.moc"
