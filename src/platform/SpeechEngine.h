// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

// Something that reads a text aloud, one text at a time. The system's
// synthesiser is one; tests use a fake that reports when it "finished".
class SpeechEngine : public QObject
{
    Q_OBJECT
public:
    // How a text ended.
    enum class Ending {
        Finished,    // read to its end
        Interrupted, // stopped before its end
        Failed,      // the engine could not speak it (no audio output…)
    };
    Q_ENUM(Ending)

    using QObject::QObject;

    // False when nothing can be spoken; the reason says why, for the user.
    virtual bool isAvailable() const = 0;
    virtual QString unavailableReason() const = 0;
    // Starts reading the text; a text still being read is interrupted.
    virtual void say(const QString &text) = 0;
    // Interrupts the text being read, if any.
    virtual void stop() = 0;

Q_SIGNALS:
    void textEnded(SpeechEngine::Ending ending);
    // The engine has become unusable (isAvailable() is false from now on).
    void availabilityChanged();
};
