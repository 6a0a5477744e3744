// SPDX-License-Identifier: GPL-3.0-or-later
// The Units pane's models: edits the unit table refuses come back as the
// message the pane shows, and leave the unit as it was; edits it takes
// reach the lookups, the recipes and the windows showing amounts.
#include "../units/UnitFixtures.h"
#include "platform/Notifications.h"
#include "PostedNotifications.h"
#include "preferences/UnitStringsModel.h"
#include "preferences/UnitTableModel.h"
#include "TestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {
// This is one units pane over a table read from a fixture file in the test folder. The table model
// and both string models post on the same centre. Declaration order builds center and table before
// posted and the models that take them.
struct Pane
{
    explicit Pane(const QString &folder)
        : table(fixtureTable(folder + QStringLiteral("/Units.plist"), kitchenUnits()))
        , posted(center, {Notifications::RefreshUnits})
        , units(*table, &center)
        , synonyms(UnitStringsModel::List::Synonyms, *table, &center)
        , abbreviations(UnitStringsModel::List::Abbreviations, *table, &center)
    {
        // Installed in the body, after every member exists. It logs each rename the table reports
        // as "from -> to", the text the tests compare.
        table->setRenameCallback([this](const QString &from, const QString &to) {
            renames.append(from + QStringLiteral(" -> ") + to);
        });
    }
    // Finds the unit by name through the table, then asks the table model for that unit's row.
    int row(const QString &name) const { return units.rowOf(table->measurementUnitForUnit(name)); }
    UnitStringsModel &list(const QString &which)
    {
        // Any value other than "synonyms" gives the abbreviations model.
        return which == QLatin1String("synonyms") ? synonyms : abbreviations;
    }

    NotificationCenter center;
    std::unique_ptr<MJMeasurementController> table;
    PostedNotifications posted;
    UnitTableModel units;
    UnitStringsModel synonyms;
    UnitStringsModel abbreviations;
    QStringList renames;
};

// These messages are shared by several refusal rows and are compared word for word with what the
// models emit.
const QString Empty = QStringLiteral("The unit name must not be empty.");
const QString Taken = QStringLiteral("A unit with that name already exists.");
} // namespace

class TestUnitPane : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    // The rows cover blank names and clashes with another unit's name, plural, synonym or
    // abbreviation. They also cover a unit converting to itself or to an unknown name, and amounts
    // that are words, a division by zero such as "1/0", or a number with a unit such as "250 ml".
    void refusedEdits_data()
    {
        // list: "table" edits the column of the unit's row; "synonyms" or
        // "abbreviations" edits the unit's first element of that list.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Column numbers come from the model, so the rows follow its layout.
        const int name = UnitTableModel::NameColumn;
        const int plural = UnitTableModel::PluralColumn;
        const int amount = UnitTableModel::AmountColumn;
        const int target = UnitTableModel::ConvertedUnitColumn;
        QTest::newRow("name emptied") << "table"
                                      << "cup" << name << "" << Empty;
        QTest::newRow("name blanks only") << "table"
                                          << "cup" << name << "   " << Empty;
        QTest::newRow("name of another unit") << "table"
                                              << "pinch" << name << "cup" << Taken;
        QTest::newRow("name another's synonym") << "table"
                                                << "pinch" << name << "c." << Taken;
        QTest::newRow("plural another's name") << "table"
                                               << "pinch" << plural << "cup" << Taken;
        QTest::newRow("converts to itself")
            << "table"
            << "cup" << target << "cup"
            << "The converted unit cannot be the same as the unit itself";
        QTest::newRow("converts to no unit")
            << "table"
            << "cup" << target << "litre"
            << "There is no unit named “litre”. Give the name or a synonym of a unit in the table.";
        const QString amountMessage =
            QStringLiteral("The amount must be a number such as 250, 1/2, 1 1/2 or 0.25.");
        QTest::newRow("amount in words") << "table"
                                         << "cup" << amount << "a lot" << amountMessage;
        QTest::newRow("amount over nothing") << "table"
                                             << "cup" << amount << "1/0" << amountMessage;
        QTest::newRow("amount with a unit") << "table"
                                            << "cup" << amount << "250 ml" << amountMessage;
        QTest::newRow("synonym emptied") << "synonyms"
                                         << "cup" << 0 << "" << Empty;
        QTest::newRow("synonym another's abbreviation") << "synonyms"
                                                        << "cup" << 0 << "ml" << Taken;
        QTest::newRow("abbreviation another's") << "abbreviations"
                                                << "millilitre" << 0 << "c" << Taken;
        QTest::newRow("abbreviation another's plural") << "abbreviations"
                                                       << "millilitre" << 0 << "pinches" << Taken;
    }
    void refusedEdits()
    {
        QFETCH(QString, list);
        QFETCH(QString, unit);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Pane pane(m_env->path());
        // The unit's description is captured before the edit and proves afterwards that the
        // refusal changed nothing.
        const MJMeasurementUnitPtr edited = pane.table->measurementUnitForUnit(unit);
        const QString before = edited->description();
        QAbstractItemModel *model = &pane.units;
        QModelIndex index = pane.units.index(pane.row(unit), column);
        // For list rows, the strings model is first pointed at the unit. The column value is then
        // reused as the row of the string to edit, in column 0.
        if (list != QLatin1String("table")) {
            pane.list(list).setUnit(edited);
            model = &pane.list(list);
            index = model->index(column, 0);
        }
        // The string-based signal lets one spy work through the base-class pointer for whichever
        // model is under test.
        QSignalSpy refusals(model, SIGNAL(refused(QString)));

        QVERIFY(!model->setData(index, text));

        QCOMPARE(refusals.size(), 1);
        QCOMPARE(refusals.first().first().toString(), message);
        QCOMPARE(edited->description(), before);
        // A refused edit posts no RefreshUnits and logs no rename.
        QVERIFY(pane.posted.posted.isEmpty());
        QVERIFY(pane.renames.isEmpty());
    }

    void acceptedEdits()
    {
        Pane pane(m_env->path());
        QAbstractItemModelTester tester(&pane.units);
        const int cup = pane.row(QStringLiteral("cup"));
        // " cupful " is trimmed to cupful and logged as cup -> cupful; the plural edit that
        // follows logs cups -> cupfuls.
        QVERIFY(pane.units.setData(pane.units.index(cup, UnitTableModel::NameColumn),
                                   QStringLiteral(" cupful ")));
        QVERIFY(pane.units.setData(pane.units.index(cup, UnitTableModel::PluralColumn),
                                   QStringLiteral("cupfuls")));
        // "236 1/2" is read as the mixed number 236 and 1/2, compared below as FractionNumber(236,
        // 1, 2).
        QVERIFY(pane.units.setData(pane.units.index(cup, UnitTableModel::AmountColumn),
                                   QStringLiteral("236 1/2")));
        QVERIFY(pane.units.setData(pane.units.index(cup, UnitTableModel::SystemColumn),
                                   UnitTableModel::systemTitle(MeasurementSystem::NoSystem)));
        const MJMeasurementUnitPtr unit = pane.units.unitAt(cup);
        QCOMPARE(pane.table->measurementUnitForAnyKey(QStringLiteral("cupfuls")), unit);
        // Once replaced, the old plural no longer finds the unit.
        QVERIFY(!pane.table->measurementUnitForAnyKey(QStringLiteral("cups")));
        QCOMPARE(unit->convertedAmount(), FractionNumber(236, 1, 2));
        QCOMPARE(unit->measurementSystem(), MeasurementSystem::NoSystem);
        QCOMPARE(pane.renames,
                 (QStringList{QStringLiteral("cup -> cupful"), QStringLiteral("cups -> cupfuls")}));
        // Four RefreshUnits are expected, one for each of the four accepted edits.
        QCOMPARE(pane.posted.posted.size(), 4);

        // A new synonym row is no key until it is named; naming it renames
        // nothing in the recipes.
        pane.synonyms.setUnit(unit);
        // The new synonym row starts empty and becomes a lookup key only once named. Naming it
        // logs no rename, so renames stays at two.
        const int row = pane.synonyms.addRow();
        QCOMPARE(pane.synonyms.index(row).data().toString(), QString());
        QVERIFY(pane.synonyms.setData(pane.synonyms.index(row), QStringLiteral("tbs")));
        QCOMPARE(pane.table->measurementUnitForUnit(QStringLiteral("tbs")), unit);
        QCOMPARE(pane.renames.size(), 2);

        // The edits are on disk at once.
        MJMeasurementController::Options options;
        // A second controller reads the same units file with the default units file cleared,
        // showing the edits were written out without any further save.
        options.unitsFile = pane.table->unitsFile();
        options.defaultUnitsFile.clear();
        const MJMeasurementController reread(options);
        QVERIFY(reread.measurementUnitForAnyKey(QStringLiteral("tbs")));
        QCOMPARE(reread.measurementUnitForAnyKey(QStringLiteral("cupfuls"))->convertedAmount(),
                 FractionNumber(236, 1, 2));
    }

    void addingAndRemovingUnits()
    {
        Pane pane(m_env->path());
        QAbstractItemModelTester tester(&pane.units);
        const int count = pane.units.rowCount();
        // A second addUnit while the default-named unit exists returns its row instead of adding
        // another, so the count grows by only one.
        const int added = pane.units.addUnit();
        QCOMPARE(pane.units.addUnit(), added);
        QCOMPARE(pane.units.rowCount(), count + 1);
        QCOMPARE(pane.units.unitAt(added)->unit(), MJMeasurementUnit::defaultName());
        // Removing the new unit and pinch together leaves one row fewer than at the start. The
        // table loses the unit too, and pinches no longer resolves.
        pane.units.removeUnits({added, pane.row(QStringLiteral("pinch"))});
        QCOMPARE(pane.units.rowCount(), count - 1);
        QVERIFY(!pane.table->measurementUnitForAnyKey(QStringLiteral("pinches")));
        QCOMPARE(pane.table->measurementUnits().size(), count - 1);
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_GUILESS_MAIN(TestUnitPane)
#include "tst_unitpane.moc"
