// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlists/BrowseColumnModel.h"

void BrowseColumnModel::setRows(const QStringList &rows)
{
    // Equal rows skip the reset, so attached views are not reset and do not lose their selection
    // when a narrowing leaves the column as it was.
    if (rows == m_rows)
        return;
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int BrowseColumnModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant BrowseColumnModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Tooltips show the same text as the row.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_rows.at(index.row());
    return {};
}
