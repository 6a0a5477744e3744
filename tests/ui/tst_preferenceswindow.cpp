// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences window as a person reaches it: from the Edit menu, its
// panes chosen by toolbar, shortcut and notification, and refused entries
// said in the window.
#include "../units/UnitFixtures.h"
#include "app/Controller.h"
#include "app/DefaultSettings.h"
#include "app/PlaylistServices.h"
#include "library/MJRecipeController.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "preferences/GroupNamePreferences.h"
#include "TestEnvironment.h"
#include "ui/LibraryWindow.h"
#include "ui/NameListPreferencesPane.h"
#include "ui/PreferencesWindow.h"
#include "ui/UnitPreferencesPane.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

namespace {
// Drives the preferences window through the main window as the application assembles it, with a
// unit table of kitchen fixtures kept in the test's own folder. Window builds the notification
// center, library, unit table, playlist services, controller and library window, wires the
// controller to library and playlists, reads the recipes and shows the window. checkedPane and
// typeOver are the helpers the two tests share. One test opens the window from the Edit menu,
// switches panes by shortcut, toolbar and notification, and checks that controls are named. The
// other types duplicate names into the cuisine list and the unit table and expects the refusal in
// the pane's own message.
struct Window
{
    // Members are built in declaration order, not initializer order, so center exists before
    // library and services take it, and units is made before services and assembly read
    // units.get(); reordering the fields would hand them unbuilt objects.
    explicit Window(Defaults &defaults, const QString &folder)
        : library(defaults, center)
        , units(fixtureTable(folder + QStringLiteral("/Units.plist"), kitchenUnits()))
        , services(library, defaults, center, units.get())
        , controller(defaults, center)
        , assembly({defaults, center, library, services, nullptr, nullptr, nullptr, units.get()})
    {
        // Wired before readRecipes and show, so the controller already holds the library and
        // playlists when the window appears.
        controller.setLibrary(&library);
        controller.setPlaylists(&services.playlists());
        library.readRecipes();
        assembly.window().show();
    }
    // The destructor body runs before any member is destroyed, so the library is idle before the
    // members are torn down in reverse order.
    ~Window() { library.waitForBackgroundWork(); }

    NotificationCenter center;
    MJRecipeController library;
    // Owned here and passed as a raw pointer to services and assembly, so it must outlive both;
    // declared before them, it is destroyed after them.
    std::unique_ptr<MJMeasurementController> units;
    PlaylistServices services;
    Controller controller;
    LibraryWindow assembly;
};

// Returns the one checked toolbar action, or null when none is checked or a second one turns up,
// so comparing its name also proves the panes are exclusive.
QAction *checkedPane(PreferencesWindow &window)
{
    QAction *checked = nullptr;
    for (QAction *action : window.toolBar()->actions()) {
        if (action->isChecked()) {
            if (checked)
                return nullptr; // two at once
            checked = action;
        }
    }
    return checked;
}

// Types over the current item of a view and commits it with Return.
void typeOver(QAbstractItemView *view, const QString &text)
{
    // F2 opens the view's editor for the current index, which then holds focus; QVERIFY returns
    // from this helper on failure, so no keys go to a widget that is not a line edit.
    QTest::keyClick(view, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit *>(editor));
    // Selecting all first makes the typed text replace the old name instead of being inserted into
    // it.
    static_cast<QLineEdit *>(editor)->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}
} // namespace

class TestPreferencesWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each test gets a fresh environment with the default settings registered on it, and a quiet
    // log capture.
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        DefaultSettings::registerWith(m_env->defaults());
        m_log = std::make_unique<LogCapture>();
        m_log->setQuiet(true);
    }
    // Releases the log capture before the environment, the reverse of init.
    void cleanup()
    {
        m_log.reset();
        m_env.reset();
    }

    void openedFromTheMenuAndPanesChosen()
    {
        Window w(m_env->defaults(), m_env->path());
        PreferencesWindow &preferences = w.assembly.preferences();
        auto *edit = w.assembly.window().findChild<QMenu *>(QStringLiteral("editMenu"));
        QAction *command = edit->findChild<QAction *>(QStringLiteral("preferencesAction"));
        QVERIFY(command);
        // The command must carry a keyboard shortcut, not only a menu entry.
        QVERIFY(!command->shortcut().isEmpty());
        command->trigger();
        // Triggering the command must bring the window up active on the General pane, with that
        // pane's action the checked one.
        QVERIFY(QTest::qWaitForWindowActive(&preferences));
        QCOMPARE(preferences.windowTitle(), QStringLiteral("Marjolen : General"));
        QCOMPARE(checkedPane(preferences)->objectName(), QStringLiteral("general"));

        // By shortcut, by the toolbar, and by notification.
        QTest::keySequence(&preferences, QKeySequence(Qt::CTRL | Qt::Key_2));
        // Ctrl+2 selects the Units pane and focus moves to its table; QTRY_COMPARE retries because
        // focus changes arrive through the event loop.
        QCOMPARE(preferences.pane(), PreferencesWindow::Pane::Units);
        QCOMPARE(preferences.windowTitle(), QStringLiteral("Marjolen : Units"));
        QTRY_COMPARE(QApplication::focusWidget(), preferences.unitsPane()->table());
        // Clicks the toolbar's button for the categories action as a person would; that action is
        // the one titled Cuisine.
        auto *cuisine = qobject_cast<QAbstractButton *>(preferences.toolBar()->widgetForAction(
            preferences.toolBar()->findChild<QAction *>(QStringLiteral("categories"))));
        QVERIFY(cuisine);
        cuisine->click();
        QCOMPARE(preferences.windowTitle(), QStringLiteral("Marjolen : Cuisine"));
        QCOMPARE(checkedPane(preferences)->objectName(), QStringLiteral("categories"));
        // Posting the notification alone switches panes, and the checked action follows.
        w.center.post(Notifications::DisplayCoursesPreferences);
        QCOMPARE(preferences.windowTitle(), QStringLiteral("Marjolen : Courses"));
        QCOMPARE(checkedPane(preferences)->objectName(), QStringLiteral("courses"));

        // Every control a screen reader can reach is named.
        QStringList unnamed;
        for (QWidget *widget : preferences.findChildren<QWidget *>()) {
            // Widgets that cannot take focus, and header views, are left out of the check.
            if (widget->focusPolicy() == Qt::NoFocus || qobject_cast<QHeaderView *>(widget))
                continue;
            const bool control =
                qobject_cast<QAbstractButton *>(widget) || qobject_cast<QComboBox *>(widget) ||
                qobject_cast<QLineEdit *>(widget) || qobject_cast<QAbstractItemView *>(widget);
            const auto *button = qobject_cast<QAbstractButton *>(widget);
            // A control counts as named when it has an accessible name, or is a button whose text
            // begins with a letter; a button labelled only by a symbol such as + still needs a
            // name.
            if (control && widget->accessibleName().isEmpty() &&
                !(button && !button->text().isEmpty() && button->text().at(0).isLetter()))
                unnamed.append(QString::fromLatin1(widget->metaObject()->className()));
        }
        // On failure the message lists the class of every unnamed control.
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char(' '))));
    }

    void refusedEntriesAreSaidInTheWindow()
    {
        Window w(m_env->defaults(), m_env->path());
        PreferencesWindow &preferences = w.assembly.preferences();
        // The notification alone opens the window on the Cuisine pane.
        w.center.post(Notifications::DisplayCategoryPreferences);
        QVERIFY(QTest::qWaitForWindowActive(&preferences));

        NameListPreferencesPane *cuisines = preferences.cuisinePane();
        QListView *list = cuisines->list();
        // The names are copied before the edit so the refused rename can be shown to change
        // nothing.
        const QStringList names = cuisines->names().names();
        list->setFocus();
        // Makes the row named Thai current; if the list lacked it, indexOf would give -1 and the
        // index would be invalid.
        list->setCurrentIndex(list->model()->index(int(names.indexOf(QStringLiteral("Thai"))), 0));
        typeOver(list, QStringLiteral("Italian"));
        // The delegate commits once the event loop runs.
        QTRY_COMPARE(cuisines->message(),
                     QStringLiteral("There is already a cuisine named “Italian”."));
        // The refusal shows in a visible label inside the pane.
        QVERIFY(cuisines->findChild<QLabel *>(QStringLiteral("paneMessage"))->isVisible());
        QCOMPARE(cuisines->names().names(), names);
        // The name is typed again; a good one clears the message.
        QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Siamese"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(cuisines->names().names().contains(QStringLiteral("Siamese")));
        // The accepted rename clears the message and is stored under the CATEGORIES key of the
        // defaults.
        QVERIFY(cuisines->message().isEmpty());
        QVERIFY(m_env->defaults()
                    .stringListForKey(QStringLiteral("CATEGORIES"))
                    .contains(QStringLiteral("Siamese")));

        w.center.post(Notifications::DisplayUnitPreferences);
        UnitPreferencesPane *units = preferences.unitsPane();
        QTableView *table = units->table();
        table->setFocus();
        // Finds the one row whose first column reads exactly cup, searching from the top; the
        // fixture table holds a single cup.
        const QModelIndexList cup =
            table->model()->match(table->model()->index(0, 0), Qt::DisplayRole,
                                  QStringLiteral("cup"), 1, Qt::MatchExactly);
        QCOMPARE(cup.size(), 1);
        table->setCurrentIndex(cup.first());
        // millilitre is another unit of the fixture table, so renaming cup to it must be refused.
        typeOver(table, QStringLiteral("millilitre"));
        QTRY_COMPARE(units->message(), QStringLiteral("A unit with that name already exists."));
        // The held index still reads cup, so the table kept its row unchanged.
        QCOMPARE(cup.first().data().toString(), QStringLiteral("cup"));
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<LogCapture> m_log;
};

QTEST_MAIN(TestPreferencesWindow)
#include "tst_preferenceswindow.moc"
