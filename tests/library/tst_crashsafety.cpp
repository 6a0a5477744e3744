// SPDX-License-Identifier: GPL-3.0-or-later
// A process killed at any moment of a save loses no recipe.
#include "app/DefaultSettings.h"
#include "library/LibrarySnapshot.h"
#include "library/MJRecipeController.h"
#include "library/RecipeIndex.h"
#include "library/RecipePackage.h"
#include "LibraryFixtures.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "TestEnvironment.h"

#include <csignal>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

class TestCrashSafety : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void killedWhileSavingLosesNothing();
    void anImportKilledAndRunAgainLeavesOneCopyOfEach();
};

// Seeds 60 recipes with packages, an index and MaxID, then starts the save-stress child 16 times
// and kills each run with SIGKILL after a random wait, so a save can be cut off at any point.
void TestCrashSafety::killedWhileSavingLosesNothing()
{
    TestEnvironment env;
    DefaultSettings::registerWith(env.defaults());
    constexpr int Count = 60;
    QHash<qint64, QString> index;
    for (int i = 0; i < Count; ++i) {
        MJRecipe recipe = fixtureRecipe(QStringLiteral("Recipe %1").arg(i), i);
        QVERIFY(RecipePackage::writeToFile(recipe));
        index.insert(i, recipe.storedPackagePath());
    }
    QVERIFY(RecipeIndex::write(Paths::recipesIndexFile(), index));
    // MaxID is set to the highest seeded ID, Count - 1 = 59.
    env.defaults().setValue(QStringLiteral("MaxID"), Count - 1);

    // A fixed seed makes the kill times the same on every run, so a failure can be reproduced.
    QRandomGenerator random(20261212);
    for (int run = 0; run < 16; ++run) {
        QProcess child;
        child.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // HOME and the XDG variables point the child at this test's temporary folders, so its
        // settings and trash stay out of the user's own.
        environment.insert(QStringLiteral("HOME"), env.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), env.dataHome());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           env.path() + QStringLiteral("/config"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The child takes the data directory as its only argument and exits with 2 without it.
        child.start(QStringLiteral(MARJOLEN_SAVE_CHILD_PATH), {Paths::dataDirectory()});
        QVERIFY(child.waitForStarted());
        // QRandomGenerator::bounded excludes its upper bound, so the wait is 80 to 699 ms.
        QTest::qWait(int(random.bounded(80, 700)));
        // Checks that the child is still running and has a real process ID, because kill with ID 0
        // would signal the test's whole process group.
        QVERIFY(child.state() == QProcess::Running && child.processId() > 0);
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(10000));
        // A process ended by SIGKILL is reported as a crash exit.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    }

    LogCapture log;
    log.setQuiet(true);
    // The readers start from reset defaults with the app's settings registered again, as a new
    // session would.
    env.resetDefaults();
    DefaultSettings::registerWith(env.defaults());
    NotificationCenter center;
    // What the packages alone hold: a snapshot the kills cut short or left
    // behind must not change any of it.
    const QString snapshot = LibrarySnapshot::pathFor(Paths::recipesIndexFile());
    QVERIFY(QFileInfo::exists(snapshot));
    // Moving the snapshot aside makes the first reader load from the packages alone; it is moved
    // back before the real load, whose results must match.
    QVERIFY(QFile::rename(snapshot, snapshot + QStringLiteral(".aside")));
    QHash<qint64, QString> packages;
    {
        MJRecipeController reader(env.defaults(), center);
        // Loads read-only, which the library tests show leaves the folder and index unchanged, so
        // this pass cannot repair anything before the real load.
        reader.readRecipes(true);
        for (const MJRecipePtr &recipe : reader.getAllRecipes())
            packages.insert(recipe->recipeID(), recipe->name() + QLatin1Char('|') + recipe->note());
    }
    QVERIFY(QFile::rename(snapshot + QStringLiteral(".aside"), snapshot));
    MJRecipeController library(env.defaults(), center);
    library.readRecipes();
    // All 60 recipes must load, each with exactly the name and note its package holds.
    QCOMPARE(library.count(), Count);
    for (const MJRecipePtr &recipe : library.getAllRecipes())
        QCOMPARE(recipe->name() + QLatin1Char('|') + recipe->note(),
                 packages.value(recipe->recipeID()));
    QSet<QString> names;
    for (int i = 0; i < Count; ++i) {
        const MJRecipePtr recipe = library.getRecipe(i);
        QVERIFY2(recipe, qPrintable(QStringLiteral("recipe %1 is missing").arg(i)));
        // startsWith allows the (v2) suffix the child toggles on and off.
        QVERIFY(recipe->name().startsWith(QStringLiteral("Recipe %1").arg(i)));
        QCOMPARE(recipe->baseIngredients().size(), 2);
        names.insert(recipe->name());
    }
    // 60 distinct names means no two IDs ended up holding the same recipe.
    QCOMPARE(names.size(), Count);
    // Every recipe once: no package left twice, no half-saved copies left.
    const QStringList entries =
        QDir(Paths::recipesFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QVERIFY2(entries.size() == Count, qPrintable(entries.join(QLatin1Char('|'))));
    for (const QString &entry : entries)
        QVERIFY2(entry.endsWith(QLatin1String(".recipe")), qPrintable(entry));
}

// Writes 1500 recipes into one text file and runs the command-line import on it four times,
// killing the first three runs after a random wait; after the final run, each title must be in the
// library exactly once.
void TestCrashSafety::anImportKilledAndRunAgainLeavesOneCopyOfEach()
{
    TestEnvironment env;
    constexpr int Count = 1500;
    const QString file = env.path() + QStringLiteral("/many.mmf");
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        for (int i = 0; i < Count; ++i)
            out.write(
                QStringLiteral(
                    "MMMMM----- Recipe via Meal-Master (tm) v8.05\n\n      Title: Soup Number %1\n"
                    " Categories: Soups\n      Yield: 4 servings\n\n      %2 c  Stock\n\n"
                    "  Heat the stock.\n\nMMMMM\n\n")
                    .arg(i)
                    .arg(i % 7 + 1)
                    .toUtf8());
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), env.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), env.dataHome());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), env.path() + QStringLiteral("/config"));
    // A fixed seed makes the kill times the same on every run.
    QRandomGenerator random(20261213);
    for (int run = 0; run < 4; ++run) {
        QProcess import;
        import.setProcessEnvironment(environment);
        import.start(QStringLiteral(MARJOLEN_CLI_PATH), {QStringLiteral("import"), file});
        QVERIFY(import.waitForStarted());
        // The last run is left to finish.
        if (run < 3) {
            // The wait is 150 to 1499 ms, since the upper bound is excluded.
            QTest::qWait(int(random.bounded(150, 1500)));
            // An import that already ended has no process to kill (and
            // kill(0) would hit this test's whole process group).
            if (import.state() == QProcess::Running && import.processId() > 0)
                ::kill(pid_t(import.processId()), SIGKILL);
        }
        // A run that has already ended needs no wait; the last run, which is not killed, gets up
        // to 120 s to import the whole file.
        QVERIFY(import.state() == QProcess::NotRunning || import.waitForFinished(120000));
    }

    LogCapture log;
    log.setQuiet(true);
    env.resetDefaults();
    DefaultSettings::registerWith(env.defaults());
    NotificationCenter center;
    MJRecipeController library(env.defaults(), center);
    library.readRecipes();
    QSet<QString> names;
    for (const MJRecipePtr &recipe : library.getAllRecipes())
        names.insert(recipe->name());
    // Every title in the file is distinct, so 1500 distinct names together with a count of 1500
    // means no recipe is missing and none is duplicated.
    QCOMPARE(names.size(), Count);
    QCOMPARE(library.count(), Count);
}

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crashsafety.moc"
