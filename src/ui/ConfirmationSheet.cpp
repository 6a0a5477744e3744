// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ConfirmationSheet.h"

#include "platform/Defaults.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

void ConfirmationSheet::confirm(QWidget *parent, Defaults &defaults,
                                std::function<void()> work) const
{
    // The work is queued with parent as its context, so it does not run if parent is destroyed
    // before the event loop turns.
    if (defaults.boolForKey(silencingKey)) {
        QTimer::singleShot(0, parent, std::move(work));
        return;
    }
    // The title serves both as window title and as the box's main text.
    auto *box = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::NoButton, parent);
    // The box deletes itself when closed, and open() returns at once, so confirm never blocks its
    // caller.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setInformativeText(message);
    box->setAccessibleName(title);
    QPushButton *ok = box->addButton(okTitle.isEmpty() ? QMessageBox::tr("OK") : okTitle,
                                     QMessageBox::DestructiveRole);
    ok->setAccessibleName(ok->text());
    if (canCancel)
        box->setDefaultButton(box->addButton(QMessageBox::Cancel));
    auto *silence = new QCheckBox(QMessageBox::tr("Do not ask me again"));
    silence->setAccessibleName(silence->text());
    box->setCheckBox(silence);
    // The key is copied into the lambda, which may run after this sheet is gone; defaults is held
    // by reference and must outlive the box.
    const QString key = silencingKey;
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, ok, silence, key, &defaults, work = std::move(work)] {
                         // Cancel, Escape or closing the window all skip both saving the checkbox
                         // and the work.
                         if (box->clickedButton() != ok)
                             return;
                         if (silence->isChecked())
                             defaults.setValue(key, 1);
                         work();
                     });
    box->open();
}
