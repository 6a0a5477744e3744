// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;

// Customising the toolbar: the items it may hold on the left, the items it
// holds in their order on the right; add, remove, move up and down (or drag),
// or go back to the default set.
class ToolbarDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ToolbarDialog(const QStringList &arrangement, QWidget *parent = nullptr);

    QStringList arrangement() const;
    // The user asked for the default set.
    bool restoreDefaults() const { return m_restoreDefaults; }

private:
    void fill(const QStringList &arrangement);
    void addChosen();
    void removeChosen();
    void moveChosen(int step);
    void updateButtons();

    QListWidget *m_available = nullptr;
    QListWidget *m_shown = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
    bool m_restoreDefaults = false;
};
