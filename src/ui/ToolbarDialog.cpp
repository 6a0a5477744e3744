// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ToolbarDialog.h"

#include "app/VMToolbarController.h"
#include "ui/ApplicationIcons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Each item keeps its toolbar identifier under this role. arrangement(), addChosen() and
// removeChosen() read identifiers from here, never from the item's text, which is translated.
constexpr int IdentifierRole = Qt::UserRole + 1;

// Separators and flexible spaces may appear on the toolbar any number of times, so they are never
// taken out of the available list.
bool isFiller(const QString &identifier)
{
    return identifier == VMToolbarController::Separator ||
           identifier == VMToolbarController::FlexibleSpace;
}

QListWidgetItem *makeItem(const QString &identifier)
{
    auto *item = new QListWidgetItem;
    item->setData(IdentifierRole, identifier);
    // Items without a picture keep the room of one, so the names line up.
    static const QIcon blank = [] {
        QPixmap room(22, 22);
        room.fill(Qt::transparent);
        return QIcon(room);
    }();
    item->setIcon(blank);
    if (identifier == VMToolbarController::Separator) {
        item->setText(ToolbarDialog::tr("Separator"));
    } else if (identifier == VMToolbarController::FlexibleSpace) {
        item->setText(ToolbarDialog::tr("Flexible Space"));
    } else if (const auto known = VMToolbarController::itemForIdentifier(identifier)) {
        item->setText(known->label);
        item->setToolTip(known->toolTip);
        // The search field has no picture of its own on the toolbar.
        const QIcon icon =
            applicationIcon(identifier == VMToolbarController::SearchItem ? QStringLiteral("search")
                                                                          : known->image);
        // A null icon from the lookup leaves the blank placeholder in place, so the names stay
        // aligned.
        if (!icon.isNull())
            item->setIcon(icon);
    }
    return item;
}

// Both lists share these settings. ExtendedSelection lets several items be added or removed in one
// step.
QListWidget *makeList(const QString &name, const QString &accessibleName)
{
    auto *list = new QListWidget;
    list->setObjectName(name);
    list->setAccessibleName(accessibleName);
    list->setIconSize(QSize(22, 22));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setUniformItemSizes(true);
    list->setSpacing(1);
    return list;
}
} // namespace

ToolbarDialog::ToolbarDialog(const QStringList &arrangement, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("toolbarDialog"));
    setWindowTitle(tr("Customize Toolbar"));
    setAccessibleName(tr("Customize Toolbar"));

    m_available = makeList(QStringLiteral("availableItems"), tr("Available items"));
    m_shown = makeList(QStringLiteral("toolbarItems"), tr("Toolbar items"));
    // Only the toolbar list can be reordered by dragging. InternalMove keeps each drag inside that
    // list, so nothing is dragged from one list to the other.
    m_shown->setDragDropMode(QAbstractItemView::InternalMove);

    m_add = new QPushButton(tr("&Add"));
    m_add->setObjectName(QStringLiteral("addItemButton"));
    m_remove = new QPushButton(tr("&Remove"));
    m_remove->setObjectName(QStringLiteral("removeItemButton"));
    m_up = new QPushButton(tr("Move &Up"));
    m_up->setObjectName(QStringLiteral("moveUpButton"));
    m_down = new QPushButton(tr("Move &Down"));
    m_down->setObjectName(QStringLiteral("moveDownButton"));
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {m_add, m_remove, m_up, m_down})
        buttons->addWidget(button);
    buttons->addStretch();

    auto *availableLabel = new QLabel(tr("A&vailable items:"));
    availableLabel->setBuddy(m_available);
    auto *shownLabel = new QLabel(tr("&Toolbar items:"));
    shownLabel->setBuddy(m_shown);
    auto *grid = new QGridLayout;
    grid->addWidget(availableLabel, 0, 0);
    grid->addWidget(shownLabel, 0, 2);
    grid->addWidget(m_available, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(m_shown, 1, 2);

    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                     QDialogButtonBox::RestoreDefaults);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Restore Defaults refills both lists and sets the flag, but the dialog stays open. Any later
    // add, remove, move or drag clears the flag again, so restoreDefaults() is true only when the
    // defaults were the last change.
    connect(box->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this, [this] {
        m_restoreDefaults = true;
        fill(VMToolbarController::defaultItemIdentifiers());
    });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(box);

    connect(m_add, &QPushButton::clicked, this, &ToolbarDialog::addChosen);
    connect(m_remove, &QPushButton::clicked, this, &ToolbarDialog::removeChosen);
    connect(m_up, &QPushButton::clicked, this, [this] { moveChosen(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveChosen(1); });
    // A drag in the list reorders it: the default set is no longer asked for.
    connect(m_shown->model(), &QAbstractItemModel::rowsMoved, this,
            [this] { m_restoreDefaults = false; });
    connect(m_available, &QListWidget::itemDoubleClicked, this, &ToolbarDialog::addChosen);
    connect(m_shown, &QListWidget::itemDoubleClicked, this, &ToolbarDialog::removeChosen);
    connect(m_available, &QListWidget::itemSelectionChanged, this, &ToolbarDialog::updateButtons);
    connect(m_shown, &QListWidget::itemSelectionChanged, this, &ToolbarDialog::updateButtons);
    // Filled only after the buttons exist, because fill() ends with updateButtons().
    fill(arrangement);
    resize(560, 420);
}

void ToolbarDialog::fill(const QStringList &arrangement)
{
    // Both lists are rebuilt from nothing, so Restore Defaults can reuse this method. The toolbar
    // list takes the arrangement in its own order, duplicates included.
    m_available->clear();
    m_shown->clear();
    for (const QString &identifier : arrangement)
        m_shown->addItem(makeItem(identifier));
    // Items already shown are not offered twice; separators and spaces are
    // always there to take.
    for (const QString &identifier : VMToolbarController::allowedItemIdentifiers()) {
        // Available items keep the order of allowedItemIdentifiers(). removeChosen() depends on
        // that order to put an item back in its place.
        if (isFiller(identifier) || !arrangement.contains(identifier))
            m_available->addItem(makeItem(identifier));
    }
    updateButtons();
}

// Identifiers are read in the order the list shows them, so moves and drags are reflected.
QStringList ToolbarDialog::arrangement() const
{
    QStringList identifiers;
    for (int row = 0; row < m_shown->count(); ++row)
        identifiers.append(m_shown->item(row)->data(IdentifierRole).toString());
    return identifiers;
}

void ToolbarDialog::addChosen()
{
    // After the chosen toolbar item, else at the end.
    int at = m_shown->currentRow() >= 0 ? m_shown->currentRow() + 1 : m_shown->count();
    // The selection is cleared so that afterwards only the newly added items are selected.
    m_shown->clearSelection();
    for (QListWidgetItem *item : m_available->selectedItems()) {
        const QString identifier = item->data(IdentifierRole).toString();
        QListWidgetItem *added = makeItem(identifier);
        // at++ keeps the added items together, in the order selectedItems() returns them. For
        // example, with current row 2, three chosen items land at rows 3, 4 and 5.
        m_shown->insertItem(at++, added);
        added->setSelected(true);
        // The current item moves to the last one added without changing the selection, so a
        // further Add inserts after it.
        m_shown->setCurrentItem(added, QItemSelectionModel::Current);
        if (!isFiller(identifier))
            delete m_available->takeItem(m_available->row(item));
    }
    m_restoreDefaults = false;
    updateButtons();
}

void ToolbarDialog::removeChosen()
{
    const QStringList allowed = VMToolbarController::allowedItemIdentifiers();
    for (QListWidgetItem *item : m_shown->selectedItems()) {
        const QString identifier = item->data(IdentifierRole).toString();
        delete m_shown->takeItem(m_shown->row(item));
        if (isFiller(identifier))
            continue;
        // Back in its place among the available items.
        int at = 0;
        // Skips available items that come earlier in the allowed order. For example, with allowed
        // order A, B, C and A, C available, removing B stops at C and inserts at row 1. An
        // identifier missing from the allowed list has index -1, so it goes to row 0.
        while (at < m_available->count() &&
               allowed.indexOf(m_available->item(at)->data(IdentifierRole).toString()) <
                   allowed.indexOf(identifier))
            ++at;
        m_available->insertItem(at, makeItem(identifier));
    }
    m_restoreDefaults = false;
    updateButtons();
}

void ToolbarDialog::moveChosen(int step)
{
    // Only the current row moves, even when several items are selected. Nothing happens when there
    // is no current row or the move would leave the list, for example a step of -1 on row 0.
    const int row = m_shown->currentRow();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= m_shown->count())
        return;
    QListWidgetItem *item = m_shown->takeItem(row);
    m_shown->insertItem(to, item);
    m_shown->clearSelection();
    // The moved item becomes the only selection and the current item, so repeated clicks keep
    // moving it.
    m_shown->setCurrentItem(item);
    m_restoreDefaults = false;
    updateButtons();
}

// Remove depends on the selection, while Up and Down also depend on the current row. For example,
// with 5 items and current row 4, Down is disabled because 4 is not below 4.
void ToolbarDialog::updateButtons()
{
    const int row = m_shown->currentRow();
    const bool shownChosen = !m_shown->selectedItems().isEmpty();
    m_add->setEnabled(!m_available->selectedItems().isEmpty());
    m_remove->setEnabled(shownChosen);
    m_up->setEnabled(shownChosen && row > 0);
    m_down->setEnabled(shownChosen && row >= 0 && row < m_shown->count() - 1);
}
