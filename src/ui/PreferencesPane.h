// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QToolButton;
class QVBoxLayout;

// One pane of the preferences window: its controls above a message line
// that says why an entry was refused (hidden while there is nothing to say).
class PreferencesPane : public QWidget
{
    Q_OBJECT
public:
    explicit PreferencesPane(QWidget *parent = nullptr);

    void showMessage(const QString &message);
    void clearMessage();
    QString message() const;
    // The control the keyboard starts at when the pane is shown.
    QWidget *firstControl() const { return m_firstControl; }

protected:
    // Where the pane puts its controls.
    QVBoxLayout *content() const { return m_content; }
    // A refused entry: a beep, and the reason shown.
    void refuse(const QString &message);
    void setFirstControl(QWidget *control) { m_firstControl = control; }
    // A small "+" or "−" button below a list, named for what it does.
    static QToolButton *listButton(const QString &symbol, const QString &name);

private:
    QVBoxLayout *m_content;
    QWidget *m_messageLine;
    QLabel *m_message;
    QWidget *m_firstControl = nullptr;
};
