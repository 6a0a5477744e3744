// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/PreferencesPane.h"

class MJMeasurementController;
class NotificationCenter;
class QListView;
class QSortFilterProxyModel;
class QTableView;
class QToolButton;
class UnitStringsModel;
class UnitTableModel;

// The Units pane: the unit table sorted by name, edited in place, with the
// synonyms and abbreviations of the chosen unit beside it. An edit the
// table refuses keeps the old value; the pane beeps and says why.
class UnitPreferencesPane : public PreferencesPane
{
    Q_OBJECT
public:
    UnitPreferencesPane(MJMeasurementController &units, NotificationCenter &center,
                        QWidget *parent = nullptr);
    ~UnitPreferencesPane() override;

    QTableView *table() const { return m_table; }
    UnitTableModel &model() const { return *m_model; }
    // The table as the unit table holds it now.
    void reload();

private:
    QWidget *buildList(UnitStringsModel *model, const QString &title, const QString &addName,
                       const QString &removeName, QListView **view);
    void addUnit();
    void removeUnits();
    void unitChosen();

    NotificationCenter &m_center;
    UnitTableModel *m_model;
    QSortFilterProxyModel *m_sorted;
    UnitStringsModel *m_synonyms;
    UnitStringsModel *m_abbreviations;
    QTableView *m_table;
    QListView *m_synonymList = nullptr;
    QListView *m_abbreviationList = nullptr;
    QToolButton *m_remove;
};
