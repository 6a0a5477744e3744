// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlists/MJFilteredArrayController.h"

// invalidateFilter re-runs filterAcceptsRow on every source row, so newly excluded rows hide at
// once.
void MJFilteredArrayController::setSelectedObjects(const QVariantList &objects)
{
    m_excluded = objects;
    invalidateFilter();
}

void MJFilteredArrayController::setObjectRole(int role)
{
    m_objectRole = role;
    invalidateFilter();
}

bool MJFilteredArrayController::filterAcceptsRow(int sourceRow,
                                                 const QModelIndex &sourceParent) const
{
    // With an empty exclusion list no row data is fetched. Otherwise the value of column 0 in
    // m_objectRole is compared by QVariant equality.
    if (!m_excluded.isEmpty()) {
        const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
        if (m_excluded.contains(index.data(m_objectRole)))
            return false;
    }
    // Rows that are not excluded still face the base class's own filter.
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}
