// SPDX-License-Identifier: GPL-3.0-or-later
#include "CatalogueServerProcess.h"
#include "library/RecipePackage.h"
#include "online/SharePayload.h"
#include "reporting/CrashReportBody.h"
#include "server/CatalogueRoutes.h"
#include "server/RequestLimiter.h"
#include "TestEnvironment.h"

#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <QUrl>

namespace {

// One request on its own connection, read to the end of its response.
class Exchange : public QObject
{
public:
    // Writes the raw HTTP/1.1 request and sends it once the socket connects; extraHeaders must end
    // with CRLF. A POST gets a form Content-Type and a Content-Length for its body unless
    // extraHeaders sets Transfer-Encoding, so a chunked request goes out with no length.
    Exchange(const QUrl &server, const QByteArray &method, const QByteArray &path,
             const QByteArray &body = {}, const QByteArray &extraHeaders = {})
    {
        m_request = method + ' ' + path + " HTTP/1.1\r\nHost: " + server.host().toLatin1() +
                    "\r\n" + extraHeaders;
        if (method == "POST" && !extraHeaders.contains("Transfer-Encoding"))
            m_request += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                         QByteArray::number(body.size()) + "\r\n";
        m_request += "\r\n" + body;
        connect(&m_socket, &QTcpSocket::connected, this, [this] { m_socket.write(m_request); });
        connect(&m_socket, &QTcpSocket::readyRead, this, [this] {
            m_received += m_socket.readAll();
            parse();
        });
        // A server that closes the connection or fails it also ends the exchange; the status then
        // stays 0.
        connect(&m_socket, &QTcpSocket::disconnected, this, [this] { m_finished = true; });
        connect(&m_socket, &QTcpSocket::errorOccurred, this, [this] { m_finished = true; });
        m_socket.connectToHost(server.host(), quint16(server.port()));
    }
    bool finished() const { return m_finished; }
    int status() const { return m_status; }
    QByteArray body() const { return m_body; }

private:
    // Parses only once the whole head has arrived and at least Content-Length body bytes have
    // followed; a response without Content-Length is never parsed and ends only when the
    // connection closes. For "Content-Length: 5", mid(15) skips the 15-character header name and
    // leaves " 5", trimmed to 5.
    void parse()
    {
        const qsizetype headEnd = m_received.indexOf("\r\n\r\n");
        // A nonzero status means the response was already taken, so later reads are ignored.
        if (headEnd < 0 || m_status != 0)
            return;
        const QByteArray head = m_received.left(headEnd);
        qint64 length = -1;
        for (const QByteArray &line : head.split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        if (length < 0 || m_received.size() - headEnd - 4 < length)
            return;
        // Takes the second space-separated field of the status line: "HTTP/1.1 200 OK" gives 200.
        m_status = head.split(' ').value(1).toInt();
        // Skips the four bytes of the blank line that ends the head and takes exactly the
        // announced length.
        m_body = m_received.mid(headEnd + 4, length);
        m_finished = true;
        // Closes the connection itself once the response is complete, without waiting for the
        // server.
        m_socket.disconnectFromHost();
    }

    QTcpSocket m_socket;
    QByteArray m_request;
    QByteArray m_received;
    QByteArray m_body;
    // Stays 0 until a complete response has been parsed, which the oversize test takes as the
    // server cutting the request off.
    int m_status = 0;
    bool m_finished = false;
};

QByteArray fileBytes(const QString &path)
{
    return CatalogueServerProcess::fileBytes(path);
}

// A minimal recipe, with name, yield and one direction, to share through SharePayload.
MJRecipe sharedRecipe(const QString &name)
{
    MJRecipe recipe;
    recipe.setName(name);
    recipe.setYield(MJYield::yieldWithAmount(QStringLiteral("1"), QStringLiteral("bowl")));
    recipe.setDirections({QStringLiteral("Stir.")});
    return recipe;
}

} // namespace

class TestCatalogueServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once for the whole run, so one server and one catalogue root serve every test function.
    // Qt Test runs the slots in declaration order, and later tests count on earlier ones: IDs 1 to
    // 5 published here, the running server, the 50 pending shares.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_server =
            std::make_unique<CatalogueServerProcess>(m_dir.filePath(QStringLiteral("catalogue")));
    }

    void commandsManageTheCatalogue()
    {
        const QString packages = m_dir.filePath(QStringLiteral("packages"));
        // Writes packages "Soup 1" to "Soup 3" as the numbers 1 and 3 ask, as the publish output
        // below shows.
        QVERIFY(CatalogueServerProcess::writePackages(packages, QStringLiteral("Soup"), 1, 3));
        // A Marjolen data directory: its "Recipes" folder is published.
        const QString library = m_dir.filePath(QStringLiteral("library"));
        QVERIFY(CatalogueServerProcess::writePackages(library + QStringLiteral("/Recipes"),
                                                      QStringLiteral("Stew"), 1, 2));
        // Catalogue IDs are given in publishing order: three Soups, then two Stews from the
        // library's "Recipes" folder.
        CatalogueServerProcess::Run run = m_server->publish({packages, library});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out,
                 QStringLiteral("Published 1\tSoup 1\nPublished 2\tSoup 2\nPublished 3\tSoup 3\n"
                                "Published 4\tStew 1\nPublished 5\tStew 2\n"));
        // Publishing a package a second time is reported and does not give it a new ID.
        run = m_server->publish({packages + QStringLiteral("/Soup 2.recipe")});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QStringLiteral("Already in the catalogue\tSoup 2\n"));
        run = m_server->publish({m_dir.filePath(QStringLiteral("nothing here"))});
        // A path with no readable recipe makes publish exit with 1 and say so on stderr.
        QCOMPARE(run.status, 1);
        QVERIFY(run.err.contains(QStringLiteral("no recipe could be read")));
        // The raw publish command with only a folder exits with 2, while the approve below with
        // "../1" exits with 1.
        QCOMPARE(m_server->command({QStringLiteral("publish"), packages}).status, 2);
        QCOMPARE(m_server
                     ->command({QStringLiteral("approve"), QStringLiteral("--root"),
                                m_server->root(), QStringLiteral("../1")})
                     .status,
                 1);
        QVERIFY(m_server->pending().isEmpty());
    }

    void routesAreMatchedByTheirPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("id");
        using K = CatalogueRoutes::Kind;
        // A route is matched by its path ending, so a prefix such as "/club" is allowed.
        QTest::newRow("size") << QStringLiteral("/recipes/size.php") << int(K::Size) << qint64(0);
        QTest::newRow("under a prefix")
            << QStringLiteral("/club/recipes/recipes.plist.zip") << int(K::List) << qint64(0);
        QTest::newRow("archive, two slashes")
            << QStringLiteral("/recipes/files//12.tgz") << int(K::Archive) << qint64(12);
        QTest::newRow("archive, one slash")
            << QStringLiteral("/recipes/files/7.tgz") << int(K::Archive) << qint64(7);
        // A catalogue ID that is not a number gives Unknown, even when the file name ends in
        // ".tgz".
        QTest::newRow("archive by name")
            << QStringLiteral("/recipes/files/../x.tgz") << int(K::Unknown) << qint64(0);
        QTest::newRow("share") << QStringLiteral("/recipes/post.php") << int(K::Share) << qint64(0);
        QTest::newRow("crash report")
            << QStringLiteral("/exceptions/post.php") << int(K::CrashReport) << qint64(0);
        QTest::newRow("anything else")
            << QStringLiteral("/catalogue.plist") << int(K::Unknown) << qint64(0);
    }
    void routesAreMatchedByTheirPath()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QFETCH(qint64, id);
        const CatalogueRoutes::Route route = CatalogueRoutes::match(path);
        QCOMPARE(int(route.kind), kind);
        QCOMPARE(route.catalogueID, id);
    }

    void oversizedRequestsAreStoppedEarly_data()
    {
        using V = RequestLimiter::Verdict;
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<int>("verdict");
        const QByteArray share = "POST /recipes/post.php HTTP/1.1\r\nHost: a\r\nContent-Length: ";
        QTest::newRow("download")
            << QByteArrayList{"GET /recipes/size.php HTTP/1.1\r\nHost: a\r\n\r\n"}
            << int(V::Continue);
        // A 5 MB share is under its limit, so its body keeps being read.
        QTest::newRow("share of 5 MB")
            << QByteArrayList{share + "5000000\r\n\r\n", QByteArray(4096, 'x')} << int(V::Continue);
        QTest::newRow("share of 11 MB")
            << QByteArrayList{share + "11000000\r\n\r\n"} << int(V::BodyTooLarge);
        // A 2 MB crash report is refused while a 5 MB share is not, so each route has its own
        // limit.
        QTest::newRow("crash report of 2 MB")
            << QByteArrayList{"POST /exceptions/post.php HTTP/1.1\r\nContent-Length: "
                              "2000000\r\n\r\n"}
            << int(V::BodyTooLarge);
        // The length arrives in pieces ("1100" then "0000") and is judged only once the head is
        // complete: 11000000 is too large.
        QTest::newRow("head split across reads")
            << QByteArrayList{share + "1100", "0000\r", "\n\r\n"} << int(V::BodyTooLarge);
        // A first small request is read whole, and the limit applies again to the second request
        // on the same connection.
        QTest::newRow("second request too large")
            << QByteArrayList{share + "3\r\n\r\nabc" + share + "99999999\r\n\r\n"}
            << int(V::BodyTooLarge);
        QTest::newRow("body without a length")
            << QByteArrayList{"POST /recipes/post.php HTTP/1.1\r\nTransfer-Encoding: "
                              "chunked\r\n\r\n"}
            << int(V::LengthRequired);
        // A head that grows past its limit without ending is refused before any body.
        QTest::newRow("endless head")
            << QByteArrayList{"GET / HTTP/1.1\r\nX: " + QByteArray(70000, 'a')}
            << int(V::HeadTooLarge);
        // Two Content-Length headers, even small ones, make the request malformed.
        QTest::newRow("two lengths")
            << QByteArrayList{share + "1\r\nContent-Length: 2\r\n\r\n"} << int(V::Malformed);
        QTest::newRow("not HTTP") << QByteArrayList{"hello there\r\n\r\n"} << int(V::Malformed);
    }
    void oversizedRequestsAreStoppedEarly()
    {
        QFETCH(QByteArrayList, chunks);
        QFETCH(int, verdict);
        // bodyLimit gives the body limit for each route; each row uses a fresh limiter.
        RequestLimiter limiter(&CatalogueRoutes::bodyLimit);
        // Only the verdict after the last chunk is compared, so earlier chunks must all give
        // Continue for the data to mean anything.
        RequestLimiter::Verdict last = RequestLimiter::Verdict::Continue;
        for (const QByteArray &chunk : std::as_const(chunks))
            last = limiter.feed(chunk);
        QCOMPARE(int(last), verdict);
    }

    void serverAnswersEachAddress()
    {
        QVERIFY(m_server->start());
        const QUrl server(m_server->address());
        const QString root = m_server->root();
        Exchange size(server, "GET", "/recipes/size.php");
        Exchange list(server, "GET", "/recipes/recipes.plist.zip");
        // Archive 2 exists because commandsManageTheCatalogue published IDs 1 to 5; 99 was never
        // published.
        Exchange archive(server, "GET", "/recipes/files//2.tgz");
        Exchange missing(server, "GET", "/recipes/files//99.tgz");
        Exchange unknown(server, "GET", "/catalogue.plist");
        Exchange wrongMethod(server, "GET", "/recipes/post.php");
        Exchange badShare(server, "POST", "/recipes/post.php", "Recipe=(nonsense");
        Exchange badReport(server, "POST", "/exceptions/post.php", "Crash=@EMAIL@");
        // Sent with Transfer-Encoding and no Content-Length, so the server must answer 411 instead
        // of reading it.
        Exchange chunked(server, "POST", "/recipes/post.php", "5\r\nhello\r\n0\r\n\r\n",
                         "Transfer-Encoding: chunked\r\n");
        // All exchanges run at once on the test's event loop; QTRY keeps it running until each has
        // finished.
        const QList<Exchange *> all{&size,        &list,     &archive,   &missing, &unknown,
                                    &wrongMethod, &badShare, &badReport, &chunked};
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(all.begin(), all.end(), [](Exchange *e) { return e->finished(); }), 30000);
        QCOMPARE(size.status(), 200);
        QCOMPARE(size.body(), fileBytes(root + QStringLiteral("/public/size")));
        QCOMPARE(list.body(), fileBytes(root + QStringLiteral("/public/recipes.plist.zip")));
        QCOMPARE(archive.body(), fileBytes(root + QStringLiteral("/public/files/2.tgz")));
        QCOMPARE(missing.status(), 404);
        QCOMPARE(unknown.status(), 404);
        QCOMPARE(wrongMethod.status(), 405);
        QCOMPARE(badShare.status(), 400);
        QCOMPARE(badReport.status(), 400);
        QCOMPARE(chunked.status(), 411);
        // None of the refused posts may leave a pending share or a crash report behind.
        QVERIFY(m_server->pending().isEmpty());
        QVERIFY(QDir(root + QStringLiteral("/crash-reports")).isEmpty());
    }

    void oversizedBodiesAreRefusedAndNothingStored()
    {
        const QUrl server(m_server->address());
        // A share whose text is fine but far too long.
        QByteArray huge =
            SharePayload::body(QStringLiteral("a@b"), {sharedRecipe(QStringLiteral("Big"))});
        // Eleven MiB of spaces are inserted into the payload, before the first "%7B" in it, so the
        // text stays valid but is far past the share limit.
        huge.insert(huge.indexOf("%7B"), QByteArray(11 * 1024 * 1024, ' '));
        Exchange share(server, "POST", "/recipes/post.php", huge);
        Exchange report(
            server, "POST", "/exceptions/post.php",
            CrashReportBody::body(QStringLiteral("@STACKTRACE@\n ") + QString(1536 * 1024, u'a'),
                                  QStringLiteral("Marjolen")));
        QTRY_VERIFY_WITH_TIMEOUT(share.finished() && report.finished(), 30000);
        // Refused with its status, or cut off before the body was read.
        QVERIFY(share.status() == 413 || share.status() == 0);
        QVERIFY(report.status() == 413 || report.status() == 0);
        QVERIFY(m_server->pending().isEmpty());
        // A refused body stores nothing, whether it was answered or cut off.
        QVERIFY(QDir(m_server->root() + QStringLiteral("/crash-reports")).isEmpty());
        // The server goes on.
        Exchange after(server, "GET", "/recipes/size.php");
        QTRY_VERIFY_WITH_TIMEOUT(after.finished(), 30000);
        QCOMPARE(after.status(), 200);
    }

    void manyClientsAtOnce()
    {
        const QUrl server(m_server->address());
        std::vector<std::unique_ptr<Exchange>> downloads;
        std::vector<std::unique_ptr<Exchange>> shares;
        // 200 downloads cycle through archives 1 to 5: i = 7 asks for 3.tgz.
        for (int i = 0; i < 200; ++i)
            downloads.push_back(std::make_unique<Exchange>(
                server, "GET", "/recipes/files//" + QByteArray::number(1 + i % 5) + ".tgz"));
        // 50 shares, each with its own recipe name and sender, so a mixed-up or lost share would
        // show below.
        for (int i = 0; i < 50; ++i) {
            const QByteArray body =
                SharePayload::body(QStringLiteral("cook%1@example.org").arg(i),
                                   {sharedRecipe(QStringLiteral("Shared %1").arg(i))});
            shares.push_back(std::make_unique<Exchange>(server, "POST", "/recipes/post.php", body));
        }
        auto allFinished = [](const std::vector<std::unique_ptr<Exchange>> &list) {
            return std::all_of(list.begin(), list.end(),
                               [](const auto &e) { return e->finished(); });
        };
        // 60 seconds, twice the other waits, for 250 connections at once.
        QTRY_VERIFY_WITH_TIMEOUT(allFinished(downloads) && allFinished(shares), 60000);
        for (int i = 0; i < 200; ++i) {
            QCOMPARE(downloads[i]->status(), 200);
            QCOMPARE(downloads[i]->body(),
                     fileBytes(m_server->root() +
                               QStringLiteral("/public/files/%1.tgz").arg(1 + i % 5)));
        }
        for (const auto &share : shares)
            QCOMPARE(share->status(), 200);
        // Every share is there once, whole, with its sender.
        const QList<QStringList> pending = m_server->pending();
        QCOMPARE(pending.size(), 50);
        QSet<QString> names;
        for (const QStringList &row : pending) {
            QCOMPARE(row.size(), 3);
            names.insert(row.at(1));
            QCOMPARE(row.at(2), QStringLiteral("cook%1@example.org").arg(row.at(1).mid(7)));
            const QFileInfoList packages =
                QDir(m_server->root() + QStringLiteral("/pending/") + row.at(0))
                    .entryInfoList({QStringLiteral("*.recipe")}, QDir::Dirs);
            // Each pending folder holds exactly one readable package with the shared recipe.
            QCOMPARE(packages.size(), 1);
            const std::optional<MJRecipe> recipe =
                RecipePackage::readFromFile(packages.first().absoluteFilePath());
            QVERIFY(recipe);
            QCOMPARE(recipe->name(), row.at(1));
        }
        // 50 different names: no share was stored twice or lost.
        QCOMPARE(names.size(), 50);
    }

    // Relies on the 50 pending shares of manyClientsAtOnce.
    void reviewMovesSharedRecipes()
    {
        const QList<QStringList> pending = m_server->pending();
        const QString root = m_server->root();
        CatalogueServerProcess::Run run = m_server->command(
            {QStringLiteral("approve"), QStringLiteral("--root"), root, pending.at(0).at(0)});
        QCOMPARE(run.status, 0);
        // The approved share becomes catalogue ID 6, the next after the five published earlier,
        // and its archive is then public.
        QCOMPARE(
            run.out,
            QStringLiteral("Approved %1 as 6\t%2\n").arg(pending.at(0).at(0), pending.at(0).at(1)));
        run = m_server->command(
            {QStringLiteral("reject"), QStringLiteral("--root"), root, pending.at(1).at(0)});
        QCOMPARE(run.status, 0);
        QVERIFY(QFileInfo(root + QStringLiteral("/approved/") + pending.at(0).at(0)).isDir());
        QVERIFY(QFileInfo(root + QStringLiteral("/rejected/") + pending.at(1).at(0)).isDir());
        // One approved and one rejected share leave 48 of 50 pending.
        QCOMPARE(m_server->pending().size(), 48);
        QVERIFY(QFile::exists(root + QStringLiteral("/public/files/6.tgz")));
        run = m_server->command(
            {QStringLiteral("reject"), QStringLiteral("--root"), root, pending.at(1).at(0)});
        // A share already rejected can't be rejected again: the command exits with 1.
        QCOMPARE(run.status, 1);
    }

private:
    // Lives for the whole run, as long as the shared server.
    TestEnvironment m_environment;
    // Holds the catalogue root, the test packages and the library folder; all are removed when the
    // test object is destroyed.
    QTemporaryDir m_dir;
    std::unique_ptr<CatalogueServerProcess> m_server;
};

// Runs under a QCoreApplication, enough for sockets and child processes.
QTEST_GUILESS_MAIN(TestCatalogueServer)
#include "tst_catalogueserver.moc"
