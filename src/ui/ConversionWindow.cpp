// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ConversionWindow.h"

#include "units/ConversionCalculator.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

// Qt::Window makes it a top-level window even when it has a parent.
ConversionWindow::ConversionWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("conversionWindow"));
    setWindowTitle(tr("Conversion Calculator"));
    setAccessibleName(tr("Conversion Calculator"));
    m_amount = new QLineEdit;
    m_amount->setObjectName(QStringLiteral("amountField"));
    m_amount->setAccessibleName(tr("Amount"));
    m_amount->setPlaceholderText(tr("Amount"));
    m_from = new QComboBox;
    m_from->setObjectName(QStringLiteral("fromUnit"));
    m_from->setAccessibleName(tr("From unit"));
    m_to = new QComboBox;
    m_to->setObjectName(QStringLiteral("toUnit"));
    m_to->setAccessibleName(tr("To unit"));
    m_result = new QLineEdit;
    m_result->setObjectName(QStringLiteral("resultField"));
    m_result->setAccessibleName(tr("Result"));
    m_result->setReadOnly(true);

    auto *form = new QFormLayout(this);
    form->addRow(tr("&Amount:"), m_amount);
    form->addRow(tr("&From:"), m_from);
    form->addRow(tr("&To:"), m_to);
    form->addRow(tr("Result:"), m_result);

    // The signals are connected before the combos are filled, so adding the units and picking the
    // starting pair already run recompute and the result field is filled from the start.
    connect(m_amount, &QLineEdit::textChanged, this, &ConversionWindow::recompute);
    connect(m_from, &QComboBox::currentIndexChanged, this, &ConversionWindow::recompute);
    connect(m_to, &QComboBox::currentIndexChanged, this, &ConversionWindow::recompute);
    const QStringList units = ConversionCalculator::units();
    m_from->addItems(units);
    m_to->addItems(units);
    // Cups to millilitres to begin with: the question asked most.
    m_from->setCurrentText(QStringLiteral("Cups"));
    m_to->setCurrentText(QStringLiteral("Millilitres"));
    setMinimumWidth(340);
}

// raise and activateWindow bring an already open window forward; the focus goes to the amount so
// typing can start at once.
void ConversionWindow::display()
{
    show();
    raise();
    activateWindow();
    m_amount->setFocus();
}

// Runs on every edit of the amount or change of either unit; the raw texts go to
// ConversionCalculator::resultText, and its string is shown as it is.
void ConversionWindow::recompute()
{
    m_result->setText(ConversionCalculator::resultText(m_amount->text(), m_from->currentText(),
                                                       m_to->currentText()));
}
