// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Archive.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/PropertyList.h"
#include "TestEnvironment.h"
#include "UnitFixtures.h"
#include "units/MJMeasurementController.h"
#include "units/MJUnitMenuController.h"
#include "units/UnitTableFile.h"

#include <QtTest>

// Qt test object for MJMeasurementController: lookups, edits, validation, writing and reading the
// units file, and the unit menu. Slots ending in _data feed rows to the slot of the same name, and
// each slot runs in a new TestEnvironment with a quiet LogCapture.
class TestUnitTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void defaultTableLookups_data();
    void defaultTableLookups();
    void defaultConversionsPointAcrossSystems();
    void namesAndSynonymsComeBeforePlurals();
    void removingAUnitKeepsKeysOthersClaim();
    void addMeasurementUnit_data();
    void addMeasurementUnit();
    void validation_data();
    void validation();
    void editsKeepLookupsInStepAndRenameRecipes();
    void everyEditIsWrittenAndReadBack();
    void defaultUnitsComeBackAtEveryStart();
    void aFailedWriteIsShownOnce();
    void damagedFileIsKeptAside_data();
    void damagedFileIsKeptAside();
    void missingDefaultsAreLogged();
    void unitMenu();

private:
    std::unique_ptr<TestEnvironment> m_env;
    // Replaced partway through damagedFileIsKeptAside, so that its later checks see only the
    // messages from the second load.
    std::unique_ptr<LogCapture> m_log;
};

void TestUnitTable::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_log = std::make_unique<LogCapture>();
    m_log->setQuiet(true);
}

void TestUnitTable::cleanup()
{
    // Released in reverse order of init(), the log before the environment.
    m_log.reset();
    m_env.reset();
}

// Each row is a key to look up in the default table and the name of the unit it should find.
// Names, plurals, synonyms and abbreviations all resolve. Case is significant: "t" and "T" are
// different units, and "Cup" and "TSP" find nothing.
void TestUnitTable::defaultTableLookups_data()
{
    QTest::addColumn<QString>("key");
    // An empty expected name means the lookup returns null.
    QTest::addColumn<QString>("unit"); // empty: nothing found

    QTest::newRow("name") << "teaspoon"
                          << "teaspoon";
    QTest::newRow("plural") << "tablespoons"
                            << "tablespoon";
    QTest::newRow("synonym") << "liter"
                             << "litre";
    QTest::newRow("synonym in the plural") << "kilos"
                                           << "kilogram";
    QTest::newRow("abbreviation") << "tsp"
                                  << "teaspoon";
    QTest::newRow("lower-case t is a teaspoon") << "t"
                                                << "teaspoon";
    QTest::newRow("upper-case T is a tablespoon") << "T"
                                                  << "tablespoon";
    QTest::newRow("Tbsp") << "Tbsp"
                          << "tablespoon";
    QTest::newRow("tbs") << "tbs"
                         << "tablespoon";
    QTest::newRow("c") << "c"
                       << "cup";
    QTest::newRow("fl oz is a volume") << "fl oz"
                                       << "fluid ounce";
    QTest::newRow("oz is a weight") << "oz"
                                    << "ounce";
    QTest::newRow("lbs") << "lbs"
                         << "pound";
    QTest::newRow("mL") << "mL"
                        << "millilitre";
    QTest::newRow("L") << "L"
                       << "litre";
    QTest::newRow("g") << "g"
                       << "gram";
    QTest::newRow("packets (a code's word)") << "packets"
                                             << "package";
    QTest::newRow("handfuls") << "handfuls"
                              << "handful";
    QTest::newRow("case counts in names") << "Cup"
                                          << "";
    QTest::newRow("case counts in abbreviations") << "TSP"
                                                  << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestUnitTable::defaultTableLookups()
{
    QFETCH(QString, key);
    QFETCH(QString, unit);
    // A default-constructed controller holds the default table, and lookups work through a const
    // object.
    const MJMeasurementController table;
    const MJMeasurementUnitPtr found = table.measurementUnitForAnyKey(key);
    // A miss is mapped to an empty string so it can be compared with the empty expected column.
    QCOMPARE(found ? found->unit() : QString(), unit);
}

// Checks every default unit. A unit in a measurement system must convert to an existing unit in
// another, real system by a positive amount. A unit with NoSystem must name no converted unit.
void TestUnitTable::defaultConversionsPointAcrossSystems()
{
    const MJMeasurementController table;
    int converting = 0;
    for (const MJMeasurementUnitPtr &unit : table.measurementUnits()) {
        if (unit->measurementSystem() == MeasurementSystem::NoSystem) {
            QVERIFY2(unit->convertedUnit().isEmpty(), qPrintable(unit->unit()));
            continue;
        }
        ++converting;
        const MJMeasurementUnitPtr target = table.measurementUnitForUnit(unit->convertedUnit());
        QVERIFY2(target, qPrintable(unit->unit()));
        QVERIFY2(target->measurementSystem() != unit->measurementSystem() &&
                     target->measurementSystem() != MeasurementSystem::NoSystem,
                 qPrintable(unit->unit()));
        QVERIFY2(unit->convertedAmount().floatValue() > 0, qPrintable(unit->unit()));
        // A unit that converts to a unit converting back to it comes back
        // to where it started.
        if (target->convertedUnit() == unit->unit()) {
            // For example, if unit A converts to B by a and B converts back to A by b, then a·b
            // must come within 1e-6 of 1.
            const double there =
                unit->convertedAmount().floatValue() * target->convertedAmount().floatValue();
            QVERIFY2(qAbs(there - 1.0) < 1e-6, qPrintable(unit->unit()));
        }
    }
    // The exact number of default units that belong to a measurement system. Adding or removing a
    // converting default unit changes this count.
    QCOMPARE(converting, 13);
}

// "cups" is both the cup's plural and a synonym of teacup. The general lookup prefers the synonym,
// while measurementUnitForPluralUnit looks only at plurals and finds the cup.
void TestUnitTable::namesAndSynonymsComeBeforePlurals()
{
    auto table = fixtureTable(
        Paths::unitsFile(),
        {fixtureUnit(QStringLiteral("cup"), QStringLiteral("cups"), MeasurementSystem::Imperial),
         fixtureUnit(QStringLiteral("teacup"), QString(), MeasurementSystem::Imperial,
                     {QStringLiteral("cups")})});
    QCOMPARE(table->measurementUnitForAnyKey(QStringLiteral("cups"))->unit(),
             QStringLiteral("teacup"));
    QCOMPARE(table->measurementUnitForPluralUnit(QStringLiteral("cups"))->unit(),
             QStringLiteral("cup"));
}

void TestUnitTable::removingAUnitKeepsKeysOthersClaim()
{
    // Both fixtures claim the abbreviation "c", so the lookup has to pick one and must hand the
    // key back when that unit is removed.
    const MJMeasurementUnitPtr cup =
        fixtureUnit(QStringLiteral("cup"), QStringLiteral("cups"), MeasurementSystem::Imperial, {},
                    {QStringLiteral("c")});
    const MJMeasurementUnitPtr cubit =
        fixtureUnit(QStringLiteral("cubit"), QStringLiteral("cubits"), MeasurementSystem::Imperial,
                    {}, {QStringLiteral("c")});
    auto table = fixtureTable(Paths::unitsFile(), {cup, cubit});
    QCOMPARE(table->measurementUnitForAnyKey(QStringLiteral("c")), cubit); // the later one wins
    // Removing cubit gives "c" back to cup instead of dropping it, and removes keys only cubit
    // had, such as "cubits".
    table->removeMeasurementUnits({cubit});
    QCOMPARE(table->measurementUnitForAnyKey(QStringLiteral("c")), cup);
    QVERIFY(!table->measurementUnitForAnyKey(QStringLiteral("cubits")));
    // A removed unit no longer reaches the table.
    cubit->setUnit(QStringLiteral("ell"));
    QVERIFY(!table->measurementUnitForAnyKey(QStringLiteral("ell")));
}

// A unit is added only for text that is not empty, not a placeholder, and not already a key of
// some unit. Matching is case-sensitive, so "Cups" counts as new.
void TestUnitTable::addMeasurementUnit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("added");

    QTest::newRow("new word") << "smidgen" << true;
    QTest::newRow("placeholder") << "Select Unit" << false;
    QTest::newRow("another placeholder") << "Add Units" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("some unit's abbreviation") << "c" << false;
    QTest::newRow("some unit's plural") << "cups" << false;
    QTest::newRow("another case is another word") << "Cups" << true;
}

void TestUnitTable::addMeasurementUnit()
{
    QFETCH(QString, text);
    QFETCH(bool, added);
    // Every row starts from the same kitchenUnits() table, so counts and clashes do not depend on
    // earlier rows.
    auto table = fixtureTable(Paths::unitsFile(), kitchenUnits());
    const qsizetype before = table->measurementUnits().size();
    const MJMeasurementUnitPtr unit = table->addMeasurementUnit(text);
    QCOMPARE(bool(unit), added);
    QCOMPARE(table->measurementUnits().size(), before + (added ? 1 : 0));
    if (added) {
        // A new unit is appended at the end, can be found by its own text, and belongs to no
        // measurement system.
        QCOMPARE(table->measurementUnits().last(), unit);
        QCOMPARE(table->measurementUnitForAnyKey(text), unit);
        QCOMPARE(unit->measurementSystem(), MeasurementSystem::NoSystem);
    }
}

// Each row picks a validator through check. An empty expected domain with code 0 means valid. The
// rows expect code 1 for empty text, 2 for text another entry already holds, and 3 for a unit that
// converts to itself.
void TestUnitTable::validation_data()
{
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("current"); // the unit string's text (unit-string checks)
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("domain"); // empty: valid
    QTest::addColumn<int>("code");

    const QString unitDomain = QStringLiteral("MJMeasurementUnitErrorDomain");
    const QString stringDomain = QStringLiteral("MJUnitStringErrorDomain");
    QTest::newRow("name: empty") << "name"
                                 << ""
                                 << "" << unitDomain << 1;
    // Giving the cup its own current name, or its own plural (below), is not a clash.
    QTest::newRow("name: unchanged") << "name"
                                     << ""
                                     << "cup"
                                     << "" << 0;
    QTest::newRow("name: another unit's") << "name"
                                          << ""
                                          << "millilitre" << unitDomain << 2;
    QTest::newRow("name: another unit's synonym") << "name"
                                                  << ""
                                                  << "c." << unitDomain << 2;
    QTest::newRow("name: free") << "name"
                                << ""
                                << "beaker"
                                << "" << 0;
    QTest::newRow("plural: none") << "plural"
                                  << ""
                                  << ""
                                  << "" << 0;
    QTest::newRow("plural: unchanged") << "plural"
                                       << ""
                                       << "cups"
                                       << "" << 0;
    QTest::newRow("plural: a unit's name") << "plural"
                                           << ""
                                           << "pinch" << unitDomain << 2;
    QTest::newRow("plural: free") << "plural"
                                  << ""
                                  << "cupfuls"
                                  << "" << 0;
    QTest::newRow("converted unit: none") << "converted"
                                          << ""
                                          << ""
                                          << "" << 0;
    QTest::newRow("converted unit: itself") << "converted"
                                            << ""
                                            << "cup" << unitDomain << 3;
    QTest::newRow("converted unit: another") << "converted"
                                             << ""
                                             << "millilitre"
                                             << "" << 0;
    // For unit-string rows, current is the abbreviation or synonym's present text. Passing that
    // same text back is accepted even though it is already a key, and "C" is accepted because case
    // is significant.
    QTest::newRow("unit string: empty") << "string"
                                        << "c"
                                        << "" << stringDomain << 1;
    QTest::newRow("unit string: unchanged") << "string"
                                            << "c"
                                            << "c"
                                            << "" << 0;
    QTest::newRow("unit string: a plural") << "string"
                                           << "c"
                                           << "millilitres" << stringDomain << 2;
    // With no current text, an existing abbreviation still clashes.
    QTest::newRow("unit string: an abbreviation") << "string"
                                                  << ""
                                                  << "ml" << stringDomain << 2;
    QTest::newRow("unit string: another case") << "string"
                                               << "c"
                                               << "C"
                                               << "" << 0;
}

void TestUnitTable::validation()
{
    QFETCH(QString, check);
    QFETCH(QString, current);
    QFETCH(QString, value);
    QFETCH(QString, domain);
    QFETCH(int, code);
    auto table = fixtureTable(Paths::unitsFile(), kitchenUnits());
    // Every check except the unit-string one validates a change to the cup.
    const MJMeasurementUnit &cup = *table->measurementUnitForUnit(QStringLiteral("cup"));
    std::optional<MJUnitError> error;
    if (check == QLatin1String("name"))
        error = table->validateUnitName(cup, value);
    else if (check == QLatin1String("plural"))
        error = table->validatePluralUnit(cup, value);
    else if (check == QLatin1String("converted"))
        error = table->validateConvertedUnit(cup, value);
    else
        error = table->validateUnitString(current, value);
    QCOMPARE(error ? error->domain : QString(), domain);
    QCOMPARE(error ? error->code : 0, code);
    // Any error must also carry a description to show the user.
    if (error)
        QVERIFY(!error->description.isEmpty());
}

void TestUnitTable::editsKeepLookupsInStepAndRenameRecipes()
{
    auto table = fixtureTable(Paths::unitsFile(), kitchenUnits());
    QList<QPair<QString, QString>> renames;
    table->setRenameCallback([&renames](const QString &from, const QString &to) {
        renames.append({from, to});
    });
    const MJMeasurementUnitPtr cup = table->measurementUnitForUnit(QStringLiteral("cup"));

    // A new synonym row starts empty: no key, no recipe touched.
    cup->insertUnitSynonym(1, MJUnitString());
    QVERIFY(!table->measurementUnitKeys().contains(QString()));
    // Filling an empty row adds a new word rather than renaming one, so the callback stays silent.
    cup->setUnitSynonymText(1, QStringLiteral("cupful"));
    QCOMPARE(table->measurementUnitForAnyKey(QStringLiteral("cupful")), cup);
    QVERIFY(renames.isEmpty());

    cup->setPluralUnit(QStringLiteral("cupfuls"));
    QCOMPARE(table->measurementUnitForAnyKey(QStringLiteral("cupfuls")), cup);
    QVERIFY(!table->measurementUnitForAnyKey(QStringLiteral("cups")));
    // Setting the same plural a second time adds nothing, which is why "cups" → "cupfuls" appears
    // only once in the expected list.
    cup->setPluralUnit(QStringLiteral("cupfuls")); // the same again: nothing to rename
    cup->setAbbreviatedUnitText(0, QStringLiteral("C"));
    QVERIFY(!table->measurementUnitForAnyKey(QStringLiteral("c")));
    QCOMPARE(table->measurementUnitForAnyKey(QStringLiteral("C")), cup);
    cup->setUnit(QStringLiteral("beaker"));
    QVERIFY(!table->measurementUnitForAnyKey(QStringLiteral("cup")));
    QCOMPARE(table->measurementUnitForUnit(QStringLiteral("beaker")), cup);
    // Renames arrive in edit order, each with the old and the new text: the plural, then the
    // abbreviation, then the name.
    QCOMPARE(renames,
             (QList<QPair<QString, QString>>{{QStringLiteral("cups"), QStringLiteral("cupfuls")},
                                             {QStringLiteral("c"), QStringLiteral("C")},
                                             {QStringLiteral("cup"), QStringLiteral("beaker")}}));

    // A cleared word only leaves the lookups: blanking the unit of every
    // ingredient that used it would lose what the recipes say.
    renames.clear();
    cup->setPluralUnit(QString());
    cup->setUnitSynonymText(0, QString());
    QVERIFY(!table->measurementUnitForAnyKey(QStringLiteral("cupfuls")));
    QVERIFY(!table->measurementUnitForAnyKey(QStringLiteral("c.")));
    // Removing the synonym row drops its key, and again no rename is reported.
    cup->removeUnitSynonym(1);
    QVERIFY(!table->measurementUnitForAnyKey(QStringLiteral("cupful")));
    QVERIFY(renames.isEmpty());
}

// Each edit is written as it is made. The file read back while the table is still alive holds
// every unit in the same order, with matching descriptions.
void TestUnitTable::everyEditIsWrittenAndReadBack()
{
    QList<MJMeasurementUnitPtr> units = kitchenUnits();
    {
        auto table = fixtureTable(Paths::unitsFile(), units);
        table->measurementUnitForUnit(QStringLiteral("cup"))
            ->setConvertedAmount(FractionNumber(236, 147, 250));
        table->addMeasurementUnit(QStringLiteral("smidgen"))
            ->insertAbbreviatedUnit(0, MJUnitString(QStringLiteral("smg")));
        // Read while the table still lives: nothing waits for the end.
        const UnitTableFile::Contents stored = UnitTableFile::read(Paths::unitsFile());
        QVERIFY(!stored.damaged);
        QCOMPARE(stored.units.size(), units.size() + 1);
        for (qsizetype i = 0; i < stored.units.size(); ++i)
            QCOMPARE(stored.units.at(i)->description(),
                     table->measurementUnits().at(i)->description());
    }
    // The table is reloaded from the written file alone, with no default units file, so everything
    // found below comes from the saved table.
    MJMeasurementController::Options options;
    options.unitsFile = Paths::unitsFile();
    options.defaultUnitsFile.clear();
    const MJMeasurementController reloaded(options);
    QCOMPARE(reloaded.measurementUnitForAnyKey(QStringLiteral("cups"))->convertedAmount(),
             FractionNumber(236, 147, 250));
    QCOMPARE(reloaded.measurementUnitForAnyKey(QStringLiteral("smg"))->unit(),
             QStringLiteral("smidgen"));
    // The pinch is read back with no converted unit, as it was stored.
    QVERIFY(reloaded.measurementUnitForUnit(QStringLiteral("pinch"))->convertedUnit().isEmpty());
    // No .corrupt copy exists, so the written file loaded cleanly.
    QVERIFY(!QFileInfo::exists(Paths::unitsFile() + QStringLiteral(".corrupt")));
}

void TestUnitTable::aFailedWriteIsShownOnce()
{
    // A file where the table's folder should be: every write fails.
    const QString blocker = m_env->path() + QStringLiteral("/blocked");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The table's folder path is a regular file, so the folder cannot be created and the write
    // fails.
    auto table = fixtureTable(blocker + QStringLiteral("/Units.plist"), kitchenUnits());
    auto alerts = [this] {
        return m_log->messages().filter(QStringLiteral("The units could not be saved"));
    };
    table->addMeasurementUnit(QStringLiteral("smidgen"));
    table->addMeasurementUnit(QStringLiteral("dollop"));
    // Two failed writes produce a single alert, and that alert names the path that could not be
    // written.
    QCOMPARE(alerts().size(), 1);
    QVERIFY2(alerts().first().contains(blocker), qPrintable(alerts().first()));
    // Once a write succeeds, the next failure is news again.
    QVERIFY(file.remove());
    // The successful write re-arms the alert. The blocking file is then put back, so the next add
    // fails and is reported again.
    QVERIFY(table->writeUnits());
    QVERIFY(QDir(blocker).removeRecursively());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    table->addMeasurementUnit(QStringLiteral("knob"));
    QCOMPARE(alerts().size(), 2);
}

// Removing a default unit and renaming another in one run does not stop the defaults from coming
// back in the next run.
void TestUnitTable::defaultUnitsComeBackAtEveryStart()
{
    {
        MJMeasurementController table;
        const MJMeasurementUnitPtr cup = table.measurementUnitForUnit(QStringLiteral("cup"));
        table.removeMeasurementUnits({table.measurementUnitForUnit(QStringLiteral("pinch"))});
        cup->setUnit(QStringLiteral("beaker"));
        QVERIFY(!table.measurementUnitForAnyKey(QStringLiteral("pinch")));
    }
    // A new controller on the same files reads the saved table and adds the default units again.
    const MJMeasurementController restarted;
    QVERIFY(restarted.measurementUnitForUnit(QStringLiteral("pinch")));
    // A renamed default unit stays, and the default comes back beside it.
    QVERIFY(restarted.measurementUnitForUnit(QStringLiteral("beaker")));
    QVERIFY(restarted.measurementUnitForUnit(QStringLiteral("cup")));
    QVERIFY(restarted.measurementUnitForUnit(QStringLiteral("cup")) !=
            restarted.measurementUnitForUnit(QStringLiteral("beaker")));
}

void TestUnitTable::damagedFileIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("keptUnit"); // a unit read from the damaged file

    // A single unit archived as keyed data. In the third row it sits beside two elements that
    // cannot be read as units.
    const QByteArray good = Archive::keyedData(
        fixtureUnit(QStringLiteral("smidgen"), QString(), MeasurementSystem::NoSystem)
            ->keyedArchiveObject());
    QTest::newRow("not a property list") << QByteArray("\x00\x01garbage", 9) << "";
    QTest::newRow("a dictionary") << PropertyList::toXml(QVariantMap{
                                         {QStringLiteral("unit"), QStringLiteral("cup")}})
                                  << "";
    QTest::newRow("one element unreadable")
        << PropertyList::toXml(
               QVariantList{good, QByteArray("not an archive"), QStringLiteral("text")})
        << "smidgen";
}

void TestUnitTable::damagedFileIsKeptAside()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, keptUnit);
    const QString path = Paths::unitsFile();
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();

    MJMeasurementController::Options readOnly;
    readOnly.unitsFile = path;
    readOnly.readOnly = true;
    QVERIFY(MJMeasurementController(readOnly).measurementUnitForUnit(QStringLiteral("cup")));
    QVERIFY(QFileInfo::exists(path)); // a reader leaves the disk alone

    // A new capture, so the messages checked below come from the normal load only.
    m_log = std::make_unique<LogCapture>();
    m_log->setQuiet(true);
    MJMeasurementController table;
    QVERIFY(table.measurementUnitForUnit(QStringLiteral("cup")));
    if (!keptUnit.isEmpty())
        QVERIFY(table.measurementUnitForUnit(keptUnit));
    QFile aside(path + QStringLiteral(".corrupt"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    // The copy holds the original bytes unchanged.
    QCOMPARE(aside.readAll(), contents);
    QVERIFY(!m_log->messages().isEmpty());
    QVERIFY(m_log->messages().last().contains(QStringLiteral("Units.plist.corrupt")));
    QVERIFY(table.writeUnits());
    // The rewritten file reads back without being marked damaged.
    QVERIFY(!UnitTableFile::read(path).damaged);
}

// Points the default units file into a folder that does not exist. The table then starts empty,
// and the log names the path it tried.
void TestUnitTable::missingDefaultsAreLogged()
{
    MJMeasurementController::Options options;
    options.unitsFile = Paths::unitsFile();
    options.defaultUnitsFile = m_env->path() + QStringLiteral("/nowhere/DefaultUnits.plist");
    const MJMeasurementController table(options);
    QVERIFY(table.measurementUnits().isEmpty());
    QVERIFY(m_log->contains(
        QStringLiteral("Tried to load the default units property list, but couldn't find it at "
                       "'%1'.")
            .arg(options.defaultUnitsFile)));
}

void TestUnitTable::unitMenu()
{
    auto table = fixtureTable(Paths::unitsFile(), kitchenUnits());
    // Has no plural, so it appears in the menu under its name, with its capital letter kept.
    table->addMeasurementUnit(QStringLiteral("Dash"));
    const UnitMenu menu = MJUnitMenuController::refreshUnitMenu(*table);
    QCOMPARE(menu.title, QStringLiteral("Unit Menu"));
    QCOMPARE(menu.prompt, QStringLiteral("Select Unit"));
    // One entry per unit (its plural, else its name), in the order of the
    // names and synonyms: "c." comes first and stands for the cup.
    QCOMPARE(menu.entries, (QStringList{QStringLiteral("cups"), QStringLiteral("Dash"),
                                        QStringLiteral("jiggers"), QStringLiteral("millilitres"),
                                        QStringLiteral("mugs"), QStringLiteral("pinches")}));
}

QTEST_GUILESS_MAIN(TestUnitTable)
#include "tst_unittable.moc"
