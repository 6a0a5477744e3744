// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RecipeCommands.h"

#include "library/MJRecipeController.h"
#include "online/MJOnlineImport.h"
#include "platform/Defaults.h"
#include "platform/FileManager.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "recipelist/RecipeListCommands.h"
#include "recipelist/RecipeTableModel.h"
#include "ui/MainWindow.h"
#include "ui/PictureFiles.h"
#include "ui/RecipeTableView.h"
#include "units/MJShoppingList.h"

#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>

namespace {
// Tags the list's menu validation knows: a new recipe, and the two items
// that work in the catalogue.
constexpr int NewRecipeTag = 9;
constexpr int DisplayTag = 10;

// The action is owned by the menu and inserted before `before`; a null `before` appends it at the
// end.
QAction *addCommand(QMenu *menu, QAction *before, const QString &text, const QString &name,
                    const QKeySequence &shortcut = {})
{
    auto *action = new QAction(text, menu);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    menu->insertAction(before, action);
    return action;
}
} // namespace

RecipeCommands::RecipeCommands(MainWindow &window, RecipeTableModel &table,
                               const Services &services, QMenu *fileMenu, QMenu *recipeMenu,
                               QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_table(table)
    , m_services(services)
{
    // The menus are built first, then the notification observers are registered, then the view's
    // open signals are connected. Double click and the view's open request both go through
    // openSelected.
    buildFileMenu(fileMenu);
    buildRecipeMenu(recipeMenu);
    observeNotifications();
    RecipeTableView *view = m_window.recipeTable();
    connect(view, &RecipeTableView::openRequested, this, &RecipeCommands::openSelected);
    connect(view, &QAbstractItemView::doubleClicked, this, &RecipeCommands::openSelected);
    connect(&m_window, &MainWindow::pictureDropped, this, &RecipeCommands::setPicture);
}

RecipeCommands::~RecipeCommands()
{
    // The observers' lambdas capture this, so they must be removed before this object goes away.
    m_services.center.removeObserver(this);
}

void RecipeCommands::buildFileMenu(QMenu *menu)
{
    // value(0) gives null on an empty menu, so New Recipe is then appended. Otherwise New Recipe
    // and a separator go above the menu's existing first item.
    QAction *first = menu->actions().value(0);
    QAction *newRecipe = addCommand(menu, first, tr("&New Recipe"),
                                    QStringLiteral("newRecipeAction"), QKeySequence::New);
    newRecipe->setData(NewRecipeTag);
    // The command only posts a notification; whichever observer handles NewRecipe does the work.
    connect(newRecipe, &QAction::triggered, this,
            [this] { m_services.center.post(Notifications::NewRecipe); });
    menu->insertSeparator(first);
    // Printing goes before Quit.
    QAction *quit = menu->actions().value(menu->actions().size() - 1);
    QAction *print =
        addCommand(menu, quit, tr("&Print..."), QStringLiteral("printAction"), QKeySequence::Print);
    connect(print, &QAction::triggered, this,
            [this] { m_services.center.post(Notifications::PrintRecipe); });
    menu->insertSeparator(quit);
    // Enabled states are worked out each time the menu opens, from the list's current mode and row
    // count. Print needs a non-catalogue list with at least one row.
    connect(menu, &QMenu::aboutToShow, this, [this, newRecipe, print] {
        newRecipe->setEnabled(
            RecipeListCommands::validateMenuItem(NewRecipeTag, m_table.mode(), m_table.rowCount()));
        print->setEnabled(m_table.mode() != RecipeTableModel::Catalogue && m_table.rowCount() > 0);
    });
}

void RecipeCommands::buildRecipeMenu(QMenu *menu)
{
    // Every command is inserted before the same original first item, so the new items keep the
    // order they are added in, all above the menu's existing items.
    QAction *first = menu->actions().value(0);
    QAction *display = addCommand(menu, first, tr("&Display Recipe"),
                                  QStringLiteral("displayRecipeAction"), Qt::CTRL | Qt::Key_D);
    display->setData(DisplayTag);
    connect(display, &QAction::triggered, this, &RecipeCommands::display);
    connect(addCommand(menu, first, tr("&Edit Recipe"), QStringLiteral("editRecipeAction"),
                       Qt::CTRL | Qt::Key_E),
            &QAction::triggered, this, &RecipeCommands::edit);
    connect(addCommand(menu, first, tr("&Cooking View"), QStringLiteral("cookingViewAction"),
                       Qt::CTRL | Qt::SHIFT | Qt::Key_F),
            &QAction::triggered, this,
            [this] { m_services.center.post(Notifications::EnterCookingView); });
    menu->insertSeparator(first);

    m_ratingMenu = new QMenu(tr("&Rating"), menu);
    m_ratingMenu->setObjectName(QStringLiteral("ratingMenu"));
    menu->insertMenu(first, m_ratingMenu);
    auto *ratings = new QActionGroup(m_ratingMenu);
    // Six actions, for ratings 0 to 5, with shortcuts Ctrl+0 to Ctrl+5. An action's position in
    // the menu equals its rating, and the aboutToShow handler relies on that.
    for (int rating = 0; rating <= 5; ++rating) {
        QAction *action =
            m_ratingMenu->addAction(rating == 0 ? tr("&None") : tr("%n Star(s)", nullptr, rating));
        action->setObjectName(QStringLiteral("rating%1Action").arg(rating));
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + rating)));
        action->setCheckable(true);
        ratings->addAction(action);
        connect(action, &QAction::triggered, this, [this, rating] { setRating(rating); });
    }
    connect(m_ratingMenu, &QMenu::aboutToShow, this, [this] {
        // Only a rating shared by the whole selection is checked. If the selected ratings differ,
        // commonRating gives nothing and every action is unchecked.
        const std::optional<int> common = RecipeListCommands::commonRating(selectedRecipes());
        for (QAction *action : m_ratingMenu->actions())
            action->setChecked(common && action == m_ratingMenu->actions().value(*common));
    });
    connect(addCommand(menu, first, tr("Set &Picture..."), QStringLiteral("setPictureAction")),
            &QAction::triggered, this, [this] {
                const QString path = PictureFiles::choose(&m_window);
                // An empty path means the dialog was cancelled, so nothing happens.
                if (path.isEmpty())
                    return;
                const QImage picture = PictureFiles::read(path);
                if (picture.isNull()) {
                    QMessageBox::warning(&m_window, tr("Set Picture"),
                                         tr("The picture could not be read: %1").arg(path));
                    return;
                }
                setPicture(picture);
            });
    connect(addCommand(menu, first, tr("Show in &File Manager"),
                       QStringLiteral("showInFileManagerAction")),
            &QAction::triggered, this, &RecipeCommands::revealInFileManager);
    menu->insertSeparator(first);
    connect(addCommand(menu, first, tr("Add to &Shopping List"),
                       QStringLiteral("addToShoppingListAction"), Qt::CTRL | Qt::SHIFT | Qt::Key_L),
            &QAction::triggered, this,
            [this] { m_services.center.post(Notifications::AddToShoppingList); });
    connect(addCommand(menu, first, tr("S&hare..."), QStringLiteral("shareAction")),
            &QAction::triggered, this,
            [this] { m_services.center.post(Notifications::DisplayShare); });
    menu->insertSeparator(first);
}

void RecipeCommands::observeNotifications()
{
    NotificationCenter &center = m_services.center;
    // The toolbar and the menu items post these notifications, and they land here. For example,
    // Cooking View posts EnterCookingView, which reaches the cook hook. A hook left unset means
    // the command does nothing.
    center.addObserver(this, Notifications::DisplayRecipeView,
                       [this](const Notification &) { display(); });
    center.addObserver(this, Notifications::EditRecipe, [this](const Notification &) { edit(); });
    center.addObserver(this, Notifications::AddToShoppingList,
                       [this](const Notification &) { addToShoppingList(); });
    center.addObserver(this, Notifications::EnterCookingView, [this](const Notification &) {
        if (m_windows.cook)
            m_windows.cook();
    });
    center.addObserver(this, Notifications::DisplayShare, [this](const Notification &) {
        const QList<MJRecipePtr> recipes = selectedRecipes();
        // Sharing needs at least one selected recipe.
        if (!recipes.isEmpty() && m_windows.share)
            m_windows.share(recipes);
    });
}

QList<MJRecipePtr> RecipeCommands::selectedRecipes() const
{
    // By row: looking each ID up again would walk the whole list per
    // selected recipe.
    QList<MJRecipePtr> recipes;
    for (int row : m_window.recipeTable()->selectedRowNumbers()) {
        // A row whose recipeAt gives no recipe is skipped, so the list can be shorter than the
        // selection.
        if (const MJRecipePtr recipe = m_table.recipeAt(row))
            recipes.append(recipe);
    }
    return recipes;
}

void RecipeCommands::openSelected()
{
    // With nothing selected, opening does nothing: no beep, no log.
    if (selectedRecipes().isEmpty())
        return;
    // The command depends on the list's mode and the stored DOUBLECLICKACTION integer. Refused
    // beeps and logs, the same as edit() does in the catalogue.
    switch (RecipeListCommands::openCommand(
        m_table.mode(), m_services.defaults.integerForKey(QStringLiteral("DOUBLECLICKACTION")))) {
    case RecipeListCommands::OpenCommand::ImportFromCatalogue:
        importFromCatalogue();
        break;
    case RecipeListCommands::OpenCommand::Display:
        display();
        break;
    case RecipeListCommands::OpenCommand::Edit:
        edit();
        break;
    case RecipeListCommands::OpenCommand::Refused:
        QApplication::beep();
        mjLog(RecipeListCommands::CannotEditCatalogueRecipe);
        break;
    }
}

void RecipeCommands::display()
{
    // In the catalogue, displaying imports the selected recipes instead.
    if (m_table.mode() == RecipeTableModel::Catalogue) {
        importFromCatalogue();
        return;
    }
    const QList<MJRecipePtr> recipes = selectedRecipes();
    if (!recipes.isEmpty() && m_windows.display)
        m_windows.display(recipes);
}

void RecipeCommands::edit()
{
    if (m_table.mode() == RecipeTableModel::Catalogue) {
        QApplication::beep();
        mjLog(RecipeListCommands::CannotEditCatalogueRecipe);
        return;
    }
    const QList<MJRecipePtr> recipes = selectedRecipes();
    if (!recipes.isEmpty())
        m_services.library.editRecipe(recipes.first()->recipeID());
}

void RecipeCommands::importFromCatalogue()
{
    // Without a catalogue import service, the command does nothing.
    if (!m_services.catalogueImport)
        return;
    const QList<qint64> ids = m_window.recipeTable()->selectedRecipeIDs();
    if (!ids.isEmpty())
        m_services.catalogueImport->importIDs(ids, 0);
}

void RecipeCommands::setRating(int rating)
{
    if (m_table.mode() == RecipeTableModel::Catalogue) {
        mjLog(QStringLiteral("Can't set the rating for online recipes"));
        return;
    }
    // A recipe already at this rating is skipped, so it is not saved again. For example, with
    // ratings 3, 5 and 3 selected and 3 chosen, only the middle recipe is saved. The rows are
    // refreshed in every case.
    for (const MJRecipePtr &recipe : selectedRecipes()) {
        if (recipe->rating() == rating)
            continue;
        recipe->setRating(rating);
        m_services.library.saveRecipe(recipe);
    }
    m_table.refreshRows();
}

void RecipeCommands::revealInFileManager()
{
    const QList<MJRecipePtr> recipes = selectedRecipes();
    // Nothing happens in the catalogue or with an empty selection; otherwise only the first
    // selected recipe's file is revealed.
    if (recipes.isEmpty() || m_table.mode() == RecipeTableModel::Catalogue)
        return;
    // When no file manager could be asked, the user is told which path was meant.
    if (!FileManager::reveal(recipes.first()->recipePath()))
        QMessageBox::information(
            &m_window, tr("Show in File Manager"),
            tr("No file manager could be asked to show %1.").arg(recipes.first()->recipePath()));
}

void RecipeCommands::setPicture(const QImage &picture)
{
    const QList<MJRecipePtr> recipes = selectedRecipes();
    // A null picture, such as a drop that carried none, is ignored, as are the catalogue and an
    // empty selection.
    if (recipes.isEmpty() || picture.isNull() || m_table.mode() == RecipeTableModel::Catalogue)
        return;
    const MJRecipePtr &recipe = recipes.first();
    // The picture is set on the first selected recipe, saved at once, then shown in the main
    // window.
    recipe->setImage(picture);
    m_services.library.saveRecipe(recipe);
    m_window.showPicture(picture);
}

void RecipeCommands::addToShoppingList()
{
    // This needs a shopping list service and a library list, not the catalogue. It uses the view's
    // selected IDs rather than the recipe objects.
    if (!m_services.shoppingList || m_table.mode() == RecipeTableModel::Catalogue)
        return;
    const QList<qint64> ids = m_window.recipeTable()->selectedRecipeIDs();
    if (ids.isEmpty())
        return;
    m_services.shoppingList->addRecipes(ids);
    // After the recipes are added, ShoppingList is posted so that its observers can show the list.
    m_services.center.post(Notifications::ShoppingList);
}
