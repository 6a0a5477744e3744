// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

class NotificationCenter;
class PlaylistServices;
class QAbstractItemView;
class QLineEdit;
class QListView;
class QTreeView;
class RecipeColumnLayout;
class RecipeTableModel;
class RecipeTableView;

// Binds the main window's views to the library's models: the source list,
// the three browse columns, the search field and the recipe table. Selections
// go to the controllers, and what the controllers select comes back to the
// views; no recipe logic lives here.
class LibraryViews : public QObject
{
    Q_OBJECT
public:
    struct Views
    {
        QTreeView *sourceList = nullptr;
        QListView *columns[3] = {nullptr, nullptr, nullptr};
        RecipeTableView *recipeTable = nullptr;
        QLineEdit *searchField = nullptr;
    };
    LibraryViews(const Views &views, PlaylistServices &services, RecipeTableModel &table,
                 RecipeColumnLayout &layout, NotificationCenter &center, QObject *parent = nullptr);

    // Writes the table's column order and widths.
    void saveColumns();

Q_SIGNALS:
    // The first selected recipe's picture (null when none or nothing is
    // selected), for the picture pane.
    void pictureChanged(const QImage &picture);

private:
    void bindSourceList();
    void bindColumns();
    void bindTable();
    void bindSearch();
    void buildColumns();
    void showSortIndicator();
    // Selects the rows of these recipes (those still listed).
    void selectRecipes(const QList<qint64> &recipeIDs);
    // Selects exactly these recipes and scrolls the first into view; those
    // not listed yet are selected when the list is shown next.
    void revealRecipes(const QList<qint64> &recipeIDs);

    Views m_views;
    PlaylistServices &m_services;
    RecipeTableModel &m_table;
    RecipeColumnLayout &m_layout;
    NotificationCenter &m_center;
    bool m_updating = false;
    QList<qint64> m_toReveal;
    // Resizing reports every step; the widths are written once it rests.
    QTimer m_saveTimer;
};
