// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ShoppingListWindow.h"

#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "ui/ApplicationIcons.h"
#include "units/MJShoppingList.h"
#include "units/ShoppingListModel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

ShoppingListWindow::ShoppingListWindow(MJShoppingList &list, NotificationCenter &center,
                                       QWidget *parent)
    : QMainWindow(parent)
    , m_list(list)
    , m_center(center)
    , m_model(new ShoppingListModel(list, this))
    , m_table(new QTableView)
{
    // The Window flag keeps the list a separate top-level window even though it has a parent.
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("shoppingListWindow"));
    setWindowTitle(tr("Shopping List"));
    resize(520, 560);
    m_table->setObjectName(QStringLiteral("shoppingTable"));
    m_table->setAccessibleName(tr("Shopping list"));
    // The model is parented to this window and reads from the shared list.
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setAlternatingRowColors(true);
    m_table->setShowGrid(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    // The first two columns get fixed widths and the last one stretches to fill the rest.
    m_table->setColumnWidth(0, 90);
    m_table->setColumnWidth(1, 130);
    // Turning overwrite mode off makes a drop insert rows between existing lines instead of
    // replacing the line under the cursor.
    m_table->setDragDropMode(QAbstractItemView::DragDrop);
    m_table->setDragDropOverwriteMode(false);
    m_table->setDropIndicatorShown(true);
    // Editing starts on a double click, on the platform's edit key, or as soon as the user types
    // on a cell.
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    setCentralWidget(m_table);
    buildToolBar();

    // Every change the user makes to the selection is passed on to the list.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ShoppingListWindow::syncSelection);
    // What the list selects (rows that received new ingredients) shows.
    connect(&m_list, &MJShoppingList::selectionChanged, this, [this] {
        // The blocker keeps this update from firing syncSelection and sending the same rows back
        // to the list.
        const QSignalBlocker blocker(m_table->selectionModel());
        QItemSelection selection;
        for (int row : m_list.selectedRows())
            selection.select(m_model->index(row, 0), m_model->index(row, 2));
        m_table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    });
    connect(&m_list, &MJShoppingList::editRequested, this, [this](int row, const QString &column) {
        // The column name is mapped to its position in the model's column list, and the cell is
        // made current and opened for editing.
        const QModelIndex index =
            m_model->index(row, int(ShoppingListModel::columns().indexOf(column)));
        m_table->setCurrentIndex(index);
        m_table->edit(index);
    });
    // A ShoppingList notification from anywhere in the application brings this window forward.
    m_center.addObserver(this, Notifications::ShoppingList,
                         [this](const Notification &) { display(); });
}

void ShoppingListWindow::buildToolBar()
{
    QToolBar *tools = addToolBar(tr("Shopping List"));
    tools->setObjectName(QStringLiteral("shoppingToolBar"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QAction *add =
        tools->addAction(applicationIcon(QStringLiteral("shoplist_add")), tr("Add Item"));
    add->setObjectName(QStringLiteral("addItemAction"));
    add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus));
    connect(add, &QAction::triggered, this, [this] { m_list.add(); });
    QAction *remove =
        tools->addAction(applicationIcon(QStringLiteral("recipe_remove")), tr("Remove"));
    remove->setObjectName(QStringLiteral("removeItemAction"));
    // WidgetWithChildrenShortcut limits Delete and Backspace to when focus is inside a widget
    // carrying the action. The action is added to the table below, so these keys do not delete
    // while focus is elsewhere.
    remove->setShortcuts({QKeySequence::Delete, QKeySequence(Qt::Key_Backspace)});
    remove->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(remove, &QAction::triggered, this, [this] {
        m_table->setFocus(); // ends an edit in progress first
        // The selection is re-read right before removal, so the list removes exactly the rows
        // selected at that moment.
        syncSelection();
        m_list.removeSelectedRows();
    });
    QAction *clear = tools->addAction(tr("Clear List"));
    clear->setObjectName(QStringLiteral("clearListAction"));
    clear->setIcon(QIcon::fromTheme(QStringLiteral("edit-clear")));
    // Clearing is posted as a notification instead of being called on the list directly. Export
    // and print are handled the same way.
    connect(clear, &QAction::triggered, this,
            [this] { m_center.post(Notifications::ClearShoppingList); });
    tools->addSeparator();

    auto *exportMenu = new QMenu(tr("Export"), this);
    // The titles are only marked with QT_TR_NOOP here and are translated when each action is
    // created.
    const struct
    {
        const char *title;
        const QString &notification;
    } exports[] = {
        {QT_TR_NOOP("Text File..."), Notifications::ExportShoppingListToText},
        {QT_TR_NOOP("HandyShopper..."), Notifications::ExportShoppingListToHandyShopper},
        {QT_TR_NOOP("SplashShopper..."), Notifications::ExportShoppingListToSplashShopper},
        {QT_TR_NOOP("iPod Notes"), Notifications::ExportShoppingListToiPod},
    };
    for (const auto &item : exports) {
        // The notification is copied into a local QString so each lambda holds its own copy, not a
        // reference into the array.
        const QString notification = item.notification;
        connect(exportMenu->addAction(tr(item.title)), &QAction::triggered, this,
                [this, notification] { m_center.post(notification); });
    }
    auto *exportButton = new QToolButton;
    exportButton->setText(tr("Export"));
    exportButton->setAccessibleName(tr("Export"));
    exportButton->setIcon(applicationIcon(QStringLiteral("share_02")));
    exportButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // InstantPopup opens the menu on press, because the button has no action of its own.
    exportButton->setPopupMode(QToolButton::InstantPopup);
    exportButton->setMenu(exportMenu);
    tools->addWidget(exportButton);
    QAction *print = tools->addAction(applicationIcon(QStringLiteral("print")), tr("Print..."));
    print->setObjectName(QStringLiteral("printListAction"));
    print->setShortcut(QKeySequence::Print);
    connect(print, &QAction::triggered, this,
            [this] { m_center.post(Notifications::PrintShoppingList); });

    // validate keeps Remove and Clear enabled only when they can act. It runs on every listChanged
    // and once now, to set the initial state.
    const auto validate = [this, remove, clear] {
        remove->setEnabled(m_list.removeEnabled());
        clear->setEnabled(m_list.rowCount() > 0);
    };
    connect(&m_list, &MJShoppingList::listChanged, this, validate);
    validate();

    // Copy: the selected lines as text.
    auto *copy = new QAction(tr("Copy"), this);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, [this] {
        syncSelection();
        QGuiApplication::clipboard()->setText(m_list.copyText());
    });
    m_table->addAction(copy);
    m_table->addAction(remove);
}

void ShoppingListWindow::syncSelection()
{
    // selectedRows reports only fully selected rows, and not in any set order. Sorting gives the
    // list ascending row numbers.
    QList<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    m_list.setSelectedRows(rows);
}

void ShoppingListWindow::display()
{
    // The window is shown, raised and activated, so a hidden or buried window comes to the front.
    show();
    raise();
    activateWindow();
}

void ShoppingListWindow::changeEvent(QEvent *event)
{
    // Reporting activation to the list lets the application-wide commands follow the active
    // window. The base handler is still called afterwards.
    if (event->type() == QEvent::ActivationChange) {
        // The application-wide add and delete commands follow the key window.
        if (isActiveWindow())
            m_list.windowBecameKey();
        else
            m_list.windowResignedKey();
    }
    QMainWindow::changeEvent(event);
}
