// SPDX-License-Identifier: GPL-3.0-or-later
// The rule editor as data: its rows and what each stores by tab, adding and
// removing rows, the sheet's arithmetic, saving and cancelling.
#include "app/DefaultSettings.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/Paths.h"
#include "playlists/MJSmartRuleInterfaceController.h"
#include "TestEnvironment.h"
#include "units/MJMeasurementController.h"

#include <QSignalSpy>
#include <QtTest>

using namespace SmartRules;

// Each slot gets a fresh environment, units controller and rule editor. The editor's delegate
// records what it is asked to write or remove.
class TestRuleEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void rowsByTab_data();
    void rowsByTab();
    void loadingAndLayout();
    void addingAndRemovingRows();
    void savingAndCancelling();
    void unitsFollowTheTable();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<NotificationCenter> m_center;
    std::unique_ptr<MJMeasurementController> m_units;
    std::unique_ptr<MJSmartRuleInterfaceController> m_editor;
    // Names of the playlists the delegate was asked to write, one entry for each save.
    QStringList m_written;
    // Names the delegate was asked to remove, which happens when a new playlist is cancelled.
    QStringList m_removed;
};

void TestRuleEditor::init()
{
    m_env = std::make_unique<TestEnvironment>();
    DefaultSettings::registerWith(m_env->defaults()); // the time units
    m_center = std::make_unique<NotificationCenter>();
    MJMeasurementController::Options options;
    // The units controller reads its units from the environment's units file.
    options.unitsFile = Paths::unitsFile();
    m_units = std::make_unique<MJMeasurementController>(options);
    m_editor = std::make_unique<MJSmartRuleInterfaceController>(m_env->defaults(), *m_center,
                                                                m_units.get());
    m_written.clear();
    m_removed.clear();
    // The first function runs on save and reports success by returning true. The second receives
    // the names of playlists to remove.
    m_editor->setDelegate({[this] {
                               m_written.append(m_editor->playlist()->name());
                               return true;
                           },
                           [this](const QStringList &names) { m_removed += names; }});
}

void TestRuleEditor::cleanup()
{
    m_editor.reset();
    m_units.reset();
    m_center.reset();
    m_env.reset();
}

void TestRuleEditor::rowsByTab_data()
{
    QTest::addColumn<QVariantMap>("rule");
    QTest::addColumn<int>("tab");
    // Each row pairs a rule map with the tab its field belongs to. Ratings store an int, while the
    // other values are text. Time and yield rules also carry a unit.
    auto row = [](const char *name, const QVariantMap &rule, Tab tab) {
        QTest::newRow(name) << rule << int(tab);
    };
    row("text",
        {{SelectorKey, int(Name)},
         {ModifierKey, int(StartsWith)},
         {ValueKey, QStringLiteral("Ch")}},
        Tab::Text);
    row("ingredients",
        {{SelectorKey, int(Ingredients)},
         {ModifierKey, int(Contains)},
         {ValueKey, QStringLiteral("chocolate")}},
        Tab::Text);
    row("time",
        {{SelectorKey, int(CookTime)},
         {ModifierKey, int(IsLessThan)},
         {ValueKey, QStringLiteral("30")},
         {UnitKey, QStringLiteral("minutes")}},
        Tab::Time);
    row("yield",
        {{SelectorKey, int(Yield)},
         {ModifierKey, int(IsGreaterThan)},
         {ValueKey, QStringLiteral("4")},
         {UnitKey, QStringLiteral("servings")}},
        Tab::Yield);
    row("rating", {{SelectorKey, int(Rating)}, {ModifierKey, int(IsGreaterThan)}, {ValueKey, 3}},
        Tab::Rating);
    row("date",
        {{SelectorKey, int(DateAdded)},
         {ModifierKey, int(Is)},
         {ValueKey, QStringLiteral("this week")}},
        Tab::Date);
    row("difficulty",
        {{SelectorKey, int(Difficulty)},
         {ModifierKey, int(IsNot)},
         {ValueKey, QStringLiteral("2")}},
        Tab::Difficulty);
    row("yes or no",
        {{SelectorKey, int(Downloaded)}, {ModifierKey, int(Is)}, {ValueKey, QStringLiteral("Yes")}},
        Tab::YesNo);
    row("directions",
        {{SelectorKey, int(Directions)},
         {ModifierKey, int(DoesNotContain)},
         {ValueKey, QStringLiteral("oven")}},
        Tab::Directions);
}

void TestRuleEditor::rowsByTab()
{
    QFETCH(QVariantMap, rule);
    QFETCH(int, tab);
    // Setting a rule and reading it back must give the same map, and the rule's modifier must be
    // one of the choices offered for its field.
    MJSmartRule row(m_env->defaults(), *m_center, m_units.get());
    row.setConditions(rule);
    QCOMPARE(int(row.tab()), tab);
    QCOMPARE(row.conditions(), rule);
    QVERIFY(row.modifierChoices().contains(rule.value(ModifierKey).toInt()));

    // The same rule made with the controls, as a user would.
    MJSmartRule made(m_env->defaults(), *m_center, m_units.get());
    // The field is chosen by its title as a user would pick it, and setFieldTitle returns true for
    // a known title.
    QVERIFY(made.setFieldTitle(selectorInfo(rule.value(SelectorKey).toInt())->title));
    made.setModifier(rule.value(ModifierKey).toInt());
    const QVariant value = rule.value(ValueKey);
    switch (Tab(tab)) {
    case Tab::Rating:
        made.setRating(value.toInt());
        break;
    case Tab::Date:
        made.setPeriod(value.toString());
        break;
    case Tab::Difficulty:
        made.setDifficulty(value.toInt());
        break;
    case Tab::YesNo:
        made.setYesNo(value.toString());
        break;
    // The text, time, yield and directions tabs take text and a unit title. A rule without a unit
    // gives an empty title here, and the equal result shows that no unit key is added for it.
    default:
        made.setText(value.toString());
        made.setUnitTitle(rule.value(UnitKey).toString());
    }
    QCOMPARE(made.conditions(), rule);
}

void TestRuleEditor::loadingAndLayout()
{
    auto playlist = std::make_shared<MJSmartPlaylist>();
    playlist->setName(QStringLiteral("Quick"));
    // A playlist with no rules gets one default row: Name contains empty text. This row cannot be
    // removed, and the all/any choice is hidden (tab 0).
    m_editor->loadPlaylist(playlist);
    // No rules: one default row, which cannot be removed; no all/any choice.
    QCOMPARE(m_editor->rowCount(), 1);
    QVERIFY(!m_editor->row(0)->isRemoveEnabled());
    QCOMPARE(m_editor->matchTab(), 0);
    QCOMPARE(m_editor->sheetHeight(), 153);
    QCOMPARE(m_editor->row(0)->conditions(),
             (QVariantMap{
                 {SelectorKey, int(Name)}, {ModifierKey, int(Contains)}, {ValueKey, QString()}}));

    playlist->setConditions(QVariantList{
        QVariantMap{{SelectorKey, int(Rating)}, {ModifierKey, int(Is)}, {ValueKey, 5}},
        QVariantMap{{SelectorKey, int(Cooked)}, {ModifierKey, int(Is)}, {ValueKey, No}},
        QVariantMap{
            {SelectorKey, int(Name)}, {ModifierKey, int(Is)}, {ValueKey, QStringLiteral("x")}}});
    // Mode 1 appears as match index 1, and with several rows the all/any choice is shown (tab 1).
    playlist->setMode(1);
    m_editor->loadPlaylist(playlist);
    QCOMPARE(m_editor->rowCount(), 3);
    QCOMPARE(m_editor->allConditions(), playlist->conditions());
    QCOMPARE(m_editor->matchTab(), 1);
    QCOMPARE(m_editor->matchIndex(), 1);
    QVERIFY(m_editor->row(0)->isRemoveEnabled());
    // The sheet grows 36 for each row: 54 + 3 × 36 + 63 = 225 here, and the one-row sheet above is
    // 54 + 36 + 63 = 153.
    QCOMPARE(m_editor->sheetHeight(), 54 + 3 * 36 + 63);
    // Rows step down by their height: row 2 lies 72 below row 0 (160 − 88), which is two rows of
    // 36.
    QCOMPARE(MJSmartRuleInterfaceController::rowBottom(0, 200, 36), 160);
    QCOMPARE(MJSmartRuleInterfaceController::rowBottom(2, 200, 36), 88);
    // The help page is found under "help/other.php" below the given base.
    QCOMPARE(MJSmartRuleInterfaceController::helpUrl(
                 QUrl(QStringLiteral("https://example.org/marjolen/"))),
             QUrl(QStringLiteral("https://example.org/marjolen/help/other.php")));

    // A field no title stands for leaves the row's field as it was.
    LogCapture log;
    log.setQuiet(true);
    // Selector 99 has no title, so it is logged and the row keeps its earlier field, Rating.
    m_editor->row(0)->setConditions(
        {{SelectorKey, 99}, {ModifierKey, 0}, {ValueKey, QStringLiteral("x")}});
    QVERIFY(log.contains(QStringLiteral("Could not find key for selection enum (99)")));
    QCOMPARE(m_editor->row(0)->selector(), int(Rating));
}

void TestRuleEditor::addingAndRemovingRows()
{
    auto playlist = std::make_shared<MJSmartPlaylist>();
    playlist->setName(QStringLiteral("Many"));
    m_editor->loadPlaylist(playlist);
    m_editor->row(0)->setText(QStringLiteral("first"));
    QSignalSpy changed(m_editor.get(), &MJSmartRuleInterfaceController::rowsChanged);
    // The row's own buttons: a new row after it, or it goes.
    m_editor->row(0)->add();
    m_editor->row(1)->setText(QStringLiteral("second"));
    m_editor->row(0)->add();
    QCOMPARE(m_editor->rowCount(), 3);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(m_editor->row(0)->text(), QStringLiteral("first"));
    QCOMPARE(m_editor->row(1)->text(), QString());
    QCOMPARE(m_editor->row(2)->text(), QStringLiteral("second"));
    // Button tags are renumbered to match the row positions after each insertion.
    QCOMPARE((QList<int>{m_editor->row(0)->buttonTag(), m_editor->row(1)->buttonTag(),
                         m_editor->row(2)->buttonTag()}),
             (QList<int>{0, 1, 2}));
    QCOMPARE(m_editor->matchTab(), 1);
    // Once only one row is left, it has tag 0, cannot be removed, and the all/any choice is hidden
    // again.
    m_editor->row(1)->remove();
    m_editor->row(0)->remove();
    QCOMPARE(m_editor->rowCount(), 1);
    QCOMPARE(m_editor->row(0)->text(), QStringLiteral("second"));
    QCOMPARE(m_editor->row(0)->buttonTag(), 0);
    QVERIFY(!m_editor->row(0)->isRemoveEnabled());
    QCOMPARE(m_editor->matchTab(), 0);
}

void TestRuleEditor::savingAndCancelling()
{
    int reloads = 0;
    QObject owner;
    // Counts reload notifications, so the check can show that one save posts exactly one reload.
    m_center->addObserver(&owner, Notifications::ReloadOutline,
                          [&reloads](const Notification &) { ++reloads; });
    auto playlist = std::make_shared<MJSmartPlaylist>();
    playlist->setName(QStringLiteral("Fresh"));
    m_editor->newPlaylist(playlist);
    QVERIFY(m_editor->isNewPlaylist());
    m_editor->row(0)->setFieldTitle(QStringLiteral("Rating"));
    m_editor->row(0)->setModifier(IsGreaterThan);
    m_editor->row(0)->setRating(3);
    // The inserted row is a default one, so saving stores two conditions, with the rating rule
    // first.
    m_editor->insertRowAfter(0);
    m_editor->setMatchIndex(1);
    QSignalSpy closed(m_editor.get(), &MJSmartRuleInterfaceController::sheetClosed);
    // Saving closes the sheet once and writes the rows and the match index into the playlist. It
    // asks the delegate to write "Fresh" once and posts one reload, after which the playlist no
    // longer counts as new.
    m_editor->save();
    QCOMPARE(closed.size(), 1);
    QCOMPARE(playlist->conditions().size(), 2);
    QCOMPARE(playlist->conditions().first().toMap().value(ValueKey), QVariant(3));
    QCOMPARE(playlist->mode(), 1);
    QCOMPARE(m_written, QStringList{QStringLiteral("Fresh")});
    QCOMPARE(reloads, 1);
    QVERIFY(!m_editor->isNewPlaylist());

    // Cancelling an existing playlist's edit keeps it as it was.
    m_editor->loadPlaylist(playlist);
    // The removed row is not applied on cancel: the playlist keeps its two conditions, nothing is
    // removed, and the editor is left with no rows.
    m_editor->removeRow(0);
    m_editor->cancel();
    QCOMPARE(playlist->conditions().size(), 2);
    QVERIFY(m_removed.isEmpty());
    QCOMPARE(m_editor->rowCount(), 0);

    // Cancelling a new one removes it.
    m_editor->newPlaylist(playlist);
    m_editor->cancel();
    QCOMPARE(m_removed, QStringList{QStringLiteral("Fresh")});

    // With an empty delegate there is nothing to write through, so save throws.
    m_editor->setDelegate({});
    m_editor->loadPlaylist(playlist);
    QVERIFY_THROWS_EXCEPTION(InternalInconsistencyError, m_editor->save());
}

void TestRuleEditor::unitsFollowTheTable()
{
    MJSmartRule row(m_env->defaults(), *m_center, m_units.get());
    // A time field offers the time units, with minutes chosen first.
    QVERIFY(row.setFieldTitle(QStringLiteral("Cook Time")));
    QCOMPARE(row.unitChoices(), (QStringList{QStringLiteral("minutes"), QStringLiteral("hours"),
                                             QStringLiteral("days")}));
    QCOMPARE(row.unitTitle(), QStringLiteral("minutes"));
    QVERIFY(row.setFieldTitle(QStringLiteral("Yield")));
    QVERIFY(!row.unitChoices().isEmpty());
    // The last yield unit is picked so the check below can show that a refresh keeps the user's
    // choice.
    row.setUnitTitle(row.unitChoices().last());
    const QString chosen = row.unitTitle();
    QVERIFY(!row.unitChoices().contains(QStringLiteral("spoonlet")));

    QSignalSpy changed(&row, &MJSmartRule::changed);
    // The new unit appears only after RefreshUnits is posted. The row then emits changed once,
    // lists the unit, and keeps the unit it had chosen.
    QVERIFY(m_units->addMeasurementUnit(QStringLiteral("spoonlet")));
    m_center->post(Notifications::RefreshUnits);
    QCOMPARE(changed.size(), 1);
    QVERIFY(row.unitChoices().contains(QStringLiteral("spoonlet")));
    QCOMPARE(row.unitTitle(), chosen);
    // Each tab keeps its own controls.
    QVERIFY(row.setFieldTitle(QStringLiteral("Prep Time")));
    QCOMPARE(row.unitTitle(), QStringLiteral("minutes"));
}

QTEST_GUILESS_MAIN(TestRuleEditor)
#include "tst_ruleeditor.moc"
