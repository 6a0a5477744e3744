// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Controller.h"

#include "app/DefaultSettings.h"
#include "app/SettingsMigrations.h"
#include "app/ValueTransformers.h"
#include "import/MJFlexibleTextParser.h"
#include "import/MJImportRecipeController.h"
#include "library/MJRecipeController.h"
#include "online/MJOnline.h"
#include "platform/Defaults.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/Paths.h"
#include "playlists/DefaultSmartPlaylists.h"
#include "playlists/MJPlaylistController.h"
#include "units/MeasurementUnitMigrationTask.h"
#include "units/MJMeasurementController.h"

#include <atomic>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace {
// Holds the most recently constructed Controller and is read by sharedInstance. It is atomic, so
// storing and clearing the pointer cannot race with loading it.
std::atomic<Controller *> sharedController{nullptr};
}

Controller::Controller(Defaults &defaults, NotificationCenter &center, ControllerHooks hooks,
                       QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_center(center)
    , m_hooks(std::move(hooks))
    , m_statusLine([this] { return m_hooks.browsedRecipeCount ? m_hooks.browsedRecipeCount() : 0; })
{
    // The observers are added before the instance is published. A Controller built later replaces
    // the earlier one as the shared instance.
    observeNotifications();
    sharedController.store(this);
}

Controller::~Controller()
{
    // The observers are removed first, so no notification lambda that captures this can run on a
    // destroyed object.
    m_center.removeObserver(this);
    Controller *self = this;
    // The pointer is cleared only if it still points here, so destroying an older Controller
    // leaves a newer one's registration in place.
    sharedController.compare_exchange_strong(self, nullptr);
}

Controller *Controller::sharedInstance()
{
    return sharedController.load();
}

void Controller::initialize(Defaults &defaults)
{
    DefaultSettings::registerWith(defaults);
    ValueTransformers::registerStandardTransformers();
}

void Controller::setLibrary(MJRecipeController *library)
{
    m_library = library;
    // Each call with a library adds another connection. loadingFinished clears the loading flag
    // that openFiles waits on before showing or importing.
    if (m_library)
        connect(m_library, &MJRecipeController::loadingFinished, this,
                [this] { m_libraryLoading = false; });
    // The setters may be called in any order. Each one reapplies the wiring with whatever has been
    // set so far.
    connectPlaylists();
}

void Controller::setImporter(MJImportRecipeController *importer)
{
    m_importer = importer;
    connectPlaylists();
}

void Controller::setPlaylists(MJPlaylistController *playlists)
{
    m_playlists = playlists;
    connectPlaylists();
}

void Controller::setEditorHooks(LibraryHooks hooks)
{
    m_editorHooks = std::move(hooks);
    m_hasEditorHooks = true;
    connectPlaylists();
}

void Controller::connectPlaylists()
{
    // Without playlists, editor hooks given through setEditorHooks still reach the library. Hooks
    // the library already holds are left as they are.
    if (!m_playlists) {
        if (m_library && m_hasEditorHooks)
            m_library->setHooks(m_editorHooks);
        return;
    }
    MJPlaylistController *playlists = m_playlists;
    if (m_importer) {
        // A batch queued while a plain playlist is shown goes into it.
        m_importer->setSelectedPlainPlaylist([playlists] {
            const bool plain = playlists->mode() == MJPlaylistController::PlaylistMode;
            return plain ? playlists->selectedPlaylist() : QString();
        });
    }
    if (m_library) {
        // The editor's hooks as given here, or as the window set them on the
        // library itself.
        LibraryHooks hooks = m_hasEditorHooks ? m_editorHooks : m_library->hooks();
        hooks.plainPlaylistShown = [playlists] {
            return playlists->mode() == MJPlaylistController::PlaylistMode;
        };
        hooks.addToShownPlaylist = [playlists](qint64 recipeID) {
            const QString name = playlists->selectedPlaylist();
            // With no playlist selected, the recipe is added nowhere.
            if (!name.isEmpty())
                playlists->addIDToPlaylistLater(name, recipeID);
        };
        // Imports hand their recipes over on the import thread: they join on
        // the main thread, a batch at a time.
        hooks.addToPlaylistNamed = [playlists](const QString &name, qint64 recipeID) {
            playlists->addIDToPlaylistLater(name, recipeID);
        };
        m_library->setHooks(std::move(hooks));
    }
}

bool Controller::isSupportedQtVersion(const QVersionNumber &running)
{
    // A running version equal to the minimum passes, because compare returns 0.
    return QVersionNumber::compare(running, minimumQtVersion()) >= 0;
}

QString Controller::versionErrorTitle()
{
    return QCoreApplication::translate("Controller", "Qt Version error");
}

QString Controller::versionErrorText()
{
    return QCoreApplication::translate("Controller",
                                       "Marjolen requires Qt version %1 or later to run.")
        .arg(minimumQtVersion().toString());
}

void Controller::observeNotifications()
{
    using namespace Notifications;
    // Every observer is registered with this as its owner, which lets the destructor remove them
    // all in one call.
    m_center.addObserver(this, UpdateStatusBar, [this](const Notification &n) {
        m_statusLine.postUpdate(n.object.toString());
    });
    m_center.addObserver(this, UpdateStatusBarNoClear, [this](const Notification &n) {
        m_statusLine.postUpdateNoClear(n.object.toString());
    });
    m_center.addObserver(this, ChangeStatus,
                         [this](const Notification &) { m_statusLine.postClear(); });
    m_center.addObserver(this, ApplicationLaunch, [this](const Notification &) { launch(); });
    m_center.addObserver(this, DisplayMainWindow, [this](const Notification &) {
        if (m_hooks.displayMainWindow)
            m_hooks.displayMainWindow();
    });
    m_center.addObserver(this, ShoppingList, [this](const Notification &) {
        if (m_hooks.displayShoppingList)
            m_hooks.displayShoppingList();
    });
    m_center.addObserver(this, ImportCompressed, [this](const Notification &n) {
        // The notification's object carries the list of archive paths.
        importRecipeFromCatalogue(n.object.toStringList());
    });
    // A downloaded recipe file goes through the importer like any other.
    m_center.addObserver(this, ImportFileLocation, [this](const Notification &n) {
        const QString path = n.object.toString();
        if (m_importer && !path.isEmpty())
            m_importer->importRecipesFromDisk({path});
    });
}

void Controller::launch()
{
    // The recipes folder is made before anything reads from or imports into it; the result is not
    // checked here.
    checkDirectories();
    if (m_playlists)
        m_playlists->readPlaylists();
    const QString defaultRecipesKey = QString::fromUtf8(DefaultSettings::DefaultRecipesKey);
    // A stored value of 0 under the default-recipes key marks a first start.
    const bool firstStart = m_defaults.integerForKey(defaultRecipesKey) == 0;
    // A library made before the default recipes were shipped is not a first
    // start: it loads, and gets no default recipes added to it.
    const bool emptyLibrary = (!m_library || m_library->index().isEmpty()) &&
                              QDir(Paths::recipesFolder())
                                  .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // The default recipes are imported only when it is a first start, the library and its folder
    // are empty, and an importer exists. In that case the flag is set later, once the batch is in.
    if (firstStart && emptyLibrary && m_importer) {
        importDefaultRecipes();
    } else {
        if (m_library) {
            // Records whether openFiles must wait for loadingFinished.
            m_libraryLoading = !m_library->isLoaded();
            m_library->startLoading();
        }
        // On a first start whose library already holds recipes, the flag is set at once, so
        // default recipes are never added to it later.
        if (firstStart && m_library)
            m_defaults.setValue(defaultRecipesKey, 1);
    }
    runOneTimeSetups();
    m_center.post(Notifications::DisableUniversalAdd);
    m_center.post(Notifications::DisableUniversalDelete);
    // This is set only after the loading, the set-ups and both posts are done.
    m_launched = true;
}

void Controller::openFiles(const QStringList &paths)
{
    if (m_hooks.displayMainWindow)
        m_hooks.displayMainWindow();
    // The main window is shown even when there is nothing to open.
    if (paths.isEmpty())
        return;
    if (m_library && m_libraryLoading) {
        // The connection is kept in a shared_ptr so the lambda can disconnect itself, which makes
        // the show-or-import step run once, on the first loadingFinished.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(m_library, &MJRecipeController::loadingFinished, this,
                              [this, paths, connection] {
                                  QObject::disconnect(*connection);
                                  showOrImport(paths);
                              });
        return;
    }
    showOrImport(paths);
}

void Controller::showOrImport(const QStringList &paths)
{
    QStringList imports;
    for (const QString &path : paths) {
        const QString name = QFileInfo(path).completeBaseName();
        // A path is imported when there is no library, or when neither its path nor its base name
        // is known. For example, "Soup.v2.xml" is checked under the name "Soup.v2", because
        // completeBaseName keeps every suffix but the last.
        if (!m_library || (m_library->recipeWithPath(path) == MJRecipeController::NotFound &&
                           !m_library->isDupe(name))) {
            imports.append(path);
            continue;
        }
        const MJRecipePtr recipe = m_library->getRecipeByName(name);
        if (!recipe) {
            mjLog(QStringLiteral("Recipe '%1' should exist, but MJRecipeController could not find "
                                 "it.")
                      .arg(name));
            continue;
        }
        mjLog(QStringLiteral("Recipe '%1' already exists. Displaying.").arg(name));
        // The recipe is shown through the hook only when that hook exists and DOUBLECLICKACTION is
        // 1. Otherwise a DisplayRecipe notification carries the ID.
        if (m_hooks.showRecipe &&
            m_defaults.integerForKey(QStringLiteral("DOUBLECLICKACTION")) == 1)
            m_hooks.showRecipe(recipe->recipeID());
        else
            m_center.post(Notifications::DisplayRecipe, recipe->recipeID());
    }
    // All new paths go to the importer in one call.
    if (!imports.isEmpty() && m_importer)
        m_importer->importRecipesFromDisk(imports);
    // The search term last used in any application (where the desktop
    // shares one), for example by the search that found these recipes.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const QClipboard *clipboard = QGuiApplication::clipboard();
        const QString findText =
            clipboard->supportsFindBuffer() ? clipboard->text(QClipboard::FindBuffer) : QString();
        if (!findText.isEmpty())
            m_center.post(Notifications::SetSearchTerms, findText);
    }
}

void Controller::importDefaultRecipes()
{
    // A Qt resource path, read from inside the application's resources.
    const QString folder = QStringLiteral(":/marjolen/DefaultRecipes");
    const QDir dir(folder);
    if (!dir.exists()) {
        mjLog(QStringLiteral("DefaultRecipes directory doesn't exist?"));
        return;
    }
    QStringList paths;
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        paths.append(folder + QLatin1Char('/') + entry);
    // The folder is listed before the importer is checked, so a missing folder is logged even when
    // there is no importer.
    if (!m_importer)
        return;
    // The flag is set once the recipes are in, not before.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection =
        connect(m_importer, &MJImportRecipeController::batchFinished, this, [this, connection] {
            // The flag is written on the first batchFinished, and the connection then removes
            // itself. If the batch never finishes, the flag stays unset, and the next launch with
            // an empty library tries again.
            m_defaults.setValue(QString::fromUtf8(DefaultSettings::DefaultRecipesKey), 1);
            QObject::disconnect(*connection);
        });
    m_importer->importRecipesFromDisk(paths, false);
}

int Controller::handleTextImport(const QString &text)
{
    // Returns 0 and does nothing when the importer or the library is missing, or when the text
    // yields no recipes.
    if (!m_importer || !m_library)
        return 0;
    const QList<MJRecipe> recipes = MJFlexibleTextParser::recipesFromImportedText(text);
    if (recipes.isEmpty())
        return 0;
    m_importer->importRecipes(recipes, {},
                              [this](const MJRecipeController::ImportOutcome &outcome) {
                                  // Once the import is finished, the first imported recipe is
                                  // opened for editing. The controller's hook, which takes an ID,
                                  // is preferred; the library's hook, which takes the recipe, is
                                  // used otherwise.
                                  m_library->finishImport();
                                  if (!outcome.imported.isEmpty()) {
                                      const MJRecipePtr first = outcome.imported.first();
                                      if (m_hooks.editRecipe)
                                          m_hooks.editRecipe(first->recipeID(), true);
                                      else if (m_library->hooks().editRecipe)
                                          m_library->hooks().editRecipe(first, true);
                                  }
                                  m_center.post(Notifications::ReloadOutline);
                              });
    // This is the number of recipes parsed from the text, which may differ from the number the
    // import accepts.
    return int(recipes.size());
}

void Controller::importRecipeFromCatalogue(const QStringList &archivePaths)
{
    if (m_hooks.displayMainWindow)
        m_hooks.displayMainWindow();
    // The unpacked package paths are handed to the importer; an empty list or a missing importer
    // does nothing.
    m_catalogueImport.importRecipeFromCatalogue(archivePaths, [this](const QStringList &packages) {
        if (m_importer && !packages.isEmpty())
            m_importer->importRecipesFromDisk(packages, false);
    });
}

void Controller::emptyCatalog()
{
    MJOnline::emptyCatalog(m_defaults, m_center);
}

bool Controller::checkDirectories()
{
    if (Files::createDirectoriesRecursively(Paths::recipesFolder()))
        return true;
    mjLog(QStringLiteral("Couldn't create the Marjolen recipes directory!"));
    return false;
}

void Controller::runOnce(const char *flagKey, const std::function<void()> &work)
{
    const QString key = QString::fromUtf8(flagKey);
    // Any stored value, even 0, marks the work as done. The flag is written only after the work
    // returns, so a run cut short repeats the work next time.
    if (m_defaults.hasStoredValue(key))
        return;
    work();
    m_defaults.setValue(key, 1);
}

void Controller::runOneTimeSetups()
{
    // The set-ups run in this order: original, 10b2, 103, 111 and 12.
    runOnce(DefaultSettings::FirstLaunchKey, [this] { setupFirstLaunchOriginal(); });
    // Without playlists (the tool, some tests) the set-ups that make smart
    // playlists wait for them; the migrations leave current settings alone,
    // so they run until then.
    if (m_playlists) {
        MJPlaylistController &playlists = *m_playlists;
        runOnce(DefaultSettings::FirstLaunch10b2Key,
                [&playlists] { DefaultSmartPlaylists::addFirstLaunch10b2(playlists); });
        runOnce(DefaultSettings::FirstLaunch103Key,
                [&playlists] { DefaultSmartPlaylists::addFirstLaunch103(playlists); });
        // The settings migration runs before the smart playlist of the same set-up is added.
        runOnce(DefaultSettings::FirstLaunch111Key, [this, &playlists] {
            SettingsMigrations::migrateFrom111(m_defaults);
            DefaultSmartPlaylists::addFirstLaunch111(playlists);
        });
    } else {
        // Without playlists, only the migrations run, and the set-up's flag stays unset.
        setupFirstLaunch111Migrations();
    }
    // Without a unit table (the tool, some tests) the upgrade waits for one.
    if (m_units)
        runOnce(DefaultSettings::FirstLaunch12Key, [this] { setupFirstLaunch12(); });
}

void Controller::setupFirstLaunchOriginal()
{
    if (m_hooks.centerMainWindow)
        m_hooks.centerMainWindow();
}

void Controller::setupFirstLaunch111Migrations()
{
    // The flag of this set-up also covers a smart playlist that cannot be made
    // yet; the migrations leave current settings alone, so they run until it is.
    if (!m_defaults.hasStoredValue(QString::fromUtf8(DefaultSettings::FirstLaunch111Key)))
        SettingsMigrations::migrateFrom111(m_defaults);
}

void Controller::setupFirstLaunch12()
{
    // m_units is dereferenced without a check; the only caller shown calls this after checking
    // m_units.
    MeasurementUnitMigrationTask::runUpgradeTask(*m_units, m_defaults);
}

void Controller::applicationWillTerminate()
{
    // An import still running finishes first: its recipes are saved and
    // indexed like any others. Catalogue archives being unpacked join it.
    m_catalogueImport.waitForBatches();
    if (m_importer)
        m_importer->waitForBatches();
    // The save is posted only after every import has drained, so imported recipes are saved with
    // the rest.
    m_center.post(Notifications::SaveAllRecipesImmediately);
    // The process must not end before that save has.
    if (m_library)
        m_library->waitForBackgroundWork();
    m_center.post(Notifications::SaveColumns);
    if (m_hooks.saveWindowLayout)
        m_hooks.saveWindowLayout();
    if (m_library) {
        // updatePlist runs after the save has completed, and the second wait keeps the process
        // alive until its background work is done.
        m_library->updatePlist();
        m_library->waitForBackgroundWork();
    }
    if (m_playlists)
        m_playlists->writePlaylists();
    if (m_units)
        m_units->writeUnits();
    // The temporary folders are cleaned last, after every unpacking and import has finished with
    // them.
    cleanDownloads();
}

void Controller::cleanDownloads()
{
    Files::removeContents(Paths::tempFolder());
    Files::removeContents(Paths::tempRecipeFolder());
}
