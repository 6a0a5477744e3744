// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TextImportWindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TextImportWindow::TextImportWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("textImportWindow"));
    setWindowTitle(tr("Import Text"));
    resize(560, 480);
    auto *layout = new QVBoxLayout(this);
    auto *hint =
        new QLabel(tr("Paste a recipe: its title on the first line, then the ingredients, then the "
                      "directions. MealMaster, MasterCook and other exports work too."));
    hint->setWordWrap(true);
    layout->addWidget(hint);
    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("importText"));
    layout->addWidget(m_text, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    m_import = buttons->addButton(tr("Import"), QDialogButtonBox::AcceptRole);
    // Import starts disabled. The textChanged handler below enables it only while the text holds
    // something besides whitespace, so a blank paste can never be imported.
    m_import->setEnabled(false);
    layout->addWidget(buttons);
    connect(m_text, &QPlainTextEdit::textChanged, this,
            [this] { m_import->setEnabled(!m_text->toPlainText().trimmed().isEmpty()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The text is read before the editor is cleared, so the window opens empty next time; clearing
    // also fires textChanged, which disables Import again. The signal is emitted after accept()
    // has hidden the window.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        const QString text = m_text->toPlainText();
        m_text->clear();
        accept();
        Q_EMIT importRequested(text);
    });
}
