// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/StatusLine.h"
#include "library/MJRecipeController.h"
#include "online/CatalogueImport.h"

#include <functional>
#include <QObject>
#include <QString>
#include <QVersionNumber>

class Defaults;
class MJImportRecipeController;
class MJMeasurementController;
class MJPlaylistController;
class MJRecipeController;
class NotificationCenter;

// What start-up asks of the user interface. Every hook may be left empty (the
// command-line tool and tests run without windows).
struct ControllerHooks
{
    std::function<void()> centerMainWindow;
    std::function<void()> displayMainWindow;
    std::function<void()> displayShoppingList;
    // The number of recipes the browser lists, for the status line.
    std::function<int()> browsedRecipeCount;
    // Termination: store the window's layout while it still exists.
    std::function<void()> saveWindowLayout;
    // Open a recipe in the editor (isNew: as a new recipe).
    std::function<void(qint64 recipeID, bool isNew)> editRecipe;
    // Show a recipe in the recipe view; when empty, a recipe opened from the
    // desktop goes to the editor ("Display Recipe Notification").
    std::function<void(qint64 recipeID)> showRecipe;
};

// Starts Marjolen and ends it: registers the settings, makes sure the data
// directory exists, runs the one-time set-ups and migrations, owns the status
// line, and at the end saves and empties the temporary folders.
class Controller : public QObject
{
    Q_OBJECT
public:
    Controller(Defaults &defaults, NotificationCenter &center, ControllerHooks hooks = {},
               QObject *parent = nullptr);
    ~Controller() override;

    static Controller *sharedInstance();

    // Registers the default settings and the named value transformers. Runs
    // before anything reads a setting, in the application and the tool alike.
    static void initialize(Defaults &defaults);

    // The oldest Qt runtime Marjolen runs on.
    static QVersionNumber minimumQtVersion() { return QVersionNumber(6, 4); }
    static bool isSupportedQtVersion(const QVersionNumber &running);
    static QString versionErrorTitle();
    static QString versionErrorText();

    // The library the controller loads at launch and saves at termination.
    void setLibrary(MJRecipeController *library);
    // The unit table upgraded once at launch and written at termination.
    void setMeasurementController(MJMeasurementController *units) { m_units = units; }
    // The importer that brings in the default recipes at the very first start.
    void setImporter(MJImportRecipeController *importer);
    // The playlists: read at launch (before the one-time set-ups that add
    // smart playlists), written at termination, and joined by new and
    // imported recipes (the library's and the importer's hooks).
    void setPlaylists(MJPlaylistController *playlists);
    // What the library asks of the recipe editor; the playlists' hooks
    // join these before they go to the library.
    void setEditorHooks(LibraryHooks hooks);

    // The recipes shipped with Marjolen, imported through the importer.
    void importDefaultRecipes();
    // Text from the text-import window, standard input or a drop: read as
    // recipes and imported; once they are in, the first one opens in the
    // editor as new. Returns the number of recipes found in the text.
    int handleTextImport(const QString &text);

    void launch();
    // Files opened from the desktop (or handed over by a later start): the
    // window comes forward, recipes the library holds already are shown, the
    // others imported. While the library loads they wait for it.
    void openFiles(const QStringList &paths);
    void applicationWillTerminate();

    // Creates the "Recipes" folder (and its parents); logged on failure.
    bool checkDirectories();
    void runOneTimeSetups();
    // Empties "Temp" and "TempRecipe"; the folders stay.
    void cleanDownloads();

    // Recipes downloaded from the online catalogue ("Import Compressed
    // Notification"): their archives are unpacked in the background and the
    // packages imported without a sheet.
    void importRecipeFromCatalogue(const QStringList &archivePaths);
    CatalogueImport &catalogueImport() { return m_catalogueImport; }
    // The menu command: forgets the catalogue's list, so the next look at
    // the catalogue downloads it again.
    void emptyCatalog();

    StatusLine &statusLine() { return m_statusLine; }
    bool hasLaunched() const { return m_launched; }

private:
    // Runs the set-up unless its flag key holds a value, then stores 1 there.
    void runOnce(const char *flagKey, const std::function<void()> &work);
    void setupFirstLaunchOriginal();
    void setupFirstLaunch111Migrations();
    void setupFirstLaunch12();
    void observeNotifications();
    // openFiles once the library is in.
    void showOrImport(const QStringList &paths);
    void connectPlaylists();

    Defaults &m_defaults;
    NotificationCenter &m_center;
    ControllerHooks m_hooks;
    StatusLine m_statusLine;
    MJRecipeController *m_library = nullptr;
    MJMeasurementController *m_units = nullptr;
    MJImportRecipeController *m_importer = nullptr;
    MJPlaylistController *m_playlists = nullptr;
    LibraryHooks m_editorHooks;
    bool m_hasEditorHooks = false;
    CatalogueImport m_catalogueImport;
    bool m_launched = false;
    // Between launch's startLoading() and the library's loadingFinished.
    bool m_libraryLoading = false;
};
