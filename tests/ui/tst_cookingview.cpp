// SPDX-License-Identifier: GPL-3.0-or-later
// The cooking view's window, opened from the Recipe menu as a person does.
#include "../cooking/FakeSpeechEngine.h"
#include "app/Controller.h"
#include "app/PlaylistServices.h"
#include "import/MJImportRecipeController.h"
#include "library/MJRecipeController.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "TestEnvironment.h"
#include "ui/CookingViewWindow.h"
#include "ui/LibraryWindow.h"
#include "ui/RecipeTableView.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

namespace {

// The main window on a fresh library (the default recipes), speaking
// through a fake.
struct Window
{
    // The Services value is built in a lambda so that the fake speech engine can be set on it
    // before LibraryWindow is constructed from it.
    explicit Window(Defaults &defaults)
        : library(defaults, center)
        , services(library, defaults, center, nullptr)
        , importer(library, defaults, center)
        , controller(defaults, center)
        , assembly([&] {
            LibraryWindow::Services given{defaults, center, library, services};
            given.speech = &speech;
            return given;
        }())
    {
        controller.setLibrary(&library);
        controller.setImporter(&importer);
        controller.setPlaylists(&services.playlists());
    }
    // Waits for import batches and the library's background work, so no work is still running when
    // the members are destroyed.
    ~Window()
    {
        importer.waitForBatches();
        library.waitForBackgroundWork();
    }

    // Selects the first recipe with a few steps and gives the command.
    MJRecipePtr cook()
    {
        MJRecipePtr chosen;
        // Stops at the first row with three or more directions, because the test later steps back
        // to index steps-3. chosen stays null if no row has enough.
        for (int row = 0; row < assembly.table().rowCount() && !chosen; ++row) {
            if (assembly.table().recipeAt(row)->directions().size() >= 3) {
                chosen = assembly.table().recipeAt(row);
                assembly.window().recipeTable()->selectRow(row);
            }
        }
        // The command acts on the row selected above.
        assembly.window().findChild<QAction *>(QStringLiteral("cookingViewAction"))->trigger();
        return chosen;
    }

    // Members are built in declaration order. center and speech come first because the members
    // after them are given references to them, and assembly comes last because its Services use
    // the rest.
    NotificationCenter center;
    FakeSpeechEngine speech;
    MJRecipeController library;
    PlaylistServices services;
    MJImportRecipeController importer;
    Controller controller;
    LibraryWindow assembly;
};

// Finds the visible top-level box named cookingViewInformation, or null while none is shown.
QMessageBox *shownInformation()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("cookingViewInformation") && widget->isVisible())
            return qobject_cast<QMessageBox *>(widget);
    }
    return nullptr;
}

} // namespace

class TestCookingViewWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each test gets a fresh environment and defaults, which cleanup destroys afterwards.
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        Controller::initialize(m_env->defaults());
    }
    void cleanup() { m_env.reset(); }

    // The first time the view is explained; the arrow keys step through the
    // directions, the page following; Escape closes and stops the reading.
    // The second time it opens at once.
    void fromTheCommandToEscape()
    {
        Window w(m_env->defaults());
        w.assembly.window().show();
        w.controller.launch();
        // Launch loads in the background, so QTRY waits until five recipes are listed.
        QTRY_COMPARE(w.assembly.table().rowCount(), 5);

        const MJRecipePtr recipe = w.cook();
        QVERIFY(recipe);
        // On first use the explanation comes first, and the view stays hidden until OK is pressed.
        QTRY_VERIFY(shownInformation());
        QVERIFY(!w.assembly.cookingView()->isVisible());
        shownInformation()->button(QMessageBox::Ok)->click();
        // Pressing OK records in the defaults that the explanation has been shown.
        QCOMPARE(m_env->defaults().integerForKey(MJCookingView::ShownInformationKey), 1);

        CookingViewWindow *window = w.assembly.cookingView();
        QTRY_VERIFY(window->isFullyShown());
        QVERIFY(window->isFullScreen());
        QVERIFY(window->pageText().contains(recipe->name()));
        QVERIFY(window->pageText().contains(recipe->directions().last()));
        window->activateWindow();
        // The window must be active for the key clicks below to reach it.
        QVERIFY(QTest::qWaitForWindowActive(window));

        MJCookingView &view = window->view();
        QScrollBar *scroll = window->page()->verticalScrollBar();
        QCOMPARE(view.currentStep(), MJCookingView::NoStep);
        QCOMPARE(scroll->value(), 0);
        const int steps = int(recipe->directions().size());
        // The first Right press reaches step 0, so steps presses reach the last step. The extra
        // press checks that the step stops there.
        for (int i = 0; i < steps + 1; ++i)
            QTest::keyClick(window, Qt::Key_Right);
        QCOMPARE(view.currentStep(), steps - 1);
        QVERIFY(scroll->value() > 0);
        QTest::keyClick(window, Qt::Key_Left);
        QCOMPARE(view.currentStep(), steps - 2);
        // Up steps back just as Left does.
        QTest::keyClick(window, Qt::Key_Up);
        QCOMPARE(view.currentStep(), steps - 3);

        QToolButton *speech = window->speechButton();
        QVERIFY(speech->isEnabled());
        QVERIFY(!speech->accessibleName().isEmpty());
        speech->click();
        // Starting speech sends exactly one text, the first direction, to the fake engine.
        QCOMPARE(w.speech.said, QStringList{recipe->directions().first()});
        // Escape stops the reading once, unchecks the button and hides the window.
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!view.isRunning());
        QCOMPARE(w.speech.stops, 1);
        QVERIFY(!speech->isChecked());
        QTRY_VERIFY(!window->isVisible());

        // Seen once: straight in; the close button leaves it.
        w.cook();
        QVERIFY(!shownInformation());
        QTRY_VERIFY(window->isFullyShown());
        QCOMPARE(view.currentStep(), MJCookingView::NoStep);
        window->findChild<QToolButton *>(QStringLiteral("closeCookingViewButton"))->click();
        QTRY_VERIFY(!window->isVisible());
    }

    // Without a speech engine the button says why it cannot read.
    void noSpeechEngine()
    {
        // The window is built on its own with an unavailable fake engine; its speech button is
        // disabled and its tooltip gives the engine's reason.
        NotificationCenter center;
        FakeSpeechEngine engine;
        engine.available = false;
        CookingViewWindow window(m_env->defaults(), center, &engine, nullptr);
        QVERIFY(!window.speechButton()->isEnabled());
        QCOMPARE(window.speechButton()->toolTip(), engine.unavailableReason());
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_MAIN(TestCookingViewWindow)
#include "tst_cookingview.moc"
