// SPDX-License-Identifier: GPL-3.0-or-later
// A process killed at any moment of a save loses no recipe.
#include "app/DefaultSettings.h"
#include "library/MJRecipeController.h"
#include "library/RecipeIndex.h"
#include "library/RecipePackage.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"

#include "LibraryFixtures.h"
#include "TestEnvironment.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <csignal>

class TestCrashSafety : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void killedWhileSavingLosesNothing();
};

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
    env.defaults().setValue(QStringLiteral("MaxID"), Count - 1);

    QRandomGenerator random(20261212);
    for (int run = 0; run < 16; ++run) {
        QProcess child;
        child.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), env.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), env.dataHome());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), env.path() + QStringLiteral("/config"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(MARJOLEN_SAVE_CHILD_PATH), {Paths::dataDirectory()});
        QVERIFY(child.waitForStarted());
        QTest::qWait(int(random.bounded(80, 700)));
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    }

    LogCapture log;
    log.setQuiet(true);
    env.resetDefaults();
    DefaultSettings::registerWith(env.defaults());
    NotificationCenter center;
    MJRecipeController library(env.defaults(), center);
    library.readRecipes();
    QCOMPARE(library.count(), Count);
    QSet<QString> names;
    for (int i = 0; i < Count; ++i) {
        const MJRecipePtr recipe = library.getRecipe(i);
        QVERIFY2(recipe, qPrintable(QStringLiteral("recipe %1 is missing").arg(i)));
        QVERIFY(recipe->name().startsWith(QStringLiteral("Recipe %1").arg(i)));
        QCOMPARE(recipe->baseIngredients().size(), 2);
        names.insert(recipe->name());
    }
    QCOMPARE(names.size(), Count);
    // Every recipe once: no package left twice, no half-saved copies left.
    const QStringList entries = QDir(Paths::recipesFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QVERIFY2(entries.size() == Count, qPrintable(entries.join(QLatin1Char('|'))));
    for (const QString &entry : entries)
        QVERIFY2(entry.endsWith(QLatin1String(".recipe")), qPrintable(entry));
}

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crashsafety.moc"
