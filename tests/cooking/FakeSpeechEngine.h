// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SpeechEngine.h"

#include <QStringList>

// Speaks nothing: remembers what it was asked to say, and ends a text when
// the test says so.
class FakeSpeechEngine : public SpeechEngine
{
public:
    bool isAvailable() const override { return available; }
    QString unavailableReason() const override
    {
        return available ? QString() : QStringLiteral("No speech engine in this test.");
    }
    void say(const QString &text) override { said.append(text); }
    void stop() override { ++stops; }
    void end(Ending ending) { Q_EMIT textEnded(ending); }

    bool available = true;
    QStringList said;
    int stops = 0;
};
