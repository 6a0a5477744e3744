// SPDX-License-Identifier: GPL-3.0-or-later
#include "preferences/UnitStringsModel.h"

#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "units/MJMeasurementController.h"

// With a null center, edits and removals notify nobody.
UnitStringsModel::UnitStringsModel(List list, MJMeasurementController &units,
                                   NotificationCenter *center, QObject *parent)
    : QAbstractListModel(parent)
    , m_list(list)
    , m_table(units)
    , m_center(center)
{
}

void UnitStringsModel::setUnit(const MJMeasurementUnitPtr &unit)
{
    // The whole row set changes with the unit, so a reset is used, and m_texts is refilled between
    // begin and end so views never count rows from the old unit.
    beginResetModel();
    m_unit = unit;
    m_texts = texts();
    endResetModel();
}

void UnitStringsModel::reload()
{
    // m_texts is a cached list, so this refills it for the same unit after the unit was changed
    // elsewhere.
    setUnit(m_unit);
}

QStringList UnitStringsModel::texts() const
{
    // No unit means no rows.
    if (!m_unit)
        return {};
    return m_list == List::Synonyms ? m_unit->synonymTexts() : m_unit->abbreviationTexts();
}

int UnitStringsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has children.
    return parent.isValid() ? 0 : int(m_texts.size());
}

QVariant UnitStringsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_texts.at(index.row());
    return {};
}

QVariant UnitStringsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section != 0 || orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractListModel::headerData(section, orientation, role);
    return m_list == List::Synonyms ? tr("Synonyms") : tr("Abbreviations");
}

Qt::ItemFlags UnitStringsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool UnitStringsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    // A refusal emits refused and returns false, so the view keeps the old text and the pane can
    // show why.
    if (const std::optional<QString> refusal = edit(index.row(), value.toString())) {
        Q_EMIT refused(*refusal);
        return false;
    }
    return true;
}

std::optional<QString> UnitStringsModel::edit(int row, const QString &typed)
{
    // No unit or a row out of range is reported as taken, though nothing is written.
    if (!m_unit || row < 0 || row >= m_texts.size())
        return std::nullopt;
    const QString text = typed.trimmed();
    const QString current = m_texts.at(row);
    // The unit table checks the new text against the one it replaces before anything is written;
    // its description becomes the refusal.
    if (const std::optional<MJUnitError> error = m_table.validateUnitString(current, text))
        return error->description;
    // Text equal after trimming writes nothing and posts nothing: " oz " typed over "oz" changes
    // no recipe.
    if (text == current)
        return std::nullopt;
    // The unit is changed first and the cached copy second, so m_texts keeps matching the unit's
    // list row for row.
    if (m_list == List::Synonyms)
        m_unit->setUnitSynonymText(row, text);
    else
        m_unit->setAbbreviatedUnitText(row, text);
    m_texts[row] = text;
    // Only the edited row is reported, not a reset, so selection and editing state in the view
    // survive.
    const QModelIndex changed = index(row);
    Q_EMIT dataChanged(changed, changed);
    if (m_center)
        m_center->post(Notifications::RefreshUnits);
    return std::nullopt;
}

int UnitStringsModel::addRow()
{
    if (!m_unit)
        return -1;
    const int row = int(m_texts.size());
    // The empty string is inserted into the unit and the cache inside one begin/end pair so the
    // row count stays consistent. Adding posts no notification; removing does.
    beginInsertRows({}, row, row);
    if (m_list == List::Synonyms)
        m_unit->insertUnitSynonym(row, MJUnitString());
    else
        m_unit->insertAbbreviatedUnit(row, MJUnitString());
    m_texts.append(QString());
    endInsertRows();
    return row;
}

void UnitStringsModel::removeRow(int row)
{
    if (!m_unit || row < 0 || row >= m_texts.size())
        return;
    // Row checks happen above, so begin/end always bracket a real removal from both the unit and
    // m_texts.
    beginRemoveRows({}, row, row);
    if (m_list == List::Synonyms)
        m_unit->removeUnitSynonym(row);
    else
        m_unit->removeAbbreviatedUnit(row);
    m_texts.removeAt(row);
    endRemoveRows();
    if (m_center)
        m_center->post(Notifications::RefreshUnits);
}
