// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RuleEditorSheet.h"

#include "playlists/MJSmartRule.h"
#include "playlists/MJSmartRuleInterfaceController.h"
#include "playlists/SmartRuleCodes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each item shows its translation (none without a context: the user's own
// units) and keeps the text the rule stores as its data.
QComboBox *choices(const QStringList &items, const QString &current, const QString &name,
                   const char *context = nullptr)
{
    auto *box = new QComboBox;
    for (const QString &item : items)
        box->addItem(
            context ? QCoreApplication::translate(context, item.toUtf8().constData()) : item, item);
    // findData matches the stored text; a current value not among the items leaves the first item
    // chosen.
    if (const int index = box->findData(current); index >= 0)
        box->setCurrentIndex(index);
    box->setAccessibleName(name);
    return box;
}

// Calls back with the stored text of the item the user picks.
template<typename Receiver> void onChoice(QComboBox *box, QObject *context, Receiver receiver)
{
    // Connected after choices has set the current item, so that initial choice does not call back.
    QObject::connect(box, &QComboBox::currentIndexChanged, context,
                     [box, receiver](int index) { receiver(box->itemData(index).toString()); });
}

} // namespace

RuleEditorSheet::RuleEditorSheet(MJSmartRuleInterfaceController &editor, QWidget *parent)
    : QDialog(parent)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("ruleEditor"));
    setWindowTitle(tr("Smart Playlist"));
    setAccessibleName(tr("Smart playlist rules"));
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);

    m_matchArea = new QWidget;
    auto *match = new QHBoxLayout(m_matchArea);
    match->setContentsMargins(0, 0, 0, 0);
    match->addWidget(new QLabel(tr("Match")));
    // These items are already translated and have no context, so their data is the translated
    // word; the match is therefore handled by index.
    m_match = choices({tr("all"), tr("any")}, QString(), tr("Match all or any rules"));
    match->addWidget(m_match);
    match->addWidget(new QLabel(tr("of the following rules:")));
    match->addStretch();
    // Setting the index in rebuildRows also reaches setMatchIndex through this connection.
    connect(m_match, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_editor.setMatchIndex(index); });
    layout->addWidget(m_matchArea);

    m_rows = new QVBoxLayout;
    layout->addLayout(m_rows);
    layout->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Save)->setAccessibleName(tr("Save"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(tr("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Rows come and go through the controller (their add and remove
    // buttons); the sheet follows once the change is complete.
    connect(&m_editor, &MJSmartRuleInterfaceController::rowsChanged, this, [this] {
        // Deferred to the event loop so the + or − whose click caused the change has returned
        // before a rebuild deletes it; a rowsChanged raised while rebuildRows runs is ignored,
        // since that rebuild already reads the current rows.
        if (!m_rebuilding)
            QTimer::singleShot(0, this, &RuleEditorSheet::rebuildRows);
    });
}

void RuleEditorSheet::showRules()
{
    // Rows are built before open shows the sheet; open is window-modal and returns at once.
    rebuildRows();
    open();
}

void RuleEditorSheet::done(int result)
{
    // Every way out runs through done: Save commits the edits through the controller, while
    // Cancel, Escape or closing the sheet discard them.
    if (result == QDialog::Accepted)
        m_editor.save();
    else
        m_editor.cancel();
    QDialog::done(result);
}

void RuleEditorSheet::rebuildRows()
{
    m_rebuilding = true;
    // Only the row widgets and layout items are deleted here, not the rules those rows edit.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < m_editor.rowCount(); ++i)
        m_rows->addWidget(rowWidget(i, m_editor.row(i)));
    m_matchArea->setVisible(m_editor.matchTab() == 1);
    m_match->setCurrentIndex(m_editor.matchIndex());
    // The width is never narrowed below 640; the height is set each time from the controller's
    // sheet height plus 40.
    resize(std::max(width(), 640), m_editor.sheetHeight() + 40);
    m_rebuilding = false;
}

QWidget *RuleEditorSheet::rowWidget(int index, MJSmartRule *rule)
{
    auto *row = new QWidget;
    // Shown 1-based: the row at index 0 is named Rule 1.
    row->setAccessibleName(tr("Rule %1").arg(index + 1));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    QComboBox *field =
        choices(MJSmartRule::fieldTitles(), rule->fieldTitle(), tr("Field"), "SmartRules");
    layout->addWidget(field);
    // A new field changes which value widgets the row needs, so the rows are rebuilt; this is
    // deferred because the box is still emitting and the rebuild would delete it.
    onChoice(field, this, [this, rule](const QString &title) {
        rule->setFieldTitle(title);
        QTimer::singleShot(0, this, &RuleEditorSheet::rebuildRows);
    });

    using SmartRules::Tab;
    const Tab tab = rule->tab();
    if (!rule->modifierChoices().isEmpty()) {
        auto *modifier = new QComboBox;
        modifier->setAccessibleName(tr("Comparison"));
        // Items carry the integer modifier code; a current modifier that is not offered makes
        // findData give -1 and the box shows no choice.
        for (int code : rule->modifierChoices())
            modifier->addItem(
                QCoreApplication::translate("SmartRules",
                                            SmartRules::modifierTitle(code).toUtf8().constData()),
                code);
        modifier->setCurrentIndex(modifier->findData(rule->modifier()));
        connect(modifier, &QComboBox::currentIndexChanged, this,
                [rule, modifier](int i) { rule->setModifier(modifier->itemData(i).toInt()); });
        layout->addWidget(modifier);
    }
    switch (tab) {
    case Tab::Rating:
    case Tab::Difficulty: {
        // One spin box serves both tabs; the captured tab decides which setter receives the value,
        // kept between 0 and 5.
        auto *value = new QSpinBox;
        value->setRange(0, 5);
        value->setAccessibleName(tab == Tab::Rating ? tr("Rating") : tr("Difficulty"));
        value->setValue(tab == Tab::Rating ? rule->rating() : rule->difficulty());
        connect(value, &QSpinBox::valueChanged, this, [rule, tab](int v) {
            if (tab == Tab::Rating)
                rule->setRating(v);
            else
                rule->setDifficulty(v);
        });
        layout->addWidget(value, 1);
        break;
    }
    case Tab::Date: {
        QComboBox *period =
            choices(SmartRules::periods(), rule->period(), tr("Period"), "SmartRules");
        onChoice(period, this, [rule](const QString &text) { rule->setPeriod(text); });
        layout->addWidget(period, 1);
        break;
    }
    case Tab::YesNo: {
        QComboBox *yesNo =
            choices({SmartRules::Yes, SmartRules::No}, rule->yesNo(), tr("Value"), "SmartRules");
        onChoice(yesNo, this, [rule](const QString &text) { rule->setYesNo(text); });
        layout->addWidget(yesNo, 1);
        break;
    }
    // Every other tab edits free text, and each keystroke is written to the rule.
    default: {
        auto *text = new QLineEdit(rule->text());
        text->setAccessibleName(tr("Value"));
        connect(text, &QLineEdit::textChanged, this,
                [rule](const QString &value) { rule->setText(value); });
        layout->addWidget(text, 1);
        // A unit box appears only when the rule offers units, and without a context choices shows
        // those names as stored.
        if (!rule->unitChoices().isEmpty()) {
            QComboBox *unit = choices(rule->unitChoices(), rule->unitTitle(), tr("Unit"));
            onChoice(unit, this, [rule](const QString &title) { rule->setUnitTitle(title); });
            layout->addWidget(unit);
        }
        break;
    }
    }

    auto *remove = new QToolButton;
    remove->setText(QStringLiteral("−"));
    remove->setAccessibleName(tr("Remove rule"));
    // The rule decides whether its row may be removed or another added after it; the buttons only
    // ask the controller, and the sheet rebuilds when rowsChanged arrives.
    remove->setEnabled(rule->isRemoveEnabled());
    // The index is captured when the row is built; rebuilding after each change keeps it equal to
    // the row's place.
    connect(remove, &QToolButton::clicked, this, [this, index] { m_editor.removeRow(index); });
    auto *add = new QToolButton;
    add->setText(QStringLiteral("+"));
    add->setAccessibleName(tr("Add rule"));
    add->setEnabled(rule->isAddEnabled());
    connect(add, &QToolButton::clicked, this, [this, index] { m_editor.insertRowAfter(index); });
    layout->addWidget(remove);
    layout->addWidget(add);
    return row;
}
