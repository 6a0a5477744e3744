// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <functional>
#include <QObject>

class Defaults;
class MainWindow;
class MJOnlineImport;
class MJRecipeController;
class MJShoppingList;
class NotificationCenter;
class QMenu;
class RecipeTableModel;

// The commands that act on the recipes selected in the list: open (by a
// double click or Return, as the user chose), display, edit, rate, show in
// the file manager, set the picture, add to the shopping list, share, cook.
// They answer the toolbar's and the menus' notifications; the windows that
// show, edit, share and cook are reached through hooks.
class RecipeCommands : public QObject
{
    Q_OBJECT
public:
    struct Windows
    {
        // Each recipe in a recipe window of its own.
        std::function<void(const QList<MJRecipePtr> &)> display;
        // The full-screen cooking view, which takes the selection itself
        // (it refuses several recipes).
        std::function<void()> cook;
        // The share confirmation for these recipes.
        std::function<void(const QList<MJRecipePtr> &)> share;
    };
    struct Services
    {
        MJRecipeController &library;
        Defaults &defaults;
        NotificationCenter &center;
        // Either may be missing (a window without a shopping list or catalogue).
        MJShoppingList *shoppingList = nullptr;
        MJOnlineImport *catalogueImport = nullptr;
    };

    RecipeCommands(MainWindow &window, RecipeTableModel &table, const Services &services,
                   QMenu *fileMenu, QMenu *recipeMenu, QObject *parent = nullptr);
    ~RecipeCommands() override;

    void setWindows(Windows windows) { m_windows = std::move(windows); }

    // The selected recipes, top to bottom.
    QList<MJRecipePtr> selectedRecipes() const;
    // A double click or Return: by "DOUBLECLICKACTION", edit or display.
    void openSelected();
    void display();
    void edit();
    void setRating(int rating);
    void revealInFileManager();
    // The first selected recipe takes the picture (saved at once).
    void setPicture(const QImage &picture);
    void addToShoppingList();

private:
    void buildFileMenu(QMenu *menu);
    void buildRecipeMenu(QMenu *menu);
    void observeNotifications();
    // The catalogue's selected recipes go into the library.
    void importFromCatalogue();

    MainWindow &m_window;
    RecipeTableModel &m_table;
    Services m_services;
    Windows m_windows;
    QMenu *m_ratingMenu = nullptr;
};
