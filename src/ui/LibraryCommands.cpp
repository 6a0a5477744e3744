// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LibraryCommands.h"

#include "app/PlaylistServices.h"
#include "export/CopiedRows.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "playlists/SourceListModel.h"
#include "recipelist/RecipeListCommands.h"
#include "recipelist/RecipeTableModel.h"
#include "ui/ConfirmationSheet.h"
#include "ui/MainWindow.h"
#include "ui/RecipeTableView.h"
#include "ui/RuleEditorSheet.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTreeView>

namespace {
// The recipe list's own items, by the tags its validation knows.
constexpr int DeleteRecipeTag = 1;
// The tags are stored in the actions' data. An action without data reads as 0 through toInt().
constexpr int AddToPlaylistTag = 2;
} // namespace

LibraryCommands::LibraryCommands(MainWindow &window, PlaylistServices &services,
                                 RecipeTableModel &table, Defaults &defaults,
                                 NotificationCenter &center, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_services(services)
    , m_table(table)
    , m_defaults(defaults)
    , m_center(center)
{
    // The menus are added in this order: Edit, Recipe, Playlist.
    buildEditMenu(m_window.addMenuBeforeWindow(tr("&Edit")));
    m_recipeMenu = m_window.addMenuBeforeWindow(tr("&Recipe"));
    buildRecipeMenu(m_recipeMenu);
    // The toolbar's Delete Recipe.
    m_center.addObserver(this, Notifications::DeleteRecipe, [this](const Notification &) {
        // Holding Alt at that moment deletes from the library too, the same as the menu item and
        // the table's delete request.
        deleteSelectedRecipes(QGuiApplication::keyboardModifiers() & Qt::AltModifier);
    });
    buildPlaylistMenu(m_window.addMenuBeforeWindow(tr("&Playlist")));
    connect(m_window.recipeTable(), &RecipeTableView::deleteRequested, this, [this] {
        deleteSelectedRecipes(QGuiApplication::keyboardModifiers() & Qt::AltModifier);
    });
    // A mistake reported by the playlist controller only beeps.
    connect(&m_services.playlists(), &MJPlaylistController::userMistake, this,
            [] { QApplication::beep(); });
    bindSourceListMenu();
    // The rule editor sheet is a child of the main window and opens whenever the controller asks
    // for it.
    m_ruleEditor = new RuleEditorSheet(m_services.ruleEditor(), &m_window);
    connect(&m_services.playlists(), &MJPlaylistController::ruleEditorRequested, m_ruleEditor,
            &RuleEditorSheet::showRules);
}

LibraryCommands::~LibraryCommands()
{
    // The observer is removed here, so the center cannot call the lambda that captures this after
    // destruction.
    m_center.removeObserver(this);
}

void LibraryCommands::bindSourceListMenu()
{
    QTreeView *list = m_window.sourceList();
    // The Delete action belongs to the list, and WidgetShortcut makes the Delete key work only
    // while the source list has the focus.
    auto *remove = new QAction(tr("Delete Playlist"), list);
    remove->setShortcut(QKeySequence::Delete);
    remove->setShortcutContext(Qt::WidgetShortcut);
    connect(remove, &QAction::triggered, this, &LibraryCommands::deleteSelectedPlaylists);
    list->addAction(remove);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list, remove](const QPoint &at) {
                // Right-clicking a row makes it the current row before the menu opens. Clicking an
                // empty area leaves the selection as it is.
                const QModelIndex index = list->indexAt(at);
                if (index.isValid())
                    list->setCurrentIndex(index);
                // An invalid index reads kind 0 and counts as no playlist. A valid row counts as a
                // playlist when its kind is at or above PlaylistMode.
                const int kind = index.data(SourceListModel::KindRole).toInt();
                const bool playlist = index.isValid() && kind >= MJPlaylistController::PlaylistMode;
                QMenu menu(list);
                menu.setAccessibleName(tr("Playlists"));
                connect(menu.addAction(tr("New Playlist")), &QAction::triggered, this,
                        &LibraryCommands::newPlaylist);
                QAction *rename = menu.addAction(tr("Rename Playlist"));
                rename->setEnabled(playlist);
                // Rename starts in-place editing of the clicked row.
                connect(rename, &QAction::triggered, list, [list, index] { list->edit(index); });
                // The Delete action is shared with the keyboard shortcut. It is disabled only
                // while this menu runs and is re-enabled afterwards, so the Delete key keeps
                // working.
                menu.addAction(remove);
                remove->setEnabled(playlist);
                // The position arrives in the viewport's coordinates and is mapped to global
                // coordinates. exec() blocks until the menu closes.
                menu.exec(list->viewport()->mapToGlobal(at));
                remove->setEnabled(true);
            });
}

void LibraryCommands::buildEditMenu(QMenu *menu)
{
    menu->setObjectName(QStringLiteral("editMenu"));
    QAction *copy = menu->addAction(tr("&Copy"));
    copy->setObjectName(QStringLiteral("copyAction"));
    copy->setShortcut(QKeySequence::Copy);
    // The list's rows; the search field keeps its own Copy while it has the
    // focus.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Added to the table, the action's shortcut works only within the table and its children.
    m_window.recipeTable()->addAction(copy);
    connect(copy, &QAction::triggered, this, &LibraryCommands::copySelectedRows);
    // The enabled state is set each time the Edit menu opens, from whether the table has any
    // selection.
    connect(menu, &QMenu::aboutToShow, copy, [this, copy] {
        copy->setEnabled(m_window.recipeTable()->selectionModel()->hasSelection());
    });
}

void LibraryCommands::copySelectedRows()
{
    RecipeTableView *view = m_window.recipeTable();
    const QHeaderView *header = view->horizontalHeader();
    QList<int> columns;
    QStringList headers;
    // Columns are walked in on-screen order and hidden ones are skipped, so the copy matches what
    // the user sees. If column 3 was dragged to the front, visual 0 gives logical 3.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        columns.append(logical);
        // Each header is the column's accessible text.
        headers.append(
            m_table.headerData(logical, Qt::Horizontal, Qt::AccessibleTextRole).toString());
    }
    const QList<int> rows = view->selectedRowNumbers();
    QList<QVariantList> cells;
    QModelIndexList dragged;
    for (int row : std::as_const(rows)) {
        QVariantList line;
        for (int column : std::as_const(columns))
            line.append(m_table.index(row, column).data(Qt::EditRole));
        cells.append(line);
        // One column-0 index per row is enough for the table's own drag data.
        dragged.append(m_table.index(row, 0));
    }
    std::unique_ptr<QMimeData> data =
        CopiedRows::mimeData(headers, cells, [this, &dragged](QMimeData &payload) {
            const std::unique_ptr<QMimeData> drag(m_table.mimeData(dragged));
            if (!drag)
                return;
            for (const QString &format : drag->formats())
                payload.setData(format, drag->data(format));
        });
    // The clipboard takes ownership of the released data. A null result leaves the clipboard as it
    // was.
    if (data)
        QGuiApplication::clipboard()->setMimeData(data.release());
}

void LibraryCommands::buildRecipeMenu(QMenu *menu)
{
    menu->setObjectName(QStringLiteral("recipeMenu"));
    QAction *remove = menu->addAction(tr("&Delete Recipe"));
    remove->setObjectName(QStringLiteral("deleteRecipeAction"));
    remove->setData(DeleteRecipeTag);
    connect(remove, &QAction::triggered, this, [this] {
        deleteSelectedRecipes(QGuiApplication::keyboardModifiers() & Qt::AltModifier);
    });
    QMenu *addTo = menu->addMenu(tr("&Add to Playlist"));
    addTo->setObjectName(QStringLiteral("addToPlaylistMenu"));
    // The submenu is tagged on its menu action, since the menu's aboutToShow walks only its own
    // actions.
    addTo->menuAction()->setData(AddToPlaylistTag);
    // Filled whenever the playlists change, so the menu's items are there
    // for keyboard shortcuts and screen readers too, not only when opened.
    connect(&m_services.playlists(), &MJPlaylistController::outlineReloaded, addTo,
            [this, addTo] { fillAddToPlaylistMenu(addTo); });
    // The submenu is filled once now, before any outlineReloaded arrives.
    fillAddToPlaylistMenu(addTo);
    // Each item is enabled from its tag, the table's mode and its row count. Untagged items read
    // as tag 0.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            action->setEnabled(RecipeListCommands::validateMenuItem(
                action->data().toInt(), m_table.mode(), m_table.rowCount()));
        }
    });
}

void LibraryCommands::buildPlaylistMenu(QMenu *menu)
{
    menu->setObjectName(QStringLiteral("playlistMenu"));
    QAction *add = menu->addAction(tr("&New Playlist"));
    add->setObjectName(QStringLiteral("newPlaylistAction"));
    add->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    connect(add, &QAction::triggered, this, &LibraryCommands::newPlaylist);
    QAction *smart = menu->addAction(tr("New &Smart Playlist..."));
    smart->setObjectName(QStringLiteral("newSmartPlaylistAction"));
    connect(smart, &QAction::triggered, this,
            [this] { m_services.playlists().addSmartPlaylistAction(); });
    QAction *edit = menu->addAction(tr("&Edit Smart Playlist..."));
    edit->setObjectName(QStringLiteral("editSmartPlaylistAction"));
    connect(edit, &QAction::triggered, this, [this] {
        // Mode is checked again when the item is triggered, not only when the menu opens.
        if (m_services.playlists().mode() == MJPlaylistController::SmartPlaylistMode)
            m_services.playlists().editSmartPlaylistAction();
    });
    connect(menu, &QMenu::aboutToShow, edit, [this, edit] {
        edit->setEnabled(m_services.playlists().mode() == MJPlaylistController::SmartPlaylistMode);
    });
    QAction *remove = menu->addAction(tr("&Delete Playlist"));
    remove->setObjectName(QStringLiteral("deletePlaylistAction"));
    connect(remove, &QAction::triggered, this, &LibraryCommands::deleteSelectedPlaylists);
}

void LibraryCommands::fillAddToPlaylistMenu(QMenu *menu)
{
    // The old items are dropped before the list is rebuilt.
    menu->clear();
    MJPlaylistController &playlists = m_services.playlists();
    for (const QString &name : playlists.sortedPlaylistNames()) {
        const MJPlaylistPtr playlist = playlists.playlistNamed(name);
        // Smart playlists, and names that no longer resolve to a playlist, get no item.
        if (!playlist || playlist->isSmart())
            continue;
        QAction *action = menu->addAction(name);
        // The name is captured by value, so each item adds to its own playlist.
        connect(action, &QAction::triggered, this, [this, name] { addSelectedRecipesTo(name); });
    }
    // With no playlists, a disabled item keeps the submenu from being empty.
    if (menu->isEmpty())
        menu->addAction(tr("No Playlists"))->setEnabled(false);
}

void LibraryCommands::addSelectedRecipesTo(const QString &playlist)
{
    const QList<qint64> ids = m_window.recipeTable()->selectedRecipeIDs();
    // With no selection, nothing is added.
    if (!ids.isEmpty())
        m_services.playlists().addIDsToPlaylist(ids, playlist);
}

void LibraryCommands::deleteSelectedRecipes(bool fromLibraryToo)
{
    const QList<qint64> ids = m_window.recipeTable()->selectedRecipeIDs();
    // The request is built even for zero recipes, so a refusal beeps and is logged before the
    // empty check below.
    const RecipeListCommands::DeleteRequest request =
        RecipeListCommands::deleteRequest(m_table.mode(), int(ids.size()), fromLibraryToo);
    if (request.refused) {
        QApplication::beep();
        mjLog(request.logLine);
        return;
    }
    if (ids.isEmpty())
        return;
    const ConfirmationSheet sheet{request.silencingKey, request.title, request.message,
                                  request.okTitle};
    MJPlaylistController &playlists = m_services.playlists();
    const bool fromLibrary = request.fromLibrary;
    // The ids and the flag are captured by value, so the deletion uses the recipes selected now,
    // even if the confirmation finishes later.
    sheet.confirm(&m_window, m_defaults,
                  [&playlists, ids, fromLibrary] { playlists.deleteRecipes(ids, fromLibrary); });
}

void LibraryCommands::newPlaylist()
{
    // An invalid row, such as -1, gives an invalid index, and no edit starts.
    const int row = m_services.playlists().addPlaylistAction();
    QTreeView *list = m_window.sourceList();
    const QModelIndex index = list->model()->index(row, 0);
    if (!index.isValid())
        return;
    list->setCurrentIndex(index);
    // The new playlist becomes the current row and opens for renaming.
    list->edit(index);
}

void LibraryCommands::deleteSelectedPlaylists()
{
    MJPlaylistController &playlists = m_services.playlists();
    // The controller decides: a refusal beeps, skipConfirmation deletes at once, and anything else
    // asks through a confirmation sheet.
    const PlaylistDeletion deletion = playlists.deletePlaylistAction();
    if (deletion.refused) {
        QApplication::beep();
        return;
    }
    if (deletion.skipConfirmation) {
        playlists.confirmDeletion(deletion);
        return;
    }
    const ConfirmationSheet sheet{deletion.dontConfirmKey, deletion.title, deletion.message,
                                  deletion.confirmButton};
    // The deletion is captured by value, so the confirmed deletion is the one decided here.
    sheet.confirm(&m_window, m_defaults,
                  [&playlists, deletion] { playlists.confirmDeletion(deletion); });
}
