// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// One line per message on standard error. Failures that the user does not
// need to see are logged here with their fixed message and the work goes on.
void mjLog(const QString &message);
// Keeps every message off standard error (captures still see them): for
// fuzzers and tools that feed the readers bad input by the million.
void setLogQuiet(bool quiet);

// While alive, records every logged message (from any thread) so a test can
// assert that a failure was reported. Captures nest; each sees every message.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList messages() const;
    bool contains(const QString &message) const;
    // Keeps messages off standard error while the capture lives.
    void setQuiet(bool quiet);

private:
    friend void mjLog(const QString &message);
    void record(const QString &message);
    bool m_quiet = false;
    QStringList m_messages;
};
