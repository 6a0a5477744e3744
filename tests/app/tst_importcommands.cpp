// SPDX-License-Identifier: GPL-3.0-or-later
// marjolen-cli import and import-text.
#include "CliProcess.h"
#include "TestEnvironment.h"

#include <QScopeGuard>
#include <QtTest>
#include <unistd.h>

namespace {
// Builds one MealMaster recipe block with the given title, from its header line to the MMMMM end
// line. Blocks can be concatenated to make a file with several recipes.
QByteArray mealMasterRecipe(const char *title)
{
    return QByteArray("MMMMM----- Recipe via Meal-Master (tm) v8.05\n\n      Title: ") + title +
           "\n Categories: Soups\n      Yield: 4 servings\n\n      1 c  Water\n      2 ts Salt\n\n"
           "  Boil the water and season it.\n\nMMMMM\n\n";
}
} // namespace

class TestImportCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each test gets a fresh environment. The library folder inside it is named here but not
    // created.
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_library = m_env->path() + QStringLiteral("/library");
    }
    void cleanup() { m_env.reset(); }

    void importsFilesAndListsFailures()
    {
        const QString good =
            writeFile(QStringLiteral("soups.mmf"),
                      mealMasterRecipe("Leek soup") + mealMasterRecipe("Onion soup"));
        const QString empty = writeFile(QStringLiteral("empty.mmf"), "no recipe here\n");
        const QString missing = m_env->path() + QStringLiteral("/missing.mmf");
        // One file holds two recipes, one holds none, and one does not exist.
        const Run run = runCli(*m_env, m_library, {QStringLiteral("import"), good, empty, missing});
        // The run still exits with 0 when some recipes were imported, even though other files
        // failed.
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.contains(QStringLiteral("2 recipes imported successfully")),
                 qPrintable(run.out));
        // Titles are cased as the importer cases them.
        const Run list = runCli(*m_env, m_library, {QStringLiteral("list")});
        // list prints one recipe per line as ID, tab, name.
        QVERIFY2(list.out.contains(QStringLiteral("\tLeek Soup\n")), qPrintable(list.out));
        QVERIFY(list.out.contains(QStringLiteral("\tOnion Soup\n")));
        // The failing paths may be reported on either stream, so both streams are searched.
        const QString report = run.out + run.err;
        QVERIFY2(report.contains(empty) && report.contains(missing), qPrintable(report));
    }

    void everyFileFailing()
    {
        const QString empty = writeFile(QStringLiteral("empty.mmf"), "no recipe here\n");
        const QString blank = writeFile(QStringLiteral("blank.txt"), " \r\n\t\n");
        const Run run = runCli(*m_env, m_library, {QStringLiteral("import"), empty, blank});
        // When every file fails, the exit status is 1 and nothing is added to the library.
        QCOMPARE(run.status, 1);
        QCOMPARE(runCli(*m_env, m_library, {QStringLiteral("list")}).out, QString());
    }

    void importsTextFromStandardInput_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("name");
        QTest::newRow("free text") << QByteArray("Buttered Toast\n\n1 slice bread\n1 tbsp "
                                                 "butter\n\nToast the bread and butter it.\n")
                                   << QStringLiteral("Buttered Toast");
        QTest::newRow("a MealMaster recipe")
            << mealMasterRecipe("Plain broth") << QStringLiteral("Plain Broth");
    }
    void importsTextFromStandardInput()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, name);
        // The input is passed to the tool on standard input.
        const Run run = runCli(*m_env, m_library, {QStringLiteral("import-text")}, input);
        QCOMPARE(run.status, 0);
        const Run list = runCli(*m_env, m_library, {QStringLiteral("list")});
        QVERIFY2(list.out.contains(QLatin1Char('\t') + name + QLatin1Char('\n')),
                 qPrintable(list.out));
    }

    void emptyTextIsRefused()
    {
        const Run run =
            runCli(*m_env, m_library, {QStringLiteral("import-text")}, QByteArray("   \n"));
        QVERIFY(run.status != 0);
        QVERIFY(!run.err.isEmpty());
    }

    void endlessInputIsRefused()
    {
        if (!QFileInfo::exists(QStringLiteral("/dev/zero")))
            QSKIP("no /dev/zero here");
        // /dev/zero used as standard input never ends. The tool must stop with "too large" and
        // status 1.
        const Run run = runCli(*m_env, m_library, {QStringLiteral("import-text")}, {}, {},
                               QStringLiteral("/dev/zero"));
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(QStringLiteral("too large")), qPrintable(run.err));
    }

    void namesStayOnOneLine()
    {
        const QString document = writeFile(QStringLiteral("two-lines.xml"), R"(<?xml version="1.0"?>
<recipeml version="0.5"><recipe><head><title>Leek&#10;Soup&#9;Two</title></head>
<ingredients><ing><item>leeks</item></ing></ingredients><directions><step>Simmer.</step></directions></recipe></recipeml>)");
        QCOMPARE(runCli(*m_env, m_library, {QStringLiteral("import"), document}).status, 0);
        const Run list = runCli(*m_env, m_library, {QStringLiteral("list")});
        // The newline and tab are shown as U+240A and U+2409, so the name stays on its own
        // tab-separated line. The only recipe has ID 0.
        QCOMPARE(list.out, QStringLiteral("0\tLeek\u240ASoup\u2409Two\n"));
    }

    void importsUtf16WithoutAMark()
    {
        // These are the UTF-8 bytes of a title with accented letters.
        const QByteArray text = mealMasterRecipe("Cr\xC3\xA8me Br\xC3\xBBl\xC3\xA9\x65");
        const QString utf16 = QString::fromUtf8(text);
        const QString path =
            writeFile(QStringLiteral("utf16.mmf"),
                      QByteArray(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2));
        const Run run = runCli(*m_env, m_library, {QStringLiteral("import"), path});
        QCOMPARE(run.status, 0);
        const Run list = runCli(*m_env, m_library, {QStringLiteral("list")});
        QCOMPARE(list.out, QStringLiteral("0\tCr\u00E8me Br\u00FBl\u00E9e\n"));
    }

    void refusesALibraryItCannotWrite()
    {
        const QString soup = writeFile(QStringLiteral("soup.mmf"), mealMasterRecipe("Leek soup"));
        QVERIFY(QDir().mkpath(m_library));
        // Removing the owner's write permission keeps the import from writing into the library.
        QVERIFY(QFile::setPermissions(m_library, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // Restores write permission when the test ends, so the folder can be changed and removed
        // again.
        const auto restore = qScopeGuard([this] {
            QFile::setPermissions(m_library, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
        });
        // The superuser may write anywhere: run the tool without that power.
        QStringList launcher;
        if (::geteuid() == 0) {
            const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            if (setpriv.isEmpty())
                QSKIP("running as root without setpriv");
            // Removing these capabilities from the bounding set takes away root's ability to
            // bypass file permissions.
            launcher = {setpriv,
                        QStringLiteral("--bounding-set=-dac_override,-dac_read_search,-fowner")};
        }
        const Run run = runCli(*m_env, m_library, {QStringLiteral("import"), soup}, {}, launcher);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(QStringLiteral("no permission to write")), qPrintable(run.err));
        // The error must be about permission and not claim the library is in use.
        QVERIFY2(!run.err.contains(QStringLiteral("in use")), qPrintable(run.err));
    }

private:
    // A file that cannot be opened is left unwritten, and the path is returned anyway.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_env->path() + QLatin1Char('/') + name;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

    std::unique_ptr<TestEnvironment> m_env;
    QString m_library;
};

QTEST_GUILESS_MAIN(TestImportCommands)
#include "tst_importcommands.moc"
