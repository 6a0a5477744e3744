// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Controller.h"
#include "CatalogueServerProcess.h"
#include "import/ImportProgress.h"
#include "import/MJImportRecipeController.h"
#include "library/MJRecipeController.h"
#include "online/MJOnline.h"
#include "online/MJOnlineImport.h"
#include "online/MJShare.h"
#include "online/OnlineCatalogueRow.h"
#include "online/ZipAdditions.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/Paths.h"
#include "platform/ServiceAddress.h"
#include "reporting/CrashReportBody.h"
#include "reporting/CrashReportFile.h"
#include "reporting/VMExceptionHandler.h"
#include "TarEntries.h"
#include "TestEnvironment.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs the client's online parts against a catalogue server process started in a temporary folder:
// listing and caching the catalogue, importing and showing recipes, sharing a recipe and sending
// crash reports. initTestCase publishes 100 recipes, points ServiceAddress at the server and
// subscribes counters to the shared notification center, and init zeroes those counters before
// each function. The functions depend on their order: the list cache written by
// listIsDownloadedAndCached is what later functions load, the catalogue grows to 120 and then 121
// recipes, the share email set in one function is read by the crash report, and the last function
// stops the server. Hand-made tar data from TarEntries.h replaces a served archive to check that a
// hostile download is dropped.
QByteArray fileBytes(const QString &path)
{
    return CatalogueServerProcess::fileBytes(path);
}

// On a failed open, QVERIFY returns from this helper only: the failure is recorded but the calling
// test goes on. Truncate makes a shorter write replace the whole old file, which matters when the
// tests restore saved bytes over a hand-made archive.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The progress sheet's texts, in order.
class RecordedProgress : public ImportProgress
{
public:
    // Only setText records anything; the other overrides do nothing, so a share can run without a
    // sheet.
    void setText(const QString &text) override { texts.append(text); }
    void startIndeterminateAnimation() override {}
    void startDeterminateAnimation(double, double) override {}
    void setValue(double) override {}
    void stopAnimation() override {}
    void closeSheet() override {}
    void showResults(const QString &, const QString &) override {}
    // Every text in the order it was set; the tests compare the whole list, so an extra or missing
    // step fails them.
    QStringList texts;
};

} // namespace

// The client against a marjolen-catalogue on the loopback address. The
// functions run in order: the catalogue starts with 100 recipes and grows.
class TestCatalogueClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once for the whole class, so the server, the override and the observers outlive every
    // test function.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_server =
            std::make_unique<CatalogueServerProcess>(m_dir.filePath(QStringLiteral("catalogue")));
        // The catalogue starts with recipes 1 to 100; the later counts of 120 and 121 and the new
        // IDs are built on this number.
        QVERIFY(m_server->publishAndStart(QStringLiteral("Recipe"), 100));
        // Every client object made after this asks the loopback server, until the override is
        // cleared or reset.
        ServiceAddress::setCatalogueOverride(m_server->address());
        // SetBusy carries a bool: true counts m_busyOn and false m_busyOff, so equal counts show
        // each request turned busy off again.
        m_center.addObserver(&m_observer, Notifications::SetBusy, [this](const Notification &n) {
            (n.object.toBool() ? m_busyOn : m_busyOff)++;
        });
        // Status texts are kept in order, so tests can check both the first one and whether a
        // given one appeared.
        m_center.addObserver(
            &m_observer, Notifications::UpdateStatusBar,
            [this](const Notification &n) { m_statuses.append(n.object.toString()); });
        // Each ImportCompressed notification adds one list of paths; one entry with three paths
        // means three downloads went to the library in a single batch.
        m_center.addObserver(
            &m_observer, Notifications::ImportCompressed,
            [this](const Notification &n) { m_compressed.append(n.object.toStringList()); });
        m_center.addObserver(&m_observer, Notifications::ReloadOutline,
                             [this](const Notification &) { ++m_reloads; });
    }

    // Runs before every test function, so each one sees only the notifications it caused itself.
    void init()
    {
        m_busyOn = m_busyOff = m_reloads = 0;
        m_statuses.clear();
        m_compressed.clear();
    }

    // With the override cleared no catalogue is configured, so the constructor starts no request
    // and the busy count stays 0.
    void withoutAServiceTheRowSaysSo()
    {
        ServiceAddress::setCatalogueOverride(QString());
        MJOnline online(defaults(), m_center);
        QVERIFY(online.catalogSharedInstance().isEmpty());
        QVERIFY(!online.isLoading());
        QCOMPARE(m_busyOn, 0);
        const OnlineCatalogueRow::Display row = OnlineCatalogueRow::display(online);
        QCOMPARE(row.name, QStringLiteral("Online Catalogue"));
        QVERIFY(!row.configured);
        QCOMPARE(row.placeholder, QStringLiteral("No online catalogue is configured"));
        // The override is restored before the next function; the same MJOnline object is then
        // reported as configured, so the row follows the current address.
        ServiceAddress::setCatalogueOverride(m_server->address());
        QVERIFY(OnlineCatalogueRow::display(online).configured);
    }

    // No cache exists yet, so the list is empty and loading has already begun right after
    // construction, with no loadUp call.
    void listIsDownloadedAndCached()
    {
        MJOnline online(defaults(), m_center);
        QSignalSpy finished(&online, &MJOnline::finished);
        QVERIFY(online.catalogSharedInstance().isEmpty());
        QVERIFY(online.isLoading());
        // The first argument of finished tells whether the load succeeded.
        QVERIFY(finished.wait(30000));
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(QFile::exists(Paths::catalogCacheFile()));
        const QList<MJRecipePtr> recipes = online.catalogSharedInstance();
        QCOMPARE(recipes.size(), 100);
        QVERIFY(recipes.first()->name().startsWith(QStringLiteral("Recipe ")));
        QCOMPARE(recipes.first()->yield().description(), QStringLiteral("4 servings"));
        // CACHESIZE holds the text of the server's public/size file; later loads compare it with
        // the served size to decide whether the list must be downloaded again.
        QCOMPARE(defaults().stringForKey(QStringLiteral("CACHESIZE")),
                 QString::fromUtf8(fileBytes(m_server->root() + QStringLiteral("/public/size"))));
        // The size request, then the list request.
        QCOMPARE(m_busyOn, 2);
        // Each request turns busy on and off once, so two requests give 2 and 2.
        QCOMPARE(m_busyOff, 2);
    }

    // Relies on the cache the previous function wrote: construction loads it from disk and asks
    // the server nothing.
    void cachedListMakesNoRequest()
    {
        MJOnline online(defaults(), m_center);
        QCOMPARE(online.catalogSharedInstance().size(), 100);
        QVERIFY(!online.isLoading());
        QCOMPARE(m_busyOn, 0);
    }

    // loadUp fetches only the size here; since it matches CACHESIZE, one busy pair means the list
    // was not downloaded again.
    void unchangedSizeDownloadsNoList()
    {
        MJOnline online(defaults(), m_center);
        QSignalSpy finished(&online, &MJOnline::finished);
        online.loadUp();
        QVERIFY(finished.wait(30000));
        QCOMPARE(m_busyOn, 1);
    }

    // The size file changes with the 20 new recipes, so loadUp now downloads both the size and the
    // list.
    void grownCatalogueMarksTheNewRecipes()
    {
        const QString more = m_dir.filePath(QStringLiteral("more"));
        // Writes recipes named from "Later", numbered 101 to 120, and publishes them into the
        // running catalogue.
        QVERIFY(CatalogueServerProcess::writePackages(more, QStringLiteral("Later"), 101, 20));
        QCOMPARE(m_server->publish({more}).status, 0);
        MJOnline online(defaults(), m_center);
        online.setHooks(OnlineHooks{[] { return 1; }, {}, {}});
        // Until loadUp finishes, the object still serves the 100 cached recipes.
        QCOMPARE(online.catalogSharedInstance().size(), 100);
        QSignalSpy finished(&online, &MJOnline::finished);
        online.loadUp();
        QVERIFY(finished.wait(30000));
        QCOMPARE(m_busyOn, 2);
        // The source list shows the catalogue: it is told to ask again.
        QCOMPARE(m_reloads, 1);
        const QList<MJRecipePtr> recipes = online.catalogSharedInstance();
        QCOMPARE(recipes.size(), 120);
        QList<qint64> expected;
        for (qint64 id = 101; id <= 120; ++id)
            expected.append(id);
        // New IDs are those missing from the earlier cache: 101 to 120, in order.
        QCOMPARE(online.newRecipeIDs(), expected);
        // The last recipe is one of the new ones, the first one is not, so isNew tells them apart.
        QVERIFY(OnlineCatalogueRow::isNew(online, *recipes.last()));
        QVERIFY(!OnlineCatalogueRow::isNew(online, *recipes.first()));
    }

    // Three downloads go into the library; status texts count them as "Downloaded n of 3".
    void importsGoThroughTheLibrary()
    {
        Library library(defaults(), m_center);
        MJOnlineImport downloads(defaults(), m_center);
        QSignalSpy finished(&downloads, &MJOnlineImport::queueFinished);
        // IntoLibrary sends the downloads to the library; the test expects all three paths in one
        // ImportCompressed notification.
        downloads.importIDs(QVariantList{1, 2, 3}, MJOnlineImport::IntoLibrary);
        QVERIFY(finished.wait(30000));
        QCOMPARE(m_statuses.first(), QStringLiteral("Downloaded 1 of 3"));
        QVERIFY(m_statuses.contains(QStringLiteral("Downloaded 3 of 3")));
        QCOMPARE(m_compressed.size(), 1);
        QCOMPARE(m_compressed.first().size(), 3);
        // The downloaded IDs are recorded in IMPORTEDIDS.
        QCOMPARE(defaults().listForKey(QStringLiteral("IMPORTEDIDS")), (QVariantList{1, 2, 3}));
        // The library imports in the background, so the count is polled for up to 30 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(library.recipes.count(), 3, 30000);
        for (const MJRecipePtr &recipe : library.recipes.getAllRecipes())
            QVERIFY(recipe->online());
        // The archives and what they were unpacked into are gone.
        QTRY_VERIFY(QDir(Paths::tempFolder()).isEmpty());
        QVERIFY(QDir(Paths::tempRecipeFolder()).entryList({QStringLiteral("*.tgz")}).isEmpty());
    }

    // The whole list is checked before anything is queued: ID 4 is valid, yet because "5" is text
    // it is not queued either.
    void anIdentifierGivenAsTextIsRefused()
    {
        MJOnlineImport downloads(defaults(), m_center);
        QVERIFY_THROWS_EXCEPTION(InvalidArgumentError,
                                 downloads.importIDs(QVariantList{4, QStringLiteral("5")}, 0));
        QCOMPARE(downloads.queuedCount(), 0);
        QVERIFY(!downloads.isBusy());
    }

    // Recipe 5's archive is swapped for a tar whose only entry climbs two folders up; recipes 4
    // and 6 must still import.
    void failedAndHostileDownloadsAreDroppedAndTheQueueGoesOn()
    {
        const QString archive = m_server->root() + QStringLiteral("/public/files/5.tgz");
        // The real archive is kept so it can be written back for the later functions.
        const QByteArray original = fileBytes(archive);
        writeBytes(archive, tar(tarEntry("../../escape", '0', "x")));
        LogCapture log;
        log.setQuiet(true);
        Library library(defaults(), m_center);
        const int before = library.recipes.count();
        MJOnlineImport downloads(defaults(), m_center);
        QSignalSpy finished(&downloads, &MJOnlineImport::queueFinished);
        // 999 does not exist, so its download fails; 5 downloads but fails to unpack. So three
        // paths reach the import and the library grows by 2.
        downloads.importIDs(QList<qint64>{4, 5, 999, 6}, MJOnlineImport::IntoLibrary);
        QVERIFY(finished.wait(30000));
        // Written back before the checks, so a failing check below still leaves the server's file
        // as it was.
        writeBytes(archive, original);
        QVERIFY(m_statuses.contains(
            QStringLiteral("Could not download recipe 999 from the online catalogue")));
        QCOMPARE(m_compressed.size(), 1);
        QCOMPARE(m_compressed.first().size(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(library.recipes.count(), before + 2, 30000);
        // The refused archive shows up only as a decompression error in the log.
        QVERIFY(log.contains(QStringLiteral("There was an error (1) decompressing the archive.")));
        // The escaping entry was written neither in the data folder nor two levels above the
        // temporary folder.
        QVERIFY(!QFileInfo::exists(Paths::dataDirectory() + QStringLiteral("/escape")));
        QVERIFY(!QFileInfo::exists(Paths::tempFolder() + QStringLiteral("/../../escape")));
    }

    // Show mode passes the recipe to the setShowRecipe callback and imports nothing: no compressed
    // paths, no status texts and no change to IMPORTEDIDS.
    void catalogueRecipeIsShownWithoutImporting()
    {
        const QVariantList imported = defaults().listForKey(QStringLiteral("IMPORTEDIDS"));
        MJOnlineImport downloads(defaults(), m_center);
        QList<MJRecipe> shown;
        downloads.setShowRecipe([&shown](const MJRecipe &recipe) { shown.append(recipe); });
        QSignalSpy finished(&downloads, &MJOnlineImport::queueFinished);
        downloads.importIDs(QList<qint64>{101}, MJOnlineImport::Show);
        QVERIFY(finished.wait(30000));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().name(), QStringLiteral("Later 101"));
        QCOMPARE(shown.first().directions(),
                 (QStringList{QStringLiteral("Mix."), QStringLiteral("Bake.")}));
        QVERIFY(m_compressed.isEmpty());
        QVERIFY(m_statuses.isEmpty());
        QCOMPARE(defaults().listForKey(QStringLiteral("IMPORTEDIDS")), imported);
    }

    // Three bad lists: an HTML error page, a header claiming far more bytes than follow, and
    // well-formed compressed data whose property list is a dictionary, not a list.
    void unreadableListKeepsTheOldCache_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::newRow("garbage") << QByteArray("<html><body>Internal error</body></html>");
        QTest::newRow("length prefix of 4 GiB")
            << QByteArray("\xff\xff\xff\xff", 4) + QByteArray(64, 'x');
        QTest::newRow("not a list") << *ZipAdditions::zipCompress("<plist><dict/></plist>");
    }
    // The served list is swapped for a bad one and the size for "changed", which cannot match
    // CACHESIZE, so loadUp downloads the bad list.
    void unreadableListKeepsTheOldCache()
    {
        QFETCH(QByteArray, list);
        const QString listFile = m_server->root() + QStringLiteral("/public/recipes.plist.zip");
        const QString sizeFile = m_server->root() + QStringLiteral("/public/size");
        const QByteArray goodList = fileBytes(listFile);
        const QByteArray goodSize = fileBytes(sizeFile);
        // The cache file and CACHESIZE are saved to show that the failed load left both untouched.
        const QByteArray cache = fileBytes(Paths::catalogCacheFile());
        const QString cacheSize = defaults().stringForKey(QStringLiteral("CACHESIZE"));
        writeBytes(listFile, list);
        writeBytes(sizeFile, "changed");

        MJOnline online(defaults(), m_center);
        QStringList alerts;
        // The alert hook records the message and informative text, then dismisses at once, so the
        // load can finish.
        online.setHooks(OnlineHooks{
            {}, {}, [&alerts](const OnlineAlert &alert, std::function<void()> dismissed) {
                alerts.append(alert.messageText + QLatin1Char('|') + alert.informativeText);
                dismissed();
            }});
        QSignalSpy finished(&online, &MJOnline::finished);
        LogCapture log;
        log.setQuiet(true);
        online.loadUp();
        QVERIFY(finished.wait(30000));
        // The good files are written back before the checks, so a failing check still leaves the
        // server as it was.
        writeBytes(listFile, goodList);
        writeBytes(sizeFile, goodSize);
        // A bad list is a failure, not an empty catalogue.
        QCOMPARE(finished.first().first().toBool(), false);
        QCOMPARE(alerts, QStringList{MJOnline::connectionFailedText() + QLatin1Char('|') +
                                     MJOnline::unreadableListText()});
        QCOMPARE(fileBytes(Paths::catalogCacheFile()), cache);
        QCOMPARE(defaults().stringForKey(QStringLiteral("CACHESIZE")), cacheSize);
        // Busy is turned off as many times as it was turned on, even on failure.
        QCOMPARE(m_busyOn, m_busyOff);
    }

    void sharedRecipeIsApprovedIntoTheCatalogue()
    {
        // This email is sent with the share, and the crash report panel later offers it.
        defaults().setValue(QStringLiteral("SHAREDEMAIL"), QStringLiteral("cook@example.org"));
        MJRecipe recipe;
        recipe.setName(QStringLiteral("Fish & Chips"));
        recipe.setYield(MJYield::yieldWithAmount(QStringLiteral("2"), QStringLiteral("plates")));
        recipe.setDirections({QStringLiteral("Fry.")});
        MJShare sharing(defaults());
        RecordedProgress progress;
        QList<MJShare::Confirmation> asked;
        MJShare::Hooks hooks;
        hooks.progress = &progress;
        // The confirm hook records the question and answers yes at once.
        hooks.confirm = [&asked](const MJShare::Confirmation &confirmation,
                                 std::function<void(bool)> answered) {
            asked.append(confirmation);
            answered(true);
        };
        sharing.setHooks(hooks);
        QSignalSpy finished(&sharing, &MJShare::finished);
        sharing.shareRecipes({recipe});
        QVERIFY(finished.wait(30000));
        QCOMPARE(finished.first().first().toBool(), true);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().messageText, QStringLiteral("Share 1 recipe"));
        QCOMPARE(progress.texts,
                 (QStringList{QStringLiteral("Sending recipe..."),
                              QStringLiteral("Sending successful! (Thanks for the meal...)")}));

        // Each pending entry begins with an identifier, used below to approve it, followed by the
        // recipe name and the email.
        const QList<QStringList> pending = m_server->pending();
        QCOMPARE(pending.size(), 1);
        QCOMPARE(pending.first().mid(1),
                 (QStringList{QStringLiteral("Fish & Chips"), QStringLiteral("cook@example.org")}));
        // Runs the server's approve command on the catalogue root, which moves the entry out of
        // pending and into the catalogue.
        const CatalogueServerProcess::Run approved =
            m_server->command({QStringLiteral("approve"), QStringLiteral("--root"),
                               m_server->root(), pending.first().first()});
        QCOMPARE(approved.status, 0);
        QVERIFY(m_server->pending().isEmpty());

        MJOnline online(defaults(), m_center);
        QSignalSpy listed(&online, &MJOnline::finished);
        online.loadUp();
        QVERIFY(listed.wait(30000));
        // The cache still holds 120 recipes, so the approved one, 121, is the only new one.
        QCOMPARE(online.newRecipeIDs(), QList<qint64>{121});
        QCOMPARE(online.catalogSharedInstance().last()->name(), QStringLiteral("Fish & Chips"));
    }

    // The confirm hook answers no, and nothing is sent.
    void cancelledShareSendsNothing()
    {
        MJShare sharing(defaults());
        RecordedProgress progress;
        MJShare::Hooks hooks;
        hooks.progress = &progress;
        hooks.confirm = [](const MJShare::Confirmation &, std::function<void(bool)> answered) {
            answered(false);
        };
        sharing.setHooks(hooks);
        MJRecipe recipe;
        recipe.setName(QStringLiteral("Toast"));
        sharing.shareRecipes({recipe});
        // The refusal is handled within shareRecipes: right after it returns, nothing is sending,
        // no progress text was set and the server has nothing pending.
        QVERIFY(!sharing.isSending());
        QVERIFY(progress.texts.isEmpty());
        QVERIFY(m_server->pending().isEmpty());
    }

    void crashReportReachesTheServer()
    {
        // The report is written to the crash reports folder, and the panel is requested once per
        // exception.
        VMExceptionHandler reporter(defaults(), Paths::crashReportsFolder());
        QSignalSpy panel(&reporter, &VMExceptionHandler::panelRequested);
        LogCapture log;
        log.setQuiet(true);
        reporter.handleException(QStringLiteral("InvalidArgumentError"),
                                 QStringLiteral("A nil name"), {});
        QCOMPARE(panel.size(), 1);
        const QString report = reporter.reportPath();
        QVERIFY(QFile::exists(report));
        // The panel's email is filled from SHAREDEMAIL, set in
        // sharedRecipeIsApprovedIntoTheCatalogue.
        QCOMPARE(reporter.panel().email, QStringLiteral("cook@example.org"));
        // The prompt text is left off the sent description: the received report has only the line
        // after it.
        reporter.panel().description =
            CrashReportBody::Prompt + QStringLiteral("\nRenaming a group");
        reporter.panel().reproduce = true;
        QSignalSpy sent(&reporter, &VMExceptionHandler::sendFinished);
        reporter.send();
        QVERIFY(sent.wait(30000));
        QCOMPARE(sent.first().first().toBool(), true);
        // After a successful send the report file is deleted and the handler can take another
        // exception.
        QVERIFY(!QFile::exists(report));
        QVERIFY(!reporter.handlingException());
        // The server stores each received report as one file under crash-reports.
        const QFileInfoList received =
            QDir(m_server->root() + QStringLiteral("/crash-reports")).entryInfoList(QDir::Files);
        QCOMPARE(received.size(), 1);
        const QString text = QString::fromUtf8(fileBytes(received.first().absoluteFilePath()));
        QVERIFY(text.contains(QStringLiteral("Application: Marjolen")));
        QVERIFY(text.contains(QStringLiteral("@DESCRIPTION@\nRenaming a group")));
        QVERIFY(text.contains(QStringLiteral("@REPRODUCEABLE@\nTRUE")));
        QVERIFY(text.contains(
            QStringLiteral("An exception of type InvalidArgumentError occured.\nA nil name")));
    }

    // Last: the server stops.
    void serverStoppedShowsTheAlertAndKeepsReports()
    {
        // With the server stopped, every request below fails.
        m_server->stop();
        LogCapture log;
        log.setQuiet(true);
        NotificationCenter center;
        // Emptying the cached catalogue makes the next constructor fetch from the server, which is
        // now down.
        MJOnline::emptyCatalog(defaults(), m_center);
        MJOnline online(defaults(), m_center);
        QStringList alerts;
        int modeSet = -1;
        // The second hook records the mode it is given; after the failure the test expects 0.
        online.setHooks(
            OnlineHooks{[] { return 1; }, [&modeSet](int mode) { modeSet = mode; },
                        [&alerts](const OnlineAlert &alert, std::function<void()> dismissed) {
                            alerts.append(alert.informativeText);
                            dismissed();
                        }});
        QSignalSpy finished(&online, &MJOnline::finished);
        QVERIFY(online.catalogSharedInstance().isEmpty());
        // Construction starts the load on its own; the failure gives one alert and one outline
        // reload.
        QVERIFY(finished.wait(30000));
        QCOMPARE(alerts, QStringList{QStringLiteral(
                             "Could not connect to server - check your Internet connection")});
        QCOMPARE(modeSet, 0);
        QCOMPARE(m_reloads, 1);

        MJShare sharing(defaults());
        RecordedProgress progress;
        int beeps = 0;
        MJShare::Hooks hooks;
        hooks.progress = &progress;
        hooks.beep = [&beeps] { ++beeps; };
        sharing.setHooks(hooks);
        MJRecipe recipe;
        recipe.setName(QStringLiteral("Toast"));
        // No confirm hook is set; send() is called directly to reach the network step.
        sharing.shareRecipes({recipe});
        QSignalSpy shared(&sharing, &MJShare::finished);
        sharing.send();
        QVERIFY(shared.wait(30000));
        QCOMPARE(progress.texts.last(),
                 QStringLiteral("Sending failed. Please check Internet connection."));
        // A failed send beeps once and ends with the failure text.
        QCOMPARE(beeps, 1);
        QVERIFY(log.contains(QStringLiteral("Error sharing - Connection refused")));

        VMExceptionHandler reporter(defaults(), Paths::crashReportsFolder());
        reporter.handleException(QStringLiteral("NamedError"), QStringLiteral("Oops"), {});
        const QString report = reporter.reportPath();
        QSignalSpy sent(&reporter, &VMExceptionHandler::sendFinished);
        reporter.send();
        QVERIFY(sent.wait(30000));
        // The send fails and reports false.
        QCOMPARE(sent.first().first().toBool(), false);
        // Kept for a later try, and the next exception may be reported.
        QVERIFY(QFile::exists(report));
        QVERIFY(!reporter.handlingException());

        MJOnlineImport downloads(defaults(), m_center);
        QSignalSpy emptied(&downloads, &MJOnlineImport::queueFinished);
        // Both downloads fail, so no ImportCompressed notification is posted and no path reaches
        // the library.
        downloads.importIDs(QList<qint64>{1, 2}, MJOnlineImport::IntoLibrary);
        QVERIFY(emptied.wait(30000));
        QVERIFY(m_compressed.isEmpty());
        QVERIFY(m_statuses.contains(
            QStringLiteral("Could not download recipe 2 from the online catalogue")));
    }

    // Clears the override so it does not outlast this test class.
    void cleanupTestCase() { ServiceAddress::setCatalogueOverride(QString()); }

private:
    // The library, its importer and the application controller that
    // imports downloaded archives.
    struct Library
    {
        // Members are built in declaration order, so the recipe controller exists before the
        // importer and controller that take it.
        Library(Defaults &defaults, NotificationCenter &center)
            : recipes(defaults, center)
            , importer(recipes, defaults, center)
            , controller(defaults, center)
        {
            // Reads the library already on disk, so counts in the tests start from what earlier
            // functions imported.
            recipes.readRecipes();
            controller.setLibrary(&recipes);
            controller.setImporter(&importer);
        }
        // Waits for the catalogue import, the importer's batches and then the recipe controller's
        // background work, so no batch is still running when the members are destroyed in reverse
        // order: controller, importer, recipes.
        ~Library()
        {
            controller.catalogueImport().waitForBatches();
            importer.waitForBatches();
            recipes.waitForBackgroundWork();
        }
        MJRecipeController recipes;
        MJImportRecipeController importer;
        Controller controller;
    };

    // One environment serves all functions, so keys such as CACHESIZE, IMPORTEDIDS and SHAREDEMAIL
    // carry over from one function to the next.
    Defaults &defaults() { return m_environment.defaults(); }

    TestEnvironment m_environment;
    // Declared before m_server, so it is destroyed after it and the server's folder stays while
    // the server object exists.
    QTemporaryDir m_dir;
    std::unique_ptr<CatalogueServerProcess> m_server;
    // The one center shared by the objects under test and the observers set up in initTestCase.
    NotificationCenter m_center;
    // Identifies the observers registered in initTestCase.
    QObject m_observer;
    int m_busyOn = 0;
    int m_busyOff = 0;
    int m_reloads = 0;
    QStringList m_statuses;
    QList<QStringList> m_compressed;
};

QTEST_GUILESS_MAIN(TestCatalogueClient)
#include "tst_catalogueclient.moc"
