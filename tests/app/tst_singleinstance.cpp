// SPDX-License-Identifier: GPL-3.0-or-later
// One Marjolen per library: a later start hands its files to the running one.
#include "app/SingleInstance.h"
#include "platform/Log.h"
#include "TestEnvironment.h"

#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Declaring the type lets QSignalSpy store openRequested's argument and lets value<Request>() read
// it back. qRegisterMetaType in initTestCase registers it at run time.
Q_DECLARE_METATYPE(SingleInstance::Request)

namespace {

// What a crashed run leaves: a socket file no process listens on.
bool makeStaleSocket(const QString &path)
{
    // Binding a Unix socket creates its file at path. Closing the descriptor without listen()
    // leaves that file with nothing listening on it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = path.toLocal8Bit();
    // sun_path needs room for the terminating NUL, so a name exactly the size of the array is
    // rejected.
    if (name.size() >= qsizetype(sizeof(address.sun_path))) {
        ::close(fd);
        return false;
    }
    qstrcpy(address.sun_path, name.constData());
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void argumentsBecomeARequest_data();
    void argumentsBecomeARequest();
    void eachLibraryHasItsOwnSocket();
    void secondStartHandsItsFilesOver_data();
    void secondStartHandsItsFilesOver();
    void staleSocketIsTakenOver();
    void secondListenerIsRefused();
    void malformedMessageIsDropped();

private:
    QString m_runtime;
    std::unique_ptr<TestEnvironment> m_environment;
    QTemporaryDir m_runtimeDir;
};

// Gives the test a private runtime directory with owner-only permissions. XDG_RUNTIME_DIR is set
// before any serverName call, and the names checked below must start with this directory.
void TestSingleInstance::initTestCase()
{
    qRegisterMetaType<SingleInstance::Request>();
    m_environment = std::make_unique<TestEnvironment>();
    QVERIFY(m_runtimeDir.isValid());
    QFile::setPermissions(m_runtimeDir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_runtime = m_runtimeDir.path();
    qputenv("XDG_RUNTIME_DIR", m_runtime.toUtf8());
}

void TestSingleInstance::argumentsBecomeARequest_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("addresses");
    // requestFor resolves arguments against "/home/cook". The rows expect empty arguments dropped,
    // "sub/../b.mxp" folded to "/home/cook/b.mxp", a colon inside a name not read as a scheme, %20
    // in a file address decoded, "HTTP" lowercased to "http", and ftp and smb addresses dropped.
    QTest::newRow("nothing: only come forward") << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("relative paths against the sender's folder")
        << QStringList{"a.mmf", "sub/../b.mxp", ""}
        << QStringList{"/home/cook/a.mmf", "/home/cook/b.mxp"} << QStringList{};
    QTest::newRow("absolute path, colon in a name")
        << QStringList{"/tmp/x.mmf", "notes:today.txt"}
        << QStringList{"/tmp/x.mmf", "/home/cook/notes:today.txt"} << QStringList{};
    QTest::newRow("file addresses from the desktop")
        << QStringList{"file:///tmp/Pea%20Soup.mmf", "file:///tmp/Pea Soup.mxp"}
        << QStringList{"/tmp/Pea Soup.mmf", "/tmp/Pea Soup.mxp"} << QStringList{};
    QTest::newRow("web addresses are downloaded")
        << QStringList{"https://example.org/r.xml", "HTTP://example.org/s.mmf"} << QStringList{}
        << QStringList{"https://example.org/r.xml", "http://example.org/s.mmf"};
    QTest::newRow("other schemes are left out")
        << QStringList{"ftp://example.org/r.mmf", "smb://host/x.mmf"} << QStringList{}
        << QStringList{};
}

void TestSingleInstance::argumentsBecomeARequest()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, files);
    QFETCH(QStringList, addresses);
    LogCapture log;
    // Keeps messages that requestFor logs from showing in the test output.
    log.setQuiet(true);
    const SingleInstance::Request request =
        SingleInstance::requestFor(arguments, QStringLiteral("/home/cook"));
    QCOMPARE(request.files, files);
    QCOMPARE(request.addresses, addresses);
}

void TestSingleInstance::eachLibraryHasItsOwnSocket()
{
    QTemporaryDir library;
    const QString name = SingleInstance::serverName(library.path());
    QVERIFY(name.startsWith(m_runtime + QStringLiteral("/marjolen-")));
    // The same folder by another spelling is the same library.
    QCOMPARE(SingleInstance::serverName(library.path() + QStringLiteral("/./")), name);
    QTemporaryDir other;
    QVERIFY(SingleInstance::serverName(other.path()) != name);
}

void TestSingleInstance::secondStartHandsItsFilesOver_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("addresses");
    QTest::newRow("files and a web address")
        << QStringList{"soup.mmf", "sub/stew.mxp", "https://example.org/pie.xml"}
        << QStringList{"soup.mmf", "sub/stew.mxp"} << QStringList{"https://example.org/pie.xml"};
    QTest::newRow("nothing: the window comes forward")
        << QStringList{} << QStringList{} << QStringList{};
}

// The running Marjolen is this test; the second start is the real executable.
void TestSingleInstance::secondStartHandsItsFilesOver()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, files);
    QFETCH(QStringList, addresses);
    // work becomes the second process's working directory. The expected files are its relative
    // arguments made absolute against it, for example "soup.mmf" becomes work + "/soup.mmf".
    QTemporaryDir library, work;
    SingleInstance running(library.path());
    QVERIFY(running.listen());
    QSignalSpy received(&running, &SingleInstance::openRequested);

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the real executable start without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(work.path());
    second.start(QStringLiteral(MARJOLEN_APP_PATH),
                 QStringList{QStringLiteral("--data-dir"), library.path()} + arguments);
    // received.wait runs this thread's event loop, which the listening instance here needs in
    // order to accept the connection. The blocking wait on the process comes only after the
    // request has arrived.
    QVERIFY(received.wait(20000));
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);

    // The first argument of the first openRequested emission holds the whole request.
    const auto request = received.first().first().value<SingleInstance::Request>();
    QStringList expected;
    for (const QString &file : files)
        expected.append(work.path() + QLatin1Char('/') + file);
    QCOMPARE(request.files, expected);
    QCOMPARE(request.addresses, addresses);
    // The second start took nothing of the library.
    QVERIFY(!QFileInfo::exists(library.path() + QStringLiteral("/.lock")));
}

void TestSingleInstance::staleSocketIsTakenOver()
{
    QTemporaryDir library;
    const QString name = SingleInstance::serverName(library.path());
    QVERIFY(makeStaleSocket(name));

    SingleInstance later(library.path());
    // Nobody answers: this start carries on as the first.
    QCOMPARE(later.handOver({QStringLiteral("a.mmf")}, 2000), std::nullopt);
    // listen must succeed even though the socket file is already there.
    QVERIFY(later.listen());
    QVERIFY(later.isListening());

    QSignalSpy received(&later, &SingleInstance::openRequested);
    QProcess second;
    // Here offscreen is chosen with the -platform argument instead of the environment. The
    // absolute path "/tmp/b.mmf" must arrive unchanged.
    second.start(QStringLiteral(MARJOLEN_APP_PATH),
                 {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                  QStringLiteral("--data-dir"), library.path(), QStringLiteral("/tmp/b.mmf")});
    QVERIFY(received.wait(20000));
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(received.first().first().value<SingleInstance::Request>().files,
             QStringList{QStringLiteral("/tmp/b.mmf")});
}

void TestSingleInstance::secondListenerIsRefused()
{
    QTemporaryDir library;
    SingleInstance first(library.path());
    QVERIFY(first.listen());
    SingleInstance second(library.path());
    LogCapture log;
    log.setQuiet(true);
    // The second instance for the same library must fail to listen and leave the first one
    // listening. The log is quieted around the refusal.
    QVERIFY(!second.listen());
    QVERIFY(first.isListening());
}

void TestSingleInstance::malformedMessageIsDropped()
{
    QTemporaryDir library;
    SingleInstance running(library.path());
    QVERIFY(running.listen());
    QSignalSpy received(&running, &SingleInstance::openRequested);
    LogCapture log;
    log.setQuiet(true);
    QLocalSocket socket;
    socket.connectToServer(SingleInstance::serverName(library.path()));
    QVERIFY(socket.waitForConnected(2000));
    // The message is not JSON. The server must close the connection, emit no openRequested, and
    // log exactly one message.
    socket.write("not json\n");
    QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(received.count(), 0);
    QCOMPARE(log.messages().size(), 1);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
