// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <QByteArray>

// Watches the bytes a client sends on one connection, request after
// request, and says as soon as one goes past what the server accepts: a
// head longer than MaximumHead, a body declared longer than its address
// allows, or a body without a declared length. The HTTP server reads the
// same bytes afterwards; this only decides early enough that no oversized
// body is ever held in memory.
class RequestLimiter
{
public:
    enum class Verdict { Continue, HeadTooLarge, BodyTooLarge, LengthRequired, Malformed };

    // The largest body allowed for a request line's method and target.
    using Limit = std::function<qint64(const QByteArray &method, const QByteArray &target)>;
    explicit RequestLimiter(Limit limit)
        : m_limit(std::move(limit))
    {
    }

    // The bytes that arrived since the last call. Once it answers anything
    // but Continue, the connection is to be closed.
    Verdict feed(const QByteArray &bytes);

    static constexpr qsizetype MaximumHead = 64 * 1024;
    // The status line a client is told before the connection closes.
    static QByteArray response(Verdict verdict);

private:
    Verdict endOfHead();

    Limit m_limit;
    QByteArray m_head;
    qint64 m_bodyLeft = 0;
    Verdict m_verdict = Verdict::Continue;
};
