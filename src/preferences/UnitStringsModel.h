// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "units/MJMeasurementUnit.h"

#include <optional>
#include <QAbstractListModel>

class MJMeasurementController;
class NotificationCenter;

// The synonyms or the abbreviations of the unit chosen in the Units pane,
// one row each. A new row starts empty (and is no key yet); a text typed
// into a row is checked by the unit table first and, when it replaces
// another, renamed in the recipes by the table.
class UnitStringsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum class List { Synonyms, Abbreviations };

    UnitStringsModel(List list, MJMeasurementController &units, NotificationCenter *center,
                     QObject *parent = nullptr);

    // None shows no rows.
    void setUnit(const MJMeasurementUnitPtr &unit);
    MJMeasurementUnitPtr unit() const { return m_unit; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Why the text was refused, or nothing when it was taken.
    std::optional<QString> edit(int row, const QString &text);
    // An empty row at the end; -1 without a unit.
    int addRow();
    void removeRow(int row);
    // Rows as the unit holds them now.
    void reload();

Q_SIGNALS:
    void refused(const QString &message);

private:
    QStringList texts() const;

    List m_list;
    MJMeasurementController &m_table;
    NotificationCenter *m_center;
    MJMeasurementUnitPtr m_unit;
    QStringList m_texts;
};
