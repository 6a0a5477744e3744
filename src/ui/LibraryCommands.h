// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class Defaults;
class MainWindow;
class NotificationCenter;
class PlaylistServices;
class QMenu;
class RecipeTableModel;
class RuleEditorSheet;

// The Recipe and Playlist menus of the main window and what their commands
// do on the window's side: ask (with the questions the list and the
// playlists decide), then hand the work to the controllers.
class LibraryCommands : public QObject
{
    Q_OBJECT
public:
    LibraryCommands(MainWindow &window, PlaylistServices &services, RecipeTableModel &table,
                    Defaults &defaults, NotificationCenter &center, QObject *parent = nullptr);
    ~LibraryCommands() override;

    // Delete (or remove from the shown playlist) the selected recipes.
    void deleteSelectedRecipes(bool fromLibraryToo);
    void newPlaylist();
    // The selected rows to the clipboard: as text, as a table, and as the
    // recipes a drag of them carries.
    void copySelectedRows();
    // Adds the selected recipes to a plain playlist.
    void addSelectedRecipesTo(const QString &playlist);
    void deleteSelectedPlaylists();
    RuleEditorSheet *ruleEditor() const { return m_ruleEditor; }
    QMenu *recipeMenu() const { return m_recipeMenu; }

private:
    void buildEditMenu(QMenu *menu);
    void buildRecipeMenu(QMenu *menu);
    void buildPlaylistMenu(QMenu *menu);
    void bindSourceListMenu();
    void fillAddToPlaylistMenu(QMenu *menu);

    MainWindow &m_window;
    PlaylistServices &m_services;
    RecipeTableModel &m_table;
    Defaults &m_defaults;
    NotificationCenter &m_center;
    QMenu *m_recipeMenu = nullptr;
    RuleEditorSheet *m_ruleEditor = nullptr;
};
