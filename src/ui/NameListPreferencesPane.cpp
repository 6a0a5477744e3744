// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/NameListPreferencesPane.h"

#include "preferences/GroupNamePreferences.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

NameListPreferencesPane::NameListPreferencesPane(GroupNamePreferences &names, const Texts &texts,
                                                 QWidget *parent)
    : PreferencesPane(parent)
    , m_names(names)
    , m_list(new QListView)
    , m_remove(listButton(QStringLiteral("−"), texts.remove))
{
    m_list->setModel(&names);
    // The label's mnemonic ampersand and colon are stripped: "&Names:" gives "Names".
    m_list->setAccessibleName(
        QString(texts.list).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    // AnyKeyPressed lets typing on a row start editing it straight away.
    m_list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_list->setUniformItemSizes(true);
    m_list->setSpacing(1);
    setFirstControl(m_list);
    auto *label = new QLabel(texts.list);
    // The buddy lets the label's mnemonic move focus to the list.
    label->setBuddy(m_list);

    QToolButton *add = listButton(QStringLiteral("+"), texts.add);
    auto *removeShortcut = new QAction(texts.remove, m_list);
    removeShortcut->setShortcut(QKeySequence::Delete);
    // With WidgetShortcut, Delete removes a name only while the list itself has focus.
    removeShortcut->setShortcutContext(Qt::WidgetShortcut);
    m_list->addAction(removeShortcut);

    auto *hint = new QLabel(texts.hint);
    hint->setWordWrap(true);
    hint->setForegroundRole(QPalette::PlaceholderText);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    content()->addWidget(label);
    content()->addWidget(m_list, 1);
    content()->addLayout(buttons);
    content()->addWidget(hint);

    connect(add, &QToolButton::clicked, this, [this] {
        // Any earlier refusal message is cleared; opening the new row for editing is left to the
        // model's editRequested.
        clearMessage();
        m_list->setFocus();
        m_names.add();
    });
    connect(m_remove, &QToolButton::clicked, this, &NameListPreferencesPane::remove);
    connect(removeShortcut, &QAction::triggered, this, &NameListPreferencesPane::remove);
    connect(&names, &GroupNamePreferences::editRequested, this,
            &NameListPreferencesPane::editLater);
    connect(&names, &GroupNamePreferences::selectRequested, this, [this](int row) {
        clearMessage();
        m_list->setCurrentIndex(m_names.index(row));
        m_list->scrollTo(m_names.index(row));
    });
    connect(&names, &GroupNamePreferences::refused, this, &NameListPreferencesPane::refuse);
    // Any change in the row count, and any reset, asks the model again whether a name can be
    // removed.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&names, signal, this, &NameListPreferencesPane::updateButtons);
    connect(&names, &QAbstractItemModel::modelReset, this, &NameListPreferencesPane::updateButtons);
    updateButtons();
}

// Edits the row once the view is done with the editor it may still be
// closing (a refused name is typed again).
void NameListPreferencesPane::editLater(int row)
{
    // A zero-delay timer runs once the current event is done. The row is looked up again then, and
    // if it has gone nothing happens. The list as context drops the call if the list is destroyed
    // first.
    QTimer::singleShot(0, m_list, [this, row] {
        const QModelIndex index = m_names.index(row);
        if (!index.isValid())
            return;
        m_list->setCurrentIndex(index);
        m_list->scrollTo(index);
        m_list->edit(index);
    });
}

void NameListPreferencesPane::remove()
{
    const QModelIndex current = m_list->currentIndex();
    // With no current row the user gets a message rather than silence.
    if (!current.isValid()) {
        refuse(tr("Choose the name to remove in the list first."));
        return;
    }
    // The message is cleared only when the model reports that the name was removed.
    if (m_names.remove(current.row()))
        clearMessage();
}

void NameListPreferencesPane::updateButtons()
{
    m_remove->setEnabled(m_names.canRemove());
}
