// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SystemSpeechEngine.h"

#include "platform/Log.h"

#include <QTextToSpeech>

SystemSpeechEngine::SystemSpeechEngine(QObject *parent)
    : SpeechEngine(parent)
{
    // A non-empty m_unavailable is what marks the engine as unusable. In both early exits m_speech
    // is left null.
    if (QTextToSpeech::availableEngines().isEmpty()) {
        m_unavailable = tr("No speech engine is installed (for example the flite or "
                           "speech-dispatcher engine of Qt's text-to-speech).");
        mjLog(QStringLiteral("No speech engine is installed."));
        return;
    }
    m_speech = std::make_unique<QTextToSpeech>();
    // A synthesiser in its error state, or one with no voices, counts as not started and is
    // dropped.
    if (m_speech->state() == QTextToSpeech::Error || m_speech->availableVoices().isEmpty()) {
        m_unavailable = tr("The speech engine could not be started.");
        mjLog(QStringLiteral("The speech engine could not be started."));
        m_speech.reset();
        return;
    }
    connect(m_speech.get(), &QTextToSpeech::stateChanged, this,
            [this](QTextToSpeech::State state) { stateChanged(int(state)); });
}

SystemSpeechEngine::~SystemSpeechEngine() = default;

bool SystemSpeechEngine::isAvailable() const
{
    return m_unavailable.isEmpty();
}

QString SystemSpeechEngine::unavailableReason() const
{
    return m_unavailable;
}

void SystemSpeechEngine::say(const QString &text)
{
    if (!isAvailable()) {
        Q_EMIT textEnded(Ending::Failed);
        return;
    }
    if (m_speaking) {
        // The text being replaced ends through the state change that stop() causes, and that end
        // is reported as interrupted.
        m_interrupting = true;
        m_speech->stop();
    }
    m_speaking = true;
    m_speech->say(text);
}

void SystemSpeechEngine::stop()
{
    if (!m_speech || !m_speaking)
        return;
    m_interrupting = true;
    m_speech->stop();
}

void SystemSpeechEngine::stateChanged(int state)
{
    // Only states that end speech matter here; pausing is not an end.
    if (state == QTextToSpeech::Speaking || state == QTextToSpeech::Paused)
        return;
    // An error makes the engine unavailable for good: isAvailable() turns false, and from then on
    // say() reports Failed at once.
    if (state == QTextToSpeech::Error) {
        // Qt's engines give no reason; a missing audio output is the usual one.
        m_unavailable = tr("The speech engine could not speak (is an audio output available?).");
        mjLog(QStringLiteral("The speech engine could not speak."));
        m_speaking = false;
        m_interrupting = false;
        Q_EMIT availabilityChanged();
        Q_EMIT textEnded(Ending::Failed);
        return;
    }
    // A state change while no text of ours is being read reports nothing.
    if (!m_speaking)
        return;
    const Ending ending = m_interrupting ? Ending::Interrupted : Ending::Finished;
    m_interrupting = false;
    m_speaking = false;
    Q_EMIT textEnded(ending);
}
