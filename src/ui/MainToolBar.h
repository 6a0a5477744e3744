// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/VMToolbarController.h"

#include <QHash>
#include <QToolBar>

class QLineEdit;
class QWidgetAction;

// The main window's toolbar, built from the toolbar controller's items in the
// user's arrangement; its context menu customises it. A click goes to the
// controller; which items are on follows the window's state.
class MainToolBar : public QToolBar
{
    Q_OBJECT
public:
    MainToolBar(VMToolbarController &controller, QLineEdit *searchField, QWidget *parent = nullptr);

    // The items again, as the controller's arrangement says.
    void rebuild();
    void setState(const VMToolbarController::State &state);
    // Opens the dialog that adds, removes and orders the items.
    void customize();
    // The action of an item (for tests and the window's menus); none for an
    // unknown identifier.
    QAction *itemAction(const QString &identifier) const;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void validate();

    VMToolbarController &m_controller;
    QHash<QString, QAction *> m_items;
    QWidgetAction *m_search = nullptr;
    // Separators and spaces of the current arrangement, made anew each time.
    QList<QAction *> m_fillers;
    VMToolbarController::State m_state;
};
