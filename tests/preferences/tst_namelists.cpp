// SPDX-License-Identifier: GPL-3.0-or-later
// The cuisine and course panes' lists: adding the placeholder, renaming
// across the recipes, refusals, removing, and the settings they keep.
#include "app/DefaultSettings.h"
#include "library/MJCourseController.h"
#include "library/MJCuisineController.h"
#include "platform/Notifications.h"
#include "PostedNotifications.h"
#include "preferences/GroupNamePreferences.h"
#include "TestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Builds a shared recipe with the given name, categories and one course.
MJRecipePtr recipe(const QString &name, const QStringList &categories, const QString &course)
{
    auto made = std::make_shared<MJRecipe>();
    made->setName(name);
    made->setCategories(categories);
    made->setCourse(course);
    return made;
}

// Both panes over indexes of three recipes, as the library would file them.
struct Panes
{
    // Members are built in declaration order, and that order matters. center exists before posted
    // observes it. cuisines and courses exist before the comma expressions in the pane
    // initializers file the three recipes into them. saves is zero before any pane can call its
    // save callback. Each comma expression runs addCuisinesForRecipes or addCoursesForRecipes
    // first and passes only the Services to the pane. As a result, each pane starts over a
    // controller that already holds Thai, Salads, Italian or Dinner, Lunch.
    explicit Panes(Defaults &defaults)
        : recipes{recipe(QStringLiteral("Green curry"), {QStringLiteral("Thai")},
                         QStringLiteral("Dinner")),
                  recipe(QStringLiteral("Larb"), {QStringLiteral("Thai"), QStringLiteral("Salads")},
                         QStringLiteral("Lunch")),
                  recipe(QStringLiteral("Risotto"), {QStringLiteral("Italian")},
                         QStringLiteral("Dinner"))}
        , posted(center, {Notifications::RefreshCategories, Notifications::RefreshCourses,
                          Notifications::ReloadOutline, Notifications::EditRecipeSelectCuisine,
                          Notifications::EditRecipeSelectCourse})
        , cuisinePane((cuisines.addCuisinesForRecipes(recipes), services(defaults)), cuisines)
        , coursePane((courses.addCoursesForRecipes(recipes), services(defaults)), courses)
    {
    }
    // Both panes share the test's defaults and centre. The callback only counts calls in saves,
    // which the tests read to see how many times a change was saved.
    GroupNamePreferences::Services services(Defaults &defaults)
    {
        return {defaults, center, [this] { ++saves; }};
    }
    GroupNamePreferences &pane(const QString &family)
    {
        // Any family other than "cuisine" gives the course pane; the cast gives both branches of
        // the conditional the same base type.
        return family == QLatin1String("cuisine") ? static_cast<GroupNamePreferences &>(cuisinePane)
                                                  : coursePane;
    }

    QList<MJRecipePtr> recipes;
    NotificationCenter center;
    PostedNotifications posted;
    MJCuisineController cuisines;
    MJCourseController courses;
    int saves = 0;
    MJCategoryPreferences cuisinePane;
    MJCoursePreferences coursePane;
};

// Makes a data-driven test run once per pane.
void addFamilies()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("cuisines") << QStringLiteral("cuisine");
    QTest::newRow("courses") << QStringLiteral("course");
}
} // namespace

class TestNameLists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        DefaultSettings::registerWith(m_env->defaults());
    }
    void cleanup() { m_env.reset(); }

    // The pane's names merge the CATEGORIES setting (Cakes, Thai) with the recipes' cuisines
    // (Thai, Salads, Italian). The expected list is alphabetical and holds Thai only once.
    void listHoldsSettingsAndRecipesNames()
    {
        m_env->defaults().setValue(QStringLiteral("CATEGORIES"),
                                   QStringList{QStringLiteral("Cakes"), QStringLiteral("Thai")});
        Panes panes(m_env->defaults());
        QCOMPARE(panes.cuisinePane.names(),
                 (QStringList{QStringLiteral("Cakes"), QStringLiteral("Italian"),
                              QStringLiteral("Salads"), QStringLiteral("Thai")}));
    }

    void addingTwiceLeavesOnePlaceholder_data() { addFamilies(); }
    void addingTwiceLeavesOnePlaceholder()
    {
        QFETCH(QString, family);
        Panes panes(m_env->defaults());
        GroupNamePreferences &pane = panes.pane(family);
        // The tester checks that the pane's model signals stay consistent while a row is inserted.
        QAbstractItemModelTester tester(&pane);
        QSignalSpy edits(&pane, &GroupNamePreferences::editRequested);
        const qsizetype before = pane.names().size();
        // A second add while the placeholder is still unnamed returns the same row and inserts
        // nothing. Each add still asks for an editor on that row, which is why two editRequested
        // signals are expected.
        const int first = pane.add();
        const int second = pane.add();
        QCOMPARE(second, first);
        QCOMPARE(pane.names().size(), before + 1);
        QCOMPARE(pane.names().at(first), family == QLatin1String("cuisine")
                                             ? MJCuisineController::newCuisinePlaceholder()
                                             : MJCourseController::newCoursePlaceholder());
        QCOMPARE(edits.size(), 2);
        QCOMPARE(edits.last().first().toInt(), first);
    }

    // These rows must be refused. They cover a rename onto an existing name, including one that
    // differs only by surrounding blanks, and a rename to blanks or to nothing.
    void refusedRenameChangesNothing_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("cuisine onto another") << "cuisine"
                                              << "Thai"
                                              << "Italian";
        QTest::newRow("cuisine onto another, blanks around") << "cuisine"
                                                             << "Thai"
                                                             << " Italian ";
        QTest::newRow("cuisine emptied") << "cuisine"
                                         << "Thai"
                                         << "  ";
        QTest::newRow("course onto another") << "course"
                                             << "Lunch"
                                             << "Dinner";
        QTest::newRow("course emptied") << "course"
                                        << "Lunch"
                                        << "";
    }
    void refusedRenameChangesNothing()
    {
        QFETCH(QString, family);
        QFETCH(QString, from);
        QFETCH(QString, to);
        Panes panes(m_env->defaults());
        GroupNamePreferences &pane = panes.pane(family);
        // Snapshots of the names and the stored setting are taken before the edit, so every effect
        // can be compared afterwards.
        const QStringList names = pane.names();
        const QString key = family == QLatin1String("cuisine") ? QStringLiteral("CATEGORIES")
                                                               : QStringLiteral("COURSES");
        const QStringList setting = m_env->defaults().stringListForKey(key);
        QSignalSpy refusals(&pane, &GroupNamePreferences::refused);
        QSignalSpy edits(&pane, &GroupNamePreferences::editRequested);
        const int row = int(names.indexOf(from));

        // setData returns false for a refused rename.
        QVERIFY(!pane.setData(pane.index(row), to));

        // A refusal emits exactly one non-empty message and requests the editor once more on the
        // same row.
        QCOMPARE(refusals.size(), 1);
        QVERIFY(!refusals.first().first().toString().isEmpty());
        QCOMPARE(edits.size(), 1);
        QCOMPARE(edits.first().first().toInt(), row);
        // Nothing may change: the list, the stored setting, recipe 0's cuisine, recipe 1's course,
        // the recorded notifications and the save count.
        QCOMPARE(pane.names(), names);
        QCOMPARE(m_env->defaults().stringListForKey(key), setting);
        QCOMPARE(panes.recipes.at(0)->categories(), QStringList{QStringLiteral("Thai")});
        QCOMPARE(panes.recipes.at(1)->course(), QStringLiteral("Lunch"));
        QVERIFY(panes.posted.posted.isEmpty());
        QCOMPARE(panes.saves, 0);
    }

    // This renames Thai to Asian on the cuisine pane. Recipe 0 goes from Thai to Asian. Recipe 1
    // goes from Thai, Salads to Salads, Asian, so the new name ends up last rather than in Thai's
    // place. Recipe 2 has no Thai and is untouched.
    void renameReachesEveryRecipe()
    {
        Panes panes(m_env->defaults());
        MJCategoryPreferences &pane = panes.cuisinePane;
        QAbstractItemModelTester tester(&pane);
        QSignalSpy selections(&pane, &GroupNamePreferences::selectRequested);

        QVERIFY(pane.setData(pane.index(int(pane.names().indexOf(QStringLiteral("Thai")))),
                             QStringLiteral("Asian")));

        QCOMPARE(panes.recipes.at(0)->categories(), QStringList{QStringLiteral("Asian")});
        QCOMPARE(panes.recipes.at(1)->categories(),
                 (QStringList{QStringLiteral("Salads"), QStringLiteral("Asian")}));
        QCOMPARE(panes.recipes.at(2)->categories(), QStringList{QStringLiteral("Italian")});
        // After the rename, the pane's list must equal the controller's list.
        QCOMPARE(pane.names(), panes.cuisines.cuisines());
        QVERIFY(!pane.names().contains(QStringLiteral("Thai")));
        const QStringList setting =
            m_env->defaults().stringListForKey(QStringLiteral("CATEGORIES"));
        QVERIFY(setting.contains(QStringLiteral("Asian")));
        QVERIFY(!setting.contains(QStringLiteral("Thai")));
        // The last selectRequested carries the row where Asian now sits in the list, not Thai's
        // old row.
        QCOMPARE(selections.last().first().toInt(), pane.names().indexOf(QStringLiteral("Asian")));
        // An accepted cuisine rename posts exactly these two notifications, and the change is
        // saved once.
        QCOMPARE(panes.posted.posted,
                 (QStringList{Notifications::RefreshCategories, Notifications::ReloadOutline}));
        QCOMPARE(panes.saves, 1);

        // The course pane does the same with the one course of each recipe.
        panes.posted.posted.clear();
        MJCoursePreferences &courses = panes.coursePane;
        // Dinner belongs to recipes 0 and 2, and both move to Mains while recipe 1 keeps Lunch.
        // The expected record is RefreshCourses followed by ReloadOutline twice.
        QVERIFY(
            courses.setData(courses.index(int(courses.names().indexOf(QStringLiteral("Dinner")))),
                            QStringLiteral("Mains")));
        QCOMPARE(panes.recipes.at(0)->course(), QStringLiteral("Mains"));
        QCOMPARE(panes.recipes.at(2)->course(), QStringLiteral("Mains"));
        QCOMPARE(panes.recipes.at(1)->course(), QStringLiteral("Lunch"));
        QVERIFY(m_env->defaults()
                    .stringListForKey(QStringLiteral("COURSES"))
                    .contains(QStringLiteral("Mains")));
        QCOMPARE(panes.posted.posted,
                 (QStringList{Notifications::RefreshCourses, Notifications::ReloadOutline,
                              Notifications::ReloadOutline}));
    }

    void editorRequestChoosesTheNewName_data() { addFamilies(); }
    // Posting AddPrefCategory or AddPrefCourse makes the pane ask for an editor and remember the
    // request. Naming the new entry then posts the matching EditRecipeSelect notification with the
    // name as its object, recorded as "name: Nordic".
    void editorRequestChoosesTheNewName()
    {
        QFETCH(QString, family);
        Panes panes(m_env->defaults());
        GroupNamePreferences &pane = panes.pane(family);
        const bool cuisine = family == QLatin1String("cuisine");
        QSignalSpy edits(&pane, &GroupNamePreferences::editRequested);
        panes.center.post(cuisine ? Notifications::AddPrefCategory : Notifications::AddPrefCourse);
        QCOMPARE(edits.size(), 1);
        QVERIFY(pane.editorRequested());

        QVERIFY(pane.setData(pane.index(edits.first().first().toInt()), QStringLiteral("Nordic")));
        const QString chosen = (cuisine ? Notifications::EditRecipeSelectCuisine
                                        : Notifications::EditRecipeSelectCourse) +
                               QStringLiteral(": Nordic");
        // The chosen name is told exactly once.
        QCOMPARE(panes.posted.posted.count(chosen), 1);
        // Renaming the new name again is the preferences' own business.
        QVERIFY(pane.setData(pane.index(int(pane.names().indexOf(QStringLiteral("Nordic")))),
                             QStringLiteral("Scandinavian")));
        // filter counts the recorded entries containing that text. Only the first naming may have
        // posted one, so the later rename of Nordic must post none.
        QCOMPARE(panes.posted.posted.filter(QStringLiteral("Edit Recipe Select")).size(), 1);
        // A reload forgets a request never answered.
        panes.center.post(cuisine ? Notifications::AddPrefCategory : Notifications::AddPrefCourse);
        // A request followed by a pane refresh, with no rename in between, clears editorRequested.
        panes.center.post(cuisine ? Notifications::RefreshCategoryPreferences
                                  : Notifications::RefreshCoursesPreferences);
        QVERIFY(!pane.editorRequested());
    }

    // noCourse may not be removed. Removing Dinner moves its recipes to noCourse, and removed
    // names leave the stored setting.
    void removing()
    {
        Panes panes(m_env->defaults());
        MJCoursePreferences &courses = panes.coursePane;
        QSignalSpy refusals(&courses, &GroupNamePreferences::refused);

        // noCourse must be listed for its refusal to be tested at all.
        const int kept = int(courses.names().indexOf(MJCourseController::noCourse()));
        QVERIFY(kept >= 0);
        // remove returns false, the name stays listed and refused is emitted once.
        QVERIFY(!courses.remove(kept));
        QVERIFY(courses.names().contains(MJCourseController::noCourse()));
        QCOMPARE(refusals.size(), 1);

        QVERIFY(courses.remove(int(courses.names().indexOf(QStringLiteral("Dinner")))));
        QCOMPARE(panes.recipes.at(0)->course(), MJCourseController::noCourse());
        QCOMPARE(panes.recipes.at(2)->course(), MJCourseController::noCourse());
        QVERIFY(!courses.names().contains(QStringLiteral("Dinner")));
        QVERIFY(!m_env->defaults()
                     .stringListForKey(QStringLiteral("COURSES"))
                     .contains(QStringLiteral("Dinner")));

        MJCategoryPreferences &cuisines = panes.cuisinePane;
        QVERIFY(cuisines.remove(int(cuisines.names().indexOf(QStringLiteral("Thai")))));
        QCOMPARE(panes.recipes.at(1)->categories(), QStringList{QStringLiteral("Salads")});
        // saves is shared by both panes. Removing Dinner counts one and removing Thai counts one;
        // the refused removal saved nothing.
        QCOMPARE(panes.saves, 2);
        // The placeholder is not a name the user chose: it is never stored.
        cuisines.add();
        // Removing Salads while the placeholder is listed rewrites CATEGORIES, and the rewritten
        // list must still leave the placeholder out.
        QVERIFY(cuisines.remove(int(cuisines.names().indexOf(QStringLiteral("Salads")))));
        QVERIFY(!m_env->defaults()
                     .stringListForKey(QStringLiteral("CATEGORIES"))
                     .contains(MJCuisineController::newCuisinePlaceholder()));
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_GUILESS_MAIN(TestNameLists)
#include "tst_namelists.moc"
