// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CliProcess.h"
#include "CatalogueServerProcess.h"
#include "TestEnvironment.h"

#include <QTemporaryDir>
#include <QtTest>

// marjolen-cli's catalogue and share commands against a marjolen-catalogue.
class TestCatalogueCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs the marjolen-cli program against a catalogue server started with three recipes,
    // checking exit statuses, standard output and standard error. initTestCase starts the server
    // and picks a library folder in the temporary folder. cli runs with that library and no
    // service, while online first adds --service-url with the server's address.
    // browseImportAndShare relies on its own step order: it imports before listing the library,
    // shares once without and once with --yes, then clears the cache and rebuilds it with
    // --refresh.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_server =
            std::make_unique<CatalogueServerProcess>(m_dir.filePath(QStringLiteral("catalogue")));
        QVERIFY(m_server->publishAndStart(QStringLiteral("Recipe"), 3));
        m_library = m_dir.filePath(QStringLiteral("library"));
    }

    // Without a service the command fails with status 1; an ftp address is refused with status 2.
    void withoutAServiceNothingIsAsked()
    {
        Run run = cli({QStringLiteral("catalogue"), QStringLiteral("list")});
        QCOMPARE(run.status, 1);
        QVERIFY(run.err.contains(QStringLiteral("no online catalogue is configured")));
        run = runCli(m_environment, m_library,
                     {QStringLiteral("--service-url"), QStringLiteral("ftp://example.org/"),
                      QStringLiteral("catalogue"), QStringLiteral("list")});
        QCOMPARE(run.status, 2);
    }

    void browseImportAndShare()
    {
        Run run = online({QStringLiteral("catalogue"), QStringLiteral("list")});
        QCOMPARE(run.status, 0);
        // One line per recipe: the ID, a tab and the name.
        QCOMPARE(run.out, QStringLiteral("1\tRecipe 1\n2\tRecipe 2\n3\tRecipe 3\n"));

        run = online({QStringLiteral("catalogue"), QStringLiteral("show"), QStringLiteral("2")});
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.contains(QStringLiteral("Name: Recipe 2")));

        // ID 99 does not exist, so the status is 1, yet 1 and 3 are still imported and counted
        // first on standard output.
        run = online({QStringLiteral("catalogue"), QStringLiteral("import"), QStringLiteral("1"),
                      QStringLiteral("99"), QStringLiteral("3")});
        QCOMPARE(run.status, 1);
        QVERIFY(run.err.contains(
            QStringLiteral("Could not download recipe 99 from the online catalogue")));
        QVERIFY(run.out.startsWith(QStringLiteral("2 recipes imported successfully\n")));
        // Listing the library needs no service; only recipes 1 and 3 should be in it.
        run = cli({QStringLiteral("list")});
        QVERIFY(run.out.contains(QStringLiteral("Recipe 1")));
        QVERIFY(run.out.contains(QStringLiteral("Recipe 3")));
        QVERIFY(!run.out.contains(QStringLiteral("Recipe 2")));

        run = online({QStringLiteral("share"), QStringLiteral("0")});
        QCOMPARE(run.status, 2); // asks first, and standard input is no terminal
        run = online({QStringLiteral("share"), QStringLiteral("0"), QStringLiteral("--yes")});
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.contains(QStringLiteral("Share 1 recipe\n")));
        QVERIFY(run.out.contains(
            QStringLiteral("Sending recipe...\nSending successful! (Thanks for the meal...)\n")));
        // Only the confirmed share reached the server.
        QCOMPARE(m_server->pending().size(), 1);

        // clear-cache removes the catalogue cache in the library's Cache folder, and list
        // --refresh writes it again.
        run = online({QStringLiteral("catalogue"), QStringLiteral("clear-cache")});
        QCOMPARE(run.status, 0);
        QVERIFY(!QFile::exists(m_library + QStringLiteral("/Cache/catalogCache")));
        QCOMPARE(online({QStringLiteral("catalogue"), QStringLiteral("list"),
                         QStringLiteral("--refresh")})
                     .status,
                 0);
        QVERIFY(QFile::exists(m_library + QStringLiteral("/Cache/catalogCache")));
    }

private:
    Run cli(const QStringList &arguments) { return runCli(m_environment, m_library, arguments); }
    Run online(const QStringList &arguments)
    {
        // The service address goes before the command's own arguments.
        return cli(QStringList{QStringLiteral("--service-url"), m_server->address()} + arguments);
    }

    TestEnvironment m_environment;
    QTemporaryDir m_dir;
    // The library folder under m_dir, shared by every run so imports stay between steps.
    QString m_library;
    std::unique_ptr<CatalogueServerProcess> m_server;
};

QTEST_GUILESS_MAIN(TestCatalogueCommands)
#include "tst_cataloguecommands.moc"
