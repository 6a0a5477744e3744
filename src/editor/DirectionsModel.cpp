// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/DirectionsModel.h"

// The list always has at least one row, an empty step, so there is a place to type.
DirectionsModel::DirectionsModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_steps{QString()}
{
}

void DirectionsModel::setSteps(const QStringList &steps)
{
    beginResetModel();
    // An empty list is replaced by one empty step, keeping the one-row rule.
    m_steps = steps.isEmpty() ? QStringList{QString()} : steps;
    endResetModel();
}

void DirectionsModel::setStep(int row, const QString &text)
{
    setData(index(row), text);
}

int DirectionsModel::addStep(int after)
{
    // An out-of-range `after` appends. With 3 rows, after=1 inserts at 2 and after=-1 inserts at
    // 3.
    const int row = (after < 0 || after >= m_steps.size()) ? int(m_steps.size()) : after + 1;
    beginInsertRows({}, row, row);
    m_steps.insert(row, QString());
    endInsertRows();
    return row;
}

// Returns the row to select next: removing row 2 of 3 gives 1. It returns -1 when the removal is
// refused.
int DirectionsModel::removeStep(int row)
{
    if (!canRemove() || row < 0 || row >= m_steps.size())
        return -1;
    beginRemoveRows({}, row, row);
    m_steps.removeAt(row);
    endRemoveRows();
    return qMin(row, int(m_steps.size()) - 1);
}

QString DirectionsModel::numberLabel(int row)
{
    return QString::number(row + 1) + QLatin1Char('.');
}

int DirectionsModel::rowCount(const QModelIndex &parent) const
{
    // The model is a flat list, so valid parents have no rows.
    return parent.isValid() ? 0 : int(m_steps.size());
}

QVariant DirectionsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_steps.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_steps.at(index.row());
    return {};
}

bool DirectionsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_steps.size())
        return false;
    const QString text = value.toString();
    // Unchanged text counts as success but emits no dataChanged.
    if (m_steps.at(index.row()) == text)
        return true;
    m_steps[index.row()] = text;
    Q_EMIT dataChanged(index, index);
    return true;
}

Qt::ItemFlags DirectionsModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                           : Qt::NoItemFlags;
}
