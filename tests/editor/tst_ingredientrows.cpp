// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/Autocompletion.h"
#include "editor/IngredientRowsModel.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QtTest>

namespace {
// Sets all four fields, so expected rows can be compared whole with model.row(); the note defaults
// to an empty string, as on a default row.
MJIngredient ingredient(double amount, const QString &unit, const QString &name,
                        const QString &note = {})
{
    MJIngredient i;
    i.setAmount(amount);
    i.setUnit(unit);
    i.setName(name);
    i.setNote(note);
    return i;
}

// Collects the names in row order, so one QCOMPARE checks the order left by moves and drops.
QStringList names(const IngredientRowsModel &model)
{
    QStringList result;
    for (const MJIngredient &row : model.rows())
        result.append(row.name());
    return result;
}
} // namespace

// Each slot builds its own model or Autocompletion object, so no state carries over from one test
// function to the next.
class TestIngredientRows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void completion_data();
    void completion();
    void completionOff();
    void cellsShowFractionsAndPlaceholders();
    void editingConvertsTheRow();
    void addRemoveAndMove();
    void trailingEmptyRowsGo();
    void draggedRowDropsElsewhere();
};

// Each row feeds its texts to textChanged in turn and checks only the last result. For "cu" the
// expected result is "cup" with the one added letter selected, so the selection starts at 2 with
// length 1, and the typed letters stay unselected.
void TestIngredientRows::completion_data()
{
    QTest::addColumn<QStringList>("typed"); // the field's text after each change
    QTest::addColumn<QString>("shown");     // empty: the field keeps what was typed
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");

    QTest::newRow("one letter completes nothing") << QStringList{"c"} << "" << 0 << 0;
    QTest::newRow("two letters complete the first word")
        << QStringList{"c", "cu"} << "cup" << 2 << 1;
    QTest::newRow("typing on to a longer word") << QStringList{"cu", "cups"} << "" << 0 << 0;
    // Matching ignores case, but the typed "Ta" is kept and only the remaining eight letters of
    // "tablespoon" are added and selected: start 2, length 8.
    QTest::newRow("the typed capital stays") << QStringList{"Ta"} << "Tablespoon" << 2 << 8;
    // Sending the same text twice is how the user removing the selected completion looks to
    // textChanged; the repeat must give no result.
    QTest::newRow("deleting the completion does not complete again")
        << QStringList{"cu", "cu"} << "" << 0 << 0;
    QTest::newRow("no word matches") << QStringList{"xy"} << "" << 0 << 0;
    QTest::newRow("a word shorter than the text never matches")
        << QStringList{"cupsx"} << "" << 0 << 0;
}

void TestIngredientRows::completion()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, shown);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    Autocompletion completion;
    // Words are expected back sorted, so "cup" is tried before "cups" and is the one offered for
    // "cu".
    completion.setContents({"tablespoon", "cups", "cup"});
    QCOMPARE(completion.contents(), (QStringList{"cup", "cups", "tablespoon"}));
    // Each call overwrites the previous result, so only the outcome of the last typed text is
    // checked.
    std::optional<Autocompletion::Result> result;
    for (const QString &text : typed)
        result = completion.textChanged(text);
    if (shown.isEmpty()) {
        QVERIFY(!result);
    } else {
        QVERIFY(result);
        QCOMPARE(result->text, shown);
        QCOMPARE(result->selectionStart, selectionStart);
        QCOMPARE(result->selectionLength, selectionLength);
    }
}

void TestIngredientRows::completionOff()
{
    Autocompletion completion;
    completion.setContents({"cup"});
    // While disabled, textChanged gives no result even for text that has a match.
    completion.setEnabled(false);
    QVERIFY(!completion.textChanged("cu"));
    completion.setEnabled(true);
    QVERIFY(completion.textChanged("cu"));
    // A new cell starts afresh: the same text completes again.
    completion.reset();
    QVERIFY(completion.textChanged("cu"));
}

void TestIngredientRows::cellsShowFractionsAndPlaceholders()
{
    IngredientRowsModel model;
    // The second row is a default ingredient, used to check how empty cells are shown.
    model.setRows({ingredient(1.5, "cup", "flour", "sifted"), MJIngredient()});
    // The amount 1.5 is shown as the mixed fraction "1 1/2".
    QCOMPARE(model.index(0, IngredientRowsModel::AmountColumn).data().toString(), "1 1/2");
    QCOMPARE(model.index(0, IngredientRowsModel::NoteColumn).data().toString(), "sifted");
    // An empty amount shows nothing, while each empty text column shows a placeholder.
    QCOMPARE(model.index(1, IngredientRowsModel::AmountColumn).data().toString(), "");
    QCOMPARE(model.index(1, IngredientRowsModel::UnitColumn).data().toString(), "Enter Unit");
    QCOMPARE(model.index(1, IngredientRowsModel::NameColumn).data().toString(), "Enter Name");
    QCOMPARE(model.index(1, IngredientRowsModel::NoteColumn).data().toString(), "Enter Note");
    // Editing starts from the cell's own text, never the placeholder.
    QCOMPARE(model.index(1, IngredientRowsModel::NameColumn).data(Qt::EditRole).toString(), "");
    // Screen readers get the cell's real empty text, as the edit role does, and not the
    // placeholder.
    QCOMPARE(
        model.index(1, IngredientRowsModel::NameColumn).data(Qt::AccessibleTextRole).toString(),
        "");
}

void TestIngredientRows::editingConvertsTheRow()
{
    IngredientRowsModel model;
    // The tester checks the model's change signals throughout the test and fails it on an
    // inconsistent notification.
    QAbstractItemModelTester tester(&model);
    // The converter changes only "cup" rows, multiplying the amount by 250 and switching the unit
    // to "ml".
    model.setConverter([](const MJIngredient &row) {
        MJIngredient converted = row;
        if (row.unit() == "cup") {
            converted.setAmount(row.amount() * 250);
            converted.setUnit("ml");
        }
        return converted;
    });
    model.setRows({MJIngredient()});
    // The spaces around the text are ignored and the mixed fraction is read as 1.5.
    QVERIFY(model.setData(model.index(0, IngredientRowsModel::AmountColumn), " 1 1/2 "));
    QCOMPARE(model.row(0).amount(), 1.5);
    // After the unit edit the converter runs over the row: 1.5 cup becomes 1.5 × 250 = 375 ml.
    QVERIFY(model.setData(model.index(0, IngredientRowsModel::UnitColumn), "cup"));
    QCOMPARE(model.row(0).unit(), "ml");
    QCOMPARE(model.row(0).amount(), 375.0);
    QVERIFY(model.setData(model.index(0, IngredientRowsModel::NameColumn), "milk"));
    QVERIFY(model.setData(model.index(0, IngredientRowsModel::NoteColumn), "warm"));
    // The name and note edits keep the already converted amount and unit.
    QCOMPARE(model.row(0), ingredient(375, "ml", "milk", "warm"));
}

void TestIngredientRows::addRemoveAndMove()
{
    IngredientRowsModel model;
    QAbstractItemModelTester tester(&model);
    model.setRows({ingredient(1, "", "a"), ingredient(1, "", "b"), ingredient(1, "", "c")});
    // addRow appends and returns the new index: after three rows it is 3, and the new row equals a
    // default ingredient.
    QCOMPARE(model.addRow(), 3);
    QCOMPARE(model.row(3), MJIngredient());
    QVERIFY(model.removeRows(3, 1));
    // Only rows 0–2 remain, so removing row 3 again fails.
    QVERIFY(!model.removeRows(3, 1));

    // The destination counts in pre-move rows, and the moved rows go before it. Here 3 is past the
    // last row, so "a" goes to the end.
    QVERIFY(model.moveRows({}, 0, 1, {}, 3)); // first to the end
    QCOMPARE(names(model), (QStringList{"b", "c", "a"}));
    QVERIFY(model.moveRows({}, 2, 1, {}, 0)); // last to the top
    QCOMPARE(names(model), (QStringList{"a", "b", "c"}));
    // Rows 0–1 ("b", "c" after the previous move) go before row 3, which puts "a" first: c, a, b.
    QVERIFY(model.moveRows({}, 0, 2, {}, 3));
    QCOMPARE(names(model), (QStringList{"c", "a", "b"}));
    // Destination 2 sits right after row 1, so the move would change nothing and is refused.
    QVERIFY(!model.moveRows({}, 1, 1, {}, 2)); // onto itself
    // Destination 4 is beyond the three rows; this move is refused too, and the order stays as it
    // was.
    QVERIFY(!model.moveRows({}, 1, 1, {}, 4));
    QCOMPARE(names(model), (QStringList{"c", "a", "b"}));
}

void TestIngredientRows::trailingEmptyRowsGo()
{
    IngredientRowsModel model;
    // Only the last two rows are wholly empty. The note-only row counts as filled even with a zero
    // amount and no name, so the first four rows remain.
    model.setRows({MJIngredient(), ingredient(1, "", "a"), MJIngredient(),
                   ingredient(0, "", "", "x"), MJIngredient(), MJIngredient()});
    model.removeTrailingEmptyRows();
    QCOMPARE(model.rowCount(), 4); // an empty row between others stays
    // When every row is empty, every row goes, leaving none.
    model.setRows({MJIngredient()});
    model.removeTrailingEmptyRows();
    QCOMPARE(model.rowCount(), 0);
}

void TestIngredientRows::draggedRowDropsElsewhere()
{
    IngredientRowsModel source;
    source.setRows({ingredient(2, "tbsp", "butter"), ingredient(1, "", "egg")});
    // The index is in column 2 of row 1, yet the drop below brings in the whole "egg" row. The
    // caller owns the returned data, here through unique_ptr.
    std::unique_ptr<QMimeData> data(source.mimeData({source.index(1, 2)}));
    QVERIFY(data);
    // The model writes at least the first format it lists.
    QVERIFY(data->hasFormat(source.mimeTypes().first()));

    IngredientRowsModel target;
    target.setRows({ingredient(1, "cup", "sugar")});
    // Row 0 puts the dropped row before "sugar".
    QVERIFY(target.dropMimeData(data.get(), Qt::CopyAction, 0, 0, {}));
    QCOMPARE(names(target), (QStringList{"egg", "sugar"}));
    // Row -1 appends at the end, and the same data can be dropped a second time.
    QVERIFY(target.dropMimeData(data.get(), Qt::CopyAction, -1, -1, {}));
    QCOMPARE(names(target), (QStringList{"egg", "sugar", "egg"}));
    QMimeData other;
    other.setText("egg");
    // Data without the model's own format, such as plain text, is refused.
    QVERIFY(!target.dropMimeData(&other, Qt::CopyAction, 0, 0, {}));
}

QTEST_GUILESS_MAIN(TestIngredientRows)
#include "tst_ingredientrows.moc"
