// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSortFilterProxyModel>
#include <QVariantList>

// A list that hides a given set of its objects: the rows whose value (in
// objectRole) is in the exclusion list are left out; what remains is
// sorted and filtered as any proxy model's settings say.
class MJFilteredArrayController : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // The exclusion list (a copy is kept), not a selection.
    QVariantList selectedObjects() const { return m_excluded; }
    void setSelectedObjects(const QVariantList &objects);
    // The role whose value identifies a row's object (Qt::DisplayRole).
    void setObjectRole(int role);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QVariantList m_excluded;
    int m_objectRole = Qt::DisplayRole;
};
