// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DefaultSettings.h"
#include "editor/RecipeEditorModel.h"
#include "library/MJRecipeController.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "TestEnvironment.h"
#include "units/Scaling.h"

#include <QtTest>

namespace {
// Builds an ingredient from an amount, a unit that may be empty, and a name.
MJIngredient ingredient(double amount, const QString &unit, const QString &name)
{
    MJIngredient i;
    i.setAmount(amount);
    i.setUnit(unit);
    i.setName(name);
    return i;
}
} // namespace

class TestEditorModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void unchangedRecipeComesBackEqual_data();
    void unchangedRecipeComesBackEqual();
    void editsReachTheRecipeAndItsIndexes();
    void changesAreNoticed_data();
    void changesAreNoticed();
    void scalingRescalesRowsAndStoresBaseAmounts();
    void cancelPutsBackTheScaleAndDropsANewRecipe();
    void savingGoesThroughTheLibrary();
    void previousAndNextFollowTheList();
    void stepsAddAndRemove();
    void commandsFollowTheTab();
    void choicesFollowThePreferences();

private:
    MJRecipePtr newRecipe(const QString &name);
    std::unique_ptr<RecipeEditorModel> makeEditor();

    // Recreated in init and dropped in cleanup, so each test has its own defaults and files.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<LogCapture> m_log;
    // One center for the whole test object. The library and each editor post and observe through
    // it.
    NotificationCenter m_center;
    std::unique_ptr<MJRecipeController> m_library;
};

// Order matters: the environment first, then its defaults registered, then a quiet log, then the
// library, which reads the environment's recipes.
void TestEditorModel::init()
{
    m_env = std::make_unique<TestEnvironment>();
    DefaultSettings::registerWith(m_env->defaults());
    m_log = std::make_unique<LogCapture>();
    m_log->setQuiet(true);
    m_library = std::make_unique<MJRecipeController>(m_env->defaults(), m_center);
    m_library->readRecipes();
}

// Waits for the library's background work before destroying it, then tears down in the reverse
// order of init.
void TestEditorModel::cleanup()
{
    m_library->waitForBackgroundWork();
    m_library.reset();
    m_log.reset();
    m_env.reset();
}

// Creates the recipe through the library, then fills it: 4 servings, Thai, Dinner, 1/3 cup rice, 2
// eggs with no unit, and two steps.
MJRecipePtr TestEditorModel::newRecipe(const QString &name)
{
    MJRecipePtr recipe = m_library->newRecipe();
    recipe->setName(name);
    recipe->setYield(MJYield::yieldWithAmount(QStringLiteral("4"), QStringLiteral("servings")));
    recipe->setCategories({QStringLiteral("Thai")});
    recipe->setCourse(QStringLiteral("Dinner"));
    recipe->setBaseIngredients({ingredient(1.0 / 3, "cup", "rice"), ingredient(2, "", "eggs")});
    recipe->setDirections({QStringLiteral("Cook."), QStringLiteral("Serve.")});
    return recipe;
}

std::unique_ptr<RecipeEditorModel> TestEditorModel::makeEditor()
{
    // Each editor shares this test's defaults, center and library.
    return std::make_unique<RecipeEditorModel>(
        RecipeEditorModel::Services{m_env->defaults(), m_center, *m_library});
}

// Each row changes one thing about a plain recipe; opened and committed
// without an edit, the recipe has the expected fields.
void TestEditorModel::unchangedRecipeComesBackEqual_data()
{
    // shape picks a change in the switch below. The other columns are the fields expected after an
    // unedited commit.
    QTest::addColumn<int>("shape");
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QString>("course");
    QTest::addColumn<QStringList>("directions");
    QTest::addColumn<QString>("servings");

    const QStringList steps{"Cook.", "Serve."};
    QTest::newRow("plain") << 0 << QStringList{"Thai"} << "Dinner" << steps << "4";
    QTest::newRow("no categories is filed as Unfiled")
        << 1 << QStringList{"Unfiled"} << "Dinner" << steps << "4";
    QTest::newRow("two categories keep the first only")
        << 2 << QStringList{"Asian"} << "Dinner" << steps << "4";
    QTest::newRow("no course stays without one") << 3 << QStringList{"Thai"} << "" << steps << "4";
    QTest::newRow("no directions get one empty step")
        << 4 << QStringList{"Thai"} << "Dinner" << QStringList{""} << "4";
    // A stored factor of 2 shows "8-12" in the scale control, while the recipe keeps "4-6".
    QTest::newRow("scaled range keeps its stored servings")
        << 5 << QStringList{"Thai"} << "Dinner" << steps << "4-6";
    QTest::newRow("units the menus lack are kept")
        << 6 << QStringList{"Thai"} << "Dinner" << steps << "4";
}

void TestEditorModel::unchangedRecipeComesBackEqual()
{
    QFETCH(int, shape);
    QFETCH(QStringList, categories);
    QFETCH(QString, course);
    QFETCH(QStringList, directions);
    QFETCH(QString, servings);

    MJRecipePtr recipe = newRecipe("Fried rice");
    recipe->setPrepTime({"10", "minutes"});
    switch (shape) {
    case 1:
        recipe->setCategories({});
        break;
    case 2:
        recipe->setCategories({"Asian", "Thai"});
        break;
    case 3:
        recipe->setCourse({});
        break;
    case 4:
        recipe->setDirections({});
        break;
    case 5:
        recipe->setYield(MJYield::yieldWithAmount(QStringLiteral("4-6"), "servings"));
        // The factor is stored under this recipe's ID before the editor loads it.
        Scaling::storeFactor(recipe->recipeID(), 2);
        break;
    case 6:
        // fortnights and loaves are units the editor's menus lack; commit must keep them.
        recipe->setPrepTime({"1", "fortnights"});
        recipe->setYield(MJYield::yieldWithAmount(QStringLiteral("4"), "loaves"));
        break;
    }
    // Snapshots are taken after the shape is applied, so they describe the recipe as loaded.
    const QList<MJIngredient> base = recipe->baseIngredients();
    const RecipeTime prep = recipe->prepTime();
    const MJYield yield = recipe->yield();

    auto editor = makeEditor();
    // false loads the recipe as an existing one. A successful load returns true and starts with no
    // changes.
    QVERIFY(editor->loadRecipe(recipe, false));
    QVERIFY(!editor->hasChanges());
    editor->commit();
    QCOMPARE(recipe->categories(), categories);
    QCOMPARE(recipe->course(), course);
    QCOMPARE(recipe->directions(), directions);
    QCOMPARE(recipe->yield().amount(), servings);
    QCOMPARE(recipe->yield(), yield);
    QCOMPARE(recipe->prepTime(), prep);
    QCOMPARE(recipe->name(), "Fried rice");
    QCOMPARE(recipe->baseIngredients().size(), base.size());
    // Amounts are doubles such as 1/3, so they are compared with qFuzzyCompare.
    for (qsizetype i = 0; i < base.size(); ++i)
        QVERIFY(qFuzzyCompare(recipe->baseIngredients()[i].amount(), base[i].amount()));
    if (shape == 5)
        QCOMPARE(editor->details().scale().servingsText(), "8-12");
}

void TestEditorModel::editsReachTheRecipeAndItsIndexes()
{
    MJRecipePtr recipe = newRecipe("Fried rice");
    auto editor = makeEditor();
    editor->loadRecipe(recipe, false);
    RecipeDetailsModel &details = editor->details();
    // The detail fields are written directly, the way the form would.
    details.fields().name = "Nasi goreng";
    details.fields().subtitle = "with egg";
    details.fields().description = "Quick.";
    details.fields().source = "Grandma";
    details.fields().cookTime = "15";
    details.chooseCookTimeUnit("minutes");
    QVERIFY(details.cuisine().entries.contains("Italian")); // from the settings
    details.chooseCuisine("Italian");
    details.chooseCourse("Lunch");
    editor->setCooked(true);
    editor->setDontConvert(true);
    // Row 1 is the eggs, renamed here.
    editor->ingredients().setData(editor->ingredients().index(1, IngredientRowsModel::NameColumn),
                                  "duck eggs");
    editor->ingredients().addRow(); // left empty: not an ingredient
    editor->directions().setStep(1, "Serve hot.");
    QVERIFY(editor->hasChanges());

    editor->commit();
    QCOMPARE(recipe->name(), "Nasi goreng");
    QCOMPARE(recipe->subtitle(), "with egg");
    QCOMPARE(recipe->recipeDescription(), "Quick.");
    QCOMPARE(recipe->source(), "Grandma");
    QCOMPARE(recipe->cookTime(), (RecipeTime{"15", "minutes"}));
    QCOMPARE(recipe->categories(), QStringList{"Italian"});
    QCOMPARE(recipe->course(), "Lunch");
    QVERIFY(recipe->cooked());
    QVERIFY(recipe->dontConvert());
    // Two rows, not three: the empty row added above is dropped on commit.
    QCOMPARE(recipe->baseIngredients().size(), 2);
    QCOMPARE(recipe->baseIngredients()[1].name(), "duck eggs");
    QCOMPARE(recipe->directions(), (QStringList{"Cook.", "Serve hot."}));
    // Commit moves the recipe in the cuisine index from Thai to Italian and files it under Lunch.
    QVERIFY(m_library->cuisineController()
                .recipesForCuisine(QStringLiteral("Italian"))
                .contains(recipe));
    QVERIFY(
        !m_library->cuisineController().recipesForCuisine(QStringLiteral("Thai")).contains(recipe));
    QVERIFY(
        m_library->courseController().recipesForCourse(QStringLiteral("Lunch")).contains(recipe));
}

void TestEditorModel::changesAreNoticed_data()
{
    // edit picks one case of the switch below. Any single edit must set hasChanges.
    QTest::addColumn<int>("edit");
    QTest::newRow("name") << 0;
    QTest::newRow("cuisine") << 1;
    QTest::newRow("servings unit") << 2;
    QTest::newRow("ingredient amount") << 3;
    QTest::newRow("ingredient moved") << 4;
    QTest::newRow("step added") << 5;
    QTest::newRow("cooked") << 6;
    QTest::newRow("picture") << 7;
    QTest::newRow("scale") << 8;
}

void TestEditorModel::changesAreNoticed()
{
    QFETCH(int, edit);
    auto editor = makeEditor();
    editor->loadRecipe(newRecipe("Fried rice"), false);
    QVERIFY(!editor->hasChanges());
    switch (edit) {
    case 0:
        editor->details().fields().name = "Other";
        break;
    case 1:
        editor->details().chooseCuisine("Italian");
        break;
    case 2:
        editor->details().addServingsUnit("bowls");
        break;
    case 3:
        // Row 0, column 0 is the rice amount, changed from 1/3 to 1/2.
        editor->ingredients().setData(editor->ingredients().index(0, 0), "1/2");
        break;
    case 4:
        // Moves row 1 (eggs) before row 0.
        editor->ingredients().moveRows({}, 1, 1, {}, 0);
        break;
    case 5:
        editor->addStep();
        break;
    case 6:
        editor->setCooked(true);
        break;
    case 7: {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        editor->details().setImage(picture);
        break;
    }
    case 8:
        // In scalingRescalesRowsAndStoresBaseAmounts the same call doubles the recipe.
        editor->moveScaleTo(4);
        break;
    }
    QVERIFY(editor->hasChanges());
}

void TestEditorModel::scalingRescalesRowsAndStoresBaseAmounts()
{
    MJRecipePtr recipe = newRecipe("Fried rice");
    auto editor = makeEditor();
    editor->loadRecipe(recipe, false);
    IngredientRowsModel &rows = editor->ingredients();
    rows.addRow(); // trailing and empty: goes before scaling
    // Doubles: factor 2 is stored, 1/3 shows as 2/3, and servings go from 4 to 8.
    editor->moveScaleTo(4);
    QCOMPARE(rows.rowCount(), 2);
    QCOMPARE(rows.index(0, 0).data().toString(), "2/3");
    QCOMPARE(editor->details().scale().servingsText(), "8");
    QCOMPARE(Scaling::storedFactor(recipe->recipeID()), 2.0);
    // An amount typed while doubled is stored halved.
    rows.setData(rows.index(1, 0), "6");
    editor->commit();
    // The yield keeps 4, and the 6 typed into row 1 is stored as 3.
    QCOMPARE(recipe->yield().amount(), "4");
    QVERIFY(qFuzzyCompare(recipe->baseIngredients()[0].amount(), 1.0 / 3));
    QCOMPARE(recipe->baseIngredients()[1].amount(), 3.0);
}

void TestEditorModel::cancelPutsBackTheScaleAndDropsANewRecipe()
{
    MJRecipePtr recipe = newRecipe("Fried rice");
    // Cleared, so isChanged after cancel shows that cancel left the recipe unchanged.
    recipe->setChanged(false);
    auto editor = makeEditor();
    editor->loadRecipe(recipe, false);
    editor->setShown(true);
    // With 6 servings typed, moveScaleTo(3) stores factor 1.5.
    editor->details().scale().setServingsText("6");
    editor->moveScaleTo(3);
    QCOMPARE(Scaling::storedFactor(recipe->recipeID()), 1.5);
    QCOMPARE(recipe->yield().amount(), "6"); // the control took the typed servings
    // Cancel puts back factor 1.0 and the yield of 4, then unloads the editor.
    editor->cancel();
    QCOMPARE(Scaling::storedFactor(recipe->recipeID()), 1.0);
    QCOMPARE(recipe->yield().amount(), "4");
    QVERIFY(!recipe->isChanged());
    QVERIFY(!editor->isLoaded());

    MJRecipePtr fresh = m_library->newRecipe();
    const qint64 id = fresh->recipeID();
    // true loads it as new. Cancelling a new, unedited recipe removes it from the library once
    // background work ends.
    editor->loadRecipe(fresh, true);
    editor->setShown(true);
    QVERIFY(!editor->hasChanges());
    editor->cancel();
    m_library->waitForBackgroundWork();
    QVERIFY(!m_library->getRecipe(id));
}

void TestEditorModel::savingGoesThroughTheLibrary()
{
    auto editor = makeEditor();
    int shown = 0;
    int closed = 0;
    // The first callback runs when the library shows a recipe and the second when it closes one.
    // newRecipe triggers the first, which loads the recipe as new.
    m_library->setHooks(editor->libraryHooks([&shown] { ++shown; }, [&closed] { ++closed; }));
    const MJRecipePtr recipe = m_library->newRecipe();
    QCOMPARE(shown, 1);
    QVERIFY(editor->isNew());
    QCOMPARE(editor->recipe(), recipe);
    // While it is open, another recipe does not take its place.
    QVERIFY(!editor->loadRecipe(newRecipe("Other"), false));
    QCOMPARE(editor->recipe(), recipe);

    editor->details().fields().name = "Pancakes";
    // A new recipe has no rows, so addRow gives row 0 to fill.
    editor->ingredients().addRow();
    editor->ingredients().setData(editor->ingredients().index(0, IngredientRowsModel::NameColumn),
                                  "flour");
    // Save closes the editor through the hook and unloads it. The write finishes in the
    // background, so it is awaited before the recipe is read back.
    editor->save();
    QCOMPARE(closed, 1);
    QVERIFY(!editor->isLoaded());
    m_library->waitForBackgroundWork();
    const std::optional<MJRecipe> stored = MJRecipeController::readStoredRecipe(recipe->recipeID());
    QVERIFY(stored);
    QCOMPARE(stored->name(), "Pancakes");
    QCOMPARE(stored->baseIngredients().size(), 1);
    // The empty directions became one empty step, as in the "no directions" row.
    QCOMPARE(recipe->directions(), QStringList{""});
}

void TestEditorModel::previousAndNextFollowTheList()
{
    const QList<MJRecipePtr> list{newRecipe("A"), newRecipe("B"), newRecipe("C")};
    // Maps an ID to its index in list, or -1 when it is absent.
    const auto position = [&list](qint64 id) {
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (list[i]->recipeID() == id)
                return int(i);
        }
        return -1;
    };
    auto editor = makeEditor();
    // The first callback says whether a neighbour exists in a direction (-1 or +1). The second
    // returns it, and list.value gives a null pointer out of range.
    editor->setNavigation(
        {[&](qint64 id, int direction) {
             const int row = position(id) + direction;
             return row >= 0 && row < list.size();
         },
         [&](qint64 id, int direction) { return list.value(position(id) + direction); }});
    editor->loadRecipe(list[0], false);
    editor->setShown(true);
    // At A there is no previous recipe: previous() fails and logs.
    QVERIFY(!editor->hasPrevious());
    QVERIFY(!editor->previous());
    QVERIFY(m_log->contains("There is no previous recipe."));

    editor->details().fields().name = "A edited";
    // Moving on commits A's edit before loading B, and the write is checked from disk at the end.
    QVERIFY(editor->next());
    QCOMPARE(editor->recipe(), list[1]);
    QCOMPARE(list[0]->name(), "A edited"); // kept, and written
    QVERIFY(editor->next());
    QVERIFY(!editor->hasNext());
    QVERIFY(!editor->next());
    QVERIFY(m_log->contains("There is no next recipe."));
    QVERIFY(editor->previous());
    // Back at B, the form shows B's own name, and the editor stays shown.
    QCOMPARE(editor->details().fields().name, "B");
    QVERIFY(editor->isShown());
    m_library->waitForBackgroundWork();
    QCOMPARE(MJRecipeController::readStoredRecipe(list[0]->recipeID())->name(), "A edited");

    // A new recipe has no neighbours.
    editor->setShown(false);
    editor->loadRecipe(m_library->newRecipe(), true);
    QVERIFY(!editor->hasNext());
}

void TestEditorModel::stepsAddAndRemove()
{
    auto editor = makeEditor();
    MJRecipePtr recipe = newRecipe("Soup");
    recipe->setDirections({"one", "two", "three"});
    editor->loadRecipe(recipe, false);
    // Each emission carries the step to focus. takeLast consumes it, so every check sees the
    // newest request.
    QSignalSpy focus(editor.get(), &RecipeEditorModel::stepFocusRequested);
    DirectionsModel &steps = editor->directions();

    // With the focus in the last step, delete takes it and focuses the second.
    editor->setCurrentTab(RecipeEditorModel::DirectionsTab);
    // Step 2 is "three".
    editor->setCurrentStep(2);
    editor->universalDelete();
    QCOMPARE(steps.steps(), (QStringList{"one", "two"}));
    QCOMPARE(focus.takeLast().at(0).toInt(), 1);

    // Inserts an empty step after step 0 and focuses it at 1.
    editor->addStep(0); // the add button of the first step
    QCOMPARE(steps.steps(), (QStringList{"one", "", "two"}));
    QCOMPARE(focus.takeLast().at(0).toInt(), 1);
    // Appends a fourth step and focuses row 3.
    editor->universalAdd(); // the command appends
    QCOMPARE(steps.rowCount(), 4);
    QCOMPARE(focus.takeLast().at(0).toInt(), 3);

    // Removes "one", leaving ["", "two", ""], and focuses 0.
    editor->removeStep(0);
    QCOMPARE(steps.steps(), (QStringList{"", "two", ""}));
    QCOMPARE(focus.takeLast().at(0).toInt(), 0);
    editor->removeStep(0);
    editor->removeStep(0);
    editor->removeStep(0); // the only step stays
    QCOMPARE(steps.steps(), QStringList{""});
    // Labels count from 1, so step 0 reads "1.".
    QCOMPARE(DirectionsModel::numberLabel(0), "1.");
}

void TestEditorModel::commandsFollowTheTab()
{
    QObject observer;
    QStringList posted;
    // Records each of these six notifications as the first three words of its name, then a space
    // and its object as a string. A posting with no object ends in a space.
    for (const QString &name :
         {Notifications::RenameUniversalAdd, Notifications::EnableUniversalAdd,
          Notifications::DisableUniversalAdd, Notifications::RenameUniversalDelete,
          Notifications::EnableUniversalDelete, Notifications::DisableUniversalDelete}) {
        m_center.addObserver(&observer, name, [&posted](const Notification &n) {
            posted.append(n.name.section(QLatin1Char(' '), 0, 2) + QLatin1Char(' ') +
                          n.object.toString());
        });
    }
    auto editor = makeEditor();
    MJRecipePtr recipe = newRecipe("Soup");
    recipe->setDirections({"only"});
    editor->loadRecipe(recipe, false);
    // Before a tab is chosen, the add command is disabled.
    QCOMPARE(editor->addCommand().enabled, false);

    posted.clear();
    editor->setCurrentTab(RecipeEditorModel::IngredientsTab);
    QCOMPARE(posted, (QStringList{"Rename Universal Add Add Ingredient", "Enable Universal Add 112",
                                  "Rename Universal Delete Delete Ingredient",
                                  "Enable Universal Delete 112"}));
    // The application's delete command removes the selected row.
    editor->setSelectedIngredientRow(0);
    m_center.post(Notifications::UniversalDelete);
    QCOMPARE(editor->ingredients().rows().first().name(), "eggs");
    m_center.post(Notifications::UniversalDelete);
    QCOMPARE(editor->ingredients().rowCount(), 0);
    // With no rows, delete is disabled. UniversalAdd then adds a row, emits ingredientRowAdded
    // once and enables delete again.
    QCOMPARE(editor->deleteCommand().enabled, false);
    QSignalSpy added(editor.get(), &RecipeEditorModel::ingredientRowAdded);
    m_center.post(Notifications::UniversalAdd);
    QCOMPARE(added.count(), 1);
    QCOMPARE(editor->deleteCommand().enabled, true);

    posted.clear();
    editor->setCurrentTab(RecipeEditorModel::DirectionsTab);
    // Here, with the single step "only", delete is posted as disabled.
    QCOMPARE(posted, (QStringList{"Rename Universal Add Add Direction", "Enable Universal Add 113",
                                  "Rename Universal Delete Delete Direction",
                                  "Disable Universal Delete "}));
    posted.clear();
    editor->setCurrentTab(RecipeEditorModel::ExtendedDetailsTab);
    // The extended details tab disables both commands.
    QCOMPARE(posted, (QStringList{"Disable Universal Add ", "Disable Universal Delete "}));
}

void TestEditorModel::choicesFollowThePreferences()
{
    auto editor = makeEditor();
    editor->loadRecipe(newRecipe("Soup"), false);
    RecipeDetailsModel &details = editor->details();
    // The chosen cuisine comes from the recipe's category, Thai.
    QCOMPARE(details.cuisine().chosen, "Thai");
    QCOMPARE(details.cuisine().prompt, "Select Cuisine");
    QVERIFY(details.course().entries.contains("Dinner"));

    // A cuisine the preferences add shows up without losing the choice.
    m_env->defaults().setValue("CATEGORIES", QStringList{"Greek", "Thai"});
    m_center.post(Notifications::RefreshCategories);
    QVERIFY(details.cuisine().entries.contains("Greek"));
    QCOMPARE(details.cuisine().chosen, "Thai");
    // The notification's object names the cuisine to choose.
    m_center.post(Notifications::EditRecipeSelectCuisine, QStringLiteral("Greek"));
    QCOMPARE(details.cuisine().chosen, "Greek");

    // One the user adds from the editor joins the settings, sorted.
    QVERIFY(details.addCourse("  Elevenses "));
    QCOMPARE(details.course().chosen, "Elevenses");
    QVERIFY(m_env->defaults().stringListForKey("COURSES").contains("Elevenses"));
    QVERIFY(!details.addCourse("Select Course"));
    QVERIFY(!details.addCuisine(""));
}

QTEST_GUILESS_MAIN(TestEditorModel)
#include "tst_editormodel.moc"
