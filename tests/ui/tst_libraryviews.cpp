// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Controller.h"
#include "app/PlaylistServices.h"
#include "app/Translations.h"
#include "CatalogueServerProcess.h"
#include "import/MJImportRecipeController.h"
#include "library/DragPayloads.h"
#include "library/MJRecipeController.h"
#include "online/MJOnline.h"
#include "online/MJOnlineImport.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/ServiceAddress.h"
#include "playlists/SourceListModel.h"
#include "recipelist/RecipeColumnLayout.h"
#include "recipelist/RecipeTableModel.h"
#include "TestEnvironment.h"
#include "ui/ConversionWindow.h"
#include "ui/LibraryCommands.h"
#include "ui/LibraryViews.h"
#include "ui/LibraryWindow.h"
#include "ui/MainToolBar.h"
#include "ui/MainWindow.h"
#include "ui/RecipeTableView.h"
#include "ui/RecipeWindow.h"
#include "ui/RecipeWindows.h"
#include "ui/RuleEditorSheet.h"
#include "ui/ShoppingListWindow.h"
#include "units/MJRecipeConverter.h"
#include "units/MJShoppingList.h"
#include "units/Scaling.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTranslator>
#include <QTreeView>
#include <QtTest>

namespace {

// The window's pieces on a fresh data directory: the first start brings in
// the default recipes.
struct Window
{
    // Members are initialised in declaration order. window, table and commands refer into
    // assembly, so they are bound only after it is built.
    explicit Window(Defaults &defaults)
        : library(defaults, center)
        , services(library, defaults, center, nullptr)
        , importer(library, defaults, center)
        , controller(defaults, center)
        , shoppingList(defaults, center)
        , catalogue(defaults, center)
        , catalogueImport(defaults, center)
        , assembly(
              {defaults, center, library, services, &shoppingList, &catalogue, &catalogueImport})
        , window(assembly.window())
        , table(assembly.table())
        , commands(assembly.commands())
    {
        controller.setLibrary(&library);
        controller.setImporter(&importer);
        controller.setPlaylists(&services.playlists());
        // The shopping list gets a recipe's ingredients through this callback, and an ID with no
        // recipe gives an empty list.
        shoppingList.setRecipeIngredients([this](qint64 recipeID) {
            const MJRecipePtr recipe = library.getRecipe(recipeID);
            return recipe ? recipe->ingredients() : QList<MJIngredient>();
        });
    }
    // Waits for imports and library background work before the members are destroyed.
    ~Window()
    {
        importer.waitForBatches();
        library.waitForBackgroundWork();
    }

    // Reads the name column of each row in the order the table shows them.
    QStringList shownNames() const
    {
        QStringList names;
        // The column is looked up by key because its position depends on the column layout.
        const int column = int(table.columns().indexOf(QStringLiteral("name")));
        for (int row = 0; row < table.rowCount(); ++row)
            names.append(table.index(row, column).data().toString());
        return names;
    }

    NotificationCenter center;
    MJRecipeController library;
    PlaylistServices services;
    MJImportRecipeController importer;
    Controller controller;
    MJShoppingList shoppingList;
    MJOnline catalogue;
    MJOnlineImport catalogueImport;
    LibraryWindow assembly;
    MainWindow &window;
    RecipeTableModel &table;
    LibraryCommands &commands;
};

// The question on screen, if one is.
QMessageBox *shownQuestion()
{
    // Returns the first visible message box among the top-level widgets, or null.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Answers the question on screen with its button titled so.
bool answer(const QString &buttonTitle)
{
    QMessageBox *box = shownQuestion();
    if (!box)
        return false;
    for (QAbstractButton *button : box->buttons()) {
        // Mnemonic ampersands are removed so that titles compare as seen, so "&Cancel" matches
        // "Cancel". The result is false when no box is shown or no button matches.
        if (button->text().remove(QLatin1Char('&')) == buttonTitle) {
            button->click();
            return true;
        }
    }
    return false;
}

} // namespace

class TestLibraryViews : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each test gets a fresh environment, which cleanup destroys.
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        Controller::initialize(m_env->defaults());
    }
    void cleanup() { m_env.reset(); }

    // What a person does first: the recipes are listed by name, the search
    // field and a cuisine narrow them, a header click reverses them, a click
    // on the stars rates a recipe.
    void searchBrowseSortAndRate()
    {
        Window w(m_env->defaults());
        w.window.show();
        w.controller.launch();
        // The five default recipes arrive in the background, so QTRY waits for them.
        QTRY_COMPARE(w.table.rowCount(), 5);
        const QStringList all = w.shownNames();
        QStringList sorted = all;
        // The default order is by name, compared without regard to case.
        std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        QCOMPARE(all, sorted);

        // Typing filters the list, and QTRY waits for the filter to apply.
        QTest::keyClicks(w.window.searchField(), QStringLiteral("pancake"));
        QTRY_COMPARE(w.shownNames(), QStringList{QStringLiteral("Buttermilk Pancakes")});
        w.window.searchField()->clear(); // as its clear button does
        QTRY_COMPARE(w.table.rowCount(), 5);

        // The first browse column lists cuisines. Choosing Indian narrows the list to one recipe,
        // and choosing its first row brings all five back.
        QListView *cuisines = w.window.browseColumn(0);
        const QModelIndexList indian =
            cuisines->model()->match(cuisines->model()->index(0, 0), Qt::DisplayRole,
                                     QStringLiteral("Indian"), 1, Qt::MatchExactly);
        QCOMPARE(indian.size(), 1);
        cuisines->selectionModel()->select(indian.first(), QItemSelectionModel::ClearAndSelect);
        QTRY_COMPARE(w.shownNames(), QStringList{QStringLiteral("Chickpea and Spinach Curry")});
        cuisines->selectionModel()->select(cuisines->model()->index(0, 0),
                                           QItemSelectionModel::ClearAndSelect);
        QTRY_COMPARE(w.table.rowCount(), 5);

        RecipeTableView *view = w.window.recipeTable();
        const int nameColumn = int(w.table.columns().indexOf(QStringLiteral("name")));
        QHeaderView *header = view->horizontalHeader();
        // A click 10 points into the name header reverses the sort.
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(nameColumn) + 10, header->height() / 2));
        std::reverse(sorted.begin(), sorted.end());
        QCOMPARE(w.shownNames(), sorted);

        const int ratingColumn = int(w.table.columns().indexOf(QStringLiteral("rating")));
        const QRect cell = view->visualRect(w.table.index(0, ratingColumn));
        QVERIFY(cell.isValid());
        // The fourth of five places, in an 83-point cell.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          QPoint(cell.x() + 4 + 3 * 15 + 7, cell.center().y()));
        // The click lands 4 + 3 × 15 + 7 = 56 points into the cell, in the middle of the fourth
        // 15-point place, so the rating is 4.
        const MJRecipePtr rated = w.table.recipeAt(0);
        QCOMPARE(rated->rating(), 4);
        // The rating is saved in the background; after waiting, the stored copy is read back to
        // show it persisted.
        w.library.waitForBackgroundWork();
        QCOMPARE(MJRecipeController::readStoredRecipe(rated->recipeID())->rating(), 4);
    }

    // Letters typed in the list select the first recipe of the sorted
    // column that begins with them.
    void typingSelects()
    {
        Window w(m_env->defaults());
        w.window.show();
        w.controller.launch();
        QTRY_COMPARE(w.table.rowCount(), 5);
        RecipeTableView *view = w.window.recipeTable();
        // After o and then a are typed, the first name in the sorted column that starts with "oa"
        // is selected.
        QTest::keyClicks(view, QStringLiteral("oa"));
        const QModelIndexList selected = view->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(w.table.recipeAt(selected.first().row())->name(),
                 QStringLiteral("Oat and Raisin Cookies"));
    }

    // A new playlist takes the recipes added to it, and shows them when
    // chosen in the source list.
    void aNewPlaylistReceivesRecipes()
    {
        Window w(m_env->defaults());
        w.window.show();
        w.controller.launch();
        QTRY_COMPARE(w.table.rowCount(), 5);
        // newPlaylist selects the new, empty playlist, so the list empties.
        w.commands.newPlaylist();
        const QString name = w.services.playlists().selectedPlaylist();
        QVERIFY(!name.isEmpty());
        QTRY_COMPARE(w.table.rowCount(), 0);

        // Back to the library, two recipes added through the Recipe menu.
        QTreeView *sources = w.window.sourceList();
        // Row 0 of the source list shows the whole library again.
        sources->setCurrentIndex(sources->model()->index(0, 0));
        QTRY_COMPARE(w.table.rowCount(), 5);
        RecipeTableView *view = w.window.recipeTable();
        // Rows 1 and 3 are selected together; the second uses Select so the first stays selected.
        view->selectionModel()->select(w.table.index(1, 0), QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
        view->selectionModel()->select(w.table.index(3, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const QList<qint64> chosen{w.table.recipeAt(1)->recipeID(),
                                   w.table.recipeAt(3)->recipeID()};
        w.commands.addSelectedRecipesTo(name);

        // The playlist is chosen by its row, and only the two added recipes are shown, in playlist
        // mode.
        sources->setCurrentIndex(
            sources->model()->index(w.services.playlists().rowOfPlaylist(name), 0));
        QTRY_COMPARE(w.table.rowCount(), 2);
        QCOMPARE(w.table.rowsOf(chosen).size(), 2);
        QCOMPARE(w.table.mode(), int(RecipeTableModel::Playlist));
    }

    // A smart playlist built in the rule editor lists what its rule says.
    void aSmartPlaylistFromTheRuleEditor()
    {
        Window w(m_env->defaults());
        w.window.show();
        w.controller.launch();
        QTRY_COMPARE(w.table.rowCount(), 5);
        // Asking for a smart playlist opens the rule editor sheet.
        w.services.playlists().addSmartPlaylistAction();
        RuleEditorSheet *sheet = w.commands.ruleEditor();
        QTRY_VERIFY(sheet->isVisible());
        // Finds the field chooser by its accessible name among the sheet's combo boxes, or null if
        // it is not there.
        auto field = [sheet] {
            for (auto *box : sheet->findChildren<QComboBox *>())
                if (box->accessibleName() == QLatin1String("Field"))
                    return box;
            return static_cast<QComboBox *>(nullptr);
        };
        QVERIFY(field());
        // field() is looked up afresh each time, and the value field is waited for with QTRY,
        // since the rule row is only ready after the field is chosen.
        field()->setCurrentText(QStringLiteral("Cuisine"));
        QTRY_COMPARE(field()->currentText(), QStringLiteral("Cuisine"));
        QLineEdit *value = nullptr;
        QTRY_VERIFY((value = sheet->findChild<QLineEdit *>()) != nullptr);
        value->setText(QStringLiteral("Indian"));
        sheet->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->click();
        // Save closes the sheet, and the new smart playlist lists the one Indian recipe.
        QVERIFY(!sheet->isVisible());
        QTRY_COMPARE(w.shownNames(), QStringList{QStringLiteral("Chickpea and Spinach Curry")});
        QCOMPARE(w.table.mode(), int(RecipeTableModel::SmartPlaylist));
    }

    // Copied rows are text with the column titles first, and the recipes a
    // drag carries.
    void copyingRows()
    {
        Window w(m_env->defaults());
        w.window.show();
        w.controller.launch();
        QTRY_COMPARE(w.table.rowCount(), 5);
        RecipeTableView *view = w.window.recipeTable();
        view->selectionModel()->select(w.table.index(0, 0), QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
        view->selectionModel()->select(w.table.index(2, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        w.commands.copySelectedRows();
        const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied);
        // Splitting on newlines and dropping empty parts leaves a title line plus one line per
        // selected row.
        const QStringList lines = copied->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(0).contains(QStringLiteral("Recipe Name\tCuisine")));
        QVERIFY(lines.at(1).contains(w.table.recipeAt(0)->name()));
        QVERIFY(lines.at(2).contains(w.table.recipeAt(2)->name()));
        // The same clipboard data also carries both recipe IDs, in selection order, under the drag
        // type.
        QCOMPARE(DragPayloads::readRecipeIDs(copied->data(DragPayloads::RecipesType)),
                 (QList<qint64>{w.table.recipeAt(0)->recipeID(), w.table.recipeAt(2)->recipeID()}));
    }

    // Delete asks first; cancelling keeps the recipe, confirming moves it to
    // the trash and it is gone from the list and the library.
    void deletingAsksFirst()
    {
        Window w(m_env->defaults());
        w.window.show();
        w.controller.launch();
        QTRY_COMPARE(w.table.rowCount(), 5);
        RecipeTableView *view = w.window.recipeTable();
        view->setFocus();
        view->selectRow(0);
        const qint64 id = w.table.recipeAt(0)->recipeID();
        // Delete asks first, and Cancel leaves all five recipes.
        QTest::keyClick(view, Qt::Key_Delete);
        QTRY_VERIFY(shownQuestion());
        QVERIFY(answer(QStringLiteral("Cancel")));
        QCOMPARE(w.table.rowCount(), 5);
        QTest::keyClick(view, Qt::Key_Delete);
        QTRY_VERIFY(shownQuestion());
        QVERIFY(answer(QStringLiteral("Move to Trash")));
        // Confirming removes the row; once the background work ends, the library no longer has the
        // recipe.
        QTRY_COMPARE(w.table.rowCount(), 4);
        QCOMPARE(w.table.rowOf(id), -1);
        w.library.waitForBackgroundWork();
        QVERIFY(!w.library.getRecipe(id));
    }

    // The toolbar: items on only while they can act, clicks answered by the
    // list's commands, the user's arrangement kept with the search field in it.
    void toolbarItemsAndArrangement()
    {
        Window w(m_env->defaults());
        w.window.show();
        w.controller.launch();
        QTRY_COMPARE(w.table.rowCount(), 5);
        MainToolBar &toolBar = w.assembly.toolBar();
        // Edit is on while a recipe is selected and off when the search leaves no rows. New Recipe
        // stays on throughout.
        QAction *edit = toolBar.itemAction(QStringLiteral("editRecipe"));
        QVERIFY(edit && edit->isEnabled());
        QTest::keyClicks(w.window.searchField(), QStringLiteral("zzzz"));
        QTRY_COMPARE(w.table.rowCount(), 0);
        QVERIFY(!edit->isEnabled());
        QVERIFY(toolBar.itemAction(QStringLiteral("newRecipe"))->isEnabled());
        w.window.searchField()->clear();
        QTRY_COMPARE(w.table.rowCount(), 5);
        QVERIFY(edit->isEnabled());

        // Add To Shopping List puts the selected recipe's ingredients there.
        w.window.recipeTable()->selectRow(0);
        const int ingredients = int(w.table.recipeAt(0)->ingredients().size());
        QVERIFY(ingredients > 0);
        // Adds one shopping-list row for each ingredient of the selected recipe.
        toolBar.itemAction(QStringLiteral("addToCart"))->trigger();
        QCOMPARE(w.shoppingList.rowCount(), ingredients);
        // ... and shows the list's window with those lines.
        ShoppingListWindow *shopping = w.assembly.shoppingWindow();
        QVERIFY(shopping);
        QTRY_VERIFY(shopping->isVisible());
        QCOMPARE(shopping->table()->model()->rowCount(), ingredients);
        // Delete Recipe asks as the Delete key does.
        toolBar.itemAction(QStringLiteral("deleteRecipe"))->trigger();
        QTRY_VERIFY(shownQuestion());
        QVERIFY(answer(QStringLiteral("Cancel")));
        QCOMPARE(w.table.rowCount(), 5);

        // The calculator's item opens the calculator.
        toolBar.itemAction(QStringLiteral("conversion"))->trigger();
        // Typing 1 converts at once with no button, and one British pint is expected to show as
        // 568.2612.
        ConversionWindow &calculator = w.assembly.calculator();
        QTRY_VERIFY(calculator.isVisible());
        calculator.findChild<QComboBox *>(QStringLiteral("fromUnit"))
            ->setCurrentText(QStringLiteral("Pints (British)"));
        QTest::keyClicks(calculator.findChild<QLineEdit *>(QStringLiteral("amountField")), "1");
        QCOMPARE(calculator.findChild<QLineEdit *>(QStringLiteral("resultField"))->text(),
                 QStringLiteral("568.2612"));

        // A new arrangement is built at once and kept; the search field moves
        // with its item.
        w.assembly.toolbarController().setArrangement(
            {QStringLiteral("search"), QStringLiteral("separator"), QStringLiteral("print")});
        // The arrangement takes effect on rebuild. The search field becomes a child of the
        // toolbar, and the three keys are stored in the defaults.
        toolBar.rebuild();
        QCOMPARE(toolBar.actions().size(), 3);
        QCOMPARE(toolBar.actions().at(2), toolBar.itemAction(QStringLiteral("print")));
        QTRY_VERIFY(w.window.searchField()->isVisible());
        QCOMPARE(w.window.searchField()->parentWidget(), &toolBar);
        QCOMPARE(m_env->defaults().stringListForKey(VMToolbarController::ArrangementKey).size(), 3);
    }

    // A double click or Return opens the selected recipes as the setting
    // says: in recipe windows, or the first in the editor.
    void openingFollowsTheSetting()
    {
        Window w(m_env->defaults());
        QList<MJRecipePtr> displayed;
        // Recipe display is replaced by a hook that records the recipes, and the library's edit
        // hook records the recipe to edit.
        w.assembly.recipeCommands().setWindows(
            {[&displayed](const QList<MJRecipePtr> &recipes) { displayed = recipes; }, {}, {}});
        MJRecipePtr edited;
        w.library.setHooks({[&edited](const MJRecipePtr &recipe, bool) { edited = recipe; }});
        w.window.show();
        w.controller.launch();
        QTRY_COMPARE(w.table.rowCount(), 5);
        RecipeTableView *view = w.window.recipeTable();
        view->setFocus();
        view->selectRow(1);
        view->selectionModel()->select(w.table.index(3, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Return displays both selected recipes and edits none.
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(displayed.size(), 2);
        QCOMPARE(displayed.at(1), w.table.recipeAt(3));
        QVERIFY(!edited);

        // With DOUBLECLICKACTION set to 0, a double click opens the editor instead. The single
        // click first makes row 2 the only selection.
        m_env->defaults().setValue(QStringLiteral("DOUBLECLICKACTION"), 0);
        const int nameColumn = int(w.table.columns().indexOf(QStringLiteral("name")));
        const QPoint row2 = view->visualRect(w.table.index(2, nameColumn)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row2);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row2);
        QCOMPARE(edited, w.table.recipeAt(2));
    }

    // The catalogue's row lists the service's recipes (busy while they come),
    // and opening one downloads it into the library.
    void theCatalogueRow()
    {
        // A local server publishes three recipes named "Served 1" to "Served 3". The override
        // points the catalogue at it before Window is built.
        QTemporaryDir root;
        CatalogueServerProcess server(root.filePath(QStringLiteral("catalogue")));
        QVERIFY(server.publishAndStart(QStringLiteral("Served"), 3));
        ServiceAddress::setCatalogueOverride(server.address());
        Window w(m_env->defaults());
        w.window.show();
        w.controller.launch();
        QTRY_COMPARE(w.table.rowCount(), 5);
        QTreeView *sources = w.window.sourceList();
        // Counts finished signals to show that exactly one load completed.
        QSignalSpy busy(&w.catalogue, &MJOnline::finished);
        // Row 1 of the source list is the catalogue, which reports reloading while its load runs.
        sources->setCurrentIndex(sources->model()->index(1, 0));
        QCOMPARE(sources->model()->index(1, 0).data(SourceListModel::ReloadingRole), true);
        QTRY_COMPARE(w.table.rowCount(), 3);
        QCOMPARE(w.table.mode(), int(RecipeTableModel::Catalogue));
        QCOMPARE(busy.count(), 1);
        QCOMPARE(sources->model()->index(1, 0).data(SourceListModel::ReloadingRole), false);
        QCOMPARE(w.shownNames(),
                 (QStringList{QStringLiteral("Served 1"), QStringLiteral("Served 2"),
                              QStringLiteral("Served 3")}));
        // Only what works on catalogue recipes is on.
        QVERIFY(!w.assembly.toolBar().itemAction(QStringLiteral("editRecipe"))->isEnabled());
        // Display stays on for catalogue recipes, while edit is off.
        QVERIFY(w.assembly.toolBar().itemAction(QStringLiteral("displayRecipe"))->isEnabled());

        RecipeTableView *view = w.window.recipeTable();
        view->setFocus();
        view->selectRow(1);
        // Return on a catalogue recipe downloads it, bringing the library to six.
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_COMPARE(w.library.count(), 6);
        // Clears the override so that later tests use the normal address.
        ServiceAddress::setCatalogueOverride(QString());
    }

    // A recipe in a window of its own: one window per recipe, the page
    // following the scale chosen there and the recipe's changes.
    void recipeWindows()
    {
        Window w(m_env->defaults());
        w.window.show();
        w.controller.launch();
        QTRY_COMPARE(w.table.rowCount(), 5);
        const MJRecipePtr recipe = w.table.recipeAt(0);
        RecipeWindows &windows = w.assembly.recipeWindows();
        // loadRecipe opens one window per recipe ID; asking again returns the same window.
        RecipeWindow *window = windows.loadRecipe(recipe->recipeID());
        QVERIFY(window);
        QVERIFY(window->pageText().contains(recipe->name()));
        QCOMPARE(windows.loadRecipe(recipe->recipeID()), window);
        QCOMPARE(windows.windows().size(), 1);

        auto *scale = window->findChild<QComboBox *>(QStringLiteral("scaleChoice"));
        QVERIFY(scale);
        // The scale choices carry their factors as item data, and 2.0 doubles the recipe.
        const int doubled = scale->findData(2.0);
        QVERIFY(doubled >= 0);
        scale->setCurrentIndex(doubled);
        // QComboBox emits activated only on user interaction, so it is emitted by hand after
        // setCurrentIndex.
        Q_EMIT scale->activated(doubled);
        // The page is expected to show the first ingredient's amount as MJRecipeConverter gives
        // it.
        const QList<MJIngredient> shown = MJRecipeConverter::convertRecipe(*recipe).ingredients();
        const QString amount = shown.first().improperFractionAmount();
        QVERIFY(!amount.isEmpty());
        QVERIFY2(window->pageText().contains(amount), qPrintable(window->pageText()));
        // The chosen factor is stored for the recipe.
        QCOMPARE(Scaling::storedFactor(recipe->recipeID()), 2.0);

        recipe->setName(QStringLiteral("Renamed in the library"));
        // Saving a changed name through the library updates the open window's page.
        w.library.saveRecipe(recipe);
        QTRY_VERIFY(window->pageText().contains(QStringLiteral("Renamed in the library")));
        // Closing the window removes it from the list of windows.
        window->close();
        QTRY_COMPARE(windows.windows().size(), 0);
    }

    // Recipes an import brings in are selected and shown.
    void importedRecipesAreSelected()
    {
        Window w(m_env->defaults());
        w.window.show();
        w.controller.launch();
        QTRY_COMPARE(w.table.rowCount(), 5);
        const QList<qint64> ids{w.table.recipeAt(4)->recipeID(), w.table.recipeAt(2)->recipeID()};
        // Posting the notification selects the rows of both IDs. Both lists are sorted before
        // comparing, so their order does not matter.
        w.center.post(Notifications::RecipesToSelectAfterImport, QVariantList{ids[0], ids[1]});
        QList<qint64> selected = w.window.recipeTable()->selectedRecipeIDs();
        std::sort(selected.begin(), selected.end());
        QList<qint64> expected = ids;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(selected, expected);
    }

private:
    // Built in init and dropped in cleanup, so each test has its own data directory and defaults.
    std::unique_ptr<TestEnvironment> m_env;

    // With the German catalogue loaded the window speaks German: its menus,
    // toolbar and status line, the question before deleting and the rule
    // editor, which still stores the English field names.
    void inGerman()
    {
        // Installs the German translations. On any exit the scope guard removes and deletes every
        // translator, so later windows use English.
        QVERIFY(Translations::install(QLocale(QLocale::German, QLocale::Germany)));
        const auto backToEnglish = qScopeGuard([] {
            for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
                QCoreApplication::removeTranslator(translator);
                delete translator;
            }
        });
        Window w(m_env->defaults());
        w.window.show();
        w.controller.launch();
        QTRY_COMPARE(w.table.rowCount(), 5);

        QStringList menus;
        for (QAction *menu : w.window.menuBar()->actions())
            menus.append(menu->text());
        // Menu titles keep their & mnemonics.
        QCOMPARE(menus, (QStringList{"&Datei", "&Bearbeiten", "&Rezept", "&Sammlung", "&Fenster",
                                     "&Hilfe"}));
        MainToolBar &toolBar = w.assembly.toolBar();
        QCOMPARE(toolBar.itemAction(QStringLiteral("newRecipe"))->text(), "Neues Rezept");
        QCOMPARE(toolBar.itemAction(QStringLiteral("addToCart"))->text(), "Zur Einkaufsliste");
        // The status line counts the five recipes.
        QTRY_COMPARE(w.window.findChild<QLabel *>(QStringLiteral("statusField"))->text(),
                     "5 Rezepte");

        RecipeTableView *view = w.window.recipeTable();
        view->setFocus();
        view->selectRow(0);
        QTest::keyClick(view, Qt::Key_Delete);
        QTRY_VERIFY(shownQuestion());
        QCOMPARE(shownQuestion()->informativeText(),
                 "Möchten Sie das ausgewählte Rezept wirklich löschen?");
        QVERIFY(shownQuestion()->checkBox());
        QCOMPARE(shownQuestion()->checkBox()->text(), "Nicht mehr nachfragen");
        QStringList buttons;
        for (QAbstractButton *button : shownQuestion()->buttons())
            buttons.append(button->text());
        QVERIFY2(buttons.contains("In den Papierkorb"), qPrintable(buttons.join(", ")));
        // The escape button cancels, so the recipe is kept.
        shownQuestion()->escapeButton()->click();
        QTRY_VERIFY(!shownQuestion());
        QCOMPARE(w.table.rowCount(), 5);

        w.services.playlists().addSmartPlaylistAction();
        RuleEditorSheet *sheet = w.commands.ruleEditor();
        QTRY_VERIFY(sheet->isVisible());
        QCOMPARE(sheet->windowTitle(), "Intelligente Sammlung");
        auto named = [sheet](const QString &name) {
            for (auto *box : sheet->findChildren<QComboBox *>())
                if (box->accessibleName() == name)
                    return box;
            return static_cast<QComboBox *>(nullptr);
        };
        // The rule editor's combo boxes are found by their translated accessible names.
        QVERIFY(named("Feld"));
        const int cuisine = named("Feld")->findText("Küche");
        QVERIFY(cuisine >= 0);
        named("Feld")->setCurrentIndex(cuisine);
        QTRY_COMPARE(named("Feld")->currentText(), "Küche");
        QTRY_VERIFY(named("Vergleich"));
        QVERIFY(named("Vergleich")->findText("enthält") >= 0);
        QLineEdit *value = nullptr;
        QTRY_VERIFY((value = sheet->findChild<QLineEdit *>()) != nullptr);
        // The value is entered as Indian, the cuisine as stored, even though the labels around it
        // are German.
        value->setText(QStringLiteral("Indian"));
        sheet->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->click();
        QTRY_COMPARE(w.shownNames(), QStringList{QStringLiteral("Chickpea and Spinach Curry")});
    }
};

// QTEST_MAIN creates a full application, which the widgets in these tests need.
QTEST_MAIN(TestLibraryViews)
#include "tst_libraryviews.moc"
