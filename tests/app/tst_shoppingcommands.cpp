// SPDX-License-Identifier: GPL-3.0-or-later
// marjolen-cli's scale and shopping commands, run as a user would run them.
#include "../library/LibraryFixtures.h"
#include "CliProcess.h"
#include "library/RecipeIndex.h"
#include "library/RecipePackage.h"
#include "platform/Paths.h"
#include "TestEnvironment.h"

#include <QProcess>
#include <QtTest>

class TestShoppingCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { m_env.reset(); }
    void scaleAndShop();
    void refusals_data();
    void refusals();

private:
    Run cli(const QStringList &arguments);
    std::unique_ptr<TestEnvironment> m_env;
    QString m_library;
};

// Writes two fixture recipes, ids 0 and 1, named "Soup 0" and "Soup 1", plus an index that maps
// each id to its stored package path. Every command in this test reads from this library.
void TestShoppingCommands::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_library = m_env->path() + QStringLiteral("/library");
    // While the override is set, the package writes and Paths::recipesIndexFile() resolve under
    // m_library. Clearing it afterwards leaves the test process on its usual paths, and runCli
    // gives the CLI m_library directly.
    Paths::setDataDirectoryOverride(m_library);
    QHash<qint64, QString> index;
    for (int id = 0; id < 2; ++id) {
        MJRecipe recipe = fixtureRecipe(QStringLiteral("Soup %1").arg(id), id);
        QVERIFY(RecipePackage::writeToFile(recipe));
        index.insert(id, recipe.storedPackagePath());
    }
    QVERIFY(RecipeIndex::write(Paths::recipesIndexFile(), index));
    Paths::setDataDirectoryOverride(QString());
}

Run TestShoppingCommands::cli(const QStringList &arguments)
{
    // Each call starts the CLI anew on the same environment and library, so the shopping list
    // persists between calls only through what the CLI stores there.
    return runCli(*m_env, m_library, arguments);
}

void TestShoppingCommands::scaleAndShop()
{
    // Scales recipe 1 by 2. The later shopping list expects Soup 1's amounts doubled.
    QCOMPARE(cli({QStringLiteral("scale"), QStringLiteral("1"), QStringLiteral("2")}).out,
             QStringLiteral("Recipe 1 (Soup 1) is scaled by 2\n"));
    QCOMPARE(cli({QStringLiteral("shopping"), QStringLiteral("add"), QStringLiteral("0"),
                  QStringLiteral("1")})
                 .out,
             QStringLiteral("Added 4 ingredients to shopping list\n"));
    // Soup 0 at its own amounts plus Soup 1 doubled.
    QCOMPARE(cli({QStringLiteral("shopping"), QStringLiteral("list")}).out,
             QStringLiteral("4 1/2 cup stock\n3/4 tsp salt\n"));
    // Shopping rows are numbered from 1: removing row 1 drops the first line ("4 1/2 cup stock"),
    // and row 0 is refused below.
    QCOMPARE(
        cli({QStringLiteral("shopping"), QStringLiteral("remove"), QStringLiteral("1")}).status, 0);
    QCOMPARE(cli({QStringLiteral("shopping"), QStringLiteral("list")}).out,
             QStringLiteral("3/4 tsp salt\n"));
    // Only two rows exist, so row 5 fails with status 1, the same status as an unknown recipe.
    QCOMPARE(
        cli({QStringLiteral("shopping"), QStringLiteral("remove"), QStringLiteral("5")}).status, 1);
    QCOMPARE(cli({QStringLiteral("shopping"), QStringLiteral("clear")}).status, 0);
    QCOMPARE(cli({QStringLiteral("shopping"), QStringLiteral("list")}).out, QString());
}

// Status 2 is expected for arguments the commands refuse, such as a factor that is not offered,
// zero, a missing action or row 0. Status 1 is expected for recipe ids that are not in the
// library.
void TestShoppingCommands::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::newRow("factor not offered")
        << QStringList{QStringLiteral("scale"), QStringLiteral("1"), QStringLiteral("2.5")} << 2;
    QTest::newRow("factor zero") << QStringList{QStringLiteral("scale"), QStringLiteral("1"),
                                                QStringLiteral("0")}
                                 << 2;
    QTest::newRow("unknown recipe")
        << QStringList{QStringLiteral("scale"), QStringLiteral("9"), QStringLiteral("2")} << 1;
    QTest::newRow("no action") << QStringList{QStringLiteral("shopping")} << 2;
    QTest::newRow("row zero") << QStringList{QStringLiteral("shopping"), QStringLiteral("remove"),
                                             QStringLiteral("0")}
                              << 2;
    QTest::newRow("unknown recipe to add")
        << QStringList{QStringLiteral("shopping"), QStringLiteral("add"), QStringLiteral("7")} << 1;
}

void TestShoppingCommands::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    const Run run = cli(arguments);
    QCOMPARE(run.status, status);
    // Each refusal writes exactly one line to standard error.
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
}

QTEST_GUILESS_MAIN(TestShoppingCommands)
#include "tst_shoppingcommands.moc"
