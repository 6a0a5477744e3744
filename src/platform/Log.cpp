// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <QCoreApplication>
#include <QDateTime>
#include <vector>

namespace {
// Function-local statics are built on first use, so logging works even during the construction of
// other statics.
std::mutex &logMutex()
{
    static std::mutex mutex;
    return mutex;
}
std::vector<LogCapture *> &captures()
{
    static std::vector<LogCapture *> list;
    return list;
}
// Read and written only while logMutex() is held.
bool globallyQuiet = false;
} // namespace

void mjLog(const QString &message)
{
    QString line = message;
    // Newlines become spaces so each message stays on one line of standard error.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::lock_guard lock(logMutex());
    bool quiet = globallyQuiet;
    // Every capture records the message even when output is silenced. One quiet capture silences
    // standard error for all.
    for (LogCapture *capture : captures()) {
        capture->record(line);
        quiet = quiet || capture->m_quiet;
    }
    if (quiet)
        return;
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // Gives, for example, "2024-… 12:00:00.123 marjolen[4242] text".
    const QByteArray out = QStringLiteral("%1 marjolen[%2] %3\n")
                               .arg(stamp)
                               .arg(QCoreApplication::applicationPid())
                               .arg(line)
                               .toUtf8();
    std::fwrite(out.constData(), 1, size_t(out.size()), stderr);
    std::fflush(stderr);
}

void setLogQuiet(bool quiet)
{
    std::lock_guard lock(logMutex());
    globallyQuiet = quiet;
}

LogCapture::LogCapture()
{
    std::lock_guard lock(logMutex());
    captures().push_back(this);
}

LogCapture::~LogCapture()
{
    std::lock_guard lock(logMutex());
    auto &list = captures();
    // The erase-remove idiom drops every entry equal to this capture.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

QStringList LogCapture::messages() const
{
    std::lock_guard lock(logMutex());
    return m_messages;
}

bool LogCapture::contains(const QString &message) const
{
    return messages().contains(message);
}

void LogCapture::setQuiet(bool quiet)
{
    std::lock_guard lock(logMutex());
    m_quiet = quiet;
}

void LogCapture::record(const QString &message)
{
    // Called only from mjLog, which already holds logMutex(), so no lock is taken here.
    m_messages.append(message);
}
