// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/MJMacGourmetParser.h"
#include "platform/Alerts.h"
#include "platform/Log.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>

namespace {

// Joins a file name to the folder that holds the MacGourmet fixtures.
QString fixture(const QString &name)
{
    return QStringLiteral(MARJOLEN_TEST_DATA "/import/macgourmet/") + name;
}

// Gives an empty array when the file cannot be opened. A missing fixture therefore reaches the
// parser as empty data instead of failing here.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Exact texts of the two alerts. Several tests compare them word for word, so any change to the
// parser's wording must be made here too.
const QString WineText = QStringLiteral("Marjolen currently does not support importing wines. "
                                        "Support will be added in a future release.");
const QString NoteText = QStringLiteral("Marjolen currently does not support importing notes.");

} // namespace

class TestMacGourmet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A single environment for the whole class, made once before the first test.
    void initTestCase() { m_environment = std::make_unique<TestEnvironment>(); }

    void mixedExport();
    void alertsWithoutPresenter();
    void alertsQueuedToMainThreadOneAtATime();
    void thousandsOfWinesGiveOneAlert();
    void identicalAlertsWaitingAreShownOnce();
    void hasMacGourmetHeader_data();
    void hasMacGourmetHeader();
    void unusableFiles_data();
    void unusableFiles();
    void nulCharactersInBinaryLists();
    void fuzzRegressions();

private:
    std::unique_ptr<TestEnvironment> m_environment;
};

void TestMacGourmet::mixedExport()
{
    // With no presenter set, the parser's alerts go to the log. Quiet keeps them out of the
    // output.
    LogCapture log;
    log.setQuiet(true);
    const QList<MJRecipe> recipes =
        MJMacGourmetParser::recipesWithContentsOfFile(fixture(QStringLiteral("mixed.vurevudi")));
    // The wine, the note, the nameless entry and the stray string are passed over.
    QCOMPARE(recipes.size(), 2);

    const MJRecipe &stew = recipes.at(0);
    QCOMPARE(stew.name(), QStringLiteral("Ratatouille"));
    QCOMPARE(stew.note(), QStringLiteral("Better the next day."));
    QCOMPARE(stew.source(), QStringLiteral("Grandmother"));
    QCOMPARE(stew.yield(),
             MJYield::yieldWithAmount(QStringLiteral("4"), QStringLiteral("servings")));
    QCOMPARE(stew.directions(),
             QStringList{QStringLiteral("Cut the vegetables.\nStew them slowly for an hour.")});
    // The stew's categories read back as "Unfiled".
    QCOMPARE(stew.categories(), QStringList{QStringLiteral("Unfiled")});
    QCOMPARE(stew.baseIngredients().size(), 2);
    const MJIngredient tomatoes = stew.baseIngredients().at(0);
    // Amounts are doubles here. A missing unit or note comes back as an empty string, as the
    // eggplant shows.
    QCOMPARE(tomatoes.amount(), 1.5);
    QCOMPARE(tomatoes.unit(), QStringLiteral("pounds"));
    QCOMPARE(tomatoes.name(), QStringLiteral("tomatoes"));
    QCOMPARE(tomatoes.note(), QStringLiteral("peeled"));
    const MJIngredient eggplant = stew.baseIngredients().at(1);
    QCOMPARE(eggplant.amount(), 0.5);
    QCOMPARE(eggplant.unit(), QString());
    QCOMPARE(eggplant.note(), QString());

    const MJRecipe &pancakes = recipes.at(1);
    // A yield range such as "6-8" is kept as the amount text.
    QCOMPARE(pancakes.yield(),
             MJYield::yieldWithAmount(QStringLiteral("6-8"), QStringLiteral("servings")));
    QVERIFY(pancakes.baseIngredients().isEmpty());
    QVERIFY(pancakes.directions().isEmpty());

    // The same export handed over as text by the free-text reader.
    const QString text = QString::fromUtf8(fileBytes(fixture(QStringLiteral("mixed.vurevudi"))));
    // The text path must find the header and give the same two recipes as the byte path.
    QVERIFY(MJMacGourmetParser::hasMacGourmetHeader(text));
    QCOMPARE(MJMacGourmetParser::recipesWithText(text).size(), 2);
}

void TestMacGourmet::alertsWithoutPresenter()
{
    QVERIFY(!Alerts::hasPresenter());
    LogCapture log;
    log.setQuiet(true);
    (void)MJMacGourmetParser::recipesWithData(fileBytes(fixture(QStringLiteral("mixed.vurevudi"))));
    // Without a presenter, each kind of alert is logged as "Unsupported format: " followed by its
    // text: one line for the wine, then one for the note.
    const QStringList alerts = log.messages().filter(QStringLiteral("Unsupported format"));
    QCOMPARE(alerts, (QStringList{QStringLiteral("Unsupported format: ") + WineText,
                                  QStringLiteral("Unsupported format: ") + NoteText}));
}

void TestMacGourmet::alertsQueuedToMainThreadOneAtATime()
{
    struct Shown
    {
        Alert alert;
        bool onMainThread;
    };
    QList<Shown> shown;
    std::function<void()> dismissCurrent;
    // The guard removes the presenter even when a check returns early, so later tests start
    // without one.
    const auto uninstall = qScopeGuard([] { Alerts::setPresenter({}); });
    // The presenter records each alert, whether it ran on the main thread, and the latest dismiss
    // callback.
    Alerts::setPresenter([&](const Alert &alert, std::function<void()> dismissed) {
        shown.append({alert, QThread::currentThread() == qApp->thread()});
        dismissCurrent = std::move(dismissed);
    });

    // The reader runs on an import thread and must not wait for the user.
    QList<MJRecipe> recipes;
    const QByteArray bytes = fileBytes(fixture(QStringLiteral("mixed.vurevudi")));
    std::unique_ptr<QThread> worker(
        QThread::create([&] { recipes = MJMacGourmetParser::recipesWithData(bytes); }));
    worker->start();
    // The parser finishes and returns on its own thread before any alert is dismissed.
    QVERIFY(worker->wait(10000));
    QCOMPARE(recipes.size(), 2);

    // QTRY_COMPARE spins the main event loop, which is where the queued alert arrives.
    QTRY_COMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).alert,
             (Alert{QStringLiteral("Unsupported format"), WineText, QStringLiteral("OK")}));
    QVERIFY(shown.at(0).onMainThread);
    // The note waits until the wine alert is dismissed.
    QVERIFY(!QTest::qWaitFor([&shown] { return shown.size() > 1; }, 50));
    QCOMPARE(Alerts::pendingCount(), 1);
    dismissCurrent();
    dismissCurrent(); // a second call changes nothing
    QTRY_COMPARE(shown.size(), 2);
    QCOMPARE(shown.at(1).alert.informativeText, NoteText);
    QVERIFY(shown.at(1).onMainThread);
    // Dismissing the note leaves nothing waiting.
    dismissCurrent();
    QCOMPARE(Alerts::pendingCount(), 0);
}

void TestMacGourmet::thousandsOfWinesGiveOneAlert()
{
    // Ten thousand identical entries that the alert counts as wines, then a single soup. Only the
    // soup becomes a recipe.
    QByteArray xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><array>";
    for (int i = 0; i < 10000; ++i)
        xml += "<dict><key>TYPE</key><integer>103</integer><key>NAME</key><string>Wine</string></"
               "dict>";
    xml += "<dict><key>NAME</key><string>Soup</string></dict></array></plist>";
    LogCapture log;
    log.setQuiet(true);
    QCOMPARE(MJMacGourmetParser::recipesWithData(xml).size(), 1);
    const QStringList alerts = log.messages().filter(QStringLiteral("Unsupported format"));
    QCOMPARE(alerts.size(), 1);
    // A single alert reports the count of skipped entries instead of repeating itself.
    QVERIFY2(alerts.first().contains(QStringLiteral("the 10000 wines in this file were left out")),
             qPrintable(alerts.first()));
}

void TestMacGourmet::identicalAlertsWaitingAreShownOnce()
{
    QList<Alert> shown;
    std::function<void()> dismissCurrent;
    const auto uninstall = qScopeGuard([] { Alerts::setPresenter({}); });
    Alerts::setPresenter([&](const Alert &alert, std::function<void()> dismissed) {
        shown.append(alert);
        dismissCurrent = std::move(dismissed);
    });
    // A thousand files, each raising the same alert while the first waits.
    const Alert same{QStringLiteral("Unsupported format"), WineText, QStringLiteral("OK")};
    for (int i = 0; i < 1000; ++i)
        Alerts::post(same);
    Alerts::post({QStringLiteral("Unsupported format"), NoteText, QStringLiteral("OK")});
    QCOMPARE(Alerts::pendingCount(), 2);
    QTRY_COMPARE(shown.size(), 1);
    dismissCurrent();
    QTRY_COMPARE(shown.size(), 2);
    dismissCurrent();
    QCOMPARE(Alerts::pendingCount(), 0);
    QCOMPARE(shown.at(1).informativeText, NoteText);
}

void TestMacGourmet::hasMacGourmetHeader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    // The doctype has an empty system identifier. Only the test text matters, and nothing is
    // fetched.
    const QString doctype =
        QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"\">");
    // Both the property-list doctype and the AFFILIATE_ID key are needed. Either one alone gives
    // false.
    QTest::newRow("doctype and affiliate key") << doctype + "<key>AFFILIATE_ID</key>" << true;
    QTest::newRow("any property list") << doctype + "<key>NAME</key>" << false;
    QTest::newRow("key without property list") << "AFFILIATE_ID" << false;
}

void TestMacGourmet::hasMacGourmetHeader()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(MJMacGourmetParser::hasMacGourmetHeader(text), expected);
}

// Every row must give no recipe at all. The inputs are plain text, a dictionary at the root
// instead of an array, an empty array, and an entry whose NAME is an array and SERVINGS a boolean,
// which leaves it without a name.
void TestMacGourmet::unusableFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray head = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    QTest::newRow("not a property list") << QByteArray("Ratatouille, serves 4");
    QTest::newRow("root is a dictionary")
        << head + "<dict><key>NAME</key><string>Soup</string></dict></plist>";
    QTest::newRow("empty array") << head + "<array/></plist>";
    QTest::newRow("wrong value types")
        << head + "<array><dict><key>NAME</key><array/><key>SERVINGS</key><true/></dict></array></"
                  "plist>";
}

void TestMacGourmet::unusableFiles()
{
    QFETCH(QByteArray, bytes);
    LogCapture log;
    log.setQuiet(true);
    QVERIFY(MJMacGourmetParser::recipesWithData(bytes).isEmpty());
}

void TestMacGourmet::nulCharactersInBinaryLists()
{
    // A text holding U+0000 (here in UTF-16 strings and a key of a binary
    // list) once aborted the whole process inside libplist; it now reads
    // with U+FFFD in its place.
    const QList<MJRecipe> recipes = MJMacGourmetParser::recipesWithData(
        fileBytes(QStringLiteral(MARJOLEN_TEST_DATA "/import/fuzz/macgourmet-utf16-nul.bplist")));
    QCOMPARE(recipes.size(), 1);
    // Each NUL becomes U+FFFD, in the recipe name and in the ingredient name alike.
    QCOMPARE(recipes.first().name(), QStringLiteral("Cr\u00e8me\ufffdbr\u00fbl\u00e9e"));
    QCOMPARE(recipes.first().baseIngredients().size(), 1);
    QCOMPARE(recipes.first().baseIngredients().first().name(), QStringLiteral("cr\u00e8me\ufffd"));

    // A raw NUL byte in an XML list did the same.
    const QList<MJRecipe> xml = MJMacGourmetParser::recipesWithData(
        fileBytes(QStringLiteral(MARJOLEN_TEST_DATA "/import/fuzz/macgourmet-xml-nul.plist")));
    QCOMPARE(xml.size(), 1);
    QCOMPARE(xml.first().name(), QStringLiteral("Soup\ufffdPot"));
}

// Reads every "macgourmet-*" file in the fuzz folder. Each ingredient amount is also formatted, so
// odd values are exercised beyond the parsing.
void TestMacGourmet::fuzzRegressions()
{
    LogCapture log;
    log.setQuiet(true);
    const QDir dir(QStringLiteral(MARJOLEN_TEST_DATA "/import/fuzz"));
    for (const QFileInfo &file : dir.entryInfoList({QStringLiteral("macgourmet-*")}, QDir::Files)) {
        for (const MJRecipe &recipe :
             MJMacGourmetParser::recipesWithData(fileBytes(file.filePath()))) {
            for (const MJIngredient &item : recipe.baseIngredients())
                (void)item.improperFractionAmount();
        }
    }
}

// Runs the slots in declaration order under a QCoreApplication.
QTEST_GUILESS_MAIN(TestMacGourmet)
#include "tst_macgourmet.moc"
