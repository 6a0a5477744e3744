// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PreferencesPane.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

PreferencesPane::PreferencesPane(QWidget *parent)
    : QWidget(parent)
    , m_content(new QVBoxLayout)
    , m_messageLine(new QWidget)
    , m_message(new QLabel)
{
    // The content layout gets stretch 1, so it takes any extra height and the message line stays
    // at the bottom at its natural height.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_content, 1);

    auto *icon = new QLabel;
    // The warning icon is drawn at the style's small-icon size.
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size));
    icon->setAccessibleName(tr("Warning"));
    m_message->setObjectName(QStringLiteral("paneMessage"));
    m_message->setAccessibleName(tr("Message"));
    m_message->setWordWrap(true);
    // The reason can be selected with the mouse, so the user can copy it.
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *line = new QHBoxLayout(m_messageLine);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(icon, 0, Qt::AlignTop);
    line->addWidget(m_message, 1);
    layout->addWidget(m_messageLine);
    // Hidden until showMessage is given non-empty text.
    m_messageLine->hide();
}

void PreferencesPane::showMessage(const QString &message)
{
    m_message->setText(message);
    // Empty text hides the whole line, icon included; clearMessage relies on this.
    m_messageLine->setVisible(!message.isEmpty());
}

void PreferencesPane::clearMessage()
{
    showMessage(QString());
}

QString PreferencesPane::message() const
{
    return m_message->text();
}

QToolButton *PreferencesPane::listButton(const QString &symbol, const QString &name)
{
    auto *button = new QToolButton;
    button->setText(symbol);
    button->setAccessibleName(name);
    button->setToolTip(name);
    // With StrongFocus, Tab reaches the button as well as a click.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

void PreferencesPane::refuse(const QString &message)
{
    // The beep sounds first, then the reason is shown in the message line.
    QApplication::beep();
    showMessage(message);
}
