// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ScreenSaverInhibitor.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const QString Service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString Path = QStringLiteral("/org/freedesktop/ScreenSaver");

// Every call goes to the same service and object path, and the interface name is the service name.
QDBusMessage call(const QString &method)
{
    return QDBusMessage::createMethodCall(Service, Path, Service, method);
}
} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(QObject *parent)
    : ScreenSaverInhibitor(QDBusConnection::sessionBus(), parent)
{
}

ScreenSaverInhibitor::ScreenSaverInhibitor(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
}

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    // Destruction releases any inhibition the object still holds.
    release();
}

void ScreenSaverInhibitor::inhibit(const QString &reason)
{
    m_wanted = true;
    // When the inhibition is already held or already asked for, only the wish is recorded. So if
    // release() and then inhibit() happen while a call is pending, the cookie from that answer is
    // kept.
    if (m_cookie || m_pending)
        return;
    if (!m_bus.isConnected()) {
        mjLog(QStringLiteral("The screen saver could not be inhibited: no session bus."));
        Q_EMIT answered(false);
        return;
    }
    QDBusMessage message = call(QStringLiteral("Inhibit"));
    const QString application = QCoreApplication::applicationName().isEmpty()
                                    ? QStringLiteral("Marjolen")
                                    : QCoreApplication::applicationName();
    message << application << reason;
    // Set before the call goes out, so a second inhibit() before the answer sends no second
    // request.
    m_pending = true;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                m_pending = false;
                // The answer is the cookie that UnInhibit needs later to undo exactly this
                // inhibition.
                const QDBusPendingReply<uint> reply = *finished;
                if (reply.isError()) {
                    mjLog(QStringLiteral("The screen saver could not be inhibited: %1")
                              .arg(reply.error().message()));
                    Q_EMIT answered(false);
                    return;
                }
                if (!m_wanted) {
                    // Released while the call was on its way.
                    sendUnInhibit(reply.value());
                } else {
                    m_cookie = reply.value();
                }
                // Reported as granted even when a release made while the call was pending has
                // already undone it.
                Q_EMIT answered(true);
            });
}

void ScreenSaverInhibitor::release()
{
    // Cleared even when there is no cookie yet, so an Inhibit answer still on its way is undone
    // when it arrives.
    m_wanted = false;
    if (!m_cookie)
        return;
    sendUnInhibit(*m_cookie);
    m_cookie.reset();
}

void ScreenSaverInhibitor::sendUnInhibit(uint cookie)
{
    QDBusMessage message = call(QStringLiteral("UnInhibit"));
    message << cookie;
    // Not waited for; a screen saver that went away has forgotten us anyway.
    m_bus.send(message);
}
