// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ShareSheet.h"

#include "online/MJShare.h"
#include "ui/WarningAlert.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// While the post runs there is nothing to close: Escape waits for the outcome.
class ProgressSheet : public QDialog
{
public:
    using QDialog::QDialog;
    // The sheet stays unclosable from the start of a share until showOutcome reports the result.
    bool closable = false;
    // Escape and the Close button both come through reject(), and both are ignored while closable
    // is false.
    void reject() override
    {
        if (closable)
            QDialog::reject();
    }
};
} // namespace

ShareSheet::ShareSheet(MJShare &share, QWidget *window)
    : QObject(window)
    , m_share(share)
    , m_window(window)
{
    MJShare::Hooks hooks;
    // Any earlier question still open is deleted first. m_question is a QPointer and becomes null
    // once a box closes, since each box deletes itself on close.
    hooks.confirm = [this](const MJShare::Confirmation &confirmation,
                           std::function<void(bool)> answered) {
        delete m_question;
        auto *box = new QMessageBox(QMessageBox::Question, confirmation.messageText,
                                    confirmation.messageText, QMessageBox::NoButton, m_window);
        box->setObjectName(QStringLiteral("shareQuestion"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::WindowModal);
        box->setAccessibleName(confirmation.messageText);
        box->setInformativeText(confirmation.informativeText);
        QPushButton *submit = box->addButton(confirmation.defaultButton, QMessageBox::AcceptRole);
        submit->setAccessibleName(confirmation.defaultButton);
        QPushButton *cancel = box->addButton(confirmation.alternateButton, QMessageBox::RejectRole);
        cancel->setAccessibleName(confirmation.alternateButton);
        box->setDefaultButton(submit);
        box->setEscapeButton(cancel);
        // finished fires once per box. answered receives true only when the submit button was
        // clicked, and Escape or Cancel gives false.
        connect(box, &QMessageBox::finished, this, [box, submit, answered = std::move(answered)] {
            answered(box->clickedButton() == submit);
        });
        m_question = box;
        box->open();
    };
    // Through its private ImportProgress base, the sheet itself receives the share's progress
    // calls.
    hooks.progress = this;
    hooks.beep = [] { QApplication::beep(); };
    hooks.alert = [this](const QString &message, const QString &button) {
        showWarningAlert(m_window, message, QString(), button);
    };
    // The hooks capture this. The destructor clears them, so the share cannot call back into a
    // destroyed sheet.
    m_share.setHooks(std::move(hooks));
    connect(&m_share, &MJShare::finished, this, &ShareSheet::showOutcome);
}

ShareSheet::~ShareSheet()
{
    m_share.setHooks({});
}

void ShareSheet::share(const QList<MJRecipe> &recipes)
{
    m_share.shareRecipes(recipes);
}

QMessageBox *ShareSheet::question() const
{
    return m_question;
}

QString ShareSheet::progressText() const
{
    return m_text ? m_text->text() : QString();
}

void ShareSheet::buildSheet()
{
    // The sheet is built only once and reused for every later share.
    if (m_sheet)
        return;
    // The progress sheet is parented to the window, which therefore owns and deletes it.
    auto *sheet = new ProgressSheet(m_window);
    m_sheet = sheet;
    sheet->setObjectName(QStringLiteral("shareProgress"));
    sheet->setWindowTitle(tr("Share"));
    sheet->setAccessibleName(sheet->windowTitle());
    sheet->setWindowModality(Qt::WindowModal);
    m_text = new QLabel;
    m_text->setWordWrap(true);
    m_text->setMinimumWidth(320);
    m_bar = new QProgressBar;
    m_bar->setAccessibleName(tr("Sending progress"));
    m_bar->setTextVisible(false);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    m_close = buttons->button(QDialogButtonBox::Close);
    // The mnemonic ampersand is removed from the accessible name. For example, "&Close" becomes
    // "Close".
    m_close->setAccessibleName(m_close->text().remove(QLatin1Char('&')));
    // Close goes through reject(), so the closable guard applies to it as well.
    connect(buttons, &QDialogButtonBox::rejected, sheet, &QDialog::reject);
    auto *layout = new QVBoxLayout(sheet);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addWidget(buttons);
}

void ShareSheet::setText(const QString &text)
{
    buildSheet();
    m_text->setText(text);
}

void ShareSheet::startIndeterminateAnimation()
{
    buildSheet();
    // Starting a new share locks the sheet again and hides Close, even if an earlier outcome had
    // unlocked it.
    static_cast<ProgressSheet *>(m_sheet)->closable = false;
    m_close->hide();
    // A range of 0 to 0 makes the bar show a busy indicator instead of a fraction.
    m_bar->setRange(0, 0);
    m_bar->show();
    m_sheet->open();
}

void ShareSheet::startDeterminateAnimation(double minimum, double maximum)
{
    buildSheet();
    // The double bounds are truncated to int. For example, 0.0 to 99.9 becomes 0 to 99.
    m_bar->setRange(int(minimum), int(maximum));
    m_bar->setValue(int(minimum));
    m_bar->show();
    m_sheet->open();
}

void ShareSheet::setValue(double value)
{
    if (m_bar)
        m_bar->setValue(int(value));
}

void ShareSheet::stopAnimation()
{
    // The hidden bar also serves as a signal: showOutcome's timer closes the sheet only while the
    // bar stays hidden.
    if (m_bar)
        m_bar->hide();
}

void ShareSheet::closeSheet()
{
    // The outcome decides when the sheet goes (showOutcome).
}

void ShareSheet::showOutcome(bool succeeded)
{
    // The outcome is ignored if the sheet was never built or is already closed.
    if (!m_sheet || !m_sheet->isVisible())
        return;
    static_cast<ProgressSheet *>(m_sheet)->closable = true;
    m_close->show();
    m_close->setDefault(true);
    m_close->setFocus();
    // A success closes the sheet after 1500 ms. A failure leaves it open until Close or Escape.
    if (succeeded)
        QTimer::singleShot(SuccessShownMilliseconds, m_sheet, [sheet = m_sheet, bar = m_bar] {
            // Unless another share began meanwhile.
            if (bar->isHidden())
                sheet->accept();
        });
}
