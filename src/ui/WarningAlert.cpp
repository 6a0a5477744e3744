// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WarningAlert.h"

#include <QCoreApplication>
#include <QMessageBox>

// The box starts with no standard buttons, so the one AcceptRole button is the only answer; an
// empty title falls back to a translated OK. exec() blocks until the box is closed.
void showWarningAlert(QWidget *window, const QString &message, const QString &informative,
                      const QString &button)
{
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), message,
                    QMessageBox::NoButton, window);
    box.setInformativeText(informative);
    box.addButton(button.isEmpty() ? QMessageBox::tr("OK") : button, QMessageBox::AcceptRole);
    box.exec();
}
