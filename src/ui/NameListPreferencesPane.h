// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/PreferencesPane.h"

class GroupNamePreferences;
class QListView;
class QToolButton;

// The Cuisine and the Courses panes: the names to choose from, renamed in
// place (across every recipe), added and removed with the buttons below.
class NameListPreferencesPane : public PreferencesPane
{
    Q_OBJECT
public:
    struct Texts
    {
        QString list;   // the label above the list
        QString add;    // the add button's accessible name
        QString remove; // the remove button's accessible name
        QString hint;   // what a rename and a removal do
    };
    NameListPreferencesPane(GroupNamePreferences &names, const Texts &texts,
                            QWidget *parent = nullptr);

    QListView *list() const { return m_list; }
    GroupNamePreferences &names() const { return m_names; }

private:
    void editLater(int row);
    void remove();
    void updateButtons();

    GroupNamePreferences &m_names;
    QListView *m_list;
    QToolButton *m_remove;
};
