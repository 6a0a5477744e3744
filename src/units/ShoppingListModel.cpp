// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/ShoppingListModel.h"

#include "library/DragPayloads.h"
#include "support/FractionFormatter.h"
#include "support/FractionNumber.h"
#include "units/KitchenRounding.h"
#include "units/MJMeasurementController.h"
#include "units/MJShoppingList.h"

#include <QCoreApplication>
#include <QMimeData>

namespace {
// The stored amount, exact, for editing: "1 1/2", not "1.5"; nothing for none.
QString amountText(const QVariant &value)
{
    // The ok flag separates numeric amounts from text ones, which cannot go through fractions.
    bool number = false;
    const double amount = value.toDouble(&number);
    if (!number)
        return FractionFormatter::stringForObjectValue(value).value_or(QString());
    // A numeric zero counts as no amount, so the edit field starts blank.
    if (amount == 0)
        return QString();
    // The amount is narrowed to float before conversion; 1.5 becomes "1 1/2".
    return FractionNumber::fractionNumberWithFloat(float(amount)).stringValue();
}
} // namespace

ShoppingListModel::ShoppingListModel(MJShoppingList &list, QObject *parent)
    : QAbstractTableModel(parent)
    , m_list(list)
{
    // The list changes as a whole (merging moves lines about).
    connect(&m_list, &MJShoppingList::listChanged, this, [this] {
        // Resetting drops every index the views hold, because merged lines may have moved to other
        // rows.
        beginResetModel();
        endResetModel();
    });
}

QStringList ShoppingListModel::columns()
{
    // This order fixes the column indexes that data, setData and headerData rely on: 0 amount, 1
    // unit, 2 name.
    return {MJShoppingList::AmountColumn, MJShoppingList::UnitColumn, MJShoppingList::NameColumn};
}

int ShoppingListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : m_list.rowCount();
}

int ShoppingListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns().size());
}

QVariant ShoppingListModel::data(const QModelIndex &index, int role) const
{
    // The row bound guards against the list being shorter than the view still believes.
    if (!index.isValid() || index.row() >= m_list.rowCount())
        return {};
    // An out-of-range column gives an empty name, which matches neither branch below.
    const QString column = columns().value(index.column());
    const QVariant value = m_list.cellValue(index.row(), column);
    // Editing starts from the exact stored amount, never the rounded one.
    if (role == Qt::EditRole)
        return column == MJShoppingList::AmountColumn ? amountText(value) : value.toString();
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        // Gathered lines are sums of scaled and converted amounts: shown as a
        // cook writes them ("1.4 litres", not "1419 831/1574 millilitres"),
        // amount and unit rounded together; editing starts from the exact
        // amount.
        if (column != MJShoppingList::AmountColumn && column != MJShoppingList::UnitColumn)
            return value.toString();
        // Both the amount and unit cells read the whole row, because rounding may change the unit
        // together with the amount. Each cell then takes its half of one rounding result.
        const QVariant amount = m_list.cellValue(index.row(), MJShoppingList::AmountColumn);
        const QString unit = m_list.cellValue(index.row(), MJShoppingList::UnitColumn).toString();
        bool number = false;
        const double exact = amount.toDouble(&number);
        // Text amounts are not rounded; the unit is shown as stored.
        if (!number)
            return column == MJShoppingList::AmountColumn ? amountText(amount) : unit;
        const KitchenRounding::Amount shown =
            KitchenRounding::round(exact, unit, MJMeasurementController::sharedInstance());
        return column == MJShoppingList::AmountColumn ? shown.text : shown.unit;
    }
    if (role == Qt::TextAlignmentRole && column == MJShoppingList::AmountColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ShoppingListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only column headers have text; row headers and other roles are empty.
    if (orientation != Qt::Horizontal ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    // Section numbers follow the order of columns().
    switch (section) {
    case 0:
        return QCoreApplication::translate("ShoppingListModel", "Amount");
    case 1:
        return QCoreApplication::translate("ShoppingListModel", "Unit");
    case 2:
        return QCoreApplication::translate("ShoppingListModel", "Name");
    default:
        return {};
    }
}

Qt::ItemFlags ShoppingListModel::flags(const QModelIndex &index) const
{
    // The invalid root index accepts drops, which is how drops between rows arrive.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
}

bool ShoppingListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    // columns().value gives an empty column name for an index past the third column.
    m_list.setCellValue(index.row(), columns().value(index.column()), value);
    return true;
}

QStringList ShoppingListModel::mimeTypes() const
{
    // Order matters: dropMimeData uses the first format present, so a shopping row wins over
    // ingredient rows, and both win over recipes.
    return {DragPayloads::ShoppingRowType, DragPayloads::IngredientRowType,
            DragPayloads::RecipesType};
}

QMimeData *ShoppingListModel::mimeData(const QModelIndexList &indexes) const
{
    // One row at a time.
    int row = -1;
    // Every index must share one row; a selection spanning two rows gives no drag data.
    for (const QModelIndex &index : indexes) {
        if (row >= 0 && index.row() != row)
            return nullptr;
        row = index.row();
    }
    // An empty index list gives no drag.
    if (row < 0)
        return nullptr;
    auto *data = new QMimeData;
    // The payload carries only the row number; it is interpreted on drop.
    data->setData(DragPayloads::ShoppingRowType, DragPayloads::shoppingRow(row));
    return data;
}

Qt::DropActions ShoppingListModel::supportedDropActions() const
{
    // Drops may copy or move, but dragging out of this table only moves.
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::DropActions ShoppingListModel::supportedDragActions() const
{
    return Qt::MoveAction;
}

bool ShoppingListModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int, int,
                                        const QModelIndex &parent) const
{
    // Between rows only.
    if (parent.isValid())
        return false;
    // Any listed format is accepted; the list itself decides what to do with it.
    for (const QString &type : mimeTypes()) {
        if (data->hasFormat(type))
            return true;
    }
    return false;
}

bool ShoppingListModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                     int column, const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // A row of -1, as for a drop after the last row or on empty space, appends at the end.
    const int at = row < 0 ? rowCount() : row;
    for (const QString &type : mimeTypes()) {
        // Only the first matching format is handed over, and the list's answer is returned as-is.
        if (data->hasFormat(type))
            return m_list.drop(type, data->data(type), at);
    }
    return false;
}
