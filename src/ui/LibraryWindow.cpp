// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LibraryWindow.h"

#include "app/PlaylistServices.h"
#include "library/MJRecipeController.h"
#include "online/MJOnline.h"
#include "online/MJOnlineImport.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "ui/CookingViewWindow.h"
#include "ui/MainToolBar.h"
#include "ui/PreferencesWindow.h"
#include "ui/RecipeEditor.h"
#include "ui/RecipeTableView.h"
#include "ui/ShareSheet.h"
#include "ui/WarningAlert.h"
#include "units/MJMeasurementController.h"
#include "units/MJRecipeConverter.h"
#include "units/MJShoppingList.h"

#include <QCoreApplication>
#include <QMenu>

namespace {
LibraryViews::Views viewsOf(MainWindow &window)
{
    // Gathers the window's source list, its three browse columns, the recipe table and the search
    // field for LibraryViews.
    return {window.sourceList(),
            {window.browseColumn(0), window.browseColumn(1), window.browseColumn(2)},
            window.recipeTable(),
            window.searchField()};
}
} // namespace

LibraryWindow::LibraryWindow(const Services &services)
    : m_window(services.defaults)
    , m_toolbarController(services.defaults, services.center)
    , m_toolBar(new MainToolBar(m_toolbarController, m_window.searchField(), &m_window))
    , m_layout(services.defaults)
    , m_table(services.defaults)
    , m_views(viewsOf(m_window), services.playlists, m_table, m_layout, services.center)
    , m_commands(m_window, services.playlists, m_table, services.defaults, services.center)
    , m_recipeCommands(m_window, m_table,
                       {services.library, services.defaults, services.center, services.shoppingList,
                        services.catalogueImport},
                       m_window.fileMenu(), m_commands.recipeMenu())
    , m_exportDialogs([this](ExportWindow window) -> QWidget * {
        // Shopping-list exports open their dialogs over the shopping window while it is visible.
        // Every other export uses the main window.
        if (window == ExportWindow::Shopping && m_shoppingWindow && m_shoppingWindow->isVisible())
            return m_shoppingWindow;
        return &m_window;
    })
    , m_exports(services.center,
                {[this] { return m_recipeCommands.selectedRecipes(); },
                 [this] { return m_table.rowCount(); },
                 [this] { return m_table.mode() == RecipeTableModel::Catalogue; },
                 [shopping = services.shoppingList] {
                     // Without a shopping list service, there are no ingredients to export.
                     return shopping ? shopping->getIngredients() : QList<MJIngredient>();
                 },
                 [this] { return m_shoppingWindow && m_shoppingWindow->isActiveWindow(); },
                 [this] {
                     // Brings the main window back from a minimized state and to the front.
                     m_window.showNormal();
                     m_window.raise();
                     m_window.activateWindow();
                 }},
                m_exportDialogs, m_desktop, m_exportDialogs)
    , m_recipeWindows(services.library, services.center,
                      {[&library = services.library](qint64 id) { library.editRecipe(id); },
                       [this](const MJRecipe &recipe) { m_exportDialogs.printRecipe(recipe); },
                       // A catalogue recipe saved from its window joins the
                       // library, marked as downloaded.
                       [&library = services.library,
                        downloads = services.catalogueImport](const MJRecipe &recipe) {
                           // Without a catalogue import service, the recipe is still imported,
                           // only without being marked as downloaded.
                           if (downloads)
                               downloads->noteAsImportedIDs({recipe.recipeID()});
                           // The saved recipe is copied into a new shared object before it is
                           // imported.
                           library.importRecipes({std::make_shared<MJRecipe>(recipe)}, {});
                       }})
    , m_calculator(new ConversionWindow(&m_window))
    , m_editorModel({services.defaults, services.center, services.library})
    , m_editor(std::make_unique<RecipeEditor>(m_editorModel, &m_window))
{
    // The shopping window exists only alongside the shopping list service. Otherwise
    // m_shoppingWindow stays null, which the export lambdas above check before using it.
    if (services.shoppingList)
        m_shoppingWindow =
            new ShoppingListWindow(*services.shoppingList, services.center, &m_window);
    // The toolbar's calculator button and the Window menu item both call display on the same
    // calculator window.
    m_toolbarController.setShowCalculator([this] { m_calculator->display(); });
    // Window > Conversion Calculator and Shopping List, as on the toolbar.
    QMenu *windows = m_window.windowMenu();
    QAction *calculator =
        windows->addAction(QCoreApplication::translate("LibraryWindow", "&Conversion Calculator"));
    calculator->setObjectName(QStringLiteral("conversionAction"));
    QObject::connect(calculator, &QAction::triggered, m_calculator, &ConversionWindow::display);
    QAction *shopping =
        windows->addAction(QCoreApplication::translate("LibraryWindow", "&Shopping List"));
    shopping->setObjectName(QStringLiteral("shoppingListAction"));
    // The menu item posts the shopping list notification rather than opening a window. Whatever
    // observes that notification does the showing, the same as for other senders.
    QObject::connect(shopping, &QAction::triggered, &m_window,
                     [&center = services.center] { center.post(Notifications::ShoppingList); });
    m_window.addToolBar(m_toolBar);
    MJRecipeController &library = services.library;
    // A rating or difficulty set in the list is saved like any edit.
    QObject::connect(&m_table, &RecipeTableModel::recipeEdited, &library,
                     [&library](const MJRecipePtr &recipe) { library.saveRecipe(recipe); });
    // The picture pane follows the first selected recipe in the table.
    QObject::connect(&m_views, &LibraryViews::pictureChanged, &m_window, &MainWindow::showPicture);
    // The toolbar's items follow what the list shows.
    const auto validate = [this] {
        // The toolbar is refreshed with the table's current mode and row count.
        m_toolBar->setState({true, m_table.mode(), m_table.rowCount()});
    };
    // Any reset, insert, removal or layout change of the table refreshes the toolbar, and the call
    // below sets its first state.
    QObject::connect(&m_table, &QAbstractItemModel::modelReset, m_toolBar, validate);
    QObject::connect(&m_table, &QAbstractItemModel::rowsInserted, m_toolBar, validate);
    QObject::connect(&m_table, &QAbstractItemModel::rowsRemoved, m_toolBar, validate);
    QObject::connect(&m_table, &QAbstractItemModel::layoutChanged, m_toolBar, validate);
    validate();
    // These steps need the menus and models set up above: the export menu goes into the File menu,
    // and the editor's navigation reads m_table.
    bindCatalogue(services);
    buildExportMenu();
    bindRecipeWindows(services);
    bindEditor(library);
    bindPreferences(services);
}

LibraryWindow::~LibraryWindow() = default;

void LibraryWindow::bindRecipeWindows(const Services &services)
{
    RecipeCommands::Windows windows;
    // Each recipe opens in a recipe window by its ID.
    windows.display = [this](const QList<MJRecipePtr> &recipes) {
        for (const MJRecipePtr &recipe : recipes)
            m_recipeWindows.loadRecipe(recipe->recipeID());
    };
    windows.cook = [this, &defaults = services.defaults, &center = services.center,
                    speech = services.speech] {
        // The cooking view is created on first use and then reused. It is given a function rather
        // than a list, so it reads the selection at the moment it asks.
        if (!m_cookingView)
            m_cookingView =
                std::make_unique<CookingViewWindow>(defaults, center, speech, &m_window);
        m_cookingView->enterCookingView([this] { return m_recipeCommands.selectedRecipes(); });
    };
    // Without a share service, windows.share stays unset and the share sheet is never created.
    if (services.share) {
        m_shareSheet = new ShareSheet(*services.share, &m_window);
        // Shared as the user sees them, in the user's measuring system.
        windows.share = [this](const QList<MJRecipePtr> &recipes) {
            // Each recipe is converted into a copy first, so the library's recipes are left
            // untouched.
            QList<MJRecipe> shown;
            for (const MJRecipePtr &recipe : recipes)
                shown.append(MJRecipeConverter::convertRecipe(*recipe));
            m_shareSheet->share(shown);
        };
    }
    m_recipeCommands.setWindows(windows);
    MJOnlineImport *downloads = services.catalogueImport;
    // Without a catalogue import service, no hook is set for showing downloaded recipes.
    if (!downloads)
        return;
    downloads->setShowRecipe(
        [this](const MJRecipe &recipe) { m_recipeWindows.loadRecipeToDisplay(recipe); });
}

void LibraryWindow::buildExportMenu()
{
    QMenu *file = m_window.fileMenu();
    // The Export submenu is inserted before the Print item. If no child named printAction exists,
    // insertMenu gets a null action and appends the submenu at the end instead.
    QAction *print = file->findChild<QAction *>(QStringLiteral("printAction"));
    auto *menu = new QMenu(QCoreApplication::translate("LibraryWindow", "&Export"), file);
    menu->setObjectName(QStringLiteral("exportMenu"));
    file->insertMenu(print, menu);
    // QT_TRANSLATE_NOOP only marks the titles for translation. They are translated below under the
    // same "LibraryWindow" context.
    const struct
    {
        const char *title;
        const char *name;
        int tag;
        void (MJExportController::*command)();
    } items[] = {
        {QT_TRANSLATE_NOOP("LibraryWindow", "Recipe &Packages..."), "exportPackagesAction",
         MJExportController::MoreRecipesTag, &MJExportController::exportRecipe},
        {QT_TRANSLATE_NOOP("LibraryWindow", "&Text Files..."), "exportTextAction",
         MJExportController::MoreRecipesTag, &MJExportController::exportText},
        {QT_TRANSLATE_NOOP("LibraryWindow", "&Schema.org Recipes (JSON-LD)..."),
         "exportJsonLdAction", MJExportController::MoreRecipesTag,
         &MJExportController::exportJsonLd},
        {QT_TRANSLATE_NOOP("LibraryWindow", "&Web Page (HTML)..."), "exportHtmlAction",
         MJExportController::RecipesTag, &MJExportController::exportHTML},
        {QT_TRANSLATE_NOOP("LibraryWindow", "&iPod Notes"), "exportPodAction",
         MJExportController::MoreRecipesTag, &MJExportController::exportiPod},
        {QT_TRANSLATE_NOOP("LibraryWindow", "&E-mail..."), "exportMailAction",
         MJExportController::RecipesTag, &MJExportController::exportMail},
    };
    for (const auto &item : items) {
        QAction *action = menu->addAction(QCoreApplication::translate("LibraryWindow", item.title));
        action->setObjectName(QString::fromLatin1(item.name));
        // Each item calls its own member function of m_exports through the stored pointer.
        QObject::connect(action, &QAction::triggered, &m_exports,
                         [this, command = item.command] { (m_exports.*command)(); });
        // Whether each item is enabled is recomputed from its tag each time the menu opens. The
        // connection's context is the action, so the connection ends if the action is deleted.
        QObject::connect(menu, &QMenu::aboutToShow, action, [this, action, tag = item.tag] {
            action->setEnabled(m_exports.validateMenuItem(tag));
        });
    }
}

void LibraryWindow::bindEditor(MJRecipeController &library)
{
    // The editor steps through the recipe list as it is shown.
    const auto neighbour = [this](qint64 recipeID, int direction) {
        // A recipe not in the list has row -1, and the result is then -1. So is a step past either
        // end: with 5 rows, row 4 and direction +1 give 5, which is not below 5.
        const int row = m_table.rowOf(recipeID);
        const int next = row + direction;
        return row >= 0 && next >= 0 && next < m_table.rowCount() ? next : -1;
    };
    // The first function only answers whether a step is possible. The second makes the step,
    // selecting and scrolling to the new row so the list follows the editor.
    m_editorModel.setNavigation({[neighbour](qint64 recipeID, int direction) {
                                     return neighbour(recipeID, direction) >= 0;
                                 },
                                 [this, neighbour](qint64 recipeID, int direction) {
                                     const int row = neighbour(recipeID, direction);
                                     // When no neighbour exists, an empty pointer is returned and
                                     // the table's selection stays unchanged.
                                     if (row < 0)
                                         return MJRecipePtr();
                                     RecipeTableView *view = m_window.recipeTable();
                                     view->selectRow(row);
                                     view->scrollTo(m_table.index(row, 0));
                                     return m_table.recipeAt(row);
                                 }});
    // The library opens recipes in the editor and saves them from it; the
    // playlists' hooks join these (Controller::setPlaylists).
    library.setHooks(m_editorModel.libraryHooks([this] { m_editor->present(); },
                                                [this] { m_editor->dismiss(); }));
}

void LibraryWindow::bindCatalogue(const Services &services)
{
    // The catalogue's row in the source list: its recipes, their download,
    // its busy indicator (through "Set Busy Notification") and its alerts.
    MJPlaylistController &playlists = services.playlists.playlists();
    MJOnline *catalogue = services.catalogue;
    MJOnlineImport *downloads = services.catalogueImport;
    // The playlists get catalogue hooks even when there is no catalogue. Then the recipe list is
    // empty and imports do nothing.
    playlists.setOnlineCatalogue({[catalogue] {
                                      return catalogue ? catalogue->catalogSharedInstance()
                                                       : QList<MJRecipePtr>();
                                  },
                                  [downloads](const QList<qint64> &ids, int location) {
                                      if (downloads)
                                          downloads->importIDs(ids, location);
                                  }});
    if (!catalogue)
        return;
    // The catalogue reads and sets the playlists' mode through these hooks. For an alert, it is
    // shown and then dismissed is called once showWarningAlert returns.
    catalogue->setHooks({[&playlists] { return playlists.mode(); },
                         [&playlists](int mode) { playlists.setMode(mode); },
                         [this](const OnlineAlert &alert, std::function<void()> dismissed) {
                             presentAlert(alert.messageText, alert.informativeText,
                                          alert.buttonTitle);
                             dismissed();
                         }});
}

void LibraryWindow::presentAlert(const QString &message, const QString &informative,
                                 const QString &button)
{
    showWarningAlert(&m_window, message, informative, button);
}

void LibraryWindow::saveLayout()
{
    // The window's own layout is saved first, then the table's column order and widths.
    m_window.saveLayout();
    m_views.saveColumns();
}

void LibraryWindow::bindPreferences(const Services &services)
{
    MJRecipeController &library = services.library;
    // Units come from the given controller, or from the shared measurement controller when none is
    // given.
    m_preferences = new PreferencesWindow(
        {services.defaults, services.center,
         services.units ? services.units : MJMeasurementController::sharedInstance(),
         library.cuisineController(), library.courseController(),
         [&library] { library.saveAllRecipesInBackground(); }},
        &m_window);
    // Edit > Preferences…, with the platform's shortcut (Ctrl+, where it has none).
    QMenu *edit = m_window.findChild<QMenu *>(QStringLiteral("editMenu"));
    // The Edit menu is looked up by its object name "editMenu", and Preferences goes below a
    // separator at its end.
    edit->addSeparator();
    QAction *preferences =
        edit->addAction(QCoreApplication::translate("LibraryWindow", "Pre&ferences…"));
    preferences->setObjectName(QStringLiteral("preferencesAction"));
    // PreferencesRole lets Qt move the item to the application menu on macOS.
    preferences->setMenuRole(QAction::PreferencesRole);
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Preferences);
    // Ctrl+Comma is used only when the platform defines no Preferences key binding.
    if (keys.isEmpty())
        keys = {QKeySequence(Qt::CTRL | Qt::Key_Comma)};
    preferences->setShortcuts(keys);
    NotificationCenter &center = services.center;
    // The item only posts DisplayPreferences, so the menu item and any other sender open
    // preferences the same way.
    QObject::connect(preferences, &QAction::triggered, &m_window,
                     [&center] { center.post(Notifications::DisplayPreferences); });
    // Every pane reloads before the window shows its General pane.
    center.addObserver(m_preferences, Notifications::DisplayPreferences,
                       [this, &center](const Notification &) {
                           // The three refresh notifications are posted before the General pane is
                           // shown, so the panes hold current values when the window appears.
                           center.post(Notifications::RefreshUnitPreferences);
                           center.post(Notifications::RefreshCoursesPreferences);
                           center.post(Notifications::RefreshCategoryPreferences);
                           m_preferences->display(PreferencesWindow::Pane::General);
                       });
    const struct
    {
        QString notification;
        PreferencesWindow::Pane pane;
    } panes[] = {
        {Notifications::DisplayGeneralPreferences, PreferencesWindow::Pane::General},
        {Notifications::DisplayUnitPreferences, PreferencesWindow::Pane::Units},
        {Notifications::DisplayCategoryPreferences, PreferencesWindow::Pane::Cuisine},
        {Notifications::DisplayCoursesPreferences, PreferencesWindow::Pane::Courses},
    };
    // Each pane-specific notification shows its pane directly, without the refresh posts that
    // DisplayPreferences sends first.
    for (const auto &entry : panes)
        center.addObserver(
            m_preferences, entry.notification,
            [this, pane = entry.pane](const Notification &) { m_preferences->display(pane); });
}
