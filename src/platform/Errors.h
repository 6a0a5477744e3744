// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#endif

// Programming errors: a required argument missing, an impossible state.
// Each carries a fixed message; the name tells callers and crash reports
// which kind of fault it was.
class MarjolenError : public std::runtime_error
{
public:
    MarjolenError(const QString &name, const QString &reason)
        : std::runtime_error(QString(name + QStringLiteral(": ") + reason).toStdString())
        , m_name(name)
        , m_reason(reason)
    {
#if __has_include(<execinfo.h>)
        // Where the error was raised, for the crash report should nothing
        // catch it. Programming errors are rare; the cost is small.
        m_frames.resize(MaximumFrames);
        m_frames.resize(size_t(::backtrace(m_frames.data(), int(m_frames.size()))));
#endif
    }
    QString name() const
    {
        return m_name;
    }
    QString reason() const
    {
        return m_reason;
    }
    const std::vector<void *> &frames() const
    {
        return m_frames;
    }

private:
    static constexpr int MaximumFrames = 64;
    QString m_name;
    QString m_reason;
    std::vector<void *> m_frames;
};

class InvalidArgumentError : public MarjolenError
{
public:
    explicit InvalidArgumentError(const QString &reason)
        : MarjolenError(QStringLiteral("InvalidArgumentError"), reason)
    {
    }
};

class InternalInconsistencyError : public MarjolenError
{
public:
    explicit InternalInconsistencyError(const QString &reason)
        : MarjolenError(QStringLiteral("InternalInconsistencyError"), reason)
    {
    }
};

// An error known by its own name, such as "MJInvalidTableSelectionException".
class NamedError : public MarjolenError
{
public:
    NamedError(const QString &name, const QString &reason)
        : MarjolenError(name, reason)
    {
    }
};
