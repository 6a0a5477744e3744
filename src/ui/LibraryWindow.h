// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/VMToolbarController.h"
#include "editor/RecipeEditorModel.h"
#include "export/MJExportController.h"
#include "export/SystemDesktopHandoff.h"
#include "recipelist/RecipeColumnLayout.h"
#include "recipelist/RecipeTableModel.h"
#include "ui/ConversionWindow.h"
#include "ui/ExportDialogs.h"
#include "ui/LibraryCommands.h"
#include "ui/LibraryViews.h"
#include "ui/MainWindow.h"
#include "ui/RecipeCommands.h"
#include "ui/RecipeWindows.h"
#include "ui/ShoppingListWindow.h"

#include <memory>

class MainToolBar;
class MJMeasurementController;
class MJOnline;
class MJOnlineImport;
class MJRecipeController;
class MJShare;
class MJShoppingList;
class NotificationCenter;
class PlaylistServices;
class PreferencesWindow;
class RecipeEditor;
class CookingViewWindow;
class SpeechEngine;
class ShareSheet;

// The main window with everything that binds it to a library: the toolbar,
// the recipe list's model and columns, the views' bindings and the menus'
// commands. The application, the widget tests and the window benchmark all
// put the window together here.
class LibraryWindow
{
public:
    struct Services
    {
        Defaults &defaults;
        NotificationCenter &center;
        MJRecipeController &library;
        PlaylistServices &playlists;
        MJShoppingList *shoppingList = nullptr;
        // The online catalogue's list and its downloads (none: the
        // catalogue's row stays empty).
        MJOnline *catalogue = nullptr;
        MJOnlineImport *catalogueImport = nullptr;
        // The unit table of the preferences' Units pane (none: the shared one).
        MJMeasurementController *units = nullptr;
        // Reads the cooking view's directions aloud (none: the system's).
        SpeechEngine *speech = nullptr;
        // Sharing with the catalogue service (none: the share command does
        // nothing).
        MJShare *share = nullptr;
    };
    explicit LibraryWindow(const Services &services);
    ~LibraryWindow();

    MainWindow &window() { return m_window; }
    MainToolBar &toolBar() { return *m_toolBar; }
    VMToolbarController &toolbarController() { return m_toolbarController; }
    RecipeTableModel &table() { return m_table; }
    LibraryViews &views() { return m_views; }
    LibraryCommands &commands() { return m_commands; }
    RecipeCommands &recipeCommands() { return m_recipeCommands; }
    MJExportController &exports() { return m_exports; }
    RecipeWindows &recipeWindows() { return m_recipeWindows; }
    ConversionWindow &calculator() { return *m_calculator; }
    ShoppingListWindow *shoppingWindow() { return m_shoppingWindow; }
    RecipeEditorModel &editorModel() { return m_editorModel; }
    RecipeEditor *editor() const { return m_editor.get(); }
    PreferencesWindow &preferences() { return *m_preferences; }
    // Made on the first cooking-view command.
    CookingViewWindow *cookingView() const { return m_cookingView.get(); }
    ShareSheet *shareSheet() const { return m_shareSheet; }

    // The splitters, the columns' order and widths.
    void saveLayout();
    // A warning on the window, answered with one button (OK when untitled).
    void presentAlert(const QString &message, const QString &informative, const QString &button);

private:
    void bindCatalogue(const Services &services);
    void buildExportMenu();
    void bindRecipeWindows(const Services &services);
    void bindEditor(MJRecipeController &library);
    void bindPreferences(const Services &services);

    MainWindow m_window;
    VMToolbarController m_toolbarController;
    MainToolBar *m_toolBar;
    RecipeColumnLayout m_layout;
    RecipeTableModel m_table;
    LibraryViews m_views;
    LibraryCommands m_commands;
    RecipeCommands m_recipeCommands;
    SystemDesktopHandoff m_desktop;
    ExportDialogs m_exportDialogs;
    MJExportController m_exports;
    RecipeWindows m_recipeWindows;
    ConversionWindow *m_calculator;
    // None without a shopping list.
    ShoppingListWindow *m_shoppingWindow = nullptr;
    RecipeEditorModel m_editorModel;
    // Goes before the model it shows.
    std::unique_ptr<RecipeEditor> m_editor;
    PreferencesWindow *m_preferences = nullptr;
    std::unique_ptr<CookingViewWindow> m_cookingView;
    // None without sharing.
    ShareSheet *m_shareSheet = nullptr;
};
