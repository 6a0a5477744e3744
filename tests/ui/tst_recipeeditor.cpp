// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Controller.h"
#include "app/DefaultSettings.h"
#include "app/PlaylistServices.h"
#include "editor/RecipeEditorModel.h"
#include "import/MJImportRecipeController.h"
#include "library/MJRecipeController.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "TestEnvironment.h"
#include "ui/LibraryWindow.h"
#include "ui/RecipeEditor.h"
#include "ui/RecipeEditorDetails.h"
#include "ui/RecipeEditorDirections.h"
#include "ui/RecipeEditorIngredients.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// The main window on an empty library, as the application assembles it.
struct Window
{
    // Members are built in declaration order, so center and library exist before the ones that
    // take them; services gets no unit table here, unlike the preferences test.
    explicit Window(Defaults &defaults)
        : library(defaults, center)
        , services(library, defaults, center, nullptr)
        , controller(defaults, center)
        , assembly({defaults, center, library, services})
    {
        controller.setLibrary(&library);
        controller.setPlaylists(&services.playlists());
        library.readRecipes();
        assembly.window().show();
    }
    // Lets the library's background work finish before the members are destroyed.
    ~Window() { library.waitForBackgroundWork(); }

    // Dereferences the editor the library window holds; every test here relies on it being
    // present.
    RecipeEditor &editor() { return *assembly.editor(); }

    NotificationCenter center;
    MJRecipeController library;
    PlaylistServices services;
    Controller controller;
    LibraryWindow assembly;
};

// Searches all descendants of parent, not only direct children, and returns the first of type T
// whose accessible name matches, or null; callers that click the result straight away assume it
// exists.
template<typename T> T *named(QWidget *parent, const QString &accessibleName)
{
    for (T *widget : parent->findChildren<T *>()) {
        if (widget->accessibleName() == accessibleName)
            return widget;
    }
    return nullptr;
}

// Answers the next question that shows with the button titled so, and
// remembers the question.
void answerNextQuestion(const QString &buttonTitle, QString *question)
{
    // The timer has no parent and polls every 20 ms; it must be armed before the action that opens
    // the box, because a modal box runs its own event loop and the test does not resume until it
    // closes, while the timer still fires inside that loop.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, buttonTitle, question] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->isVisible())
                continue;
            *question = box->text();
            for (QAbstractButton *button : box->buttons()) {
                // Ampersands are removed so a title such as Discard matches a button labelled with
                // a mnemonic, like &Discard.
                if (button->text().remove(QLatin1Char('&')) == buttonTitle) {
                    // Stops and schedules the timer's deletion before clicking, since the click
                    // closes the box and hands control back to the waiting test.
                    poll->stop();
                    poll->deleteLater();
                    button->click();
                    return;
                }
            }
        }
    });
    poll->start(20);
}

// Types into the cell being edited and moves on with the key.
void typeInCell(QWidget *table, const QString &text, Qt::Key next)
{
    // The cell editor must already hold focus; QVERIFY returns from the helper on failure, so no
    // keys are sent elsewhere.
    QWidget *field = QApplication::focusWidget();
    QVERIFY(field);
    QVERIFY(qobject_cast<QLineEdit *>(field));
    // An empty text types nothing, leaving the cell blank before the key moves on.
    QTest::keyClicks(field, text);
    QTest::keyClick(field, next);
    // table is not used.
    Q_UNUSED(table);
}

} // namespace

class TestRecipeEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Each test gets a fresh environment with default settings and a quiet log capture.
        m_env = std::make_unique<TestEnvironment>();
        DefaultSettings::registerWith(m_env->defaults());
        m_log = std::make_unique<LogCapture>();
        m_log->setQuiet(true);
    }
    void cleanup()
    {
        // Reverse of init.
        m_log.reset();
        m_env.reset();
    }

    void newRecipeThroughTheWidgets();
    void cancellingWithChangesAsks();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<LogCapture> m_log;
};

void TestRecipeEditor::newRecipeThroughTheWidgets()
{
    Window w(m_env->defaults());
    // The ingredient is known beforehand so that typing fl in the name column can complete to it.
    w.library.ingredientController().addIngredient(QStringLiteral("flour"));
    RecipeEditor &editor = w.editor();

    // File > New Recipe.
    w.center.post(Notifications::NewRecipe);
    QTRY_VERIFY(editor.isVisible());
    QLineEdit *name = editor.details()->nameField();
    // A new recipe focuses the name field with its default name selected, so the typed text
    // replaces it.
    QTRY_COMPARE(QApplication::focusWidget(), name);
    QTest::keyClicks(name, QStringLiteral("Crepes")); // replaces the selected "New Recipe"

    editor.tabs()->setCurrentIndex(RecipeEditorModel::IngredientsTab);
    auto *add = named<QPushButton>(&editor, QStringLiteral("Add ingredient"));
    QVERIFY(add);
    QWidget *table = editor.ingredients()->table();
    const QStringList amounts{"1 1/2", "3", "1"};
    const QStringList units{"cup", "", "pinch"};
    const QStringList names{"fl", "eggs", "salt"}; // "fl" completes to "flour"
    // For each row the add button opens a new row for editing, Tab moves from amount to unit to
    // name, and Return commits the name; the eggs row has an empty unit.
    for (int i = 0; i < 3; ++i) {
        add->click();
        typeInCell(table, amounts[i], Qt::Key_Tab);
        typeInCell(table, units[i], Qt::Key_Tab);
        typeInCell(table, names[i], Qt::Key_Return);
    }

    editor.tabs()->setCurrentIndex(RecipeEditorModel::DirectionsTab);
    // A new recipe starts with one empty step.
    QList<QPlainTextEdit *> steps = editor.directions()->stepEdits();
    QCOMPARE(steps.size(), 1);
    QTest::keyClicks(steps[0], QStringLiteral("Whisk everything."));
    // The button names the step it follows; clicking it adds a second step, which takes focus.
    named<QToolButton>(editor.directions(), QStringLiteral("Add step after step 1"))->click();
    QTRY_COMPARE(editor.directions()->stepEdits().size(), 2);
    QPlainTextEdit *second = editor.directions()->stepEdits()[1];
    QTRY_COMPARE(QApplication::focusWidget(), second);
    QTest::keyClicks(second, QStringLiteral("Fry thin."));

    named<QPushButton>(&editor, QStringLiteral("Save"))->click();
    // Saving closes the editor; waiting for background work lets the write to disk finish before
    // it is read back.
    QTRY_VERIFY(!editor.isVisible());
    w.library.waitForBackgroundWork();

    const MJRecipePtr saved = w.library.getRecipeByName(QStringLiteral("Crepes"));
    QVERIFY(saved);
    const QList<MJIngredient> ingredients = saved->ingredients();
    QCOMPARE(ingredients.size(), 3);
    // The typed text 1 1/2 was parsed as 1.5, and fl was saved as flour.
    QCOMPARE(ingredients[0].amount(), 1.5);
    QCOMPARE(ingredients[0].unit(), QStringLiteral("cup"));
    QCOMPARE(ingredients[0].name(), QStringLiteral("flour"));
    QCOMPARE(ingredients[1].amount(), 3.0);
    QCOMPARE(ingredients[1].name(), QStringLiteral("eggs"));
    QCOMPARE(ingredients[2].unit(), QStringLiteral("pinch"));
    QCOMPARE(ingredients[2].name(), QStringLiteral("salt"));
    QCOMPARE(saved->directions(),
             (QStringList{QStringLiteral("Whisk everything."), QStringLiteral("Fry thin.")}));
    // No category was chosen, so the recipe is filed as Unfiled.
    QCOMPARE(saved->categories(), QStringList{QStringLiteral("Unfiled")});
    // Written to disk as well.
    const std::optional<MJRecipe> stored = MJRecipeController::readStoredRecipe(saved->recipeID());
    QVERIFY(stored);
    QCOMPARE(stored->name(), QStringLiteral("Crepes"));
    QCOMPARE(stored->baseIngredients().size(), 3);
}

void TestRecipeEditor::cancellingWithChangesAsks()
{
    Window w(m_env->defaults());
    RecipeEditor &editor = w.editor();
    // Saving at once makes the recipe no longer new, so later cancels keep it in the library.
    const MJRecipePtr recipe = w.library.newRecipe(); // opens it as new
    QTRY_VERIFY(editor.isVisible());
    named<QPushButton>(&editor, QStringLiteral("Save"))->click();
    QTRY_VERIFY(!editor.isVisible());

    // Unchanged: it closes at once.
    w.library.editRecipe(recipe->recipeID());
    QTRY_VERIFY(editor.isVisible());
    // With nothing changed, Escape closes without a question.
    QTest::keyClick(&editor, Qt::Key_Escape);
    QTRY_VERIFY(!editor.isVisible());

    w.library.editRecipe(recipe->recipeID());
    QTRY_VERIFY(editor.isVisible());
    QTest::keyClicks(editor.details()->nameField(), QStringLiteral("Changed"));
    QString question;
    // Armed before the click because the question box is modal; when click returns the box has
    // already been answered, so question can be compared at once.
    answerNextQuestion(QStringLiteral("Cancel"), &question);
    named<QPushButton>(&editor, QStringLiteral("Cancel"))->click();
    QCOMPARE(question, QStringLiteral("Do you want to save the changes to this recipe?"));
    // Answering Cancel keeps the editor open with the edits.
    QVERIFY(editor.isVisible()); // still editing

    question.clear();
    answerNextQuestion(QStringLiteral("Discard"), &question);
    // Closing the window asks again; Discard drops the change, so the name stays New Recipe and
    // the recipe stays in the library.
    editor.close();
    QVERIFY(!question.isEmpty());
    QTRY_VERIFY(!editor.isVisible());
    QCOMPARE(recipe->name(), QStringLiteral("New Recipe"));
    QVERIFY(w.library.getRecipe(recipe->recipeID())); // not new any more: kept

    // A new recipe given up leaves the library again.
    const qint64 id = w.library.newRecipe()->recipeID();
    QTRY_VERIFY(editor.isVisible());
    named<QPushButton>(&editor, QStringLiteral("Cancel"))->click();
    QTRY_VERIFY(!editor.isVisible());
    w.library.waitForBackgroundWork();
    QVERIFY(!w.library.getRecipe(id));
}

QTEST_MAIN(TestRecipeEditor)
#include "tst_recipeeditor.moc"
