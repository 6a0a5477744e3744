// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RecipeWindow.h"

#include "pages/RecipePage.h"
#include "ui/ApplicationIcons.h"
#include "units/Scaling.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QToolBar>

RecipeWindow::RecipeWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("recipeWindow"));
    // Closing deletes the window, which is how RecipeWindows sees it go through destroyed and its
    // QPointer list.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(720, 760);
    m_page = new QTextBrowser;
    m_page->setObjectName(QStringLiteral("recipePage"));
    m_page->setAccessibleName(tr("Recipe"));
    m_page->setOpenExternalLinks(true);
    m_page->setFrameShape(QFrame::NoFrame);
    // The page wraps to the window; its tables span the width exactly.
    m_page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCentralWidget(m_page);

    QToolBar *tools = addToolBar(tr("Recipe"));
    tools->setObjectName(QStringLiteral("recipeToolBar"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_edit = tools->addAction(applicationIcon(QStringLiteral("recipe_edit")), tr("Edit"));
    m_edit->setObjectName(QStringLiteral("editRecipeAction"));
    m_edit->setToolTip(tr("Edit this recipe."));
    // Edit sends the ID of the recipe shown at the time of the click, not the one the window first
    // opened with.
    connect(m_edit, &QAction::triggered, this, [this] { Q_EMIT editRequested(recipeID()); });
    m_print = tools->addAction(applicationIcon(QStringLiteral("print")), tr("Print..."));
    m_print->setObjectName(QStringLiteral("printRecipeAction"));
    m_print->setShortcut(QKeySequence::Print);
    connect(m_print, &QAction::triggered, this, [this] { Q_EMIT printRequested(m_recipe); });
    m_save = tools->addAction(applicationIcon(QStringLiteral("recipe_add")), tr("Save to Library"));
    m_save->setObjectName(QStringLiteral("saveRecipeAction"));
    m_save->setToolTip(tr("Bring this recipe from the online catalogue into your library."));
    // The action stays disabled after one click so the same catalogue recipe is not sent twice;
    // showRecipe and updateActions change only visibility and never enable it again.
    connect(m_save, &QAction::triggered, this, [this] {
        m_save->setEnabled(false);
        Q_EMIT saveRequested(m_recipe);
    });

    auto *spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tools->addWidget(spacer);
    auto *scaleLabel = new QLabel(tr("&Scale:"));
    m_scale = new QComboBox;
    m_scale->setObjectName(QStringLiteral("scaleChoice"));
    m_scale->setAccessibleName(tr("Scale"));
    scaleLabel->setBuddy(m_scale);
    // One item per scale position, each holding its factor as data; showRecipe looks the stored
    // factor up among these and scaleChosen sends it.
    for (int position = Scaling::MinimumPosition; position <= Scaling::MaximumPosition;
         ++position) {
        const double factor = Scaling::factorForPosition(position);
        m_scale->addItem(QStringLiteral("× ") + Scaling::factorText(factor), factor);
    }
    m_scaleLabelItem = tools->addWidget(scaleLabel);
    m_scaleItem = tools->addWidget(m_scale);
    // activated fires only on a user's choice, so the index set in showRecipe never emits
    // scaleChosen.
    connect(m_scale, &QComboBox::activated, this, [this](int index) {
        Q_EMIT scaleChosen(recipeID(), m_scale->itemData(index).toDouble());
    });
}

void RecipeWindow::showRecipe(const MJRecipe &recipe, bool fromLibrary)
{
    m_recipe = recipe;
    m_fromLibrary = fromLibrary;
    setWindowTitle(recipe.name());
    const PageDocument page = RecipePage::build(recipe);
    // Keep the reader's place when the same recipe is shown again.
    const int scrolled = m_page->verticalScrollBar() ? m_page->verticalScrollBar()->value() : 0;
    // The base URL is set before the HTML so relative paths in the page resolve against it.
    m_page->document()->setBaseUrl(page.baseUrl);
    m_page->setHtml(page.html);
    m_page->document()->setDocumentMargin(14);
    // setHtml returns to the top; the value read before it is put back so a refresh keeps the
    // reader's place.
    m_page->verticalScrollBar()->setValue(scrolled);
    const std::optional<double> factor = Scaling::storedFactor(recipe.recipeID());
    // findData compares exactly: a stored factor not among the items gives -1 and the × 1 item is
    // chosen instead; no stored factor also means 1.0.
    const int index = m_scale->findData(factor.value_or(1.0));
    // The box's signals stay blocked while its index is set from the stored value.
    const QSignalBlocker blocker(m_scale);
    m_scale->setCurrentIndex(index >= 0 ? index : m_scale->findData(1.0));
    updateActions();
}

QString RecipeWindow::pageText() const
{
    return m_page->toPlainText();
}

void RecipeWindow::updateActions()
{
    // Library windows show edit, print and scale, catalogue windows only save; the scale widgets
    // are hidden through the toolbar actions that addWidget returned.
    m_edit->setVisible(m_fromLibrary);
    m_print->setVisible(m_fromLibrary);
    m_scaleItem->setVisible(m_fromLibrary);
    m_scaleLabelItem->setVisible(m_fromLibrary);
    m_save->setVisible(!m_fromLibrary);
}
