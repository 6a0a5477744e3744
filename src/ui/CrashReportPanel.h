// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class VMExceptionHandler;

// The crash report panel: a sheet on the main window whenever the reporter
// offers a report (an exception caught just now, or a crash left from an
// earlier run). It shows what the reporter filled in and hands the user's
// address, account and "can reproduce" back to it when the user sends;
// Cancel dismisses the report.
class CrashReportPanel : public QDialog
{
    Q_OBJECT
public:
    CrashReportPanel(VMExceptionHandler &handler, QWidget *window);

    QLineEdit *emailField() const { return m_email; }
    QPlainTextEdit *descriptionView() const { return m_description; }
    QPlainTextEdit *reportView() const { return m_report; }
    QCheckBox *reproduceBox() const { return m_reproduce; }
    QPushButton *sendButton() const { return m_send; }

public Q_SLOTS:
    // Cancel, Escape or closing the sheet: the report is dismissed.
    void reject() override;

private:
    void present();
    void send();

    VMExceptionHandler &m_handler;
    QLabel *m_text;
    QLineEdit *m_email;
    QPlainTextEdit *m_description;
    QPlainTextEdit *m_report;
    QCheckBox *m_reproduce;
    QPushButton *m_send;
    bool m_closing = false;
};
