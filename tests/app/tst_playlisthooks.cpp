// SPDX-License-Identifier: GPL-3.0-or-later
// The playlists as the application composes them: the smart playlists of
// the first launches, made once; imported and newly saved recipes joining
// the plain playlist shown; and the imported recipes to select.
#include "app/Controller.h"
#include "app/PlaylistServices.h"
#include "import/MJImportRecipeController.h"
#include "library/MJRecipeController.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/Paths.h"
#include "playlists/SmartRuleCodes.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using namespace SmartRules;

namespace {

// Builds one recipe in the Meal-Master text layout under the given title, with one category, a
// four-serving yield, one ingredient and one step. Two calls joined together give a file that
// holds two recipes.
QByteArray mealMasterRecipe(const char *title)
{
    return QByteArray("MMMMM----- Recipe via Meal-Master (tm) v8.05\n\n      Title: ") + title +
           "\n Categories: Soups\n      Yield: 4 servings\n\n      1 c  Water\n\n  Boil the "
           "water.\n\nMMMMM\n\n";
}

// One start of the application's pieces on the test's data directory.
struct Application
{
    // Members are built in the order they are declared, not the order of this list, so center
    // exists before library, services, importer and controller receive it. Moving center below
    // them would hand them an object that is not yet constructed.
    explicit Application(Defaults &defaults)
        : library(defaults, center)
        , services(library, defaults, center, nullptr)
        , importer(library, defaults, center)
        , controller(defaults, center)
    {
        // The controller gets the library, importer and playlists by pointer here, before any test
        // calls launch() on it.
        controller.setLibrary(&library);
        controller.setImporter(&importer);
        controller.setPlaylists(&services.playlists());
    }
    // The destructor body runs while every member still exists. Waiting here lets the library's
    // background work finish before controller, importer, services and center are destroyed in
    // reverse order.
    ~Application() { library.waitForBackgroundWork(); }

    NotificationCenter center;
    MJRecipeController library;
    PlaylistServices services;
    MJImportRecipeController importer;
    Controller controller;
};

} // namespace

class TestPlaylistHooks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function, so each test gets a new environment and
    // Controller::initialize runs on its defaults before any Application is built.
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        Controller::initialize(m_env->defaults());
        // Not the very first start: the library loads, nothing is imported.
        m_env->defaults().setValue(QStringLiteral("DEFAULTRECIPES"), 1);
    }
    // Runs after each test function and drops that test's environment, so no state carries over to
    // the next test.
    void cleanup() { m_env.reset(); }

    void firstLaunchSmartPlaylistsAreMadeOnce();
    void importedRecipesJoinTheShownPlaylist();
    void aNewRecipeJoinsTheShownPlaylist();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

// Covers two launches. The first runs inside the block, and its Application is destroyed at the
// closing brace. The second runs on the defaults as resetDefaults leaves them, and its expected
// list shows that the two smart playlists the user deleted are not made again.
void TestPlaylistHooks::firstLaunchSmartPlaylistsAreMadeOnce()
{
    const QStringList made{QStringLiteral("Downloaded recipes"), QStringLiteral("My Top Rated"),
                           QStringLiteral("Quick recipes"),
                           QStringLiteral("Recently added recipes"),
                           QStringLiteral("Recipes with chocolate")};
    {
        Application app(m_env->defaults());
        // A playlist of the user's that has one of the names already.
        auto mine = std::make_shared<MJPlaylist>();
        mine->setName(QStringLiteral("Quick recipes"));
        app.services.playlists().readPlaylists();
        app.services.playlists().addPlaylist(mine);
        app.controller.launch();
        MJPlaylistController &playlists = app.services.playlists();
        QCOMPARE(playlists.sortedPlaylistNames(),
                 (QStringList{QStringLiteral("Downloaded recipes"), QStringLiteral("My Top Rated"),
                              QStringLiteral("Recently added recipes"),
                              QStringLiteral("Recipes with chocolate"),
                              QStringLiteral("Quick recipes")}));
        QVERIFY(!playlists.playlistNamed(QStringLiteral("Quick recipes"))->isSmart());
        const auto chocolate = std::dynamic_pointer_cast<MJSmartPlaylist>(
            playlists.playlistNamed(QStringLiteral("Recipes with chocolate")));
        // The chocolate playlist has exactly one condition: ingredients contain "chocolate".
        QCOMPARE(chocolate->conditions(),
                 (QVariantList{QVariantMap{{SelectorKey, int(Ingredients)},
                                           {ModifierKey, int(Contains)},
                                           {ValueKey, QStringLiteral("chocolate")}}}));
        QCOMPARE(chocolate->mode(), 0);
        const auto recent = std::dynamic_pointer_cast<MJSmartPlaylist>(
            playlists.playlistNamed(QStringLiteral("Recently added recipes")));
        // Only the first condition of the recently-added playlist is checked, and its value must
        // be "this week".
        QCOMPARE(recent->conditions().first().toMap().value(ValueKey),
                 QVariant(QStringLiteral("this week")));
        // Launch must have set each of the three first-launch flags to 1. On the second launch
        // these flags are what is expected to keep the deleted playlists from coming back.
        for (const char *flag : {"FirstLaunch-1.0b2", "FirstLaunch-1.0.3", "FirstLaunch-1.1.1"})
            QCOMPARE(m_env->defaults().integerForKey(QString::fromUtf8(flag)), 1);

        // The user deletes two of them, then quits.
        playlists.removePlaylistsWithNames(
            {QStringLiteral("My Top Rated"), QStringLiteral("Quick recipes")});
        // Called before the Application goes out of scope. The second launch expects the deletion
        // of the two playlists to have been kept.
        app.controller.applicationWillTerminate();
    }
    m_env->resetDefaults();
    // Re-initialises the controller on the reset defaults, in the same way init() does, before the
    // second Application is built.
    Controller::initialize(m_env->defaults());
    Application again(m_env->defaults());
    again.controller.launch();
    QCOMPARE(
        again.services.playlists().sortedPlaylistNames(),
        (QStringList{QStringLiteral("Downloaded recipes"), QStringLiteral("Recently added recipes"),
                     QStringLiteral("Recipes with chocolate")}));
}

void TestPlaylistHooks::importedRecipesJoinTheShownPlaylist()
{
    Application app(m_env->defaults());
    app.controller.launch();
    MJPlaylistController &playlists = app.services.playlists();
    // addPlaylistAction returns a row. The new playlist's name is read from the sorted names two
    // places before that row.
    const int row = playlists.addPlaylistAction(); // shown and selected
    const QString name = playlists.sortedPlaylistNames().at(row - 2);

    const QString file = m_env->path() + QStringLiteral("/soups.mmf");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(mealMasterRecipe("Leek Soup") + mealMasterRecipe("Pea Soup"));
    out.close();
    QObject observer;
    QVariantList toSelect;
    // Collects the recipe ids posted with RecipesToSelectAfterImport. These ids are the test's
    // only record of what the import made.
    app.center.addObserver(&observer, Notifications::RecipesToSelectAfterImport,
                           [&toSelect](const Notification &n) { toSelect = n.object.toList(); });
    // The import finishes asynchronously. The spy counts batchFinished so the test can wait for
    // the batch to end.
    QSignalSpy finished(&app.importer, &MJImportRecipeController::batchFinished);
    app.importer.importRecipesFromDisk({file});
    // Right after importRecipesFromDisk returns, before the batch finishes, the shown playlist's
    // name is already stored as the import target.
    QCOMPARE(m_env->defaults().stringForKey(QStringLiteral("CURRENTPLAYLISTIMPORT")), name);
    // QTRY_COMPARE runs the event loop until the batch has finished, so the queued import work can
    // complete.
    QTRY_COMPARE(finished.size(), 1);

    QList<qint64> imported;
    for (const QVariant &id : std::as_const(toSelect))
        imported.append(id.toLongLong());
    // Two recipes in the file give exactly two ids to select.
    QCOMPARE(imported.size(), 2);
    // QTRY_COMPARE because the playlist's contents may update after batchFinished. The ids must
    // also appear in the same order they were posted.
    QTRY_COMPARE(playlists.playlistNamed(name)->contents(), imported);
    // The playlist shown lists them, so the recipe list can select them.
    QList<qint64> shown;
    for (const MJRecipePtr &recipe : app.services.browser().recipes())
        shown.append(recipe->recipeID());
    // Sorting removes any dependence on the browser's order. The comparison then also requires the
    // posted ids to be in ascending order.
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, imported);
    // The playlist chosen for the batch is not used again.
    QCOMPARE(m_env->defaults().stringForKey(QStringLiteral("CURRENTPLAYLISTIMPORT")), QString());
    // The search finds them through the index.
    app.services.search().setSearchFieldTerms(QStringLiteral("LEEK"));
    playlists.browseTableReload();
    QTRY_COMPARE(app.services.browser().recipes().size(), 1);
}

void TestPlaylistHooks::aNewRecipeJoinsTheShownPlaylist()
{
    Application app(m_env->defaults());
    MJRecipePtr edited;
    LibraryHooks editor;
    // Replaces the recipe editor. editRecipe keeps the recipe it is given, editedRecipe returns
    // it, every edit counts as new, and clearEditor forgets it.
    editor.editRecipe = [&edited](const MJRecipePtr &recipe, bool) { edited = recipe; };
    editor.editedRecipe = [&edited] { return edited; };
    editor.editedRecipeIsNew = [] { return true; };
    editor.clearEditor = [&edited] { edited.reset(); };
    app.controller.setEditorHooks(editor);
    app.controller.launch();
    MJPlaylistController &playlists = app.services.playlists();

    // Saved while the library is shown: no playlist gets it.
    app.center.post(Notifications::NewRecipe);
    edited->setName(QStringLiteral("First"));
    app.center.post(Notifications::SaveRecipe);

    // Adds a playlist and shows it, so the second save happens while a plain playlist is shown.
    const int row = playlists.addPlaylistAction();
    const QString name = playlists.sortedPlaylistNames().at(row - 2);
    QObject observer;
    QVariantList toSelect;
    // The observer is added only after the first save, so "First" cannot appear among the ids to
    // select.
    app.center.addObserver(&observer, Notifications::RecipesToSelectAfterImport,
                           [&toSelect](const Notification &n) { toSelect = n.object.toList(); });
    app.center.post(Notifications::NewRecipe);
    QVERIFY(edited);
    const qint64 id = edited->recipeID();
    edited->setName(QStringLiteral("Second"));
    app.center.post(Notifications::SaveRecipe);
    // Only the second recipe's id is posted, and it matches the id of the recipe handed to the
    // editor.
    QCOMPARE(toSelect, QVariantList{id});
    QTRY_COMPARE(playlists.playlistNamed(name)->contents(), QList<qint64>{id});
    // The shown playlist lists one recipe, "Second". "First", saved while the library was shown,
    // was not added to it.
    QTRY_COMPARE(app.services.browser().recipes().size(), 1);
    QCOMPARE(app.services.browser().recipes().first()->name(), QStringLiteral("Second"));
}

QTEST_GUILESS_MAIN(TestPlaylistHooks)
#include "tst_playlisthooks.moc"
