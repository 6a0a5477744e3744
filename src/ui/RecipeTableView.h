// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QPersistentModelIndex>
#include <QTableView>

// The recipe table: a click or a drag along a "rating" or "difficulty" cell
// sets the value (it neither drags the row nor opens the recipe); Delete
// asks to delete the selected recipes and Return opens them; typing
// letters selects the first row of the sorted column that begins so.
class RecipeTableView : public QTableView
{
    Q_OBJECT
public:
    using QTableView::QTableView;

    // The selected rows, top to bottom.
    QList<int> selectedRowNumbers() const;
    // The IDs of the selected recipes, top to bottom.
    QList<qint64> selectedRecipeIDs() const;

Q_SIGNALS:
    void deleteRequested();
    void openRequested();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool isValueCell(const QModelIndex &index) const;
    void setValueAt(const QModelIndex &index, const QPoint &position);

    void typeToSelect(const QString &text);

    QPersistentModelIndex m_tracking;
    QString m_typed;
    QElapsedTimer m_sinceLastKey;
};
