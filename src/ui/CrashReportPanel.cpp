// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CrashReportPanel.h"

#include "reporting/VMExceptionHandler.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}
} // namespace

CrashReportPanel::CrashReportPanel(VMExceptionHandler &handler, QWidget *window)
    : QDialog(window)
    , m_handler(handler)
    , m_text(new QLabel(this))
    , m_email(new QLineEdit(this))
    , m_description(new QPlainTextEdit(this))
    , m_report(new QPlainTextEdit(this))
    , m_reproduce(new QCheckBox(tr("I can &reproduce this problem"), this))
{
    setObjectName(QStringLiteral("crashReportPanel"));
    setWindowTitle(tr("Problem Report"));
    setAccessibleName(windowTitle());
    // Window modality blocks only the parent window, so the panel acts as a sheet on the main
    // window and the other windows stay usable.
    setWindowModality(Qt::WindowModal);
    resize(560, 520);

    m_text->setWordWrap(true);
    m_email->setAccessibleName(tr("Your e-mail address"));
    m_email->setPlaceholderText(tr("Optional, if we may ask you about it"));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_description->setAccessibleName(tr("What you were doing"));
    m_description->setTabChangesFocus(true);
    m_report->setAccessibleName(tr("Report"));
    m_report->setReadOnly(true);
    m_report->setTabChangesFocus(true);
    // Without wrapping, each report line stays on one row in the fixed-width font, and long lines
    // scroll sideways.
    m_report->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_report->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_reproduce->setAccessibleName(withoutMnemonic(m_reproduce->text()));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    m_send = buttons->addButton(tr("&Send"), QDialogButtonBox::AcceptRole);
    m_send->setAccessibleName(withoutMnemonic(m_send->text()));
    // As the default button, Send is pressed by Return in the e-mail field.
    m_send->setDefault(true);
    QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setAccessibleName(withoutMnemonic(cancel->text()));
    // Accepting calls send() rather than QDialog::accept(), so pressing Send does not close the
    // dialog by itself.
    connect(buttons, &QDialogButtonBox::accepted, this, &CrashReportPanel::send);
    connect(buttons, &QDialogButtonBox::rejected, this, &CrashReportPanel::reject);

    auto *form = new QFormLayout;
    form->addRow(tr("&E-mail:"), m_email);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(form);
    auto *descriptionLabel = new QLabel(tr("&Description:"), this);
    descriptionLabel->setBuddy(m_description);
    layout->addWidget(descriptionLabel);
    // The stretch factors 1 and 2 give the report two thirds of the spare height and the
    // description one third.
    layout->addWidget(m_description, 1);
    auto *reportLabel = new QLabel(tr("Report (sent as shown):"), this);
    reportLabel->setBuddy(m_report);
    layout->addWidget(reportLabel);
    layout->addWidget(m_report, 2);
    layout->addWidget(m_reproduce);
    layout->addWidget(buttons);

    // Each time the handler asks, present() refills the controls from the handler's panel.
    connect(&m_handler, &VMExceptionHandler::panelRequested, this, &CrashReportPanel::present);
    connect(&m_handler, &VMExceptionHandler::panelClosed, this, [this] {
        // m_closing is true only during this call. If reject() runs meanwhile, it closes the
        // dialog directly instead of calling m_handler.close() again.
        m_closing = true;
        QDialog::reject();
        m_closing = false;
    });
    // A report offered before the window was up is shown now.
    if (m_handler.handlingException() && !m_handler.isSending())
        present();
}

void CrashReportPanel::present()
{
    // The handler's panel supplies every control's starting value, including the report text.
    const VMExceptionHandler::Panel &panel = m_handler.panel();
    m_text->setText(panel.text);
    m_email->setText(panel.email);
    m_description->setPlainText(panel.description);
    m_report->setPlainText(panel.stackTrace);
    m_reproduce->setChecked(panel.reproduce);
    // open() shows the window-modal dialog and returns at once, unlike exec().
    open();
    // The prompt is selected: typing replaces it.
    m_description->setFocus();
    m_description->selectAll();
}

void CrashReportPanel::send()
{
    // The user's entries are written into the handler's panel before send() runs. The read-only
    // report is not written back.
    VMExceptionHandler::Panel &panel = m_handler.panel();
    panel.email = m_email->text();
    panel.description = m_description->toPlainText();
    panel.reproduce = m_reproduce->isChecked();
    m_handler.send();
}

void CrashReportPanel::reject()
{
    // The dialog is closed directly in three cases: while panelClosed is being handled, when no
    // exception is being handled, or while a report is being sent. Otherwise the handler is asked
    // to close.
    if (m_closing || !m_handler.handlingException() || m_handler.isSending()) {
        QDialog::reject();
        return;
    }
    // The handler says panelClosed(), which takes the sheet down.
    m_handler.close();
}
