// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SpeechEngine.h"

#include <memory>

class QTextToSpeech;

// The desktop's speech synthesiser (Qt's text-to-speech, through whichever
// engine is installed: speech-dispatcher, or flite where nothing better is).
// Made on first use of the view that speaks: starting an engine can take a
// moment.
class SystemSpeechEngine : public SpeechEngine
{
    Q_OBJECT
public:
    explicit SystemSpeechEngine(QObject *parent = nullptr);
    ~SystemSpeechEngine() override;

    bool isAvailable() const override;
    QString unavailableReason() const override;
    void say(const QString &text) override;
    void stop() override;

private:
    void stateChanged(int state);

    std::unique_ptr<QTextToSpeech> m_speech;
    QString m_unavailable;
    bool m_speaking = false;
    // A text we stopped ourselves (or replaced) ends interrupted.
    bool m_interrupting = false;
};
