// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Errors.h"

#include <QEvent>
#include <QObject>

// An object whose event handler throws on a QEvent::User, as a programming
// error would.
class FaultyObject : public QObject
{
public:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw InvalidArgumentError(QStringLiteral("A nil name was passed into a playlist"));
        return QObject::event(event);
    }
};
