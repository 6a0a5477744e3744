// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "units/MJMeasurementUnit.h"

#include <optional>
#include <QAbstractTableModel>

class MJMeasurementController;
class NotificationCenter;

// The Units pane's table: one row per unit of the unit table, in the
// table's order (the view sorts), with the unit's name, plural, system and
// what it converts to. Every edit is checked by the unit table first; a
// refused edit keeps the old value and says why (refused). The table writes
// itself and renames the unit in the recipes; the windows that show amounts
// are told ("Refresh Units Notification").
class UnitTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { NameColumn, PluralColumn, SystemColumn, AmountColumn, ConvertedUnitColumn };
    static constexpr int ColumnCount = 5;

    // center: none tells nobody of the edits.
    UnitTableModel(MJMeasurementController &units, NotificationCenter *center,
                   QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Commits a typed value (the system as its code or its title); returns
    // why it was refused, or nothing when it was taken.
    std::optional<QString> edit(int row, int column, const QVariant &value);

    MJMeasurementUnitPtr unitAt(int row) const;
    int rowOf(const MJMeasurementUnitPtr &unit) const { return int(m_rows.indexOf(unit)); }
    // A new unit ("New Unit") at the end, or the row of the one already
    // there, waiting for its name.
    int addUnit();
    void removeUnits(QList<int> rows);
    // The table as the unit table holds it now.
    void reload();

    // The systems' titles, in code order of the pop-up: Imperial, Metric, None.
    static QStringList systemTitles();
    static int32_t systemForTitle(const QString &title);
    static QString systemTitle(int32_t system);

Q_SIGNALS:
    void refused(const QString &message);

private:
    void edited();

    MJMeasurementController &m_table;
    NotificationCenter *m_center;
    QList<MJMeasurementUnitPtr> m_rows;
};
