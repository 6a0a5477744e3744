// SPDX-License-Identifier: GPL-3.0-or-later
// The library keeps its cuisine, course and ingredient indexes in step.
#include "app/DefaultSettings.h"
#include "library/MJRecipeController.h"
#include "library/RecipeIndex.h"
#include "library/RecipePackage.h"
#include "LibraryFixtures.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "TestEnvironment.h"

#include <QtTest>

// Each test slot gets a fresh TestEnvironment from init and gives it up in cleanup, so no
// packages, index or settings carry over from one test to the next. The NotificationCenter member
// lives as long as the object and is handed to every library built here.
class TestLibraryIndexes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void loadingFillsTheIndexes();
    void renamesAcrossTheLibraryAreSavedWithIt();
    void recipesLeavingTheLibraryLeaveTheIndexes();
    void savingRefilesIngredients();
    void indexesFillWhileTheInterfaceReads();

private:
    void storeRecipes(const QList<MJRecipe> &recipes);
    std::unique_ptr<MJRecipeController> loadedLibrary();

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<LogCapture> m_log;
    NotificationCenter m_center;
};

void TestLibraryIndexes::init()
{
    // Built before DefaultSettings registers into it, because every library here reads its
    // settings from this environment's defaults.
    m_env = std::make_unique<TestEnvironment>();
    DefaultSettings::registerWith(m_env->defaults());
    m_log = std::make_unique<LogCapture>();
    m_log->setQuiet(true);
}

void TestLibraryIndexes::cleanup()
{
    // Released in the reverse of init's order: the log capture goes before the environment it was
    // made in.
    m_log.reset();
    m_env.reset();
}

// Lays packages out on disk as a library would have left them. Each recipe is written first, then
// one index maps every recipe ID to the path its write recorded. A failing QVERIFY here returns
// from this helper only, not from the calling test.
void TestLibraryIndexes::storeRecipes(const QList<MJRecipe> &recipes)
{
    QHash<qint64, QString> index;
    // Taken by value and not as const, because the recipe goes to writeToFile and its stored path
    // is read back from that same copy afterwards.
    for (MJRecipe recipe : recipes) {
        QVERIFY(RecipePackage::writeToFile(recipe));
        index.insert(recipe.recipeID(), recipe.storedPackagePath());
    }
    QVERIFY(RecipeIndex::write(Paths::recipesIndexFile(), index));
}

// Stores three recipes with IDs 1 to 3: Green Curry in Thai and Soups, Noodles in Thai for Lunch,
// and Borscht left at the fixture's defaults. The counts the tests check rely on those defaults.
// Soups holds 2 recipes and Dinner shows as a course only because Borscht gets them from the
// fixture, and salt appears in all 3 recipes.
std::unique_ptr<MJRecipeController> TestLibraryIndexes::loadedLibrary()
{
    MJRecipe thai = fixtureRecipe(QStringLiteral("Green Curry"), 1);
    thai.setCategories({QStringLiteral("Thai"), QStringLiteral("Soups")});
    MJRecipe lunch = fixtureRecipe(QStringLiteral("Noodles"), 2);
    lunch.setCategories({QStringLiteral("Thai")});
    lunch.setCourse(QStringLiteral("Lunch"));
    storeRecipes({thai, lunch, fixtureRecipe(QStringLiteral("Borscht"), 3)});
    auto library = std::make_unique<MJRecipeController>(m_env->defaults(), m_center);
    // readRecipes fills the library itself, but the ingredient filing it starts runs on later
    // event-loop turns.
    library->readRecipes();
    return library;
}

void TestLibraryIndexes::loadingFillsTheIndexes()
{
    auto library = loadedLibrary();
    // Loading leaves the filing to the event loop's next turns.
    QCOMPARE(library->ingredientController().fileDeferredRecipes(0), 3);
    // QTRY_COMPARE keeps processing events until the deferred count reaches 0 or its timeout runs
    // out, so the 3 waiting recipes are filed by the event loop alone.
    QTRY_COMPARE(library->ingredientController().fileDeferredRecipes(0), 0);
    QCOMPARE(library->cuisineController().fileDeferredRecipes(0), 0);
    // While a library lives, the three shared instances are its own controllers. The checks after
    // library.reset() show that they go null when it is destroyed.
    QCOMPARE(MJCuisineController::sharedInstance(), &library->cuisineController());
    QCOMPARE(MJCourseController::sharedInstance(), &library->courseController());
    QCOMPARE(MJIngredientRecipeMappingController::sharedInstance(),
             &library->ingredientController());
    // The list comes back sorted, so Soups comes before Thai even though Green Curry names Thai
    // first.
    QCOMPARE(library->cuisineController().cuisines(),
             (QStringList{QStringLiteral("Soups"), QStringLiteral("Thai")}));
    // The count is 2 because Green Curry and Borscht are in Soups, while Noodles is only in Thai.
    QCOMPARE(library->cuisineController().recipeCount(QStringLiteral("Soups")), 2);
    QCOMPARE(library->courseController().courses(),
             (QStringList{QStringLiteral("Dinner"), QStringLiteral("Lunch")}));
    QCOMPARE(library->ingredientController().ingredients(),
             (QStringList{QStringLiteral("salt"), QStringLiteral("stock")}));
    QCOMPARE(library->ingredientController().recipeCount(QStringLiteral("salt")), 3);
    // The groups hold the library's own records.
    QCOMPARE(library->courseController().recipesForCourse(QStringLiteral("Lunch")),
             QList<MJRecipePtr>{library->getRecipe(2)});

    // Destroying the library must clear the shared instances. Otherwise they would still point at
    // controllers that no longer exist.
    library.reset();
    QVERIFY(!MJCuisineController::sharedInstance());
    QVERIFY(!MJIngredientRecipeMappingController::sharedInstance());
}

void TestLibraryIndexes::renamesAcrossTheLibraryAreSavedWithIt()
{
    auto library = loadedLibrary();
    // Each of the three edits goes through its own controller. Each controller has to reach the
    // recipes it touches so that a later save writes them.
    library->cuisineController().renameCuisine(QStringLiteral("Thai"), QStringLiteral("Asian"));
    library->courseController().removeCourse(QStringLiteral("Dinner"));
    library->ingredientController().renameIngredient(QStringLiteral("stock"),
                                                     QStringLiteral("broth"));
    // The rename marked Green Curry changed, and that is what saveAllRecipesInBackground picks up.
    // The packages are read back only after waitForBackgroundWork returns.
    QVERIFY(library->getRecipe(1)->isChanged());
    library->saveAllRecipesInBackground();
    library->waitForBackgroundWork();

    const std::optional<MJRecipe> curry = RecipePackage::readFromFile(library->index().value(1));
    QVERIFY(curry);
    // The renamed cuisine does not keep Thai's place: {Thai, Soups} becomes {Soups, Asian}.
    QCOMPARE(curry->categories(), (QStringList{QStringLiteral("Soups"), QStringLiteral("Asian")}));
    // Removing the Dinner course leaves its recipes with "N/A" rather than an empty course.
    QCOMPARE(curry->course(), QStringLiteral("N/A"));
    QCOMPARE(curry->baseIngredients().at(0).name(), QStringLiteral("broth"));
    const std::optional<MJRecipe> noodles = RecipePackage::readFromFile(library->index().value(2));
    // Noodles was in Lunch, so removing Dinner left it alone.
    QCOMPARE(noodles->course(), QStringLiteral("Lunch"));

    // A fresh start finds the new names.
    library.reset();
    // Built only after the first library is gone, so everything it shows comes from the saved
    // packages and index.
    MJRecipeController again(m_env->defaults(), m_center);
    again.readRecipes();
    QCOMPARE(again.cuisineController().cuisines(),
             (QStringList{QStringLiteral("Asian"), QStringLiteral("Soups")}));
    QCOMPARE(again.courseController().courses(),
             (QStringList{QStringLiteral("Lunch"), QStringLiteral("N/A")}));
}

void TestLibraryIndexes::recipesLeavingTheLibraryLeaveTheIndexes()
{
    auto library = loadedLibrary();
    // Deleting Noodles (ID 2) drops it from every index. Thai keeps only Green Curry, Lunch
    // empties, and salt falls from 3 recipes to 2.
    library->deleteRecipeForID(2);
    library->waitForBackgroundWork();
    QCOMPARE(library->cuisineController().recipesForCuisine(QStringLiteral("Thai")),
             QList<MJRecipePtr>{library->getRecipe(1)});
    QCOMPARE(library->courseController().recipeCount(QStringLiteral("Lunch")), 0);
    QCOMPARE(library->ingredientController().recipeCount(QStringLiteral("salt")), 2);

    // The library's own package imported again replaces its record in the
    // indexes too.
    const QString package = library->getRecipe(1)->storedPackagePath();
    auto replacement = std::make_shared<MJRecipe>(*RecipePackage::readFromFile(package));
    replacement->setCategories({QStringLiteral("Thai")});
    library->importRecipes({replacement}, {package});
    library->waitForBackgroundWork();
    // The import keeps the ID stored in the package (1), and the indexes now hold the new record
    // in place of the old one.
    QCOMPARE(replacement->recipeID(), 1);
    QCOMPARE(library->cuisineController().recipesForCuisine(QStringLiteral("Thai")),
             QList<MJRecipePtr>{replacement});
    // Soups falls from 2 to 1 because the replacement is filed only under Thai.
    QCOMPARE(library->cuisineController().recipeCount(QStringLiteral("Soups")), 1); // Borscht only
}

void TestLibraryIndexes::savingRefilesIngredients()
{
    auto library = loadedLibrary();
    const MJRecipePtr recipe = library->newRecipe();
    recipe->setName(QStringLiteral("Pesto"));
    MJIngredient basil;
    basil.setName(QStringLiteral("basil"));
    recipe->setIngredients({basil});
    // The course is set through the course controller before the first save, so the Dinner group
    // must include the recipe afterwards.
    library->courseController().syncRecipe(recipe, QStringLiteral("Dinner"));
    QVERIFY(library->saveRecipe(recipe));
    library->waitForBackgroundWork();
    QCOMPARE(library->ingredientController().recipesForIngredient(QStringLiteral("basil")),
             QList<MJRecipePtr>{recipe});
    QVERIFY(
        library->courseController().recipesForCourse(QStringLiteral("Dinner")).contains(recipe));

    // basil is a local value, so the rename reaches the recipe only through setIngredients. The
    // second save must move the recipe from basil's group to parsley's.
    basil.setName(QStringLiteral("parsley"));
    recipe->setIngredients({basil});
    QVERIFY(library->saveRecipe(recipe));
    library->waitForBackgroundWork();
    QCOMPARE(library->ingredientController().recipeCount(QStringLiteral("basil")), 0);
    QCOMPARE(library->ingredientController().recipeCount(QStringLiteral("parsley")), 1);
}

void TestLibraryIndexes::indexesFillWhileTheInterfaceReads()
{
    QList<MJRecipe> recipes;
    // Makes 140 recipes with IDs 0 to 139, spread by i % 7 over seven cuisines. Each cuisine gets
    // 140 / 7 = 20 recipes; for example, Cuisine 0 holds IDs 0, 7, …, 133.
    for (int i = 0; i < 140; ++i) {
        MJRecipe recipe = fixtureRecipe(QStringLiteral("Recipe %1").arg(i), i);
        recipe.setCategories({QStringLiteral("Cuisine %1").arg(i % 7)});
        recipes.append(recipe);
    }
    // Unflushed: the test is about threads, not disks.
    QHash<qint64, QString> index;
    for (const MJRecipe &recipe : recipes) {
        const QString path = Paths::recipesFolder() + QLatin1Char('/') + recipe.safeName() +
                             QStringLiteral(".recipe");
        QVERIFY(RecipePackage::writeRecipeToFolder(recipe, path, false));
        index.insert(recipe.recipeID(), path);
    }
    QVERIFY(RecipeIndex::write(Paths::recipesIndexFile(), index));
    MJRecipeController library(m_env->defaults(), m_center);
    QSignalSpy finished(&library, &MJRecipeController::loadingFinished);
    // startLoading returns at once. The loop then reads cuisines and their groups between
    // event-loop turns until loadingFinished arrives, so the reads interleave with the filing.
    library.startLoading();
    while (finished.isEmpty()) {
        for (const QString &name : library.cuisineController().cuisines())
            library.cuisineController().recipesForCuisine(name);
        QCoreApplication::processEvents();
    }
    // Waits for any background work still running after loadingFinished before the final counts.
    library.waitForBackgroundWork();
    QCOMPARE(library.cuisineController().cuisines().size(), 7);
    QCOMPARE(library.cuisineController().recipeCount(QStringLiteral("Cuisine 0")), 20);
}

QTEST_GUILESS_MAIN(TestLibraryIndexes)
#include "tst_libraryindexes.moc"
