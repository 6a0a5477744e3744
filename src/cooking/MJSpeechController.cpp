// SPDX-License-Identifier: GPL-3.0-or-later
#include "cooking/MJSpeechController.h"

MJSpeechController::MJSpeechController(SpeechEngine &engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
    // The single-shot timer is started once per finished text, and its timeout advances to the
    // next text. Stopping clears any pending pause.
    m_pause.setSingleShot(true);
    m_pause.setInterval(PauseBetweenSteps);
    connect(&m_pause, &QTimer::timeout, this, &MJSpeechController::speakNextText);
    connect(&m_engine, &SpeechEngine::textEnded, this, &MJSpeechController::textEnded);
}

void MJSpeechController::setSteps(const QStringList &steps)
{
    m_steps = steps;
    m_current = NoStep;
}

void MJSpeechController::startSpeakingText()
{
    setSpeaking(true);
    speakNextText();
}

// A pending pause is stopped first, so a manual call during the pause does not advance twice. With
// 3 texts, m_current goes -1→0→1→2; at 2 the check 2+1>=3 ends the reading. stepStarted fires
// before the engine speaks.
void MJSpeechController::speakNextText()
{
    m_pause.stop();
    if (!m_speaking)
        return;
    if (m_current + 1 >= m_steps.size()) {
        setSpeaking(false);
        return;
    }
    ++m_current;
    Q_EMIT stepStarted(m_current);
    m_engine.say(m_steps.at(m_current));
}

void MJSpeechController::stopSpeakingText()
{
    m_pause.stop();
    if (!m_speaking)
        return;
    setSpeaking(false);
    m_engine.stop();
}

void MJSpeechController::textEnded(SpeechEngine::Ending ending)
{
    if (!m_speaking)
        return;
    switch (ending) {
    case SpeechEngine::Ending::Finished:
        // After the last text there is nothing to wait for.
        if (m_current + 1 >= m_steps.size())
            setSpeaking(false);
        else
            m_pause.start();
        break;
    case SpeechEngine::Ending::Interrupted:
        // Someone else cut the text short: the reading waits where it is.
        break;
    case SpeechEngine::Ending::Failed:
        // A failure ends the whole reading and also stops the engine.
        stopSpeakingText();
        break;
    }
}

void MJSpeechController::setSpeaking(bool speaking)
{
    // speakingChanged fires only on a real change, so repeated stops emit nothing.
    if (m_speaking == speaking)
        return;
    m_speaking = speaking;
    Q_EMIT speakingChanged(speaking);
}
