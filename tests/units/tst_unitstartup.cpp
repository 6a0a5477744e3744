// SPDX-License-Identifier: GPL-3.0-or-later
// The unit table in the running application: the one-time upgrade of the
// old unit settings, renames reaching the recipes, and the write at the end.
#include "../library/LibraryFixtures.h"
#include "app/Controller.h"
#include "app/DefaultSettings.h"
#include "library/MJRecipeController.h"
#include "library/RecipeIndex.h"
#include "library/RecipePackage.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "TestEnvironment.h"
#include "units/MJMeasurementController.h"
#include "units/UnitTableFile.h"

#include <QtTest>

// Qt test object for the unit table in the running app. Each slot runs between init() and
// cleanup(), so it gets a new TestEnvironment, new defaults and a new LogCapture, while m_center
// lasts for the whole object.
class TestUnitStartup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void upgradeMergesTheOldUnitsOnce();
    void upgradeWithoutOldUnits();
    void terminationWritesTheTable();
    void renamingAUnitRenamesItInEveryRecipe();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<LogCapture> m_log;
    // A single NotificationCenter is handed to every Controller and recipe controller the tests
    // build, unlike the environment and log, which are replaced for each test.
    NotificationCenter m_center;
};

void TestUnitStartup::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // Runs against the defaults of the environment just created, because the environment from the
    // previous test is gone by now.
    Controller::initialize(m_env->defaults());
    // The log is captured after the environment exists and released before it in cleanup(), so the
    // two are torn down in reverse order.
    m_log = std::make_unique<LogCapture>();
    m_log->setQuiet(true);
}

void TestUnitStartup::cleanup()
{
    // Reverse order of init(): the log first, then the environment.
    m_log.reset();
    m_env.reset();
}

void TestUnitStartup::upgradeMergesTheOldUnitsOnce()
{
    Defaults &d = m_env->defaults();
    const QString unitsKey = QStringLiteral("UNITS");
    // Each entry tests a different merge case: "cup" gains "cp", "tablespoons" is a plural and
    // adds nothing, "smidgen" becomes a new unit, "Select Units" is a placeholder, "bowl" has no
    // abbreviation, and one entry has an empty name.
    d.setValue(unitsKey, QVariantMap{{QStringLiteral("cup"), QStringLiteral("cp")},
                                     {QStringLiteral("tablespoons"), QStringLiteral("tbsp")},
                                     {QStringLiteral("smidgen"), QStringLiteral("smg")},
                                     {QStringLiteral("Select Units"), QStringLiteral("x")},
                                     {QStringLiteral("bowl"), QString()},
                                     {QString(), QStringLiteral("zz")}});
    // Stored so the test can check that the upgrade removes this key together with UNITS.
    d.setValue(QStringLiteral("ABBREV_UNITS"), 1);
    {
        MJMeasurementController units;
        // Counted before launch and compared afterwards, so the "tablespoons" → "tbsp" entry must
        // leave tablespoon's abbreviations unchanged.
        const int tablespoonAbbreviations = int(
            units.measurementUnitForUnit(QStringLiteral("tablespoon"))->abbreviatedUnits().size());
        Controller controller(d, m_center);
        controller.setMeasurementController(&units);
        // launch() runs the upgrade and sets FirstLaunch-1.2 to 1. Both old keys are then gone
        // from the stored defaults.
        controller.launch();

        QCOMPARE(d.value(QStringLiteral("FirstLaunch-1.2")).toInt(), 1);
        QVERIFY(!d.hasStoredValue(unitsKey));
        QVERIFY(!d.hasStoredValue(QStringLiteral("ABBREV_UNITS")));
        QCOMPARE(units.measurementUnitForAnyKey(QStringLiteral("cp")),
                 units.measurementUnitForUnit(QStringLiteral("cup")));
        QCOMPARE(
            units.measurementUnitForUnit(QStringLiteral("tablespoon"))->abbreviatedUnits().size(),
            tablespoonAbbreviations);
        QCOMPARE(units.measurementUnitForAnyKey(QStringLiteral("smg"))->unit(),
                 QStringLiteral("smidgen"));
        // "bowl" still becomes a unit even though its abbreviation is empty. The entry with an
        // empty name (mapping to "zz") and the placeholder are dropped.
        QVERIFY(units.measurementUnitForUnit(QStringLiteral("bowl")));
        QVERIFY(!units.measurementUnitForAnyKey(QStringLiteral("Select Units")));
        QVERIFY(!units.measurementUnitForAnyKey(QStringLiteral("zz")));
        QVERIFY(m_log->contains(
            QStringLiteral("Not migrating unit (Select Units), as it's a placeholder.")));
    }
    // Written at once: the next start has the merged units.
    const UnitTableFile::Contents stored = UnitTableFile::read(Paths::unitsFile());
    QVERIFY(
        std::any_of(stored.units.cbegin(), stored.units.cend(), [](const MJMeasurementUnitPtr &u) {
            return u->abbreviationTexts() == QStringList{"smg"};
        }));

    // Once only, even when old settings turn up again.
    d.setValue(unitsKey, QVariantMap{{QStringLiteral("firkin"), QStringLiteral("fk")}});
    // A new controller starts with FirstLaunch-1.2 already set. The old map that turns up again is
    // not merged, and UNITS stays stored, so the keys are only removed on the run that does the
    // upgrade.
    MJMeasurementController units;
    Controller controller(d, m_center);
    controller.setMeasurementController(&units);
    controller.launch();
    QVERIFY(!units.measurementUnitForAnyKey(QStringLiteral("firkin")));
    QVERIFY(d.hasStoredValue(unitsKey));
}

// With no UNITS stored, the upgrade still marks itself done and logs that it had nothing to merge.
void TestUnitStartup::upgradeWithoutOldUnits()
{
    MJMeasurementController units;
    Controller controller(m_env->defaults(), m_center);
    controller.setMeasurementController(&units);
    controller.launch();
    QCOMPARE(m_env->defaults().value(QStringLiteral("FirstLaunch-1.2")).toInt(), 1);
    QVERIFY(m_log->contains(QStringLiteral(
        "No unit preferences (UNITS) were found. Nothing to do in the upgrade task!")));
}

void TestUnitStartup::terminationWritesTheTable()
{
    MJMeasurementController units;
    Controller controller(m_env->defaults(), m_center);
    controller.setMeasurementController(&units);
    QVERIFY(!QFileInfo::exists(Paths::unitsFile())); // loading alone writes nothing
    // Termination writes the whole table: the number of units read back from the file equals the
    // number held in memory.
    controller.applicationWillTerminate();
    QCOMPARE(UnitTableFile::read(Paths::unitsFile()).units.size(), units.measurementUnits().size());
}

// Two recipe packages and their index are written, then loaded into a library. The unit table's
// rename callback is wired to it, and after a teaspoon abbreviation and the cup's name are edited,
// each package is read back from disk.
void TestUnitStartup::renamingAUnitRenamesItInEveryRecipe()
{
    QHash<qint64, QString> index;
    for (qint64 id : {1, 2}) {
        MJRecipe recipe =
            fixtureRecipe(QStringLiteral("Soup %1").arg(id), id); // a cup of stock, 1/4 tsp of salt
        QVERIFY(RecipePackage::writeToFile(recipe));
        // The package path is kept so each file can be read again after the renames.
        index.insert(id, recipe.storedPackagePath());
    }
    QVERIFY(RecipeIndex::write(Paths::recipesIndexFile(), index));
    MJRecipeController library(m_env->defaults(), m_center);
    library.readRecipes();
    MJMeasurementController units;
    // Forwards each rename from the unit table to the library. Without this, the edits would
    // change only the table and leave the recipes as they were.
    units.setRenameCallback([&library](const QString &oldUnit, const QString &newUnit) {
        library.renameUnit(oldUnit, newUnit);
    });

    const MJMeasurementUnitPtr teaspoon = units.measurementUnitForUnit(QStringLiteral("teaspoon"));
    const qsizetype tsp = teaspoon->abbreviationTexts().indexOf(QStringLiteral("tsp"));
    // A null result means no error: "tspn" is free, so the edit below passes validation.
    QVERIFY(!units.validateUnitString(QStringLiteral("tsp"), QStringLiteral("tspn")));
    teaspoon->setAbbreviatedUnitText(tsp, QStringLiteral("tspn"));
    units.measurementUnitForUnit(QStringLiteral("cup"))->setUnit(QStringLiteral("mug"));
    // The library does the renames in background work, so it must finish before the files are
    // read.
    library.waitForBackgroundWork();

    for (qint64 id : {1, 2}) {
        const std::optional<MJRecipe> saved = RecipePackage::readFromFile(index.value(id));
        QVERIFY(saved);
        QCOMPARE(saved->baseIngredients().at(0).unit(), QStringLiteral("mug"));
        QCOMPARE(saved->baseIngredients().at(1).unit(), QStringLiteral("tspn"));
        // The amount is compared too, so a rename has to leave each ingredient's quantity as the
        // package holds it.
        QCOMPARE(saved->baseIngredients().at(0).amount(), 1.5);
    }
}

QTEST_GUILESS_MAIN(TestUnitStartup)
#include "tst_unitstartup.moc"
