// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/IngredientRowsModel.h"

#include "library/DragPayloads.h"

#include <QBrush>
#include <QGuiApplication>
#include <QMimeData>
#include <QPalette>

// Each Column value maps to a fixed uppercase text; ColumnCount and any other number give an empty
// string, so a caller can test isEmpty() to spot an unknown column.
QString IngredientRowsModel::identifier(int column)
{
    switch (column) {
    case AmountColumn:
        return QStringLiteral("AMOUNT");
    case UnitColumn:
        return QStringLiteral("UNIT");
    case NameColumn:
        return QStringLiteral("NAME");
    case NoteColumn:
        return QStringLiteral("NOTE");
    default:
        return {};
    }
}

IngredientRowsModel::IngredientRowsModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// setData runs each edited row through this function. An empty function, the state before any
// call, keeps the row exactly as edited. Setting a new one does not reconvert rows already held.
void IngredientRowsModel::setConverter(std::function<MJIngredient(const MJIngredient &)> converter)
{
    m_converter = std::move(converter);
}

// Replaces every row inside a model reset, so attached views re-read everything and lose their
// selection. Rows passed in here are stored as given, without the converter.
void IngredientRowsModel::setRows(const QList<MJIngredient> &rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

// Goes through insertRows rather than appending directly, so rowsInserted fires and listeners can
// update. The new row's index is the old size: with 3 rows it returns 3.
int IngredientRowsModel::addRow()
{
    const int row = int(m_rows.size());
    insertRows(row, 1);
    return row;
}

// A row is empty only when all four cells are blank. The amount is compared with == 0, so any
// nonzero amount, however small, keeps the row.
bool IngredientRowsModel::isEmptyRow(const MJIngredient &ingredient)
{
    return ingredient.amount() == 0 && ingredient.unit().isEmpty() && ingredient.name().isEmpty() &&
           ingredient.note().isEmpty();
}

// Counts blank rows backward from the end, stopping at the first filled one, then removes them in
// one removeRows call. For rows [filled, empty, filled, empty, empty] the count is 2 and rows 3–4
// go, while the empty row 1 stays. If every row is blank, all are removed.
void IngredientRowsModel::removeTrailingEmptyRows()
{
    int count = 0;
    while (count < m_rows.size() && isEmptyRow(m_rows.at(m_rows.size() - 1 - count)))
        ++count;
    if (count > 0)
        removeRows(int(m_rows.size()) - count, count);
}

// The pointers refer to this model's own members, so they live as long as the model. Amount and
// note get nullptr, which callers must check.
Autocompletion *IngredientRowsModel::completionFor(int column)
{
    if (column == UnitColumn)
        return &m_unitCompletion;
    if (column == NameColumn)
        return &m_nameCompletion;
    return nullptr;
}

// The table is flat: any valid parent has no children, and only the invisible root has rows.
int IngredientRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int IngredientRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

namespace {
// The amount cell uses improperFractionAmount's text. The other cells return the stored strings
// unchanged. An empty result is what data() treats as a blank cell.
QString cellText(const MJIngredient &ingredient, int column)
{
    switch (column) {
    case IngredientRowsModel::AmountColumn:
        return ingredient.improperFractionAmount();
    case IngredientRowsModel::UnitColumn:
        return ingredient.unit();
    case IngredientRowsModel::NameColumn:
        return ingredient.name();
    case IngredientRowsModel::NoteColumn:
        return ingredient.note();
    default:
        return {};
    }
}

// The amount column has no entry here, so a blank amount shows no hint.
QString placeholder(int column)
{
    switch (column) {
    case IngredientRowsModel::UnitColumn:
        return IngredientRowsModel::tr("Enter Unit");
    case IngredientRowsModel::NameColumn:
        return IngredientRowsModel::tr("Enter Name");
    case IngredientRowsModel::NoteColumn:
        return IngredientRowsModel::tr("Enter Note");
    default:
        return {};
    }
}
} // namespace

// DisplayRole swaps an empty cell for its placeholder, and ForegroundRole paints that same case in
// the palette's placeholder colour, so both test the same text. EditRole and AccessibleTextRole
// return the real text, so an editor never opens holding the hint and it is never read aloud. Rows
// past the list give an invalid QVariant.
QVariant IngredientRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const QString text = cellText(m_rows.at(index.row()), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return text.isEmpty() ? placeholder(index.column()) : text;
    case Qt::EditRole:
        return text;
    case Qt::ForegroundRole:
        if (text.isEmpty())
            return QBrush(QGuiApplication::palette().color(QPalette::PlaceholderText));
        return {};
    case Qt::AccessibleTextRole:
        return text;
    default:
        return {};
    }
}

QVariant IngredientRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles go to the base class, which numbers rows from 1 for
    // display.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case AmountColumn:
        return tr("Amount");
    case UnitColumn:
        return tr("Unit");
    case NameColumn:
        return tr("Ingredient");
    case NoteColumn:
        return tr("Note");
    default:
        return {};
    }
}

// Only the invalid index, the space around rows, accepts drops. Every real cell is editable and
// draggable but is not itself a drop target.
Qt::ItemFlags IngredientRowsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
}

// Only EditRole is accepted, and the text is trimmed, so "  cup " is stored as "cup". The edited
// copy then passes through the converter before it replaces the stored row.
bool IngredientRowsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_rows.size())
        return false;
    MJIngredient ingredient = m_rows.at(index.row());
    const QString text = value.toString();
    switch (index.column()) {
    case AmountColumn:
        ingredient.setAmount(text.trimmed());
        break;
    case UnitColumn:
        ingredient.setUnit(text.trimmed());
        break;
    case NameColumn:
        ingredient.setName(text.trimmed());
        break;
    case NoteColumn:
        ingredient.setNote(text.trimmed());
        break;
    default:
        return false;
    }
    m_rows[index.row()] = m_converter ? m_converter(ingredient) : ingredient;
    // The converter returns a whole ingredient, so any cell of the row may differ from before; the
    // signal therefore covers every column, not just the edited one.
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return true;
}

// row may equal the size, which appends. Inserting a default ingredient count times at the same
// index leaves count defaults in rows row … row+count-1.
bool IngredientRowsModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || row > m_rows.size() || count < 1)
        return false;
    beginInsertRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_rows.insert(row, MJIngredient::initWithDefaults());
    endInsertRows();
    return true;
}

bool IngredientRowsModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // The block must lie inside the list: with 5 rows, removeRows(3, 2) succeeds and removeRows(4,
    // 2) fails.
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_rows.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_rows.remove(row, count);
    endRemoveRows();
    return true;
}

bool IngredientRowsModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                                   const QModelIndex &destinationParent, int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid() || count < 1 || sourceRow < 0 ||
        sourceRow + count > m_rows.size() || destinationChild < 0 ||
        destinationChild > m_rows.size())
        return false;
    // Moving a block onto itself or just behind itself changes nothing.
    if (destinationChild >= sourceRow && destinationChild <= sourceRow + count)
        return false;
    // beginMoveRows can still refuse the move; returning before touching m_rows keeps the list and
    // views in step.
    if (!beginMoveRows(sourceParent, sourceRow, sourceRow + count - 1, destinationParent,
                       destinationChild))
        return false;
    const QList<MJIngredient> moved = m_rows.mid(sourceRow, count);
    m_rows.remove(sourceRow, count);
    // After the block is taken out, indices past it shift down by count. With 5 rows, moving rows
    // 1–2 to 5 gives target 3, so they land at 3 and 4, the end. Moving rows 3–4 to 0 keeps target
    // 0.
    const int target = destinationChild > sourceRow ? destinationChild - count : destinationChild;
    for (int i = 0; i < count; ++i)
        m_rows.insert(target + i, moved.at(i));
    endMoveRows();
    return true;
}

QStringList IngredientRowsModel::mimeTypes() const
{
    return {DragPayloads::IngredientRowType};
}

// Only the first valid index is packaged, so any selection drags one row, its number and
// ingredient together. Without a valid index the result is nullptr and no drag data exists.
QMimeData *IngredientRowsModel::mimeData(const QModelIndexList &indexes) const
{
    for (const QModelIndex &index : indexes) {
        if (!index.isValid() || index.row() >= m_rows.size())
            continue;
        auto *data = new QMimeData;
        data->setData(DragPayloads::IngredientRowType,
                      DragPayloads::ingredientRow(index.row(), m_rows.at(index.row())));
        return data;
    }
    return nullptr;
}

// Drops without the ingredient format, or whose payload does not read, are refused. The new row is
// first inserted with defaults and then overwritten with the dropped ingredient, without the
// converter; hence the extra dataChanged.
bool IngredientRowsModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                       int column, const QModelIndex &parent)
{
    Q_UNUSED(column);
    if (action == Qt::IgnoreAction || !data || !data->hasFormat(DragPayloads::IngredientRowType))
        return false;
    const std::optional<DragPayloads::IngredientRow> dropped =
        DragPayloads::readIngredientRow(data->data(DragPayloads::IngredientRowType));
    if (!dropped)
        return false;
    // An explicit row wins. Otherwise a drop onto an item takes that item's row, so the ingredient
    // goes before it, and a drop on empty space appends. qBound keeps the index inside 0 … size.
    int target = row >= 0 ? row : (parent.isValid() ? parent.row() : int(m_rows.size()));
    target = qBound(0, target, int(m_rows.size()));
    insertRows(target, 1);
    m_rows[target] = dropped->ingredient;
    Q_EMIT dataChanged(index(target, 0), index(target, ColumnCount - 1));
    return true;
}

// Copy and move are both offered for drops and drags alike.
Qt::DropActions IngredientRowsModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::DropActions IngredientRowsModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}
