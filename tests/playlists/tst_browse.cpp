// SPDX-License-Identifier: GPL-3.0-or-later
// Browsing: the search terms and their timer, the three cascading columns
// (from the records and from the index alike), re-selection, type-to-select
// and the list that hides objects.
#include "library/MJRecipeController.h"
#include "platform/Errors.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "playlists/LibrarySearchIndex.h"
#include "playlists/MJBrowseController.h"
#include "playlists/MJBrowseTableSelectionFilter.h"
#include "playlists/MJFilteredArrayController.h"
#include "playlists/MJSearch.h"
#include "playlists/TypeToSelect.h"
#include "TestEnvironment.h"

#include <QSignalSpy>
#include <QStringListModel>
#include <QtTest>

namespace {

// One test recipe. The cuisines go into the recipe's categories, which feed the cuisine column;
// the ingredients are bare names.
struct Row
{
    const char *name;
    QStringList cuisines;
    const char *course;
    QStringList ingredients;
};

// Builds a recipe with only a name, categories, a course and base ingredients. Each ingredient
// carries nothing but its name.
MJRecipePtr recipe(const Row &row)
{
    auto r = std::make_shared<MJRecipe>();
    r->setName(QString::fromUtf8(row.name));
    r->setCategories(row.cuisines);
    r->setCourse(QString::fromUtf8(row.course));
    QList<MJIngredient> ingredients;
    for (const QString &name : row.ingredients) {
        MJIngredient i;
        i.setName(name);
        ingredients.append(i);
    }
    r->setBaseIngredients(ingredients);
    return r;
}

// The names are sorted, so comparisons ignore the order the filter returns. Duplicates are kept.
QStringList namesOf(const QList<MJRecipePtr> &recipes)
{
    QStringList names;
    for (const MJRecipePtr &r : recipes)
        names.append(r->name());
    names.sort();
    return names;
}

// The "All" row that heads each browser column; selecting it leaves that column unrestricted.
const QString AllCuisines = QStringLiteral("All Cuisines");
const QString AllCourses = QStringLiteral("All Courses");
const QString AllIngredients = QStringLiteral("All Ingredients");

} // namespace

class TestBrowse : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void narrowing_data();
    void narrowing();
    void reselecting();
    void searchTerms();
    void searchSurvivesSourceChanges();
    void programmingErrors();
    void typeToSelect_data();
    void typeToSelect();
    void hidingObjects();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<NotificationCenter> m_center;
    std::unique_ptr<MJRecipeController> m_library;
    std::unique_ptr<LibrarySearchIndex> m_index;
    std::unique_ptr<MJSearch> m_search;
    std::unique_ptr<MJBrowseController> m_browser;
    // Six recipes rebuilt by each init(), each with an ID from the library, in row order.
    QList<MJRecipePtr> m_recipes;
};

// Each object takes a reference to one made before it, so they are created in this order.
// cleanup() destroys them in reverse.
void TestBrowse::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_center = std::make_unique<NotificationCenter>();
    m_library = std::make_unique<MJRecipeController>(m_env->defaults(), *m_center);
    m_index = std::make_unique<LibrarySearchIndex>(*m_library);
    m_search = std::make_unique<MJSearch>(*m_center);
    m_browser = std::make_unique<MJBrowseController>(*m_search);
    // The rows include edge cases: " Spicy " with surrounding spaces, a whitespace-only ingredient
    // on Risotto, and Toast with no category and an empty course.
    const QList<Row> rows{
        {"Pad Thai",
         {QStringLiteral("Thai")},
         "Dinner",
         {QStringLiteral("noodles"), QStringLiteral("peanuts")}},
        {"Green Curry",
         {QStringLiteral("Thai"), QStringLiteral(" Spicy ")},
         "Dinner",
         {QStringLiteral("chicken")}},
        {"Mango Rice",
         {QStringLiteral("Thai"), QStringLiteral("Desserts")},
         "Dessert",
         {QStringLiteral("rice")}},
        {"Risotto",
         {QStringLiteral("Italian")},
         "Dinner",
         {QStringLiteral("rice"), QStringLiteral("  ")}},
        {"Tiramisu",
         {QStringLiteral("Italian"), QStringLiteral("Desserts")},
         "Dessert",
         {QStringLiteral("coffee")}},
        {"Toast", {}, "", {QStringLiteral("bread")}},
    };
    m_recipes.clear();
    for (const Row &row : rows) {
        const MJRecipePtr r = recipe(row);
        r->setRecipeID(m_library->allocateID());
        m_recipes.append(r);
    }
}

void TestBrowse::cleanup()
{
    // Reverse order of creation: each object goes before anything it refers to.
    m_browser.reset();
    m_search.reset();
    m_index.reset();
    m_library.reset();
    m_center.reset();
    m_env.reset();
}

void TestBrowse::narrowing_data()
{
    // Per row: the names selected in each column, the sorted recipes expected, and the course and
    // ingredient columns expected, without their "All" row.
    QTest::addColumn<QStringList>("cuisines");
    QTest::addColumn<QStringList>("courses");
    QTest::addColumn<QStringList>("ingredients");
    QTest::addColumn<QStringList>("recipes");
    QTest::addColumn<QStringList>("courseColumn");
    QTest::addColumn<QStringList>("ingredientColumn");
    const QStringList all{QStringLiteral("Green Curry"), QStringLiteral("Mango Rice"),
                          QStringLiteral("Pad Thai"),    QStringLiteral("Risotto"),
                          QStringLiteral("Tiramisu"),    QStringLiteral("Toast")};
    // Toast has no course and no category, yet still passes when all three columns are on "All".
    // The empty course and Risotto's blank ingredient appear in no column.
    QTest::newRow("everything") << QStringList{AllCuisines} << QStringList{AllCourses}
                                << QStringList{AllIngredients} << all
                                << QStringList{QStringLiteral("Dessert"), QStringLiteral("Dinner")}
                                << QStringList{QStringLiteral("bread"),   QStringLiteral("chicken"),
                                               QStringLiteral("coffee"),  QStringLiteral("noodles"),
                                               QStringLiteral("peanuts"), QStringLiteral("rice")};
    // Italian leaves Risotto and Tiramisu. The ingredient column keeps coffee and rice, and drops
    // the blank ingredient.
    QTest::newRow("one cuisine narrows the courses")
        << QStringList{QStringLiteral("Italian")} << QStringList{AllCourses}
        << QStringList{AllIngredients}
        << QStringList{QStringLiteral("Risotto"), QStringLiteral("Tiramisu")}
        << QStringList{QStringLiteral("Dessert"), QStringLiteral("Dinner")}
        << QStringList{QStringLiteral("coffee"), QStringLiteral("rice")};
    // The course column is narrowed by cuisine only, so Mango Rice keeps Dessert listed. The
    // ingredient column is narrowed by both, leaving only the ingredients of Pad Thai and Green
    // Curry.
    QTest::newRow("cuisine and course")
        << QStringList{QStringLiteral("Thai")} << QStringList{QStringLiteral("Dinner")}
        << QStringList{AllIngredients}
        << QStringList{QStringLiteral("Green Curry"), QStringLiteral("Pad Thai")}
        << QStringList{QStringLiteral("Dessert"), QStringLiteral("Dinner")}
        << QStringList{QStringLiteral("chicken"), QStringLiteral("noodles"),
                       QStringLiteral("peanuts")};
    // "All Courses" next to Dinner lifts the course restriction, so the Desserts category alone
    // decides: Mango Rice and Tiramisu.
    QTest::newRow("All together with a course keeps everything")
        << QStringList{QStringLiteral("Desserts")}
        << QStringList{AllCourses, QStringLiteral("Dinner")} << QStringList{AllIngredients}
        << QStringList{QStringLiteral("Mango Rice"), QStringLiteral("Tiramisu")}
        << QStringList{QStringLiteral("Dessert")}
        << QStringList{QStringLiteral("coffee"), QStringLiteral("rice")};
    // Thai or Italian, then Dinner, leaves Pad Thai, Green Curry and Risotto, and the ingredient
    // column lists their four ingredients. Rice or peanuts then keeps Risotto (rice) and Pad Thai
    // (peanuts).
    QTest::newRow("all three columns")
        << QStringList{QStringLiteral("Thai"), QStringLiteral("Italian")}
        << QStringList{QStringLiteral("Dinner")}
        << QStringList{QStringLiteral("rice"), QStringLiteral("peanuts")}
        << QStringList{QStringLiteral("Pad Thai"), QStringLiteral("Risotto")}
        << QStringList{QStringLiteral("Dessert"), QStringLiteral("Dinner")}
        << QStringList{QStringLiteral("chicken"), QStringLiteral("noodles"),
                       QStringLiteral("peanuts"), QStringLiteral("rice")};
    // The category " Spicy " is matched, and listed, as "Spicy".
    QTest::newRow("a trimmed category")
        << QStringList{QStringLiteral("Spicy")} << QStringList{AllCourses}
        << QStringList{AllIngredients} << QStringList{QStringLiteral("Green Curry")}
        << QStringList{QStringLiteral("Dinner")} << QStringList{QStringLiteral("chicken")};
    // An unknown name empties the recipes and both later columns; the cuisine column is
    // unaffected.
    QTest::newRow("a name nothing has")
        << QStringList{QStringLiteral("Nordic")} << QStringList{AllCourses}
        << QStringList{AllIngredients} << QStringList{} << QStringList{} << QStringList{};
}

void TestBrowse::narrowing()
{
    QFETCH(QStringList, cuisines);
    QFETCH(QStringList, courses);
    QFETCH(QStringList, ingredients);
    QFETCH(QStringList, recipes);
    QFETCH(QStringList, courseColumn);
    QFETCH(QStringList, ingredientColumn);
    // The same in every row: every category of the shown recipes, trimmed and sorted, whatever the
    // cuisine selection is.
    const QStringList cuisineColumn{QStringLiteral("Desserts"), QStringLiteral("Italian"),
                                    QStringLiteral("Spicy"), QStringLiteral("Thai")};
    // The list may name a recipe twice; it is shown once.
    const QList<MJRecipePtr> shown = m_recipes + QList<MJRecipePtr>{m_recipes.first()};

    const NarrowingResult plain =
        MJBrowseTableSelectionFilter::filterRecipes(shown, cuisines, courses, ingredients);
    QCOMPARE(namesOf(plain.recipes), recipes);
    // namesOf keeps duplicates, so both checks fail if Pad Thai came back twice.
    QCOMPARE(plain.recipes.size(), recipes.size());
    QCOMPARE(plain.cuisines, cuisineColumn);
    QCOMPARE(plain.courses, courseColumn);
    QCOMPARE(plain.ingredients, ingredientColumn);

    // The index gives the same, in the same order.
    RecipeSearchIndex index;
    const std::vector<qsizetype> places = index.slotsOf(shown, true);
    const NarrowingResult indexed = MJBrowseTableSelectionFilter::filterRecipes(
        index, places, shown, cuisines, courses, ingredients);
    // Compared as lists, not through namesOf, so the indexed path must also return the same order.
    QCOMPARE(indexed.recipes, plain.recipes);
    QCOMPARE(indexed.cuisines, plain.cuisines);
    QCOMPARE(indexed.courses, plain.courses);
    QCOMPARE(indexed.ingredients, plain.ingredients);
}

void TestBrowse::reselecting()
{
    m_browser->setSearchIndex(m_index.get());
    QSignalSpy shown(m_browser.get(), &MJBrowseController::recipesDisplayed);
    // The second argument is a mode number, which decides below whether the selections are kept.
    m_browser->displayRecipes(m_recipes, 0);
    QCOMPARE(m_browser->cuisines().first(), AllCuisines);
    // At first only row 0, "All Cuisines", is selected.
    QCOMPARE(m_browser->selectedRows(MJBrowseController::CuisineColumn), IndexSet{0});
    QCOMPARE(m_browser->recipes().size(), 6);

    // The user picks Italian, then Dessert.
    const int italian = int(m_browser->cuisines().indexOf(QStringLiteral("Italian")));
    m_browser->selectRows(MJBrowseController::CuisineColumn, {italian});
    QCOMPARE(m_browser->courses(),
             (QStringList{AllCourses, QStringLiteral("Dessert"), QStringLiteral("Dinner")}));
    // Row 1 is Dessert, because row 0 is "All Courses".
    m_browser->selectRows(MJBrowseController::CourseColumn, {1});
    QCOMPARE(namesOf(m_browser->recipes()), QStringList{QStringLiteral("Tiramisu")});
    // A column without a selection changes nothing.
    m_browser->selectRows(MJBrowseController::IngredientColumn, {});
    QCOMPARE(namesOf(m_browser->recipes()), QStringList{QStringLiteral("Tiramisu")});
    // Row 0 is "All Ingredients", so the result stays Tiramisu.
    m_browser->selectRows(MJBrowseController::IngredientColumn, {0});

    // Refreshed in the same mode: the names stay selected while they occur.
    m_browser->displayRecipes(m_recipes, 0);
    QCOMPARE(
        m_browser->cuisinesForIndexes(m_browser->selectedRows(MJBrowseController::CuisineColumn)),
        QStringList{QStringLiteral("Italian")});
    QCOMPARE(
        m_browser->coursesForIndexes(m_browser->selectedRows(MJBrowseController::CourseColumn)),
        QStringList{QStringLiteral("Dessert")});
    QCOMPARE(namesOf(m_browser->recipes()), QStringList{QStringLiteral("Tiramisu")});
    // A name that is gone falls back to "All".
    m_browser->displayRecipes(m_recipes.mid(0, 3), 0);
    QCOMPARE(m_browser->selectedRows(MJBrowseController::CuisineColumn), IndexSet{0});
    QCOMPARE(
        m_browser->coursesForIndexes(m_browser->selectedRows(MJBrowseController::CourseColumn)),
        QStringList{QStringLiteral("Dessert")});
    QCOMPARE(namesOf(m_browser->recipes()), QStringList{QStringLiteral("Mango Rice")});
    // Another mode: every column back to "All".
    m_browser->displayRecipes(m_recipes, 2);
    QCOMPARE(m_browser->selectedRows(MJBrowseController::CourseColumn), IndexSet{0});
    QCOMPARE(m_browser->recipes().size(), 6);
    QCOMPARE(shown.last().at(1).toInt(), 2);

    // The cuisine column here is All, Desserts, Italian, Spicy, Thai. The repeated 1 gives
    // Desserts once, the out-of-range 99 is skipped, and the names follow index order.
    QCOMPARE(m_browser->cuisinesForIndexes({1, 1, 0, 99}),
             (QStringList{AllCuisines, QStringLiteral("Desserts")}));
}

void TestBrowse::searchTerms()
{
    int reloadCount = 0;
    QObject owner;
    // Counts every ReloadOutline notification. The local QObject owns the observation, so it ends
    // with the test.
    m_center->addObserver(&owner, Notifications::ReloadOutline,
                          [&reloadCount](const Notification &) { ++reloadCount; });

    // A change only starts the timer; the terms are applied when it fires.
    m_search->controlTextDidChange(QStringLiteral("r"));
    QVERIFY(m_search->isTimerPending());
    QTRY_VERIFY(!m_search->isTimerPending());
    QCOMPARE(m_search->searchFieldTerms(), QStringLiteral("r"));
    QCOMPARE(reloadCount, 0); // one character changes nothing shown

    m_search->controlTextDidChange(QStringLiteral("ri"));
    // Two quick changes: the terms keep "r" until the timer fires, and then a single reload
    // follows.
    m_search->controlTextDidChange(QStringLiteral("ric"));
    QCOMPARE(m_search->searchFieldTerms(), QStringLiteral("r"));
    QTRY_COMPARE(reloadCount, 1);
    QCOMPARE(m_search->searchFieldTerms(), QStringLiteral("ric"));

    // Clearing the field counts as a change and triggers another reload.
    m_search->controlTextDidChange(QString());
    QTRY_COMPARE(reloadCount, 2);

    // Terms sent from elsewhere show in the field and apply at once.
    QSignalSpy shownText(m_search.get(), &MJSearch::fieldTextSet);
    // Terms posted through the center are applied synchronously. The field text changes,
    // fieldTextSet fires once, and a reload follows without waiting for the timer.
    m_center->post(Notifications::SetSearchTerms, QStringLiteral("tiramisu"));
    QCOMPARE(shownText.size(), 1);
    QCOMPARE(m_search->fieldText(), QStringLiteral("tiramisu"));
    QCOMPARE(m_search->searchFieldTerms(), QStringLiteral("tiramisu"));
    QCOMPARE(reloadCount, 3);
    // Absent terms are refused outright rather than treated as empty.
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, m_search->setSearchFieldTerms(std::nullopt));
}

void TestBrowse::searchSurvivesSourceChanges()
{
    m_browser->setSearchIndex(m_index.get());
    // Terms are set before the first display and matched without regard to case. "RICE" finds
    // Mango Rice by its name and Risotto only through its rice ingredient.
    m_search->setSearchFieldTerms(QStringLiteral("RICE"));
    m_browser->displayRecipes(m_recipes, 0);
    QCOMPARE(namesOf(m_browser->recipes()),
             (QStringList{QStringLiteral("Mango Rice"), QStringLiteral("Risotto")}));
    // The columns list what the search left.
    QCOMPARE(m_browser->cuisines(),
             (QStringList{AllCuisines, QStringLiteral("Desserts"), QStringLiteral("Italian"),
                          QStringLiteral("Thai")}));
    // Another source, the same terms.
    m_browser->displayRecipes(m_recipes.mid(3), 2);
    QCOMPARE(namesOf(m_browser->recipes()), QStringList{QStringLiteral("Risotto")});
    // A record changed since it was indexed is found as it is now.
    m_recipes.at(4)->setName(QStringLiteral("Rice Pudding"));
    m_browser->displayRecipes(m_recipes.mid(3), 2);
    QCOMPARE(namesOf(m_browser->recipes()),
             (QStringList{QStringLiteral("Rice Pudding"), QStringLiteral("Risotto")}));
}

void TestBrowse::programmingErrors()
{
    // Passing nullopt for any one of the four inputs throws InvalidArgumentError.
    const QStringList all{AllCuisines};
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, MJBrowseTableSelectionFilter::filterRecipes(
                                                       std::nullopt, all, all, all));
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, MJBrowseTableSelectionFilter::filterRecipes(
                                                       m_recipes, std::nullopt, all, all));
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, MJBrowseTableSelectionFilter::filterRecipes(
                                                       m_recipes, all, std::nullopt, all));
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, MJBrowseTableSelectionFilter::filterRecipes(
                                                       m_recipes, all, all, std::nullopt));
    // With terms set, displaying a list that holds a null recipe throws
    // InternalInconsistencyError.
    m_search->setSearchFieldTerms(QStringLiteral("rice"));
    QVERIFY_THROWS_EXCEPTION(InternalInconsistencyError,
                             m_browser->displayRecipes({MJRecipePtr()}, 0));
}

void TestBrowse::typeToSelect_data()
{
    // Per row: the column's values, the typed text, and the row expected (-1 when none).
    QTest::addColumn<QVariantList>("rows");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row");
    // Sorted without regard to case. The expected row is the first one whose text is not less than
    // the typed text, ignoring case, or else the last row.
    const QVariantList sorted{QStringLiteral("Apple"), QStringLiteral("apricot"),
                              QStringLiteral("Banana"), QStringLiteral("cherry"),
                              QStringLiteral("Date")};
    QTest::newRow("two letters, ignoring case") << sorted << QStringLiteral("AP") << 0;
    // "apz" sorts after "apricot", so the first row not less than it is Banana.
    QTest::newRow("between rows") << sorted << QStringLiteral("apz") << 2;
    QTest::newRow("equal") << sorted << QStringLiteral("CHERRY") << 3;
    QTest::newRow("after every row") << sorted << QStringLiteral("zebra") << 4;
    // "d" is at most "Date", but the answer is row 4 either way, because the search stops before
    // comparing the last row.
    QTest::newRow("the last row is never compared") << sorted << QStringLiteral("d") << 4;
    QTest::newRow("values that are not texts are passed over")
        << QVariantList{3, QStringLiteral("b"), QStringLiteral("c")} << QStringLiteral("a") << 1;
    QTest::newRow("nothing typed") << sorted << QString() << -1;
    QTest::newRow("no rows") << QVariantList{} << QStringLiteral("a") << -1;
}

void TestBrowse::typeToSelect()
{
    QFETCH(QVariantList, rows);
    QFETCH(QString, typed);
    QFETCH(int, row);
    QCOMPARE(TypeToSelect::rowForTypedText(rows, typed), row);
}

void TestBrowse::hidingObjects()
{
    // The source is unsorted; sort(0) orders the view by column 0.
    QStringListModel source({QStringLiteral("pear"), QStringLiteral("apple"), QStringLiteral("fig"),
                             QStringLiteral("plum")});
    MJFilteredArrayController list;
    list.setSourceModel(&source);
    list.sort(0);
    // Reads the visible rows' texts in view order, after hiding and filtering.
    auto rows = [&list] {
        QStringList texts;
        for (int row = 0; row < list.rowCount(); ++row)
            texts.append(list.index(row, 0).data().toString());
        return texts;
    };
    QCOMPARE(rows(), (QStringList{QStringLiteral("apple"), QStringLiteral("fig"),
                                  QStringLiteral("pear"), QStringLiteral("plum")}));
    // The selected objects are hidden from the list, not highlighted.
    list.setSelectedObjects({QStringLiteral("fig"), QStringLiteral("plum")});
    QCOMPARE(rows(), (QStringList{QStringLiteral("apple"), QStringLiteral("pear")}));
    // The list's own filter still applies to what is left.
    list.setFilterFixedString(QStringLiteral("p"));
    // Both remaining rows contain "p", so nothing more is hidden; fig and plum stay out because
    // they are selected.
    QCOMPARE(rows(), (QStringList{QStringLiteral("apple"), QStringLiteral("pear")}));
    list.setFilterFixedString(QStringLiteral("pe"));
    QCOMPARE(rows(), QStringList{QStringLiteral("pear")});
    // Clearing both the selection and the filter brings back all four rows.
    list.setSelectedObjects({});
    list.setFilterFixedString(QString());
    QCOMPARE(rows().size(), 4);
}

QTEST_GUILESS_MAIN(TestBrowse)
#include "tst_browse.moc"
