// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SpeechEngine.h"

#include <chrono>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Reads a recipe's directions aloud, one after another, with a pause between
// them so the cook can keep up. The pause runs on a timer: the window stays
// live while it waits.
class MJSpeechController : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds PauseBetweenSteps{5000};
    // The current step before the first is spoken.
    static constexpr int NoStep = -1;

    explicit MJSpeechController(SpeechEngine &engine, QObject *parent = nullptr);

    SpeechEngine &engine() { return m_engine; }

    // The texts to read; the reading starts again from the first.
    void setSteps(const QStringList &steps);
    QStringList steps() const { return m_steps; }
    int currentStep() const { return m_current; }

    // Reads from the first text on. With nothing to read it ends at once.
    void startSpeakingText();
    // The next text (the first after setSteps), or the end of the reading.
    void speakNextText();
    // Interrupts the text being read and ends the reading.
    void stopSpeakingText();
    // From the start until the last text was read or the reading stopped.
    bool isSpeaking() const { return m_speaking; }
    // Between a finished text and the next.
    bool isPausing() const { return m_pause.isActive(); }
    void setPauseBetweenSteps(std::chrono::milliseconds pause) { m_pause.setInterval(pause); }

Q_SIGNALS:
    void stepStarted(int step);
    void speakingChanged(bool speaking);

private:
    void textEnded(SpeechEngine::Ending ending);
    void setSpeaking(bool speaking);

    SpeechEngine &m_engine;
    QStringList m_steps;
    int m_current = NoStep;
    bool m_speaking = false;
    QTimer m_pause;
};
