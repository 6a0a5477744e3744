// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping the screen awake: the screen saver's Inhibit and UnInhibit calls on
// a private bus, and what happens without a bus or a screen saver.
#include "platform/Log.h"
#include "platform/ScreenSaverInhibitor.h"

#include <QDBusConnection>
#include <QProcess>
#include <QtTest>

namespace {

// The desktop's screen saver as the bus sees it.
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    // Each Inhibit call, recorded as "application:reason" in the order the calls arrive.
    QStringList inhibitedBy;
    // Every cookie passed to UnInhibit, in order, duplicates kept.
    QList<uint> released;

public Q_SLOTS:
    uint Inhibit(const QString &application, const QString &reason)
    {
        inhibitedBy.append(application + QLatin1Char(':') + reason);
        // A fixed cookie lets the test check that release hands back the cookie it was given.
        return 42;
    }
    void UnInhibit(uint cookie) { released.append(cookie); }
};

// A bus of our own, so the test never talks to the desktop's screen saver.
class PrivateBus
{
public:
    PrivateBus()
    {
        // --print-address=1 writes the bus address to standard output. --nofork keeps the daemon
        // as this child process, so kill() in the destructor stops the bus itself.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        // If the daemon fails to start, or prints nothing within ten seconds, address stays empty;
        // the tests check that and skip.
        if (!m_daemon.waitForStarted() || !m_daemon.waitForReadyRead(10000))
            return;
        address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        // Every connection opened through connect() is dropped before the daemon is killed.
        for (const QString &name : std::as_const(m_names))
            QDBusConnection::disconnectFromBus(name);
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    // Qt shares connections by name, so each caller passes its own name. Recording it lets the
    // destructor disconnect it.
    QDBusConnection connect(const QString &name)
    {
        m_names.append(name);
        return QDBusConnection::connectToBus(address, name);
    }

    QString address;

private:
    QProcess m_daemon;
    QStringList m_names;
};

} // namespace

class TestScreenSaverInhibitor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void heldAndReleased()
    {
        PrivateBus bus;
        if (bus.address.isEmpty())
            QSKIP("dbus-daemon could not be started");
        FakeScreenSaver saver;
        // The service and the client use separate connections, so they are two distinct peers on
        // the bus and the calls really cross it.
        QDBusConnection service = bus.connect(QStringLiteral("screensaver"));
        QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver,
                                       QDBusConnection::ExportAllSlots));
        QVERIFY(service.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));

        ScreenSaverInhibitor inhibitor(bus.connect(QStringLiteral("client")));
        QSignalSpy answered(&inhibitor, &ScreenSaverInhibitor::answered);
        inhibitor.inhibit(QStringLiteral("Cooking"));
        inhibitor.inhibit(QStringLiteral("Cooking")); // held already: no second call
        QVERIFY(answered.wait());
        // The first argument of answered tells whether the screen saver granted the inhibition.
        QCOMPARE(answered.first().first().toBool(), true);
        QVERIFY(inhibitor.isInhibiting());
        QCOMPARE(saver.inhibitedBy.size(), 1);
        QVERIFY(saver.inhibitedBy.first().endsWith(QStringLiteral(":Cooking")));
        inhibitor.release();
        // UnInhibit reaches the fake service asynchronously, so the check polls until the cookie
        // arrives.
        QTRY_COMPARE(saver.released, QList<uint>{42});
        QVERIFY(!inhibitor.isInhibiting());

        // Released before the screen saver answered: undone once it does.
        inhibitor.inhibit(QStringLiteral("Cooking"));
        // release() comes while the Inhibit reply is still outstanding. Once the reply (cookie 42)
        // arrives, the inhibitor must send UnInhibit with it, which makes the second 42.
        inhibitor.release();
        QVERIFY(answered.wait());
        QTRY_COMPARE(saver.released, (QList<uint>{42, 42}));
        QVERIFY(!inhibitor.isInhibiting());
    }

    // No screen saver on the bus, or no bus at all: logged, nothing held.
    void withoutAScreenSaver_data()
    {
        QTest::addColumn<bool>("withBus");
        QTest::newRow("a bus without the service") << true;
        QTest::newRow("no bus") << false;
    }
    void withoutAScreenSaver()
    {
        QFETCH(bool, withBus);
        PrivateBus bus;
        // The no-bus row does not need the daemon, so only the bus row skips when it fails to
        // start.
        if (withBus && bus.address.isEmpty())
            QSKIP("dbus-daemon could not be started");
        LogCapture log;
        // Messages are still captured, so they can be counted below, but are not printed.
        log.setQuiet(true);
        ScreenSaverInhibitor inhibitor(
            withBus ? bus.connect(QStringLiteral("lonely"))
                    : QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                    QStringLiteral("nobus")));
        QSignalSpy answered(&inhibitor, &ScreenSaverInhibitor::answered);
        inhibitor.inhibit(QStringLiteral("Cooking"));
        // A failure is still reported through answered, with false, exactly once.
        QTRY_COMPARE(answered.size(), 1);
        QCOMPARE(answered.first().first().toBool(), false);
        QVERIFY(!inhibitor.isInhibiting());
        inhibitor.release();
        // release() with nothing held must add no message, so the failed inhibit is the only one
        // logged.
        QCOMPARE(log.messages().size(), 1);
        QVERIFY(log.messages().first().startsWith(
            QStringLiteral("The screen saver could not be inhibited")));
        // The bus row's connection is dropped by PrivateBus's destructor; this one was opened
        // directly, so it is dropped here.
        if (!withBus)
            QDBusConnection::disconnectFromBus(QStringLiteral("nobus"));
    }
};

QTEST_GUILESS_MAIN(TestScreenSaverInhibitor)
#include "tst_screensaverinhibitor.moc"
