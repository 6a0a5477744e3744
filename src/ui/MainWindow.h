// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/DroppedContent.h"

#include <QMainWindow>

class QImage;
class QLabel;
class QLineEdit;
class QMenu;
class QListView;
class QSplitter;
class QTableView;
class RecipeTableView;
class QTreeView;
class Defaults;

// The main window's frame: the source list on the left, the browse columns
// above the recipe table, the picture pane, and the status line.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(Defaults &defaults, QWidget *parent = nullptr);

    void setStatusText(const QString &text);
    // The first selected recipe's picture; a null image empties the pane.
    void showPicture(const QImage &picture);
    void centerOnScreen();
    void saveLayout();
    void restoreLayout();

    QTreeView *sourceList() const { return m_sourceList; }
    QListView *browseColumn(int column) const;
    RecipeTableView *recipeTable() const { return m_recipeTable; }
    QLineEdit *searchField() const { return m_searchField; }
    QMenu *fileMenu() const { return m_fileMenu; }
    QMenu *windowMenu() const { return m_windowMenu; }
    // A menu of the menu bar, placed before the Window and Help menus.
    QMenu *addMenuBeforeWindow(const QString &title);

Q_SIGNALS:
    // Recipe files, web addresses or text dropped on the window.
    void contentDropped(const DroppedContent &content);
    // Files chosen with File > Import.
    void importFilesChosen(const QStringList &paths);
    // File > Import Text.
    void importTextRequested();
    // A picture dropped on the picture pane.
    void pictureDropped(const QImage &picture);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Closing the main window quits, whatever other windows are open.
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildViews();
    void buildSearchField();
    void buildWindowAndHelpMenus();

    Defaults &m_defaults;
    QSplitter *m_playlistSplitter = nullptr;
    QSplitter *m_browseSplitter = nullptr;
    QSplitter *m_imageSplitter = nullptr;
    QTreeView *m_sourceList = nullptr;
    QListView *m_cuisineColumn = nullptr;
    QListView *m_courseColumn = nullptr;
    QListView *m_ingredientColumn = nullptr;
    RecipeTableView *m_recipeTable = nullptr;
    QLabel *m_picturePane = nullptr;
    QLabel *m_statusField = nullptr;
    QLineEdit *m_searchField = nullptr;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_windowMenu = nullptr;
};
