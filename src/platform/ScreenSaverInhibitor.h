// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <QDBusConnection>
#include <QObject>

// Keeps the screen from blanking or locking while held: the freedesktop
// screen saver's Inhibit call on the session bus, undone by UnInhibit on
// release. Neither call waits for the bus. Without a bus or a screen saver
// service the failure is logged and nothing else happens.
class ScreenSaverInhibitor : public QObject
{
    Q_OBJECT
public:
    // The session bus unless told otherwise (tests bring their own).
    explicit ScreenSaverInhibitor(QObject *parent = nullptr);
    ScreenSaverInhibitor(const QDBusConnection &bus, QObject *parent = nullptr);
    ~ScreenSaverInhibitor() override;

    // Asks the screen saver to stay away; reason is shown by desktops that
    // list who inhibits. A second call while held does nothing.
    void inhibit(const QString &reason);
    void release();
    // While the screen saver has granted the inhibition.
    bool isInhibiting() const { return m_cookie.has_value(); }

Q_SIGNALS:
    // The screen saver answered the Inhibit call (granted or refused).
    void answered(bool granted);

private:
    void sendUnInhibit(uint cookie);

    QDBusConnection m_bus;
    std::optional<uint> m_cookie;
    // An Inhibit call on its way; released before its answer came.
    bool m_pending = false;
    bool m_wanted = false;
};
