// SPDX-License-Identifier: GPL-3.0-or-later
// The two executables, started as a user would start them, each in a fresh home.
#include "platform/PropertyList.h"

#include <csignal>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds the child's environment from the test's own but with HOME set to the given folder.
// Removing the XDG variables and MARJOLEN_DATA_DIR makes the child fall back to folders under
// HOME, which is where defaultsPath and the lock path below look. The offscreen platform lets it
// start without a display.
QProcessEnvironment freshHome(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    for (const char *name :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "MARJOLEN_DATA_DIR"})
        env.remove(QString::fromUtf8(name));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Holds a tool run's result. status stays -1 after a timeout or a crash, and out and err stay
// empty after a timeout.
struct CliResult
{
    int status = -1;
    QString out;
    QString err;
};

CliResult runCli(const QString &home, const QStringList &arguments)
{
    QProcess cli;
    cli.setProcessEnvironment(freshHome(home));
    cli.start(QStringLiteral(MARJOLEN_CLI_PATH), arguments);
    // If the tool does not finish within 30 s, the default result is returned: status -1 and no
    // output.
    if (!cli.waitForFinished(30000))
        return {};
    // A crash is reported as -1, so a test that expects 0 or 2 fails instead of reading a
    // meaningless exit code.
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            QString::fromUtf8(cli.readAllStandardOutput()),
            QString::fromUtf8(cli.readAllStandardError())};
}

// The settings file lies under the home's .config folder. The CLI reports the same path even when
// --data-dir moves the library.
QString defaultsPath(const QString &home)
{
    return home + QStringLiteral("/.config/Velmora/Marjolen.plist");
}

} // namespace

class TestExecutables : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void applicationStartsInAnEmptyHomeAndQuitsOnSigterm();
    void applicationSurvivesADamagedSettingsFile();
    void toolReportsPathsAndSettings();
    void toolRefusesWhatItDoesNotKnow_data();
    void toolRefusesWhatItDoesNotKnow();

private:
    // Starts the application, waits until its first launch has been recorded,
    // then ends it with SIGTERM. Returns the exit code (-1 for a crash).
    int runApplicationOnce(const QString &home, QByteArray *errors = nullptr,
                           const QStringList &arguments = {});
};

// Waits up to 10 s for the start, then polls until the lock and the recorded first launch are both
// there, then sends SIGTERM and waits up to 20 s for the exit.
int TestExecutables::runApplicationOnce(const QString &home, QByteArray *errors,
                                        const QStringList &arguments)
{
    QProcess app;
    app.setProcessEnvironment(freshHome(home));
    // The offscreen arguments go first and the caller's arguments are appended after them.
    app.start(QStringLiteral(MARJOLEN_APP_PATH),
              QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")} + arguments);
    if (!app.waitForStarted(10000))
        return -1;
    // Up and running: it holds the library's lock (taken after its signal
    // handling is in place) and has recorded its first launch.
    const QString settings = defaultsPath(home);
    const QString lock = home + QStringLiteral("/.local/share/Velmora/Marjolen/.lock");
    // qWaitFor keeps processing events and re-checks the lambda for up to 20 s. Its result is
    // ignored, so if the condition never holds the app is still sent SIGTERM and its exit code
    // decides the test.
    QTest::qWaitFor(
        [&] {
            QFile lockFile(lock);
            // The lock counts only when its first line is this process's pid, so a lock file from
            // some other process does not end the wait.
            const bool locked =
                lockFile.open(QIODevice::ReadOnly) &&
                lockFile.readLine().trimmed() == QByteArray::number(app.processId());
            const auto stored = PropertyList::readFile(settings);
            return locked && stored && stored->toMap().contains(QStringLiteral("FirstLaunch"));
        },
        20000);
    // The signal is sent only to a process that is still running and has a real pid.
    if (app.state() == QProcess::Running && app.processId() > 0)
        ::kill(pid_t(app.processId()), SIGTERM);
    // An app that ignores SIGTERM for 20 s is killed and reported as -1.
    if (!app.waitForFinished(20000)) {
        app.kill();
        return -1;
    }
    // Standard error is read only after the exit, so it holds everything the app wrote.
    if (errors)
        *errors = app.readAllStandardError();
    return app.exitStatus() == QProcess::NormalExit ? app.exitCode() : -1;
}

void TestExecutables::applicationStartsInAnEmptyHomeAndQuitsOnSigterm()
{
    QTemporaryDir home;
    // Exit code 0 after SIGTERM means the app handles the signal and quits normally.
    QCOMPARE(runApplicationOnce(home.path()), 0);
    QVERIFY(
        QFileInfo(home.path() + QStringLiteral("/.local/share/Velmora/Marjolen/Recipes")).isDir());
    const auto settings = PropertyList::readFile(defaultsPath(home.path()));
    QVERIFY(settings.has_value());
    // After the first run, FirstLaunch is stored as 1.
    QCOMPARE(settings->toMap().value(QStringLiteral("FirstLaunch")).toInt(), 1);
    // The recipes shipped with Marjolen are in, and recorded so, with the
    // library itself (another library needs its own).
    const auto library = PropertyList::readFile(
        home.path() + QStringLiteral("/.local/share/Velmora/Marjolen/Library.plist"));
    QVERIFY(library.has_value());
    QCOMPARE(library->toMap().value(QStringLiteral("DEFAULTRECIPES")).toInt(), 1);
    // DEFAULTRECIPES is written to the library's Library.plist and not to the settings file.
    QVERIFY(!settings->toMap().contains(QStringLiteral("DEFAULTRECIPES")));
    const QString recipes = home.path() + QStringLiteral("/.local/share/Velmora/Marjolen/Recipes");
    // Five shipped recipes, each in its own package folder.
    QCOMPARE(QDir(recipes).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 5);
    QVERIFY(QFileInfo::exists(recipes + QStringLiteral("/Buttermilk Pancakes.recipe/Info.xml")));
    // A second start loads them instead of importing them again.
    QCOMPARE(runApplicationOnce(home.path()), 0);
    // Still five after the second run, so the shipped recipes were not imported a second time.
    QCOMPARE(QDir(recipes).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 5);
    QFile file(defaultsPath(home.path()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The rewritten settings file is an XML property list, which is recognised here by its DOCTYPE
    // line.
    QVERIFY(file.readAll().contains("<!DOCTYPE plist"));
}

void TestExecutables::applicationSurvivesADamagedSettingsFile()
{
    QTemporaryDir home;
    QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/.config/Velmora")));
    QFile damaged(defaultsPath(home.path()));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // The leading control bytes make sure the file cannot be read as a property list in any
    // format.
    damaged.write("\x01\x02garbage, not a property list");
    damaged.close();

    QByteArray errors;
    QCOMPARE(runApplicationOnce(home.path(), &errors), 0);
    const QList<QByteArray> lines = errors.split('\n');
    // Exactly one line of standard error mentions the settings file, so the damage is reported
    // once.
    QCOMPARE(std::count_if(lines.begin(), lines.end(),
                           [](const QByteArray &line) { return line.contains("settings file"); }),
             1);
    // The damaged file is moved aside with a .corrupt suffix, with its bytes intact.
    QFile aside(defaultsPath(home.path()) + QStringLiteral(".corrupt"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QVERIFY(aside.readAll().endsWith("garbage, not a property list"));
    // The registered defaults applied, and the new file records the first launch.
    const CliResult courses =
        runCli(home.path(), {QStringLiteral("defaults"), QStringLiteral("COURSES")});
    // Read back through the CLI, so the defaults the app registered, and the new file it wrote,
    // are visible to the second executable.
    QVERIFY(courses.out.startsWith(QStringLiteral("[\"Breakfast\"")));
    const CliResult firstLaunch =
        runCli(home.path(), {QStringLiteral("defaults"), QStringLiteral("FirstLaunch")});
    QCOMPARE(firstLaunch.out.trimmed(), QStringLiteral("1"));
}

void TestExecutables::toolReportsPathsAndSettings()
{
    QTemporaryDir home;
    const CliResult version = runCli(home.path(), {QStringLiteral("--version")});
    QCOMPARE(version.status, 0);
    // The version output starts with the tool's name.
    QVERIFY(version.out.startsWith(QStringLiteral("marjolen-cli ")));

    // --data-dir moves the data directory and the recipes folder, but the defaults file stays
    // under the home's .config.
    const CliResult paths =
        runCli(home.path(), {QStringLiteral("--data-dir"), home.filePath(QStringLiteral("lib")),
                             QStringLiteral("paths")});
    QCOMPARE(paths.status, 0);
    QCOMPARE(paths.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{QStringLiteral("data directory: ") + home.filePath(QStringLiteral("lib")),
                          QStringLiteral("defaults file: ") + defaultsPath(home.path()),
                          QStringLiteral("recipes folder: ") +
                              home.filePath(QStringLiteral("lib/Recipes"))}));

    const CliResult all = runCli(home.path(), {QStringLiteral("defaults")});
    QCOMPARE(all.status, 0);
    const QJsonObject settings = QJsonDocument::fromJson(all.out.toUtf8()).object();
    // The registered defaults include MaxID -1 and twelve courses.
    QCOMPARE(settings.value(QStringLiteral("MaxID")).toInt(), -1);
    QCOMPARE(settings.value(QStringLiteral("COURSES")).toArray().size(), 12);
    // The tool registers the settings but does not run the first launch.
    QCOMPARE(runCli(home.path(), {QStringLiteral("defaults"), QStringLiteral("FirstLaunch")})
                 .out.trimmed(),
             QStringLiteral("null"));
    // Reading the defaults creates no settings file.
    QVERIFY(!QFile::exists(defaultsPath(home.path())));
}

void TestExecutables::toolRefusesWhatItDoesNotKnow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing") << QStringList();
    QTest::newRow("unknown command") << QStringList{QStringLiteral("cook")};
    QTest::newRow("unknown option")
        << QStringList{QStringLiteral("--fast"), QStringLiteral("paths")};
    // --data-dir given as the last argument has no folder after it.
    QTest::newRow("data dir without folder") << QStringList{QStringLiteral("--data-dir")};
    QTest::newRow("extra argument") << QStringList{QStringLiteral("paths"), QStringLiteral("more")};
    QTest::newRow("two keys") << QStringList{QStringLiteral("defaults"), QStringLiteral("a"),
                                             QStringLiteral("b")};
}

// Every refusal is expected to exit with 2, print nothing on standard output and write exactly one
// error line that starts with the tool's name.
void TestExecutables::toolRefusesWhatItDoesNotKnow()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir home;
    const CliResult result = runCli(home.path(), arguments);
    QCOMPARE(result.status, 2);
    QVERIFY(result.out.isEmpty());
    QCOMPARE(result.err.count(QLatin1Char('\n')), 1);
    QVERIFY(result.err.startsWith(QStringLiteral("marjolen-cli: ")));
}

QTEST_GUILESS_MAIN(TestExecutables)
#include "tst_executables.moc"
