// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

class IngredientRowsModel;
class QCheckBox;
class QPushButton;
class RecipeEditorModel;

// The ingredient rows' cells: a line edit that completes unit words and
// ingredient names as they are typed (Ctrl+Space lists the known words).
class CompletingDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    CompletingDelegate(IngredientRowsModel &rows, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

private:
    IngredientRowsModel &m_rows;
};

// The table of ingredient rows: rows are dragged to another place (or to
// the shopping list), Delete removes the selected row, and Alt+Up/Alt+Down
// move it.
class IngredientTableView : public QTableView
{
    Q_OBJECT
public:
    using QTableView::QTableView;

Q_SIGNALS:
    void deleteRequested();
    void moveRequested(int direction);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

// The editor's ingredients tab: the table, its add, delete and move buttons
// and the box for not converting the ingredients.
class RecipeEditorIngredients : public QWidget
{
    Q_OBJECT
public:
    RecipeEditorIngredients(RecipeEditorModel &model, QWidget *parent = nullptr);

    IngredientTableView *table() const { return m_table; }
    void load();

private:
    void moveSelected(int direction);
    int selectedRow() const;
    void updateButtons();

    RecipeEditorModel &m_model;
    IngredientTableView *m_table;
    QPushButton *m_add;
    QPushButton *m_delete;
    QPushButton *m_up;
    QPushButton *m_down;
    QCheckBox *m_dontConvert;
};
