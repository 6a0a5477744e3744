// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Screenshots.h"

#include "app/PlaylistServices.h"
#include "import/MJImportRecipeController.h"
#include "library/MJRecipeController.h"
#include "platform/Defaults.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "playlists/SourceListModel.h"
#include "reporting/VMExceptionHandler.h"
#include "ui/ConversionWindow.h"
#include "ui/CookingViewWindow.h"
#include "ui/CrashReportPanel.h"
#include "ui/LibraryWindow.h"
#include "ui/NameListPreferencesPane.h"
#include "ui/PreferencesWindow.h"
#include "ui/RecipeEditor.h"
#include "ui/RecipeTableView.h"
#include "ui/RecipeWindow.h"
#include "ui/RuleEditorSheet.h"
#include "ui/ShoppingListWindow.h"
#include "ui/ToolbarDialog.h"
#include "ui/UnitPreferencesPane.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QTableView>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace Screenshots {

namespace {
// Gives the widgets a moment to take what they were given, then draws.
void drawLater(QWidget *widget, const QString &file, int delay = 800)
{
    // The timer is given the widget as its context, so the callback is dropped if the widget is
    // destroyed first. The default 800 ms wait lets models and layouts finish; draw passes longer
    // waits where more has to happen first.
    QTimer::singleShot(delay, widget, [widget, file] {
        // grab() renders the widget into a pixmap, and save() picks the image format from the
        // file's suffix. A failed write is only logged.
        if (!widget->grab().save(file))
            mjLog(QStringLiteral("The screenshot could not be written to '%1'.").arg(file));
        // The application quits whether or not the file was written, so each run produces at most
        // one picture and then ends.
        QCoreApplication::quit();
    });
}
// A rule on the name and one on the rating, as a person would set them.
void showTwoRules(RuleEditorSheet *sheet)
{
    // The work is split over two nested timers. After 500 ms the name text is typed and a second
    // rule is added. Only 400 ms later is the new row's field box changed, so that the added row's
    // controls exist by then.
    QTimer::singleShot(500, sheet, [sheet] {
        // findChild returns the first line edit it finds, which here is taken to be the value
        // field of the first rule's row.
        if (auto *text = sheet->findChild<QLineEdit *>())
            text->setText(QStringLiteral("chocolate"));
        for (auto *button : sheet->findChildren<QToolButton *>()) {
            // Buttons are matched by their translated accessible name, so the match holds in
            // whatever language the sheet is shown. Only the first "Add rule" button is clicked,
            // so exactly one rule is added.
            if (button->accessibleName() == RuleEditorSheet::tr("Add rule")) {
                button->click();
                break;
            }
        }
        QTimer::singleShot(400, sheet, [sheet] {
            QList<QComboBox *> fields;
            for (auto *box : sheet->findChildren<QComboBox *>()) {
                // Every field box is collected in the order findChildren reports them, and the
                // last one is treated as the newly added row. With a single row, the size check
                // below leaves it untouched.
                if (box->accessibleName() == RuleEditorSheet::tr("Field"))
                    fields.append(box);
            }
            // The items keep the stored (English) field titles as data.
            if (fields.size() > 1)
                fields.last()->setCurrentIndex(fields.last()->findData(QStringLiteral("Rating")));
        });
    });
}
// The editor's tabs, in order, as the pictures are named.
const QStringList EditorTabs{QStringLiteral("editor-details"), QStringLiteral("editor-description"),
                             QStringLiteral("editor-ingredients"),
                             QStringLiteral("editor-directions")};

// The first recipe of the list (sorted by name) in the editor, on the tab.
void showEditor(LibraryWindow &libraryWindow, MJRecipeController &library, int tab)
{
    // The first row whose recipe has at least three base ingredients and two directions is opened,
    // so none of the tabs is drawn empty. If no recipe qualifies, nothing is opened, but the tab
    // is still switched.
    const RecipeTableModel &table = libraryWindow.table();
    for (int row = 0; row < table.rowCount(); ++row) {
        const MJRecipePtr recipe = table.recipeAt(row);
        if (recipe && recipe->baseIngredients().size() >= 3 && recipe->directions().size() >= 2) {
            library.editRecipe(recipe->recipeID());
            break;
        }
    }
    // The tab number is the name's position in EditorTabs. For example, "editor-ingredients" gives
    // 2.
    libraryWindow.editor()->tabs()->setCurrentIndex(tab);
}

// The preferences window's panes, in order, as the pictures are named.
const QStringList PreferencePanes{
    QStringLiteral("preferences-general"), QStringLiteral("preferences-units"),
    QStringLiteral("preferences-cuisine"), QStringLiteral("preferences-courses")};

// The pane with a row chosen, as a person looking at it would have.
void showPreferences(PreferencesWindow &preferences, int pane)
{
    // The pane number is the name's position in PreferencePanes, cast directly to the enum. For
    // example, "preferences-courses" gives Pane(3).
    preferences.display(PreferencesWindow::Pane(pane));
    // The offscreen pointer rests on the toolbar's first button once the
    // window is in: no hover in the picture.
    QTimer::singleShot(400, &preferences, [&preferences] {
        // This runs 400 ms later, once the toolbar's buttons exist, and clears the under-mouse
        // flag on each one so that none is painted as hovered.
        for (QToolButton *button : preferences.toolBar()->findChildren<QToolButton *>()) {
            button->setAttribute(Qt::WA_UnderMouse, false);
            button->update();
        }
    });
    QAbstractItemView *view = nullptr;
    int row = 0;
    // On the units pane the "cup" row is chosen. MatchFixedString compares without regard to case,
    // and if no row matches, row 0 is used instead.
    if (pane == int(PreferencesWindow::Pane::Units) && preferences.unitsPane()) {
        QTableView *table = preferences.unitsPane()->table();
        const QModelIndexList cups =
            table->model()->match(table->model()->index(0, 0), Qt::DisplayRole,
                                  QStringLiteral("cup"), 1, Qt::MatchFixedString);
        row = cups.isEmpty() ? 0 : cups.first().row();
        // Selecting the whole row here, together with setting the current index below, makes the
        // chosen row appear highlighted and keyboard-focused.
        table->selectRow(row);
        view = table;
    } else if (pane == int(PreferencesWindow::Pane::Cuisine)) {
        view = preferences.cuisinePane()->list();
        // The cuisine and courses lists use fixed rows, 2 and 3. The general pane leaves view
        // null, so nothing is chosen on it.
        row = 2;
    } else if (pane == int(PreferencesWindow::Pane::Courses)) {
        view = preferences.coursesPane()->list();
        row = 3;
    }
    if (view) {
        view->setCurrentIndex(view->model()->index(row, 0));
        // Scrolling makes sure the chosen row is visible even when it lies below the visible part
        // of a long list.
        view->scrollTo(view->currentIndex());
    }
}

// The first recipe of a few steps, at its second step.
void showCookingView(LibraryWindow &libraryWindow, const QString &file)
{
    // chosen stays at 0 when no recipe has at least three directions, so the first row is still
    // shown.
    const RecipeTableModel &table = libraryWindow.table();
    int chosen = 0;
    for (int row = 0; row < table.rowCount(); ++row) {
        const MJRecipePtr recipe = table.recipeAt(row);
        if (recipe && recipe->directions().size() >= 3) {
            chosen = row;
            break;
        }
    }
    // The value is stored before the cooking view's action is triggered below.
    if (Defaults *defaults = Defaults::sharedInstance())
        defaults->setValue(MJCookingView::ShownInformationKey, 1);
    MainWindow &main = libraryWindow.window();
    // The cooking-view action works from the main table's selection, so the chosen row has to be
    // selected first.
    main.recipeTable()->selectRow(chosen);
    main.findChild<QAction *>(QStringLiteral("cookingViewAction"))->trigger();
    CookingViewWindow *view = libraryWindow.cookingView();
    // If no cooking view opened, the main window is drawn instead, so the run still writes a file
    // and quits.
    if (!view) {
        drawLater(&main, file);
        return;
    }
    // The view is advanced twice from where it opened before it is drawn.
    view->view().nextStep();
    view->view().nextStep();
    drawLater(view, file);
}

// Opens the window asked for and draws it once it has settled.
void draw(const QString &window, const QString &file, LibraryWindow &libraryWindow,
          PlaylistServices &playlists, MJRecipeController &library)
{
    MainWindow &main = libraryWindow.window();
    // indexOf returns -1 for names outside the list, which sends control on to the next test.
    if (const int tab = int(EditorTabs.indexOf(window)); tab >= 0) {
        showEditor(libraryWindow, library, tab);
        drawLater(libraryWindow.editor(), file);
    } else if (const int pane = int(PreferencePanes.indexOf(window)); pane >= 0) {
        showPreferences(libraryWindow.preferences(), pane);
        drawLater(&libraryWindow.preferences(), file);
    } else if (window == QLatin1String("rule-editor")) {
        // Adding a smart playlist is what brings up the rule editor, which is then filled in. The
        // 1800 ms wait covers showTwoRules' 500 ms and 400 ms timers plus time to settle.
        playlists.playlists().addSmartPlaylistAction();
        showTwoRules(libraryWindow.commands().ruleEditor());
        drawLater(libraryWindow.commands().ruleEditor(), file, 1800);
    } else if (window == QLatin1String("toolbar-dialog")) {
        // The dialog gets the main window as its parent. It is never deleted here, since the
        // application quits right after the picture is taken.
        auto *dialog = new ToolbarDialog(libraryWindow.toolbarController().arrangement(), &main);
        dialog->show();
        drawLater(dialog, file);
    } else if (window == QLatin1String("shopping-list") && libraryWindow.shoppingWindow()) {
        // Two recipes' ingredients, merged.
        RecipeTableView *table = main.recipeTable();
        // Row 0 is selected first, then row 1 is added to the selection with Select|Rows. Both
        // recipes are therefore selected when their ingredients go to the shopping list.
        table->selectRow(0);
        table->selectionModel()->select(libraryWindow.table().index(1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        libraryWindow.recipeCommands().addToShoppingList();
        drawLater(libraryWindow.shoppingWindow(), file);
    } else if (window == QLatin1String("calculator")) {
        ConversionWindow &calculator = libraryWindow.calculator();
        // The calculator's controls are found by object name and filled in the way a person would
        // type them: an amount of one British pint.
        calculator.display();
        calculator.findChild<QComboBox *>(QStringLiteral("fromUnit"))
            ->setCurrentText(QStringLiteral("Pints (British)"));
        calculator.findChild<QLineEdit *>(QStringLiteral("amountField"))
            ->setText(QStringLiteral("1"));
        drawLater(&calculator, file);
    } else if (window == QLatin1String("recipe-window")) {
        // The first recipe of the list, as a double click shows it.
        const MJRecipePtr recipe = libraryWindow.table().recipeAt(0);
        // If the list is empty or loadRecipe returns null, the main window is drawn instead.
        if (RecipeWindow *shown =
                recipe ? libraryWindow.recipeWindows().loadRecipe(recipe->recipeID()) : nullptr)
            drawLater(shown, file);
        else
            drawLater(&main, file);
    } else if (window == QLatin1String("cooking-view")) {
        showCookingView(libraryWindow, file);
    } else if (window == QLatin1String("catalogue")) {
        // The catalogue's row, chosen as a person does; its list comes from
        // the service.
        QTreeView *sources = main.sourceList();
        // The catalogue's row is found by its kind, not by its title, and only the first match is
        // used.
        const QModelIndexList rows = sources->model()->match(
            sources->model()->index(0, 0), SourceListModel::KindRole,
            int(MJPlaylistController::OnlineCatalogueMode), 1, Qt::MatchExactly);
        if (!rows.isEmpty())
            sources->setCurrentIndex(rows.first());
        // The catalogue waits 2500 ms because its list comes from the service.
        drawLater(&main, file, 2500);
    } else if (auto *panel = main.findChild<CrashReportPanel *>();
               window == QLatin1String("crash-report") && panel &&
               VMExceptionHandler::sharedInstance()) {
        // A programming error caught in an event handler, offered as it is.
        VMExceptionHandler::sharedInstance()->handleException(
            InvalidArgumentError(QStringLiteral("A nil name was passed into a playlist")));
        // This branch runs only when the name matches, the panel exists and the handler exists.
        // Otherwise the name falls through to the main window.
        drawLater(panel, file);
    } else {
        // The main window is drawn for "main" and for any name whose branch above could not run.
        drawLater(&main, file);
    }
}
} // namespace

QStringList windowNames()
{
    // schedule accepts exactly these names. draw tests EditorTabs and PreferencePanes by their
    // position, so their order matters.
    return QStringList{QStringLiteral("main"),          QStringLiteral("catalogue"),
                       QStringLiteral("rule-editor"),   QStringLiteral("toolbar-dialog"),
                       QStringLiteral("recipe-window"), QStringLiteral("calculator"),
                       QStringLiteral("shopping-list"), QStringLiteral("cooking-view")} +
           EditorTabs + PreferencePanes + QStringList{QStringLiteral("crash-report")};
}

bool schedule(const QString &window, const QString &file, LibraryWindow &libraryWindow,
              PlaylistServices &playlists, MJRecipeController &library,
              MJImportRecipeController &importer)
{
    // An unknown name is rejected before any timer is created, so the caller can report it and the
    // application does not quit by itself.
    if (!windowNames().contains(window))
        return false;
    MainWindow &main = libraryWindow.window();
    // The poll timer belongs to the main window and checks every 200 ms whether the library is
    // ready. window and file are captured by copy, the controllers by reference.
    auto *poll = new QTimer(&main);
    QObject::connect(poll, &QTimer::timeout, &main,
                     [=, &libraryWindow, &playlists, &library, &importer, &main] {
                         // Once the library is in (loaded, or the first start's recipes
                         // imported).
                         if (importer.isRunning() || (!library.isLoaded() && library.count() == 0))
                             return;
                         // Stopping the timer before drawing ensures that draw runs only once,
                         // even though the callback may keep firing.
                         poll->stop();
                         draw(window, file, libraryWindow, playlists, library);
                     });
    poll->start(200);
    return true;
}

} // namespace Screenshots
