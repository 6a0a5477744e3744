// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RecipeTableView.h"

#include "recipelist/RatingCell.h"
#include "recipelist/RecipeTableModel.h"

#include <QKeyEvent>
#include <QMouseEvent>

bool RecipeTableView::isValueCell(const QModelIndex &index) const
{
    if (!index.isValid() || !(model()->flags(index) & Qt::ItemIsEditable))
        return false;
    const QString identifier =
        model()
            ->headerData(index.column(), Qt::Horizontal, RecipeTableModel::IdentifierRole)
            .toString();
    return identifier == QLatin1String("rating") || identifier == QLatin1String("difficulty");
}

void RecipeTableView::setValueAt(const QModelIndex &index, const QPoint &position)
{
    model()->setData(index, RatingCell::valueAt(position.x(), visualRect(index)),
                     RecipeTableModel::ValueRole);
}

void RecipeTableView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && isValueCell(index)) {
        // The row is selected as by any click (Shift and Ctrl too); the
        // value follows the mouse until it is released.
        QTableView::mousePressEvent(event);
        m_tracking = index;
        setValueAt(index, event->position().toPoint());
        return;
    }
    QTableView::mousePressEvent(event);
}

void RecipeTableView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_tracking.isValid()) {
        // Out of the cell to the left is 0, beyond it to the right 5.
        setValueAt(m_tracking, event->position().toPoint());
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void RecipeTableView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_tracking.isValid()) {
        m_tracking = QPersistentModelIndex();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void RecipeTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && isValueCell(index)) {
        m_tracking = index;
        setValueAt(index, event->position().toPoint());
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void RecipeTableView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        Q_EMIT deleteRequested();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT openRequested();
        return;
    default:
        QTableView::keyPressEvent(event);
    }
}
