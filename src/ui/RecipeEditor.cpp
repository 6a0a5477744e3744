// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RecipeEditor.h"

#include "editor/RecipeEditorModel.h"
#include "ui/RecipeEditorDetails.h"
#include "ui/RecipeEditorDirections.h"
#include "ui/RecipeEditorIngredients.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Builds the tabs, the bottom row and the two keyboard commands once, all wired to the shared
// model; present() must run afterwards to fill them from the recipe the model holds. Widgets made
// with this dialog as parent, or put into its layouts, are deleted with it.
RecipeEditor::RecipeEditor(RecipeEditorModel &model, QWidget *parent)
    : QDialog(parent)
    , m_model(model)
    , m_tabs(new QTabWidget(this))
    , m_details(new RecipeEditorDetails(model, this))
    , m_ingredients(new RecipeEditorIngredients(model, this))
    , m_directions(new RecipeEditorDirections(model, this))
    , m_cooked(new QCheckBox(tr("Coo&ked"), this))
    , m_previous(new QPushButton(tr("&Previous"), this))
    , m_next(new QPushButton(tr("Ne&xt"), this))
    , m_add(new QAction(this))
    , m_delete(new QAction(this))
{
    setObjectName(QStringLiteral("recipeEditor"));
    setWindowTitle(tr("Edit Recipe"));
    setAccessibleName(tr("Recipe editor"));
    setWindowModality(Qt::WindowModal);
    resize(760, 560);

    m_tabs->setAccessibleName(tr("Recipe editor tabs"));
    m_tabs->addTab(m_details, tr("&Details"));
    // The extended page belongs to the details widget but is shown as a tab of its own; with the
    // four addTab calls in this order the tab indices run 0 to 3.
    m_tabs->addTab(m_details->extendedPage(), tr("D&escription"));
    m_tabs->addTab(m_ingredients, tr("&Ingredients"));
    m_tabs->addTab(m_directions, tr("Di&rections"));
    // The index is cast to RecipeEditorModel::Tab unchecked, so the order of the addTab calls
    // above must match the order of the Tab values.
    connect(m_tabs, &QTabWidget::currentChanged, this,
            [this](int index) { m_model.setCurrentTab(RecipeEditorModel::Tab(index)); });

    m_cooked->setAccessibleName(tr("Cooked"));
    connect(m_cooked, &QCheckBox::toggled, this, [this](bool on) { m_model.setCooked(on); });
    m_previous->setAccessibleName(tr("Previous recipe"));
    m_next->setAccessibleName(tr("Next recipe"));
    // With autoDefault off, a focused Previous or Next never becomes the default button, so Enter
    // still reaches the button box's Save.
    m_previous->setAutoDefault(false);
    m_next->setAutoDefault(false);
    connect(m_previous, &QPushButton::clicked, this, [this] { step(-1); });
    connect(m_next, &QPushButton::clicked, this, [this] { step(1); });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel |
                                         QDialogButtonBox::Help);
    buttons->button(QDialogButtonBox::Save)->setAccessibleName(tr("Save"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(tr("Cancel"));
    buttons->button(QDialogButtonBox::Help)->setAccessibleName(tr("Help"));
    // Save goes through save() rather than accept(), so a refused save leaves the dialog open;
    // closing after a save goes through dismiss().
    connect(buttons, &QDialogButtonBox::accepted, this, &RecipeEditor::save);
    // This reaches the overridden reject(), which may ask about unsaved changes before closing.
    connect(buttons, &QDialogButtonBox::rejected, this, &RecipeEditor::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [] { QDesktopServices::openUrl(RecipeEditorModel::helpPage()); });

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_cooked);
    bottom->addSpacing(12);
    bottom->addWidget(m_previous);
    bottom->addWidget(m_next);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(bottom);

    // The add and delete commands of the chosen tab, from the keyboard.
    m_add->setObjectName(QStringLiteral("editorAddAction"));
    // Actions added to the dialog with addAction use the default window shortcut context, so
    // Ctrl+N and Ctrl+Shift+Backspace work from any widget inside the dialog.
    m_add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    m_delete->setObjectName(QStringLiteral("editorDeleteAction"));
    m_delete->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backspace));
    addAction(m_add);
    addAction(m_delete);
    connect(m_add, &QAction::triggered, this, [this] { m_model.universalAdd(); });
    connect(m_delete, &QAction::triggered, this, [this] { m_model.universalDelete(); });
    connect(&m_model, &RecipeEditorModel::commandsChanged, this, &RecipeEditor::updateCommands);
    // Called once here because the actions need a title and an enabled state before the model
    // first emits commandsChanged.
    updateCommands();
}

// Copies the title and enabled state of the model's current add and delete commands onto the two
// actions; it runs at construction and on every commandsChanged, so the menu text and shortcuts
// follow the model.
void RecipeEditor::updateCommands()
{
    const RecipeEditorModel::Command add = m_model.addCommand();
    const RecipeEditorModel::Command remove = m_model.deleteCommand();
    m_add->setText(add.title);
    m_add->setEnabled(add.enabled);
    m_delete->setText(remove.title);
    m_delete->setEnabled(remove.enabled);
}

void RecipeEditor::load()
{
    // Directions are not loaded here; they rebuild themselves from the model's row signals.
    m_details->load();
    m_ingredients->load();
    // The steps were built as the model loaded them.
    m_cooked->setChecked(m_model.cooked());
    const bool isNew = m_model.isNew();
    // A new recipe has no neighbours to step to and nothing cooked yet, so navigation and the
    // cooked box are hidden for it.
    m_previous->setVisible(!isNew);
    m_next->setVisible(!isNew);
    m_cooked->setVisible(!isNew);
    // Enabled states are set even while hidden, so they are already right once a saved recipe is
    // shown.
    m_previous->setEnabled(m_model.hasPrevious());
    m_next->setEnabled(m_model.hasNext());
    setWindowTitle(isNew ? tr("New Recipe") : tr("Edit Recipe"));
}

void RecipeEditor::present()
{
    // Loading comes before open() so the dialog never appears with the previous recipe's contents.
    load();
    m_tabs->setCurrentIndex(0);
    // setCurrentIndex emits currentChanged only when the index really changes, so the model is
    // told explicitly in case tab 0 was already current.
    m_model.setCurrentTab(RecipeEditorModel::DetailsTab);
    // open() shows the dialog window-modal and returns at once, unlike exec().
    open();
    m_details->nameField()->setFocus();
    // Selecting the whole name lets typing replace it outright.
    m_details->nameField()->selectAll();
}

bool RecipeEditor::save()
{
    // Trimming means a name of only spaces, such as "   ", counts as empty and is refused the same
    // way.
    if (m_model.details().fields().name.trimmed().isEmpty()) {
        QMessageBox::warning(this, tr("Edit Recipe"), tr("The recipe needs a name."));
        m_tabs->setCurrentIndex(0);
        m_details->nameField()->setFocus();
        return false;
    }
    // The library commits the editor, writes the recipe in the background
    // and takes the dialog down (dismiss()).
    m_model.save();
    // True means the save was handed to the model, not that the recipe has been written.
    return true;
}

void RecipeEditor::dismiss()
{
    // The flag is set only while accept() runs, so any reject() reached during it closes at once
    // without the unsaved-changes question.
    m_dismissing = true;
    QDialog::accept();
    m_dismissing = false;
}

void RecipeEditor::reject()
{
    // Without a loaded recipe there is nothing to save or cancel, so the dialog simply closes.
    if (m_dismissing || !m_model.isLoaded()) {
        QDialog::reject();
        return;
    }
    if (m_model.hasChanges()) {
        const auto answer = QMessageBox::question(
            this, tr("Edit Recipe"), tr("Do you want to save the changes to this recipe?"),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        // Cancel keeps the dialog open with the edits untouched.
        if (answer == QMessageBox::Cancel)
            return;
        if (answer == QMessageBox::Save) {
            // The result is ignored: on refusal the dialog stays open with the name field focused,
            // otherwise closing is left to dismiss().
            save();
            return;
        }
    }
    // Reached for Discard or when nothing changed; the model drops the edits before the dialog
    // closes.
    m_model.cancel();
    QDialog::reject();
}

void RecipeEditor::step(int direction)
{
    // direction -1 asks the model for the previous recipe, anything else for the next.
    const bool moved = direction < 0 ? m_model.previous() : m_model.next();
    if (!moved) {
        QApplication::beep();
        return;
    }
    // The tab index is read before load() and handed back to the model afterwards, so the model
    // again knows which tab is still on screen after moving to another recipe.
    const int tab = m_tabs->currentIndex();
    load();
    m_model.setCurrentTab(RecipeEditorModel::Tab(tab));
}
