// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QStringList>

// The recipe editor's steps: one text per direction, never fewer than one
// (an empty step stands in for a recipe without directions, so a recipe
// saved from the editor always has one).
class DirectionsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit DirectionsModel(QObject *parent = nullptr);

    QStringList steps() const { return m_steps; }
    // One row per direction, or one empty row for none.
    void setSteps(const QStringList &steps);
    QString step(int row) const { return m_steps.value(row); }
    void setStep(int row, const QString &text);

    // A new empty step after the row (at the end for -1); returns its row.
    int addStep(int after = -1);
    // Takes the step out, unless it is the only one. Returns the row that
    // takes its place (the new last row when the last was removed), or -1
    // when nothing was removed.
    int removeStep(int row);
    bool canRemove() const { return m_steps.size() > 1; }

    // "1.", "2.", …: the number shown before each step.
    static QString numberLabel(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QStringList m_steps;
};
