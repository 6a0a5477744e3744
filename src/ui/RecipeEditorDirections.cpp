// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RecipeEditorDirections.h"

#include "editor/RecipeEditorModel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Every step box gets this fixed height in pixels, whatever its text.
constexpr int StepHeight = 96;
// Name of the dynamic property that stores each step box's row, read by eventFilter().
constexpr const char *RowProperty = "stepRow";

// The cursor is on the text's first (last) line as laid out.
bool onEdgeLine(const QPlainTextEdit *edit, bool first)
{
    const QTextCursor cursor = edit->textCursor();
    const QTextBlock block = cursor.block();
    const QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return true;
    const int line = layout->lineForTextPosition(cursor.positionInBlock()).lineNumber();
    if (first)
        return block == edit->document()->firstBlock() && line <= 0;
    return block == edit->document()->lastBlock() && line >= layout->lineCount() - 1;
}
} // namespace

// The page is built once here and again after each change in the model's rows, so this tab never
// holds edits for rows the model no longer has.
RecipeEditorDirections::RecipeEditorDirections(RecipeEditorModel &model, QWidget *parent)
    : QScrollArea(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("directionsTab"));
    setAccessibleName(tr("Directions"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    DirectionsModel &steps = m_model.directions();
    // Rows come and go with the model; the focus follows the model's wish.
    connect(&steps, &QAbstractItemModel::rowsInserted, this, &RecipeEditorDirections::load);
    // Only insertions, removals and resets rebuild the page; text changes do not, so typing in a
    // step never tears down the box being edited.
    connect(&steps, &QAbstractItemModel::rowsRemoved, this, &RecipeEditorDirections::load);
    connect(&steps, &QAbstractItemModel::modelReset, this, &RecipeEditorDirections::load);
    connect(&m_model, &RecipeEditorModel::stepFocusRequested, this,
            &RecipeEditorDirections::focusStep);
    load();
}

// Row indices are captured by value in the handlers below; this works because every insert or
// remove rebuilds all rows with fresh numbers. m_edits receives the boxes in row order, so
// m_edits[i] is row i.
QWidget *RecipeEditorDirections::stepRow(int row)
{
    auto *line = new QWidget;
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *number = new QLabel(DirectionsModel::numberLabel(row), line);
    number->setAlignment(Qt::AlignRight | Qt::AlignTop);
    number->setMinimumWidth(28);
    auto *edit = new QPlainTextEdit(m_model.directions().step(row), line);
    edit->setAccessibleName(tr("Step %1").arg(row + 1));
    edit->setTabChangesFocus(true);
    edit->setFixedHeight(StepHeight);
    edit->setProperty(RowProperty, row);
    edit->installEventFilter(this);
    number->setBuddy(edit);
    auto *add = new QToolButton(line);
    add->setText(QStringLiteral("+"));
    add->setToolTip(tr("Add a step after this one"));
    add->setAccessibleName(tr("Add step after step %1").arg(row + 1));
    auto *remove = new QToolButton(line);
    remove->setText(QStringLiteral("−"));
    remove->setToolTip(tr("Remove this step"));
    remove->setAccessibleName(tr("Remove step %1").arg(row + 1));
    // Each row's remove button follows the model's canRemove(), so removal can be switched off for
    // every row at once.
    remove->setEnabled(m_model.directions().canRemove());
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    layout->addWidget(number, 0, Qt::AlignTop);
    layout->addWidget(edit, 1);
    layout->addLayout(buttons);

    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, row] {
        if (!m_loading)
            m_model.directions().setStep(row, edit->toPlainText());
    });
    // Adding and removing go through the editor model, whose row signals then rebuild the page.
    connect(add, &QToolButton::clicked, this, [this, row] { m_model.addStep(row); });
    connect(remove, &QToolButton::clicked, this, [this, row] { m_model.removeStep(row); });
    m_edits.append(edit);
    return line;
}

void RecipeEditorDirections::load()
{
    m_loading = true;
    // The old boxes are about to be deleted together with the old page, so the list is emptied
    // first.
    m_edits.clear();
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    for (int row = 0; row < m_model.directions().rowCount(); ++row)
        layout->addWidget(stepRow(row));
    layout->addStretch();
    // The rebuild drops keyboard focus; the model's stepFocusRequested is what puts it back
    // through focusStep().
    setWidget(page); // the former page goes
    m_loading = false;
}

void RecipeEditorDirections::focusStep(int row)
{
    // Rows outside the current boxes, including -1, are ignored.
    if (row < 0 || row >= m_edits.size())
        return;
    QPlainTextEdit *edit = m_edits.at(row);
    edit->setFocus();
    // Scrolls the area so the focused step is on screen.
    ensureWidgetVisible(edit);
}

bool RecipeEditorDirections::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QPlainTextEdit *>(watched);
    if (edit && event->type() == QEvent::FocusIn)
        m_model.setCurrentStep(edit->property(RowProperty).toInt());
    if (edit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int row = edit->property(RowProperty).toInt();
        // Only unmodified arrows move between steps, so Shift+Up and similar still select text. Up
        // on the first line of row 1 focuses row 0 and consumes the key; on row 0 it falls through
        // to the box itself.
        if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_Up &&
            onEdgeLine(edit, true) && row > 0) {
            focusStep(row - 1);
            return true;
        }
        if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_Down &&
            onEdgeLine(edit, false) && row + 1 < m_edits.size()) {
            focusStep(row + 1);
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}
