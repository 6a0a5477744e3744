// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RecipeEditorIngredients.h"

#include "editor/RecipeEditorModel.h"

#include <QCheckBox>
#include <QCompleter>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStringListModel>
#include <QVBoxLayout>

// The delegate keeps a reference to the rows model, which must outlive it.
CompletingDelegate::CompletingDelegate(IngredientRowsModel &rows, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_rows(rows)
{
}

QWidget *CompletingDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    // Only line-edit editors in columns that have a completion get the extras below; every other
    // editor comes back as Qt made it.
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto *edit = qobject_cast<QLineEdit *>(editor);
    Autocompletion *completion = m_rows.completionFor(index.column());
    if (!edit || !completion)
        return editor;
    edit->setAccessibleName(m_rows.headerData(index.column(), Qt::Horizontal).toString());
    completion->reset();
    // Completes while typing: the rest of the word is added and selected.
    connect(edit, &QLineEdit::textEdited, edit, [edit, completion](const QString &typed) {
        if (const auto result = completion->textChanged(typed)) {
            edit->setText(result->text);
            edit->setSelection(int(result->selectionStart), int(result->selectionLength));
        }
    });
    // The known words as a list, on request.
    auto *words = new QCompleter(new QStringListModel(completion->contents(), edit), edit);
    words->setCaseSensitivity(Qt::CaseInsensitive);
    words->setWidget(edit);
    connect(words, qOverload<const QString &>(&QCompleter::activated), edit,
            [edit](const QString &word) { edit->setText(word); });
    // WidgetShortcut limits Ctrl+Space to the focused edit. The prefix is the text left of the
    // cursor, so "tomato" with the cursor after "tom" offers words starting with "tom".
    auto *show = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Space), edit, nullptr, nullptr,
                               Qt::WidgetShortcut);
    connect(show, &QShortcut::activated, edit, [edit, words] {
        words->setCompletionPrefix(edit->text().left(edit->cursorPosition()));
        words->complete();
    });
    return editor;
}

void IngredientTableView::keyPressEvent(QKeyEvent *event)
{
    // While a cell is being edited every key goes to the editor, so Delete and Backspace edit text
    // rather than asking to delete the row.
    if (state() != EditingState) {
        if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
            Q_EMIT deleteRequested();
            return;
        }
        if (event->modifiers() == Qt::AltModifier &&
            (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
            // Alt+Up asks for a move of -1 and Alt+Down for +1.
            Q_EMIT moveRequested(event->key() == Qt::Key_Up ? -1 : 1);
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void IngredientTableView::dropEvent(QDropEvent *event)
{
    // A row dragged within the table moves; the drag then leaves the source
    // alone (a copy, as far as the view knows).
    if (event->source() != this) {
        QTableView::dropEvent(event);
        return;
    }
    // The dragged row is taken from the current index, since single selection keeps it on the row
    // being dragged.
    const QModelIndex from = currentIndex();
    const QModelIndex target = indexAt(event->position().toPoint());
    // A drop below the last row or on empty space appends, taking rowCount() as the destination.
    int to = target.isValid() ? target.row() : model()->rowCount();
    if (target.isValid() && dropIndicatorPosition() == BelowItem)
        ++to;
    if (from.isValid() && model()->moveRow({}, from.row(), {}, to)) {
        // moveRow counts the destination before removal, so a move down lands one higher: row 1
        // dropped below row 3 gives to = 4 and the row ends at 3.
        const int row = to > from.row() ? to - 1 : to;
        selectRow(row);
    }
    // Reporting a copy stops the view from removing the source row again after the model has
    // already moved it.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

RecipeEditorIngredients::RecipeEditorIngredients(RecipeEditorModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_table(new IngredientTableView(this))
    , m_add(new QPushButton(tr("&Add Ingredient"), this))
    , m_delete(new QPushButton(tr("Dele&te Ingredient"), this))
    , m_up(new QPushButton(tr("Move &Up"), this))
    , m_down(new QPushButton(tr("Move Do&wn"), this))
    , m_dontConvert(new QCheckBox(tr("Do&n't convert these ingredients"), this))
{
    setObjectName(QStringLiteral("ingredientsTab"));
    IngredientRowsModel &rows = m_model.ingredients();
    m_table->setObjectName(QStringLiteral("ingredientTable"));
    m_table->setAccessibleName(tr("Ingredients"));
    m_table->setModel(&rows);
    // The delegate is parented to the table and is deleted with it.
    m_table->setItemDelegate(new CompletingDelegate(rows, m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed starts editing on typing, but Delete, Backspace and Alt+arrows are caught in
    // keyPressEvent before editing starts.
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    m_table->setDragEnabled(true);
    m_table->setAcceptDrops(true);
    m_table->setDropIndicatorShown(true);
    m_table->setDragDropMode(QAbstractItemView::DragDrop);
    // Drags within the table start as moves; dropEvent turns them into model moves and reports a
    // copy.
    m_table->setDefaultDropAction(Qt::MoveAction);
    m_table->verticalHeader()->hide();
    m_table->setAlternatingRowColors(true);
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    header->resizeSection(IngredientRowsModel::AmountColumn, 80);
    header->resizeSection(IngredientRowsModel::UnitColumn, 110);
    header->resizeSection(IngredientRowsModel::NameColumn, 220);

    m_add->setAccessibleName(tr("Add ingredient"));
    m_delete->setAccessibleName(tr("Delete ingredient"));
    m_up->setAccessibleName(tr("Move ingredient up"));
    m_down->setAccessibleName(tr("Move ingredient down"));
    m_dontConvert->setAccessibleName(tr("Don't convert these ingredients"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addSpacing(12);
    buttons->addWidget(m_up);
    buttons->addWidget(m_down);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_dontConvert);

    connect(m_add, &QPushButton::clicked, this, [this] {
        // The tab is set first because universalAdd is the same call the Ctrl+N action makes for
        // whichever tab is current.
        m_model.setCurrentTab(RecipeEditorModel::IngredientsTab);
        m_model.universalAdd();
    });
    connect(m_delete, &QPushButton::clicked, this, [this] { m_model.universalDelete(); });
    connect(m_table, &IngredientTableView::deleteRequested, this,
            [this] { m_model.universalDelete(); });
    connect(m_up, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveSelected(1); });
    connect(m_table, &IngredientTableView::moveRequested, this,
            &RecipeEditorIngredients::moveSelected);
    connect(m_dontConvert, &QCheckBox::toggled, this,
            [this](bool on) { m_model.setDontConvert(on); });
    // The model and the buttons both follow the current row as the user moves through the table.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        m_model.setSelectedIngredientRow(selectedRow());
        updateButtons();
    });
    connect(&m_model, &RecipeEditorModel::ingredientRowAdded, this, [this](int row) {
        const QModelIndex first = m_model.ingredients().index(row, 0);
        m_table->setCurrentIndex(first);
        m_table->scrollTo(first);
        m_table->setFocus();
        // A newly added row is made current, scrolled into view and opened for editing in its
        // first column.
        m_table->edit(first);
    });
    // Any structural change to the rows can change which move and delete buttons apply.
    connect(&rows, &QAbstractItemModel::rowsInserted, this,
            &RecipeEditorIngredients::updateButtons);
    connect(&rows, &QAbstractItemModel::rowsRemoved, this, &RecipeEditorIngredients::updateButtons);
    connect(&rows, &QAbstractItemModel::rowsMoved, this, &RecipeEditorIngredients::updateButtons);
    connect(&rows, &QAbstractItemModel::modelReset, this, &RecipeEditorIngredients::updateButtons);
    updateButtons();
}

// The selected row wins; without a selection the current index is used, and -1 means neither
// exists.
int RecipeEditorIngredients::selectedRow() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (!rows.isEmpty())
        return rows.first().row();
    return m_table->currentIndex().isValid() ? m_table->currentIndex().row() : -1;
}

void RecipeEditorIngredients::moveSelected(int direction)
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // moveRow counts the destination before removal, so moving down needs row + 2: row 1 goes to
    // destination 3 and lands at 2, while moving up passes row - 1.
    const int to = direction < 0 ? row - 1 : row + 2;
    // At either end moveRow fails and the selection stays where it was.
    if (m_model.ingredients().moveRow({}, row, {}, to)) {
        const int now = row + direction;
        // The current column is kept, so the cursor stays in the same column of the moved row.
        m_table->setCurrentIndex(
            m_model.ingredients().index(now, m_table->currentIndex().column()));
        m_table->selectRow(now);
    }
}

void RecipeEditorIngredients::updateButtons()
{
    const int row = selectedRow();
    const int count = m_model.ingredients().rowCount();
    // With 3 rows and row 2 selected: delete on, up on, down off; with no row selected all three
    // are off.
    m_delete->setEnabled(row >= 0 && count > 0);
    m_up->setEnabled(row > 0);
    m_down->setEnabled(row >= 0 && row < count - 1);
}

void RecipeEditorIngredients::load()
{
    m_dontConvert->setChecked(m_model.dontConvert());
    // A freshly loaded recipe starts with no ingredient selected, and the model is told so with
    // -1.
    m_table->clearSelection();
    m_model.setSelectedIngredientRow(-1);
    updateButtons();
}
