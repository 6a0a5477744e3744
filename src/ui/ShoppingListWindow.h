// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

class MJShoppingList;
class NotificationCenter;
class QTableView;
class ShoppingListModel;

// The shopping list's window: the merged lines, edited in place, recipes
// dropped from the recipe list, and a toolbar to add, remove, clear, export
// and print.
class ShoppingListWindow : public QMainWindow
{
    Q_OBJECT
public:
    ShoppingListWindow(MJShoppingList &list, NotificationCenter &center, QWidget *parent = nullptr);

    void display();
    QTableView *table() const { return m_table; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildToolBar();
    void syncSelection();

    MJShoppingList &m_list;
    NotificationCenter &m_center;
    ShoppingListModel *m_model;
    QTableView *m_table;
};
