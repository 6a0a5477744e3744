// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ImportProgressSheet.h"

#include <QMessageBox>
#include <QProgressDialog>

ImportProgressSheet::ImportProgressSheet(QWidget *window)
    : m_window(window)
{
}

ImportProgressSheet::~ImportProgressSheet()
{
    // m_dialog is a QPointer, so it is null if the window already deleted its child dialog, and
    // deleting null does nothing.
    delete m_dialog;
}

QProgressDialog &ImportProgressSheet::dialog()
{
    // The dialog is created on first use, as a child of the window.
    if (!m_dialog) {
        m_dialog = new QProgressDialog(m_window);
        m_dialog->setWindowModality(Qt::WindowModal);
        // With no cancel button, zero delay, and no auto close or reset, reaching the maximum
        // neither hides nor resets the dialog; only closeSheet() hides it.
        m_dialog->setCancelButton(nullptr);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
    }
    return *m_dialog;
}

void ImportProgressSheet::setText(const QString &text)
{
    dialog().setLabelText(text);
}

void ImportProgressSheet::startIndeterminateAnimation()
{
    // A range of 0 to 0 shows a busy indicator instead of a bar.
    dialog().setRange(0, 0);
    dialog().show();
}

void ImportProgressSheet::startDeterminateAnimation(double minimum, double maximum)
{
    // The doubles are truncated, so 0.0 to 99.9 becomes 0 to 99.
    dialog().setRange(int(minimum), int(maximum));
    dialog().setValue(int(minimum));
    dialog().show();
}

void ImportProgressSheet::setValue(double value)
{
    dialog().setValue(int(value));
}

void ImportProgressSheet::stopAnimation()
{
    // Before the first start there is no dialog, and nothing is made.
    if (m_dialog)
        m_dialog->setRange(0, 1);
}

void ImportProgressSheet::closeSheet()
{
    if (m_dialog)
        m_dialog->hide();
}

void ImportProgressSheet::showResults(const QString &message, const QString &informativeText)
{
    auto *box =
        new QMessageBox(QMessageBox::Information, message, message, QMessageBox::Ok, m_window);
    box->setInformativeText(informativeText);
    box->setWindowModality(Qt::WindowModal);
    // The box deletes itself when closed, and open() returns at once.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
