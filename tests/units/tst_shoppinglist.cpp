// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DefaultSettings.h"
#include "library/DragPayloads.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "TestEnvironment.h"
#include "units/MJMeasurementController.h"
#include "units/MJShoppingList.h"
#include "units/ShoppingListModel.h"

#include <QMimeData>
#include <QRegularExpression>
#include <QtTest>

namespace {
// Builds a shopping-list ingredient. The note is empty unless one is given.
MJIngredient item(double amount, const QString &unit, const QString &name, const QString &note = {})
{
    MJIngredient i;
    i.setAmount(amount);
    i.setUnit(unit);
    i.setName(name);
    i.setNote(note);
    return i;
}
// Writes each ingredient as amount, unit and name joined by single spaces. The "." filter drops
// empty parts, so a unitless row reads "2 eggs". Notes are left out, and rows are joined with " |
// ". QString::number writes 2.0 as "2" and 3.5 as "3.5".
QString describe(const QList<MJIngredient> &list)
{
    QStringList lines;
    for (const MJIngredient &i : list)
        lines.append(QStringList{QString::number(i.amount()), i.unit(), i.name()}
                         .filter(QRegularExpression(QStringLiteral(".")))
                         .join(QLatin1Char(' ')));
    return lines.join(QStringLiteral(" | "));
}
} // namespace

// Qt Test case for MJShoppingList: merging, storage under the SHOPPING setting, selection, drops,
// conversion, text export, window commands, and its table model.
class TestShoppingList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A new environment per test, so each MJShoppingList starts from only the stored list that the
    // test writes.
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        DefaultSettings::registerWith(m_env->defaults());
    }
    // Frees the environment so no stored list carries over.
    void cleanup() { m_env.reset(); }

    void merging_data();
    void merging();
    void mergingSelectsTheRowsThatReceived();
    void storedFormKeepsOtherLists();
    void damagedStoredListIsKeptAside();
    void removingSelectsTheRowAbove_data();
    void removingSelectsTheRowAbove();
    void completingANewRowMergesIt();
    void drops();
    void recipesAddUpAndReportTheirCount();
    void conversionFollowsTheSystem();
    void textForms();
    void addAndDeleteCommandsFollowTheWindow();
    void theTableModel();

private:
    // Owns the settings store that every MJShoppingList in a test reads and writes.
    std::unique_ptr<TestEnvironment> m_env;
    // Lists subscribe here for ConvertToMetric and post status and command notifications.
    NotificationCenter m_center;
};

// Two lines merge when the names match regardless of case and the units match regardless of case
// or plural. The first line's unit spelling and note are kept. Synonyms such as tbsp and
// tablespoon, units from another system, and different names stay on separate rows.
void TestShoppingList::merging_data()
{
    QTest::addColumn<QList<MJIngredient>>("added");
    QTest::addColumn<QString>("expected");
    using L = QList<MJIngredient>;
    QTest::newRow("same line, other case")
        << L{item(1, "cup", "flour"), item(2, "Cups", "Flour")} << "3 cup flour";
    QTest::newRow("plural unit") << L{item(1, "cup", "flour"), item(1, "cups", "flour")}
                                 << "2 cup flour";
    QTest::newRow("singular after plural")
        << L{item(1, "cups", "flour"), item(1, "cup", "flour")} << "2 cups flour";
    QTest::newRow("synonyms stay apart")
        << L{item(1, "tbsp", "flour"), item(1, "tablespoon", "flour")}
        << "1 tbsp flour | 1 tablespoon flour";
    QTest::newRow("no unit") << L{item(2, "", "eggs"), item(3, "", "eggs")} << "5 eggs";
    QTest::newRow("other system stays apart")
        << L{item(1, "cup", "flour"), item(100, "g", "flour")} << "1 cup flour | 100 g flour";
    QTest::newRow("different names")
        << L{item(1, "cup", "flour"), item(1, "cup", "sugar")} << "1 cup flour | 1 cup sugar";
    QTest::newRow("note of the first line stays")
        << L{item(1, "cup", "rice", "rinsed"), item(1, "cup", "rice", "dry")} << "2 cup rice";
}

void TestShoppingList::merging()
{
    QFETCH(QList<MJIngredient>, added);
    QFETCH(QString, expected);
    MJShoppingList list(m_env->defaults(), m_center);
    // Each ingredient is added on its own without selecting, so every merge happens against rows
    // that are already in the list.
    for (const MJIngredient &i : added)
        list.addIngredients({i}, false);
    QCOMPARE(describe(list.getIngredients()), expected);
    // Only the rice row starts with note "rinsed". The merged row must keep that note, not take
    // "dry".
    if (added.first().note() == QLatin1String("rinsed"))
        QCOMPARE(list.getIngredients().first().note(), QStringLiteral("rinsed"));

    // Stored, and read back the same.
    MJShoppingList reread(m_env->defaults(), m_center);
    // A second list built from the same defaults reads back what the first one stored.
    QCOMPARE(describe(reread.getIngredients()), expected);
}

void TestShoppingList::mergingSelectsTheRowsThatReceived()
{
    MJShoppingList list(m_env->defaults(), m_center);
    list.addIngredients({item(1, "cup", "flour"), item(2, "", "eggs"), item(1, "tsp", "salt")},
                        false);
    // Adding with true selects the rows that received something: flour merges into row 0, salt
    // into row 2, and butter becomes new row 3. Eggs at row 1 were untouched and stay unselected.
    list.addIngredients({item(1, "cup", "flour"), item(1, "", "butter"), item(1, "tsp", "salt")},
                        true);
    QCOMPARE(list.selectedRows(), (QList<int>{0, 2, 3}));
    // The same recipe twice doubles the amounts and adds no lines.
    list.addIngredients({item(2, "cup", "flour"), item(2, "", "eggs"), item(2, "tsp", "salt"),
                         item(1, "", "butter")},
                        false);
    // Each total is the sum of three adds: flour 1+1+2, eggs 2+2, salt 1+1+2, butter 1+1.
    QCOMPARE(describe(list.getIngredients()),
             QStringLiteral("4 cup flour | 4 eggs | 4 tsp salt | 2 butter"));
}

// SHOPPING holds a list of lists, and the shopping list uses only the first. After a change, the
// first inner list is rewritten with milk at 1+1=2, and the second is stored back unchanged.
void TestShoppingList::storedFormKeepsOtherLists()
{
    const QVariantList second{item(9, "kg", "apples").sequentialArchiveData()};
    m_env->defaults().setValue(
        QStringLiteral("SHOPPING"),
        QVariantList{QVariantList{item(1, "cup", "milk").sequentialArchiveData()}, second});
    MJShoppingList list(m_env->defaults(), m_center);
    QCOMPARE(describe(list.getIngredients()), QStringLiteral("1 cup milk"));
    list.addIngredients({item(1, "cup", "milk")}, false);
    const QVariantList stored = m_env->defaults().listForKey(QStringLiteral("SHOPPING"));
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.at(1).toList(), second);
    QCOMPARE(MJIngredient::fromSequentialArchiveData(stored.at(0).toList().first().toByteArray())
                 ->amount(),
             2.0);
}

// Entries that cannot be decoded are dropped while readable ones are kept. One log message covers
// the whole list, even though two entries are bad. The original value is copied unchanged to
// SHOPPING.corrupt.
void TestShoppingList::damagedStoredListIsKeptAside()
{
    const QVariantList damaged{
        QVariantList{item(1, "cup", "milk").sequentialArchiveData(), QByteArray("junk"), 42}};
    m_env->defaults().setValue(QStringLiteral("SHOPPING"), damaged);
    LogCapture log;
    log.setQuiet(true);
    MJShoppingList list(m_env->defaults(), m_center);
    QCOMPARE(describe(list.getIngredients()), QStringLiteral("1 cup milk"));
    QCOMPARE(log.messages().size(), 1);
    QCOMPARE(m_env->defaults().listForKey(QStringLiteral("SHOPPING.corrupt")), damaged);

    // If the first stored entry is not a list at all, the shopping list starts empty.
    m_env->defaults().setValue(QStringLiteral("SHOPPING"),
                               QVariantList{QStringLiteral("not a list")});
    MJShoppingList again(m_env->defaults(), m_center);
    QCOMPARE(again.rowCount(), 0);
}

// Six rows, "item 0" to "item 5". After removal the row above the removed one is selected. When
// row 0 is removed there is nothing above, so row 0 is selected. An empty selection removes
// nothing, and removing every row leaves no selection.
void TestShoppingList::removingSelectsTheRowAbove_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<int>("rows");
    QTest::newRow("rows 0 and 3") << QList<int>{0, 3} << QList<int>{0} << 4;
    QTest::newRow("row 5") << QList<int>{5} << QList<int>{4} << 5;
    QTest::newRow("nothing selected") << QList<int>{} << QList<int>{} << 6;
    QTest::newRow("everything") << QList<int>{0, 1, 2, 3, 4, 5} << QList<int>{} << 0;
}

void TestShoppingList::removingSelectsTheRowAbove()
{
    QFETCH(QList<int>, selected);
    QFETCH(QList<int>, after);
    QFETCH(int, rows);
    MJShoppingList list(m_env->defaults(), m_center);
    for (int i = 0; i < 6; ++i)
        list.addIngredients({item(1, "", QStringLiteral("item %1").arg(i))}, false);
    list.setSelectedRows(selected);
    list.removeSelectedRows();
    QCOMPARE(list.rowCount(), rows);
    QCOMPARE(list.selectedRows(), after);
    // A fresh list from the same defaults confirms that removal is stored.
    QCOMPARE(MJShoppingList(m_env->defaults(), m_center).rowCount(), rows);
}

void TestShoppingList::completingANewRowMergesIt()
{
    MJShoppingList list(m_env->defaults(), m_center);
    list.addIngredients({item(2, "cup", "milk")}, false);
    QSignalSpy edit(&list, &MJShoppingList::editRequested);
    // add() appends a blank row at index 1, selects it and emits editRequested once, so a view can
    // start editing it.
    const int row = list.add();
    QCOMPARE(row, 1);
    QCOMPARE(edit.count(), 1);
    QCOMPARE(list.selectedRows(), QList<int>{1});
    // "1 1/2" is read as the mixed number 1.5.
    list.setCellValue(row, MJShoppingList::AmountColumn, QStringLiteral("1 1/2"));
    list.setCellValue(row, MJShoppingList::UnitColumn, QStringLiteral("cups"));
    // A row with amount and unit but no name stays on its own.
    QCOMPARE(list.rowCount(), 2);
    list.setCellValue(row, MJShoppingList::NameColumn, QStringLiteral("Milk"));
    // Setting the name completes the row, and it merges into row 0 regardless of case: 2 + 1.5 =
    // 3.5, with the first row's unit "cup" kept.
    QCOMPARE(describe(list.getIngredients()), QStringLiteral("3.5 cup milk"));
    // A row index past the end is ignored, and nothing changes.
    list.setCellValue(7, MJShoppingList::NameColumn, QStringLiteral("ignored"));
    QCOMPARE(list.rowCount(), 1);
}

void TestShoppingList::drops()
{
    MJShoppingList list(m_env->defaults(), m_center);
    // The recipe source gives each recipe ID as that many cups of rice, so a drop of recipes 2 and
    // 3 can be checked as 2 + 3.
    list.setRecipeIngredients(
        [](qint64 id) { return QList<MJIngredient>{item(double(id), "cup", "rice")}; });
    list.addIngredients({item(1, "", "a"), item(1, "", "b"), item(1, "", "c")}, false);
    // Dropping row 0 at position 3 moves "a" to the end.
    QVERIFY(list.drop(DragPayloads::ShoppingRowType, DragPayloads::shoppingRow(0), 3));
    QCOMPARE(describe(list.getIngredients()), QStringLiteral("1 b | 1 c | 1 a"));
    QVERIFY(list.drop(DragPayloads::IngredientRowType,
                      DragPayloads::ingredientRow(4, item(1, "", "b")), 0));
    QCOMPARE(describe(list.getIngredients()),
             QStringLiteral("1 b | 1 b | 1 c | 1 a")); // inserted, not merged
    // Both rice rows merge into one row of 5 cup, which ends up last.
    QVERIFY(list.drop(DragPayloads::RecipesType, DragPayloads::recipeIDs({2, 3}), 1));
    QCOMPARE(list.getIngredients().last().amount(), 5.0);
    // Each drop returns false for a foreign type, a row index past the end, or a payload that
    // cannot be read.
    QVERIFY(!list.drop(QStringLiteral("text/plain"), "x", 0));
    QVERIFY(!list.drop(DragPayloads::ShoppingRowType, DragPayloads::shoppingRow(99), 0));
    QVERIFY(!list.drop(DragPayloads::RecipesType, "garbage", 0));
}

// Two recipes of two ingredients each give a status count of 4, taken before merging. The list
// ends with two rows, 1+1 cup rice and 2+2 eggs, and both are selected.
void TestShoppingList::recipesAddUpAndReportTheirCount()
{
    QObject observer;
    QString status;
    m_center.addObserver(&observer, Notifications::UpdateStatusBar,
                         [&status](const Notification &n) { status = n.object.toString(); });
    MJShoppingList list(m_env->defaults(), m_center);
    list.setRecipeIngredients([](qint64) {
        return QList<MJIngredient>{item(1, "cup", "rice"), item(2, "", "eggs")};
    });
    list.addRecipes({1, 2});
    QCOMPARE(status, QStringLiteral("Added 4 ingredients to shopping list"));
    QCOMPARE(describe(list.getIngredients()), QStringLiteral("2 cup rice | 4 eggs"));
    QCOMPARE(list.selectedRows(), (QList<int>{0, 1}));
}

// A posted ConvertToMetric runs the installed converter over the shown rows. Here 1 cup times 240
// gives 240 ml.
void TestShoppingList::conversionFollowsTheSystem()
{
    MJShoppingList list(m_env->defaults(), m_center);
    list.addIngredients({item(1, "cup", "milk")}, false);
    list.setConverter([](const QList<MJIngredient> &in) {
        QList<MJIngredient> out;
        for (MJIngredient i : in) {
            i.setAmount(i.amount() * 240);
            i.setUnit(QStringLiteral("ml"));
            out.append(i);
        }
        return out;
    });
    m_center.post(Notifications::ConvertToMetric);
    QCOMPARE(describe(list.getIngredients()), QStringLiteral("240 ml milk"));
    // Not stored until the list changes next.
    QCOMPARE(describe(MJShoppingList(m_env->defaults(), m_center).getIngredients()),
             QStringLiteral("1 cup milk"));
}

// shoppingListText writes amounts as fractions (1.5 as "1 1/2", 0.25 as "1/4") and keeps an empty
// unit as a double space and the "Enter Unit" text as is. copyText covers the selected rows with
// decimal amounts, leaves out "Enter Unit", and ends each line with a space. An empty list gives
// an empty string.
void TestShoppingList::textForms()
{
    MJShoppingList list(m_env->defaults(), m_center);
    list.addIngredients(
        {item(1.5, "cup", "flour"), item(2, "", "eggs"), item(0.25, "Enter Unit", "salt")}, false);
    QCOMPARE(MJShoppingList::shoppingListText(list.getIngredients()),
             QStringLiteral("1 1/2 cup flour\n2  eggs\n1/4 Enter Unit salt\n"));
    list.setSelectedRows({0, 1, 2});
    QCOMPARE(list.copyText(), QStringLiteral("1.5 cup flour \n2 eggs \n0.25 salt \n"));
    QCOMPARE(MJShoppingList::shoppingListText({}), QString());
}

void TestShoppingList::addAndDeleteCommandsFollowTheWindow()
{
    QObject observer;
    QStringList posted;
    using namespace Notifications;
    for (const QString &name :
         {RenameUniversalAdd, EnableUniversalAdd, DisableUniversalAdd, RenameUniversalDelete,
          EnableUniversalDelete, DisableUniversalDelete})
        m_center.addObserver(&observer, name, [&posted](const Notification &n) {
            // Written as name=object when the notification carries an object, otherwise as the
            // bare name.
            posted.append(n.object.isValid() ? n.name + QLatin1Char('=') + n.object.toString()
                                             : n.name);
        });
    MJShoppingList list(m_env->defaults(), m_center);
    // Becoming the key window renames and enables Add and renames Delete. Delete is disabled
    // because nothing is selected yet.
    list.windowBecameKey();
    QCOMPARE(posted, (QStringList{RenameUniversalAdd + QStringLiteral("=Add Item"),
                                  EnableUniversalAdd + QStringLiteral("=111"),
                                  RenameUniversalDelete + QStringLiteral("=Delete Item"),
                                  DisableUniversalDelete}));
    posted.clear();
    // add() selects its new row, and that enables Delete.
    list.add();
    QVERIFY(posted.contains(EnableUniversalDelete + QStringLiteral("=111")));
    QVERIFY(list.removeEnabled());
    posted.clear();
    // Resigning the key window disables both commands and renames neither.
    list.windowResignedKey();
    QCOMPARE(posted, (QStringList{DisableUniversalAdd, DisableUniversalDelete}));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestShoppingList)
#include "tst_shoppinglist.moc"

// The window's table: cells as the list shows them, an edit that completes a
// row merges it, one row dragged at a time, drops only between rows.
void TestShoppingList::theTableModel()
{
    MJShoppingList list(m_env->defaults(), m_center);
    list.addIngredients({item(1.5, "cups", "flour"), item(2, "", "eggs")}, false);
    // The model reads through to the list. Column 0 is the amount as a fraction, column 1 the unit
    // and column 2 the name.
    ShoppingListModel model(list);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("1 1/2"));
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("cups"));
    QCOMPARE(model.index(1, 2).data().toString(), QStringLiteral("eggs"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Name"));

    // A row added to the list appears in the model at once.
    const int added = list.add();
    QCOMPARE(model.rowCount(), 3);
    QVERIFY(model.setData(model.index(added, 0), QStringLiteral("1")));
    QVERIFY(model.setData(model.index(added, 1), QStringLiteral("cups")));
    // Setting the name completes the row, which merges into flour: 1.5 + 1 = 2.5 cups.
    QVERIFY(model.setData(model.index(added, 2), QStringLiteral("flour")));
    QCOMPARE(describe(list.getIngredients()), QStringLiteral("2.5 cups flour | 2 eggs"));

    // Cells from two rows produce no drag data. Cells from one row produce a single
    // ShoppingRowType payload.
    QVERIFY(!model.mimeData({model.index(0, 0), model.index(1, 0)}));
    std::unique_ptr<QMimeData> row(model.mimeData({model.index(1, 0), model.index(1, 2)}));
    QVERIFY(row && row->hasFormat(DragPayloads::ShoppingRowType));
    // A drop onto an item is refused. Dropping at row 0 moves eggs to the top.
    QVERIFY(!model.canDropMimeData(row.get(), Qt::MoveAction, -1, -1, model.index(0, 0)));
    QVERIFY(model.dropMimeData(row.get(), Qt::MoveAction, 0, 0, {}));
    QCOMPARE(describe(list.getIngredients()), QStringLiteral("2 eggs | 2.5 cups flour"));

    // A converted sum is shown as a cook writes it, amount and unit rounded
    // together; editing starts from the exact amount.
    MJMeasurementController::Options options;
    options.unitsFile = m_env->path() + QStringLiteral("/Units.plist");
    options.readOnly = true;
    MJMeasurementController units(options);
    MJMeasurementController::setSharedInstance(&units);
    list.addIngredients({item(1419.528, "millilitres", "kidney beans")}, false);
    const int beans = model.rowCount() - 1;
    // For display the amount and unit are rounded together: 1419.528 millilitres shows as 1.4
    // litres. The edit role keeps the stored unit and the exact amount.
    QCOMPARE(model.index(beans, 0).data().toString(), QStringLiteral("1.4"));
    QCOMPARE(model.index(beans, 1).data().toString(), QStringLiteral("litres"));
    QCOMPARE(model.index(beans, 1).data(Qt::EditRole).toString(), QStringLiteral("millilitres"));
    QVERIFY(model.index(beans, 0).data(Qt::EditRole).toString().startsWith(u"1419 "));
    // Cleared before units goes out of scope, so the shared pointer does not outlive the table.
    MJMeasurementController::setSharedInstance(nullptr);
}
