// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RecipeTableView.h"

#include "playlists/TypeToSelect.h"
#include "recipelist/RatingCell.h"
#include "recipelist/RecipeTableModel.h"

#include <QKeyEvent>
#include <QMouseEvent>

QList<int> RecipeTableView::selectedRowNumbers() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.append(index.row());
    // selectedRows comes in the order the rows were selected; sorting puts them top to bottom,
    // which selectedRecipeIDs relies on.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QList<qint64> RecipeTableView::selectedRecipeIDs() const
{
    const QList<int> rows = selectedRowNumbers();
    QList<qint64> ids;
    ids.reserve(rows.size());
    // Each ID is read from column 0 of its row through the model's recipe-ID role.
    for (int row : rows)
        ids.append(model()->index(row, 0).data(RecipeTableModel::RecipeIDRole).toLongLong());
    return ids;
}

bool RecipeTableView::isValueCell(const QModelIndex &index) const
{
    // A value cell must be editable and sit in a column whose identifier RatingCell knows as a
    // kind; every other cell behaves as in a plain table.
    if (!index.isValid() || !(model()->flags(index) & Qt::ItemIsEditable))
        return false;
    return RatingCell::kindOfColumn(
               model()
                   ->headerData(index.column(), Qt::Horizontal, RecipeTableModel::IdentifierRole)
                   .toString())
        .has_value();
}

void RecipeTableView::setValueAt(const QModelIndex &index, const QPoint &position)
{
    // The value comes from the pointer's x within the cell's rectangle and is written through the
    // value role.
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
        // Set after the base class has run, so the selection is already in place; from here on
        // moves and the release bypass the base class, so no drag of the row starts.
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
        // Clearing the persistent index ends tracking; the base release is skipped like the moves
        // were.
        m_tracking = QPersistentModelIndex();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void RecipeTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && isValueCell(index)) {
        // The base class is not called, so a quick second click sets the value again and no
        // double-click reaches the view's usual handling.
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
        break;
    }
    const QString text = event->text();
    // Shift is allowed so capitals and shifted symbols can be typed; keys with no printable text,
    // such as the arrows, go on to the base class.
    const bool plain =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && !text.isEmpty() && text.at(0).isPrint()) {
        typeToSelect(text);
        return;
    }
    QTableView::keyPressEvent(event);
}

void RecipeTableView::typeToSelect(const QString &text)
{
    auto *table = qobject_cast<RecipeTableModel *>(model());
    if (!table)
        return;
    // The typed prefix starts over on the first key or after a pause longer than the timeout: p
    // then a within it searches "pa", while a pause before the a searches "a".
    if (!m_sinceLastKey.isValid() ||
        m_sinceLastKey.elapsed() > TypeToSelect::KeyTimeoutMilliseconds)
        m_typed.clear();
    m_sinceLastKey.start();
    m_typed += text;
    // The sorted column is searched; the name when it shows no text.
    int column = int(table->columns().indexOf(table->sortColumn()));
    // A sorted column that is not found (-1), is a rating kind or is the icon column falls back to
    // the name column; without a name column nothing is selected.
    if (column < 0 || RatingCell::kindOfColumn(table->columns().at(column)) ||
        table->columns().at(column) == QLatin1String("icon"))
        column = int(table->columns().indexOf(QStringLiteral("name")));
    if (column < 0)
        return;
    QVariantList values;
    values.reserve(table->rowCount());
    for (int row = 0; row < table->rowCount(); ++row)
        values.append(table->index(row, column).data());
    const int row = TypeToSelect::rowForTypedText(values, m_typed);
    // When no row begins with the typed text the selection stays as it was.
    if (row < 0)
        return;
    selectRow(row);
    scrollTo(table->index(row, column));
}
