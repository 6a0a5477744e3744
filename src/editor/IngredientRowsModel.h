// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/Autocompletion.h"
#include "library/MJIngredient.h"

#include <functional>
#include <QAbstractTableModel>
#include <QList>

// The recipe editor's ingredient rows: amount, unit, name and note of each
// ingredient, as the recipe shows them at its scale factor. Rows are added,
// removed and moved here; an edited row is replaced by its converted form
// (the preferred measurement system). The unit and name cells complete from
// the word lists kept here.
class IngredientRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { AmountColumn, UnitColumn, NameColumn, NoteColumn, ColumnCount };
    // The identifiers the columns are known by.
    static QString identifier(int column);

    explicit IngredientRowsModel(QObject *parent = nullptr);

    // How an edited row is shown (the measurement system's conversion); by
    // default the row as it was typed.
    void setConverter(std::function<MJIngredient(const MJIngredient &)> converter);

    QList<MJIngredient> rows() const { return m_rows; }
    void setRows(const QList<MJIngredient> &rows);
    MJIngredient row(int row) const { return m_rows.value(row); }

    // Appends an empty ingredient (amount 0, no texts); returns its row.
    int addRow();
    // Removes trailing rows that hold nothing at all.
    void removeTrailingEmptyRows();
    static bool isEmptyRow(const MJIngredient &ingredient);

    // The words the unit and name cells complete from.
    Autocompletion &unitCompletion() { return m_unitCompletion; }
    Autocompletion &nameCompletion() { return m_nameCompletion; }
    // The completion of a column (none for amount and note).
    Autocompletion *completionFor(int column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // Display: the amount as a fraction, a placeholder ("Enter Unit", …) in an
    // empty text cell. Edit: the cell's own text.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex &parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                  const QModelIndex &destinationParent, int destinationChild) override;

    // Rows are dragged one at a time (to the shopping list, or to another
    // place in the table) as "MJIngredientDrag".
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    // A dragged ingredient row dropped from elsewhere is inserted there.
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;

private:
    QList<MJIngredient> m_rows;
    std::function<MJIngredient(const MJIngredient &)> m_converter;
    Autocompletion m_unitCompletion;
    Autocompletion m_nameCompletion;
};
