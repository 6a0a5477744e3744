// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/NotificationCenter.h"

#include <QObject>
#include <QStringList>

// Records the notifications of the given names posted on a centre, in order,
// as "name" or "name: object".
class PostedNotifications : public QObject
{
public:
    PostedNotifications(NotificationCenter &center, const QStringList &names)
    {
        for (const QString &name : names)
            center.addObserver(this, name, [this](const Notification &n) {
                posted.append(n.object.isValid()
                                  ? n.name + QStringLiteral(": ") + n.object.toString()
                                  : n.name);
            });
    }
    QStringList posted;
};
