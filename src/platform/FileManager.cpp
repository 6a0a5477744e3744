// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileManager.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace FileManager {

bool reveal(const QString &path)
{
    const QString service = QStringLiteral("org.freedesktop.FileManager1");
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The service counts when it is running now or can be started by the bus on demand. The
    // .value() calls wait for the bus's replies.
    const bool hasFileManager =
        bus.isConnected() && bus.interface() &&
        (bus.interface()->isServiceRegistered(service).value() ||
         bus.interface()->activatableServiceNames().value().contains(service));
    if (hasFileManager) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"),
                                           service, QStringLiteral("ShowItems"));
        // ShowItems takes a list of file URIs and a startup id, which is left empty here.
        call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
        // Not waited for: the file manager may take its time to start.
        if (bus.send(call))
            return true;
    }
    // The fallback opens the parent folder without selecting the item. It is also used when the
    // message could not be sent.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

} // namespace FileManager
