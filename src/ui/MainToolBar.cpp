// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainToolBar.h"

#include "ui/ApplicationIcons.h"
#include "ui/ToolbarDialog.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QWidgetAction>

MainToolBar::MainToolBar(VMToolbarController &controller, QLineEdit *searchField, QWidget *parent)
    : QToolBar(tr("Toolbar"), parent)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("toolBar"));
    setAccessibleName(tr("Toolbar"));
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(22, 22));
    // Every allowed identifier gets its action once, here, whether or not the arrangement shows
    // it. rebuild only adds and removes these actions, so changing the arrangement never deletes
    // an item. Identifiers that itemForIdentifier does not know are skipped, and itemAction
    // returns null for them.
    for (const QString &identifier : VMToolbarController::allowedItemIdentifiers()) {
        const std::optional<VMToolbarController::Item> item =
            VMToolbarController::itemForIdentifier(identifier);
        if (!item)
            continue;
        // The search item wraps the window's own search field rather than an icon action. It has
        // no triggered connection, so it never reaches the controller's click.
        if (identifier == VMToolbarController::SearchItem) {
            searchField->setToolTip(item->toolTip);
            m_search = new QWidgetAction(this);
            m_search->setObjectName(QStringLiteral("searchItem"));
            m_search->setDefaultWidget(searchField);
            m_items.insert(identifier, m_search);
            continue;
        }
        auto *action = new QAction(applicationIcon(item->image), item->label, this);
        action->setObjectName(identifier + QStringLiteral("Item"));
        action->setToolTip(item->toolTip);
        action->setStatusTip(item->toolTip);
        // The identifier is captured by value, so each action reports its own item to the
        // controller.
        connect(action, &QAction::triggered, this,
                [this, identifier] { m_controller.click(identifier); });
        m_items.insert(identifier, action);
    }
    rebuild();
}

void MainToolBar::rebuild()
{
    // Removing leaves the item actions alive, since the toolbar is their parent. Separators and
    // spaces are deleted and made again on each pass. Arrangement entries with no matching action
    // are skipped.
    for (QAction *action : actions())
        removeAction(action);
    qDeleteAll(m_fillers);
    m_fillers.clear();
    for (const QString &identifier : m_controller.arrangement()) {
        if (identifier == VMToolbarController::Separator) {
            m_fillers.append(addSeparator());
        } else if (identifier == VMToolbarController::FlexibleSpace) {
            auto *space = new QWidget;
            space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            m_fillers.append(addWidget(space));
        } else if (QAction *action = m_items.value(identifier)) {
            addAction(action);
        }
    }
    // Items added by this pass take the last state stored by setState.
    validate();
}

void MainToolBar::setState(const VMToolbarController::State &state)
{
    m_state = state;
    validate();
}

void MainToolBar::validate()
{
    // Every item is enabled or disabled, shown or not, so an item the user adds later already
    // matches the state.
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        it.value()->setEnabled(VMToolbarController::isEnabled(it.key(), m_state));
}

QAction *MainToolBar::itemAction(const QString &identifier) const
{
    return m_items.value(identifier);
}

void MainToolBar::customize()
{
    ToolbarDialog dialog(m_controller.arrangement(), this);
    // A cancelled dialog leaves the arrangement as it was.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Restore Defaults wins over any arrangement edited in the dialog.
    if (dialog.restoreDefaults())
        m_controller.resetArrangement();
    else
        m_controller.setArrangement(dialog.arrangement());
    rebuild();
}

void MainToolBar::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.setAccessibleName(tr("Toolbar"));
    connect(menu.addAction(tr("Customize Toolbar...")), &QAction::triggered, this,
            &MainToolBar::customize);
    menu.exec(event->globalPos());
}
