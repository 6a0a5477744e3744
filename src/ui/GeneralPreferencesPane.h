// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "preferences/MJGeneralPreferences.h"
#include "ui/PreferencesPane.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// The General pane: the measurement system, abbreviated unit words, what
// opening a recipe does, the address recipes are shared from and the online
// catalogue's service. Choices apply at once; a typed address when the
// field is left.
class GeneralPreferencesPane : public PreferencesPane
{
    Q_OBJECT
public:
    GeneralPreferencesPane(Defaults &defaults, NotificationCenter &center,
                           QWidget *parent = nullptr);

    // The controls as the settings are now.
    void load();

private:
    void commitAddress(QLineEdit *field,
                       std::optional<QString> (MJGeneralPreferences::*set)(const QString &));

    MJGeneralPreferences m_preferences;
    QComboBox *m_system;
    QCheckBox *m_abbreviate;
    QComboBox *m_doubleClick;
    QLineEdit *m_email;
    QLineEdit *m_service;
};
