// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Controller.h"
#include "app/DefaultSettings.h"
#include "app/SettingsMigrations.h"
#include "app/ValueTransformers.h"
#include "library/MJIngredient.h"
#include "library/MJRecipeController.h"
#include "library/RecipePackage.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/Paths.h"
#include "TestEnvironment.h"

#include <QtTest>

// Each test gets a fresh throw-away home; init and cleanup bracket every test.
class TestController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test: a new environment, with the controller's defaults registered into its
    // settings.
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        Controller::initialize(m_env->defaults());
    }
    // Dropping the environment removes the temporary folder and uninstalls its shared settings.
    void cleanup() { m_env.reset(); }

    void registersEveryDefault();
    void firstLaunchCreatesFoldersAndRecordsOnlyWorkThatRan();
    void laterLaunchesSkipWhatRan();
    void launchStartsWithAddAndDeleteDisabled();
    void shoppingListMigration();
    void menuEntriesAreRemovedFromOldLists();
    void migrationsChangeNothingTwice();
    void terminationSavesAndEmptiesTemporaryFolders();
    void launchLoadsAndTerminationSavesTheLibrary();
    void filesOpenedFromTheDesktopWaitForTheLibrary();
    void qtVersionCheck();
    void measurementSystemTransformer_data();
    void measurementSystemTransformer();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

void TestController::registersEveryDefault()
{
    Defaults &d = m_env->defaults();
    // The exact count of registered defaults, so adding or removing one means updating this
    // number.
    QCOMPARE(d.registeredValues().size(), 26);
    // The service address itself is empty by default, while the base address is registered.
    QVERIFY(d.stringForKey(QStringLiteral("ServiceURL")).isEmpty());
    QCOMPARE(d.stringForKey(QStringLiteral("ServiceBaseURL")),
             QStringLiteral("https://marjolen.velmora.org/"));
    QCOMPARE(d.integerForKey(QStringLiteral("MaxID")), -1);
    QCOMPARE(d.integerForKey(QStringLiteral("DOUBLECLICKACTION")), 1);
    QCOMPARE(d.stringListForKey(QStringLiteral("CATEGORIES")).size(), 8);
    QCOMPARE(d.stringListForKey(QStringLiteral("COURSES")).last(), QStringLiteral("N/A"));
    QCOMPARE(d.stringListForKey(QStringLiteral("ColumnOrder1")).size(), 11);
    QCOMPARE(d.dictionaryForKey(QStringLiteral("Columns1")).value(QStringLiteral("cook")).toInt(),
             0);
    QCOMPARE(d.listForKey(QStringLiteral("MainTableSort")),
             (QVariantList{QStringLiteral("name"), 0}));
    // FirstLaunch has no registered default; only a launch writes it.
    QVERIFY(!d.value(QStringLiteral("FirstLaunch")).isValid());
    // The trimming transformer must be registered before it is used below.
    QVERIFY(ValueTransformers::transformer(QStringLiteral("MJWhitespaceTrimmingValueTransformer"))
                .has_value());
    // Both surrounding spaces and a trailing newline are trimmed.
    QCOMPARE(ValueTransformers::transformer(QStringLiteral("MJWhitespaceTrimmingValueTransformer"))
                 ->transform(QStringLiteral("  Thai \n")),
             QVariant(QStringLiteral("Thai")));
}

void TestController::firstLaunchCreatesFoldersAndRecordsOnlyWorkThatRan()
{
    NotificationCenter center;
    int centred = 0;
    ControllerHooks hooks;
    // The hook counts how often the main window is centred, which only first-launch work does.
    hooks.centerMainWindow = [&centred] { ++centred; };
    Controller controller(m_env->defaults(), center, hooks);
    controller.launch();

    QVERIFY(QFileInfo(Paths::recipesFolder()).isDir());
    QCOMPARE(centred, 1);
    Defaults &d = m_env->defaults();
    // Only the basic first-launch flag is written, with the value 1.
    QCOMPARE(d.value(QStringLiteral("FirstLaunch")).toInt(), 1);
    // Work that needs playlists, units or the importer has not run, so its
    // flags stay unset until it can.
    for (const char *key : {"FirstLaunch-1.0b2", "FirstLaunch-1.0.3", "FirstLaunch-1.1.1",
                            "FirstLaunch-1.2", "DEFAULTRECIPES"})
        QVERIFY2(!d.hasStoredValue(QString::fromUtf8(key)), key);
}

void TestController::laterLaunchesSkipWhatRan()
{
    NotificationCenter center;
    int centred = 0;
    ControllerHooks hooks;
    hooks.centerMainWindow = [&centred] { ++centred; };
    {
        Controller first(m_env->defaults(), center, hooks);
        first.launch();
    }
    // Rereads the settings file as at a new start, so only what the first launch saved survives.
    m_env->resetDefaults();
    // The fresh store needs its defaults registered again, as init did for the first.
    Controller::initialize(m_env->defaults());
    Controller second(m_env->defaults(), center, hooks);
    second.launch();
    // Still 1: the second launch found FirstLaunch in the file and skipped centring.
    QCOMPARE(centred, 1);
}

void TestController::launchStartsWithAddAndDeleteDisabled()
{
    NotificationCenter center;
    QObject observer;
    QStringList posted;
    for (const QString &name :
         {Notifications::DisableUniversalAdd, Notifications::DisableUniversalDelete})
        center.addObserver(&observer, name,
                           [&posted](const Notification &n) { posted.append(n.name); });
    // Constructing a Controller installs it as the shared instance.
    Controller controller(m_env->defaults(), center);
    QCOMPARE(Controller::sharedInstance(), &controller);
    // Posting the launch notification, rather than calling launch(), is enough to start launch
    // handling.
    center.post(Notifications::ApplicationLaunch);
    QVERIFY(controller.hasLaunched());
    // Add is disabled before delete, and both are disabled once.
    QCOMPARE(posted, (QStringList{Notifications::DisableUniversalAdd,
                                  Notifications::DisableUniversalDelete}));
}

void TestController::shoppingListMigration()
{
    Defaults &d = m_env->defaults();
    // Old-style rows are dictionaries. The amount may be a number or text, a row may carry an
    // extra NOTE, and a row may have no AMOUNT at all.
    const QVariantMap milk{{QStringLiteral("AMOUNT"), 2},
                           {QStringLiteral("UNIT"), QStringLiteral("cup")},
                           {QStringLiteral("NAME"), QStringLiteral("milk")}};
    const QVariantMap eggs{{QStringLiteral("AMOUNT"), QStringLiteral("3")},
                           {QStringLiteral("UNIT"), QString()},
                           {QStringLiteral("NAME"), QStringLiteral("eggs")},
                           {QStringLiteral("NOTE"), QStringLiteral("large")}};
    const QVariantMap noAmount{{QStringLiteral("UNIT"), QString()},
                               {QStringLiteral("NAME"), QStringLiteral("salt")}};
    d.setValue(QStringLiteral("SHOPPING"), QVariantList{milk, eggs, noAmount});
    // Quiet capture hides the log but still records it; exactly one message is expected for these
    // three rows.
    LogCapture log;
    log.setQuiet(true);
    SettingsMigrations::migrateFrom111(d);

    // The migration wraps the old rows into a single list of archived ingredients.
    const QVariantList lists = d.listForKey(QStringLiteral("SHOPPING"));
    QCOMPARE(lists.size(), 1);
    const QVariantList rows = lists.first().toList();
    QCOMPARE(rows.size(), 3);
    // Each migrated row must unarchive to the same ingredient as its old dictionary.
    QCOMPARE(*MJIngredient::fromSequentialArchiveData(rows.at(0).toByteArray()),
             MJIngredient::fromDictionary(milk));
    QCOMPARE(*MJIngredient::fromSequentialArchiveData(rows.at(1).toByteArray()),
             MJIngredient::fromDictionary(eggs));
    // A row without an amount is kept rather than lost.
    QCOMPARE(MJIngredient::fromSequentialArchiveData(rows.at(2).toByteArray())->name(),
             QStringLiteral("salt"));
    QCOMPARE(log.messages().size(), 1);
}

void TestController::menuEntriesAreRemovedFromOldLists()
{
    Defaults &d = m_env->defaults();
    // The menu placeholders "Select …" and "Add …" are mixed into each stored list; launching must
    // remove them and keep real entries in order.
    d.setValue(QStringLiteral("UNITS"), QVariantMap{{QStringLiteral("Select Unit"), 1},
                                                    {QStringLiteral("Add Unit"), 1},
                                                    {QStringLiteral("cup"), 2}});
    d.setValue(QStringLiteral("COURSES"),
               QVariantList{QStringLiteral("Select Course"), QStringLiteral("Lunch"),
                            QStringLiteral("Add Course")});
    d.setValue(QStringLiteral("CATEGORIES"),
               QVariantList{QStringLiteral("Thai"), QStringLiteral("Add Cuisine"),
                            QStringLiteral("Select Cuisine")});
    NotificationCenter center;
    Controller controller(d, center);
    controller.launch();
    QCOMPARE(d.dictionaryForKey(QStringLiteral("UNITS")),
             (QVariantMap{{QStringLiteral("cup"), qlonglong(2)}}));
    QCOMPARE(d.stringListForKey(QStringLiteral("COURSES")), QStringList{QStringLiteral("Lunch")});
    QCOMPARE(d.stringListForKey(QStringLiteral("CATEGORIES")), QStringList{QStringLiteral("Thai")});
}

void TestController::migrationsChangeNothingTwice()
{
    Defaults &d = m_env->defaults();
    d.setValue(QStringLiteral("SHOPPING"),
               QVariantList{QVariantMap{{QStringLiteral("AMOUNT"), 1},
                                        {QStringLiteral("UNIT"), QString()},
                                        {QStringLiteral("NAME"), QStringLiteral("bread")}}});
    SettingsMigrations::migrateFrom111(d);
    // A snapshot after one migration; a second run must leave every stored value identical.
    const QVariantMap once = d.storedValues();
    SettingsMigrations::migrateFrom111(d);
    QCOMPARE(d.storedValues(), once);
    // Lists the user never changed are not written at all.
    QVERIFY(!d.hasStoredValue(QStringLiteral("COURSES")));
    QVERIFY(!d.hasStoredValue(QStringLiteral("UNITS")));
}

void TestController::terminationSavesAndEmptiesTemporaryFolders()
{
    NotificationCenter center;
    QObject observer;
    QStringList posted;
    for (const QString &name :
         {Notifications::SaveAllRecipesImmediately, Notifications::SaveColumns})
        center.addObserver(&observer, name,
                           [&posted](const Notification &n) { posted.append(n.name); });
    bool layoutSaved = false;
    ControllerHooks hooks;
    hooks.saveWindowLayout = [&layoutSaved] { layoutSaved = true; };
    Controller controller(m_env->defaults(), center, hooks);
    // Files go into both temporary folders and into the recipes folder, to show termination clears
    // only the temporary ones.
    QVERIFY(Files::writeAtomically(Paths::tempFolder() + QStringLiteral("/a/Soup.recipe/Info.xml"),
                                   "x"));
    QVERIFY(Files::writeAtomically(Paths::tempRecipeFolder() + QStringLiteral("/page.html"), "x"));
    QVERIFY(Files::writeAtomically(Paths::recipesFolder() + QStringLiteral("/Keep.recipe/Info.xml"),
                                   "x"));

    controller.applicationWillTerminate();
    // Recipes are saved before columns, in that order.
    QCOMPARE(posted,
             (QStringList{Notifications::SaveAllRecipesImmediately, Notifications::SaveColumns}));
    QVERIFY(layoutSaved);
    // Both temporary folders are left empty, while the recipe in the library is kept.
    QVERIFY(QDir(Paths::tempFolder()).isEmpty());
    QVERIFY(QDir(Paths::tempRecipeFolder()).isEmpty());
    QVERIFY(QFileInfo::exists(Paths::recipesFolder() + QStringLiteral("/Keep.recipe/Info.xml")));
}

void TestController::launchLoadsAndTerminationSavesTheLibrary()
{
    NotificationCenter center;
    MJRecipeController library(m_env->defaults(), center);
    Controller controller(m_env->defaults(), center);
    controller.setLibrary(&library);
    // The spy is attached before launch so a quick load signal is not missed.
    QSignalSpy loaded(&library, &MJRecipeController::loadingFinished);
    controller.launch();
    // Loading may finish after launch returns; QTRY_COMPARE keeps processing events until it does
    // or times out.
    QTRY_COMPARE(loaded.count(), 1);

    // A new recipe whose only change is its name; termination must write it to disk.
    const MJRecipePtr recipe = library.newRecipe();
    recipe->setName(QStringLiteral("Saved At Exit"));
    controller.applicationWillTerminate();
    // The save finished before termination returned, and the index knows it.
    QVERIFY(!recipe->isChanged());
    QVERIFY(RecipePackage::readFromFile(Paths::recipesFolder() +
                                        QStringLiteral("/Saved At Exit.recipe"))
                .has_value());
    // The library's path index must map the saved package to this recipe's ID.
    QCOMPARE(
        library.recipeWithPath(Paths::recipesFolder() + QStringLiteral("/Saved At Exit.recipe")),
        recipe->recipeID());
}

// The first block leaves a saved "Pea Soup" in the library. The second launch then opens a file of
// the same name from another folder.
void TestController::filesOpenedFromTheDesktopWaitForTheLibrary()
{
    {
        NotificationCenter center;
        MJRecipeController library(m_env->defaults(), center);
        Controller controller(m_env->defaults(), center);
        controller.setLibrary(&library);
        QSignalSpy loaded(&library, &MJRecipeController::loadingFinished);
        controller.launch();
        QTRY_COMPARE(loaded.count(), 1);
        library.newRecipe()->setName(QStringLiteral("Pea Soup"));
        controller.applicationWillTerminate();
    }
    NotificationCenter center;
    MJRecipeController library(m_env->defaults(), center);
    int raised = 0;
    ControllerHooks hooks;
    hooks.displayMainWindow = [&raised] { ++raised; };
    Controller controller(m_env->defaults(), center, hooks);
    controller.setLibrary(&library);
    QList<qint64> displayed;
    center.addObserver(this, Notifications::DisplayRecipe, [&displayed](const Notification &n) {
        displayed.append(n.object.toLongLong());
    });
    controller.launch();
    // A recipe the library holds already is shown, not imported again; only
    // once the library is in can that be told.
    controller.openFiles({QStringLiteral("/elsewhere/Pea Soup.mmf")});
    QCOMPARE(raised, 1);
    QTRY_COMPARE(displayed.size(), 1);
    QVERIFY(library.isLoaded());
    // The recipe shown is the one already in the library, identified by its ID.
    QCOMPARE(displayed.first(), library.getRecipeByName(QStringLiteral("Pea Soup"))->recipeID());
    // Nothing to open: the window only comes forward.
    controller.openFiles({});
    QCOMPARE(raised, 2);
    QCOMPARE(displayed.size(), 1);
    // The observer was registered with the test object and captures a local list, so it is removed
    // before the list goes out of scope.
    center.removeObserver(this);
}

void TestController::qtVersionCheck()
{
    // 6.4.2 passes and 6.3.9 fails, so the minimum lies between them; the Qt actually running must
    // also pass.
    QVERIFY(Controller::isSupportedQtVersion(QVersionNumber(6, 4, 2)));
    QVERIFY(Controller::isSupportedQtVersion(QVersionNumber(7, 0)));
    QVERIFY(!Controller::isSupportedQtVersion(QVersionNumber(6, 3, 9)));
    QVERIFY(Controller::isSupportedQtVersion(
        QVersionNumber::fromString(QString::fromLatin1(qVersion()))));
}

void TestController::measurementSystemTransformer_data()
{
    QTest::addColumn<QVariant>("code");
    QTest::addColumn<QVariant>("name");
    // Code 0 is Imperial and 1 is Metric. Any other code reads as "None", numeric text is parsed
    // as a number, and an absent value stays absent.
    QTest::newRow("imperial") << QVariant(0) << QVariant(QStringLiteral("Imperial"));
    QTest::newRow("metric") << QVariant(1) << QVariant(QStringLiteral("Metric"));
    QTest::newRow("other code") << QVariant(7) << QVariant(QStringLiteral("None"));
    QTest::newRow("numeric text") << QVariant(QStringLiteral("1"))
                                  << QVariant(QStringLiteral("Metric"));
    QTest::newRow("absent") << QVariant() << QVariant();
}

void TestController::measurementSystemTransformer()
{
    QFETCH(QVariant, code);
    QFETCH(QVariant, name);
    const auto transformer =
        ValueTransformers::transformer(QStringLiteral("MJMeasurementSystemValueTransformer"));
    QVERIFY(transformer.has_value());
    QCOMPARE(transformer->transform(code), name);
    if (name.isValid()) {
        // Reversing maps "None" to "3", not back to 7, so other codes do not survive a round trip.
        const QString expectedCode =
            name.toString() == QLatin1String("Imperial") ? QStringLiteral("0")
            : name.toString() == QLatin1String("Metric") ? QStringLiteral("1")
                                                         : QStringLiteral("3");
        QCOMPARE(transformer->reverseTransform(name), QVariant(expectedCode));
    }
    // A list is not a code at all and must throw InternalInconsistencyError rather than read as
    // "None".
    QVERIFY_THROWS_EXCEPTION(InternalInconsistencyError, transformer->transform(QVariantList{1}));
}

// No GUI application is created; the tests run under a core application.
QTEST_GUILESS_MAIN(TestController)
#include "tst_controller.moc"
