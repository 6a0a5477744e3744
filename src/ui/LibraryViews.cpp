// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LibraryViews.h"

#include "app/PlaylistServices.h"
#include "library/MJRecipeController.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "recipelist/RecipeColumnLayout.h"
#include "recipelist/RecipeTableModel.h"
#include "ui/RecipeTableView.h"
#include "ui/SourceListDelegate.h"

#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTreeView>

namespace {

// Gathers the row number of each row the selection model reports as fully selected, which in a
// row-selecting table is each selected row; with nothing selected the set comes back empty.
IndexSet selectedRows(const QAbstractItemView *view)
{
    IndexSet rows;
    for (const QModelIndex &index : view->selectionModel()->selectedRows())
        rows.insert(index.row());
    return rows;
}

// Replaces the view's whole selection with the given rows, each spanning every column, and scrolls
// to the row at the set's beginning. Callers wrap it in the m_updating guard so the
// selectionChanged it causes is not sent back to the controller.
void selectRows(QAbstractItemView *view, const IndexSet &rows)
{
    QItemSelection selection;
    const QAbstractItemModel *model = view->model();
    for (qsizetype row : rows) {
        // Rows outside the model are skipped, so indices that no longer exist do no harm: with 5
        // rows, {2, 7} selects row 2 alone.
        if (row >= 0 && row < model->rowCount())
            selection.select(model->index(int(row), 0),
                             model->index(int(row), model->columnCount() - 1));
    }
    // ClearAndSelect drops the previous selection first, so an empty set leaves nothing selected.
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!rows.empty())
        view->scrollTo(model->index(int(*rows.begin()), 0));
}

} // namespace

LibraryViews::LibraryViews(const Views &views, PlaylistServices &services, RecipeTableModel &table,
                           RecipeColumnLayout &layout, NotificationCenter &center, QObject *parent)
    : QObject(parent)
    , m_views(views)
    , m_services(services)
    , m_table(table)
    , m_layout(layout)
    , m_center(center)
{
    // Each bind call wires one group of views. All of them share m_updating, which is true only
    // while code here is writing a selection or text into a view.
    bindTable();
    bindColumns();
    bindSourceList();
    bindSearch();
}

void LibraryViews::bindSourceList()
{
    // The source list shows the playlists' outline. It allows one selected row, renames on the
    // edit key or a double click, and accepts drops but starts no drags.
    QTreeView *view = m_views.sourceList;
    view->setModel(&m_services.sourceList());
    view->setItemDelegate(new SourceListDelegate(view));
    view->setRootIsDecorated(false);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    view->setDragDropMode(QAbstractItemView::DropOnly);
    MJPlaylistController &playlists = m_services.playlists();
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, view] {
        // A selection written from the controller side is not echoed back. An empty selection is
        // not forwarded either, so the controller keeps its last playlist when the view's
        // selection is cleared.
        if (m_updating)
            return;
        const IndexSet rows = selectedRows(view);
        if (!rows.empty())
            m_services.playlists().selectRows(rows);
    });
    connect(&playlists, &MJPlaylistController::selectionChanged, this,
            [this, view](const IndexSet &rows) {
                // QScopedValueRollback sets m_updating for this scope and restores its earlier
                // value afterwards, so nested guards unwind correctly.
                QScopedValueRollback guard(m_updating, true);
                selectRows(view, rows);
            });
    // A reloaded outline rebuilds the rows, so the controller's selection is applied to the view
    // again.
    connect(&playlists, &MJPlaylistController::outlineReloaded, this, [this, view] {
        QScopedValueRollback guard(m_updating, true);
        selectRows(view, m_services.playlists().selectedRows());
    });
    // The initial selection is copied from the controller without being sent back.
    QScopedValueRollback guard(m_updating, true);
    selectRows(view, playlists.selectedRows());
}

void LibraryViews::bindColumns()
{
    MJBrowseController &browser = m_services.browser();
    // Each of the three browse columns gets the browser's model for its index, and each lambda
    // keeps its own column number.
    for (int column = 0; column < 3; ++column) {
        QListView *view = m_views.columns[column];
        view->setModel(browser.model(MJBrowseController::Column(column)));
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, view, column] {
                    // Unlike the source list, an empty selection here is forwarded, so clearing a
                    // column clears the browser's choice for it.
                    if (m_updating)
                        return;
                    m_services.browser().selectRows(MJBrowseController::Column(column),
                                                    selectedRows(view));
                });
    }
    connect(&browser, &MJBrowseController::columnSelectionChanged, this,
            [this](int column, const IndexSet &rows) {
                // Columns outside 0..2 are ignored, because m_views.columns has only three
                // entries.
                if (column < 0 || column > 2)
                    return;
                QScopedValueRollback guard(m_updating, true);
                selectRows(m_views.columns[column], rows);
            });
}

void LibraryViews::bindTable()
{
    RecipeTableView *view = m_views.recipeTable;
    view->setModel(&m_table);
    // The view does not sort by itself. A header click asks the model to sort (see sectionClicked
    // below), so the order stays the model's.
    view->setSortingEnabled(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setDragEnabled(true);
    view->setDragDropMode(QAbstractItemView::DragOnly);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideRight);
    view->horizontalHeader()->setSectionsMovable(true);
    view->horizontalHeader()->setSectionsClickable(true);
    view->horizontalHeader()->setHighlightSections(false);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of the font's line height plus 6 pixels.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    buildColumns();

    // Saved, new and removed records may sort elsewhere now.
    MJRecipeController &library = m_services.playlists().library();
    // After any add, change or remove, the model is told its current order may be stale.
    for (auto signal : {&MJRecipeController::recipesAdded, &MJRecipeController::recipesChanged,
                        &MJRecipeController::recipesRemoved})
        connect(&library, signal, this, [this] { m_table.invalidateOrder(); });
    connect(&library, &MJRecipeController::loadingFinished, this,
            [this] { m_table.invalidateOrder(); });
    m_center.addObserver(this, Notifications::RecipesToSelectAfterImport,
                         [this](const Notification &note) {
                             QList<qint64> ids;
                             // The notification's object carries the recipe IDs as a variant list.
                             // Each one is read as a 64-bit integer.
                             for (const QVariant &id : note.object.toList())
                                 ids.append(id.toLongLong());
                             revealRecipes(ids);
                         });
    connect(&m_services.browser(), &MJBrowseController::recipesDisplayed, this,
            [this, view](const QList<MJRecipePtr> &recipes, int mode) {
                // The selection is taken as recipe IDs before the rows are replaced, so it follows
                // the recipes rather than the row numbers.
                const QList<qint64> selected = view->selectedRecipeIDs();
                m_table.refreshMarks();
                m_table.displayRecipes(recipes, mode);
                // A pending reveal wins over restoring the old selection. std::exchange empties
                // m_toReveal before revealRecipes runs, and revealRecipes refills it if some
                // recipes are still not listed.
                if (!m_toReveal.isEmpty())
                    revealRecipes(std::exchange(m_toReveal, {}));
                else
                    selectRecipes(selected);
                // The status line counts what the list shows.
                m_center.post(Notifications::ChangeStatus);
            });
    connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, view](int section) {
                const QList<qint64> selected = view->selectedRecipeIDs();
                // The clicked logical section is mapped to its column identifier; value() gives an
                // empty string when the section is out of range. When the model declines the sort,
                // the indicator and the selection stay as they are.
                if (!m_table.sortByColumn(m_table.columns().value(section)))
                    return;
                showSortIndicator();
                selectRecipes(selected);
            });
    // A moved column is saved at once. Resizes are saved only after a pause (see m_saveTimer).
    connect(view->horizontalHeader(), &QHeaderView::sectionMoved, this, &LibraryViews::saveColumns);
    // The column chooser: every column with a check mark, and the way back
    // to the default columns.
    view->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    view->horizontalHeader()->setToolTip(RecipeColumnLayout::chooserToolTip());
    connect(view->horizontalHeader(), &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint &position) {
                // The menu is built anew on each request from the layout's current entries. It
                // lives on the stack, so it is destroyed once exec returns.
                QMenu menu(view);
                menu.setAccessibleName(tr("Columns"));
                for (const RecipeColumnLayout::MenuEntry &entry : m_layout.menu()) {
                    QAction *action = menu.addAction(entry.title);
                    action->setCheckable(true);
                    action->setChecked(entry.checked);
                    connect(action, &QAction::triggered, this,
                            [this, identifier = entry.identifier] {
                                // The current order and widths are saved before the toggle, so
                                // buildColumns reapplies what the user set instead of older
                                // values.
                                saveColumns();
                                m_layout.toggle(identifier);
                                buildColumns();
                            });
                }
                menu.addSeparator();
                connect(menu.addAction(RecipeColumnLayout::resetTitle()), &QAction::triggered, this,
                        [this] {
                            // A reset rebuilds the header from the default layout first, then
                            // saves, so the defaults become the stored layout.
                            m_layout.reset();
                            buildColumns();
                            saveColumns();
                        });
                menu.exec(view->horizontalHeader()->mapToGlobal(position));
            });
    // sectionResized restarts the single-shot timer on every step. A drag that lasts two seconds
    // therefore writes once, 500 ms after its last step.
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(500);
    connect(&m_saveTimer, &QTimer::timeout, this, &LibraryViews::saveColumns);
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, &m_saveTimer,
            qOverload<>(&QTimer::start));
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, view] {
        // first becomes the lowest selected row, or stays -1 when nothing is selected. When
        // recipeAt yields no recipe, the signal carries a null QImage.
        int first = -1;
        for (const QModelIndex &index : view->selectionModel()->selectedRows())
            first = first < 0 ? index.row() : std::min(first, index.row());
        const MJRecipePtr recipe = m_table.recipeAt(first);
        Q_EMIT pictureChanged(recipe ? recipe->image() : QImage());
    });
    // The table is filled once with what the browser already shows, because recipesDisplayed only
    // reports later changes.
    m_table.displayRecipes(m_services.browser().recipes(), m_services.browser().mode());
}

void LibraryViews::revealRecipes(const QList<qint64> &recipeIDs)
{
    // rowsOf gives rows only for the IDs currently listed. If any are missing, the whole list is
    // kept for the next display: of 3 IDs with 2 listed, both are selected now and all 3 are tried
    // again later.
    QList<int> rows = m_table.rowsOf(recipeIDs);
    // Imported recipes may reach the list only when it is shown next.
    if (rows.size() < recipeIDs.size())
        m_toReveal = recipeIDs;
    // If none are listed, the current selection is left as it is.
    if (rows.isEmpty())
        return;
    selectRecipes(recipeIDs);
    // Sorting puts the topmost row first, so the scroll brings the highest revealed recipe into
    // view.
    std::sort(rows.begin(), rows.end());
    m_views.recipeTable->scrollTo(m_table.index(rows.first(), 0));
}

void LibraryViews::selectRecipes(const QList<qint64> &recipeIDs)
{
    IndexSet rows;
    // IDs not listed yield no row, so they are simply left out of the selection.
    for (int row : m_table.rowsOf(recipeIDs))
        rows.insert(row);
    selectRows(m_views.recipeTable, rows);
}

void LibraryViews::buildColumns()
{
    QTableView *view = m_views.recipeTable;
    // The model's columns and the header's section sizes are both set from the same layout list,
    // so section i matches entry i.
    const QList<RecipeColumnLayout::Shown> shown = m_layout.columns();
    QStringList identifiers;
    for (const RecipeColumnLayout::Shown &column : shown)
        identifiers.append(column.column.identifier);
    m_table.setColumns(identifiers);
    QHeaderView *header = view->horizontalHeader();
    // Header signals are blocked while widths and modes change, so these changes do not start the
    // save timer. The blocker lifts when it goes out of scope.
    QSignalBlocker blocker(header);
    for (int i = 0; i < shown.size(); ++i) {
        const RecipeColumn &column = shown.at(i).column;
        header->setSectionResizeMode(i, column.resizable ? QHeaderView::Interactive
                                                         : QHeaderView::Fixed);
        view->setColumnWidth(i, shown.at(i).width);
    }
    header->setStretchLastSection(false);
    showSortIndicator();
}

void LibraryViews::showSortIndicator()
{
    QHeaderView *header = m_views.recipeTable->horizontalHeader();
    // indexOf gives -1 when the sort column is not shown, and the indicator is then hidden.
    const int section = int(m_table.columns().indexOf(m_table.sortColumn()));
    header->setSortIndicatorShown(section >= 0);
    if (section >= 0)
        header->setSortIndicator(section, m_table.sortDescending() ? Qt::DescendingOrder
                                                                   : Qt::AscendingOrder);
}

void LibraryViews::saveColumns()
{
    const QHeaderView *header = m_views.recipeTable->horizontalHeader();
    QStringList order;
    QHash<QString, int> widths;
    // The walk goes by visual position, so the saved order is the order on screen. Each width is
    // looked up by logical index and keyed by identifier: if "name" sits at logical 0 but was
    // dragged to visual 2, it is saved third with its own width.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        const QString identifier = m_table.columns().value(logical);
        order.append(identifier);
        widths.insert(identifier, header->sectionSize(logical));
    }
    m_layout.save(order, widths);
}

void LibraryViews::bindSearch()
{
    QLineEdit *field = m_views.searchField;
    MJSearch &search = m_services.search();
    // Typing, pasting and the clear button all change the terms.
    connect(field, &QLineEdit::textChanged, &search, [this, &search](const QString &text) {
        // User edits go to the search controller. Text written by the controller below does not
        // come back to it.
        if (!m_updating)
            search.controlTextDidChange(text);
    });
    connect(&search, &MJSearch::fieldTextSet, field, [this, field](const QString &text) {
        // Equal text is not set again, which would reset the cursor and emit a textChanged for
        // nothing.
        if (field->text() == text)
            return;
        // The guard keeps the textChanged caused by setText from being sent back to the search.
        QScopedValueRollback guard(m_updating, true);
        field->setText(text);
    });
}
