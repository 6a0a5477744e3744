// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <stdexcept>

// Programming errors: a required argument missing, an impossible state.
// Each carries a fixed message; the name tells callers and crash reports
// which kind of fault it was.
class MarjolenError : public std::runtime_error
{
public:
    MarjolenError(const QString &name, const QString &reason)
        : std::runtime_error((name + QStringLiteral(": ") + reason).toStdString())
        , m_name(name)
        , m_reason(reason)
    {}
    QString name() const { return m_name; }
    QString reason() const { return m_reason; }

private:
    QString m_name;
    QString m_reason;
};

class InvalidArgumentError : public MarjolenError
{
public:
    explicit InvalidArgumentError(const QString &reason)
        : MarjolenError(QStringLiteral("InvalidArgumentError"), reason)
    {}
};

class InternalInconsistencyError : public MarjolenError
{
public:
    explicit InternalInconsistencyError(const QString &reason)
        : MarjolenError(QStringLiteral("InternalInconsistencyError"), reason)
    {}
};

// An error known by its own name, such as "MJInvalidTableSelectionException".
class NamedError : public MarjolenError
{
public:
    NamedError(const QString &name, const QString &reason) : MarjolenError(name, reason) {}
};
