// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/RequestLimiter.h"

#include <QList>

// Works through the chunk in three modes: it skips body bytes still owed by the last request,
// skips blank lines before a head, or adds to the head being collected. One chunk can hold several
// pipelined requests. Once m_verdict leaves Continue, the loop condition fails, so later calls
// return that verdict without reading anything.
RequestLimiter::Verdict RequestLimiter::feed(const QByteArray &bytes)
{
    qsizetype at = 0;
    while (m_verdict == Verdict::Continue && at < bytes.size()) {
        if (m_bodyLeft > 0) {
            // Takes whichever is smaller, the body still owed or the bytes left in the chunk. For
            // example, with 10 body bytes owed and 4 left in the chunk, it takes 4 and carries 6
            // over to the next call.
            const qint64 take = std::min<qint64>(m_bodyLeft, bytes.size() - at);
            m_bodyLeft -= take;
            at += qsizetype(take);
            continue;
        }
        // Blank lines between requests are allowed.
        if (m_head.isEmpty() && (bytes.at(at) == '\r' || bytes.at(at) == '\n')) {
            ++at;
            continue;
        }
        const qsizetype before = m_head.size();
        // The cap keeps m_head at no more than MaximumHead + 4 bytes. The extra 4 leave room for a
        // full "\r\n\r\n" right after a head of exactly MaximumHead bytes, so that head is still
        // found.
        m_head.append(bytes.constData() + at,
                      std::min<qsizetype>(bytes.size() - at, MaximumHead + 4 - before));
        // The head ends at the first blank line, written with or without
        // carriage returns.
        const qsizetype from = std::max<qsizetype>(0, before - 3);
        // The search starts 3 bytes before the old end so that a terminator split across calls is
        // found, such as "\r\n\r" at the end of one chunk and "\n" at the start of the next.
        const qsizetype crlf = m_head.indexOf("\r\n\r\n", from);
        const qsizetype lf = m_head.indexOf("\n\n", from);
        // The earlier of the two terminators wins. "\r\n\r\n" contains no "\n\n", so a CRLF head
        // is never cut short by the plain search.
        const bool plain = lf >= 0 && (crlf < 0 || lf < crlf);
        const qsizetype end = plain ? lf : crlf;
        const qsizetype endLength = plain ? 2 : 4;
        if (end < 0) {
            // Past this, no blank line still to come can end the head in time.
            if (m_head.size() >= MaximumHead + 4)
                m_verdict = Verdict::HeadTooLarge;
            // With no terminator yet, the whole chunk has gone into the head or been dropped past
            // the cap, so all of it counts as read.
            at = bytes.size();
            break;
        }
        // Counts only the bytes of this chunk up to and including the terminator. For example,
        // before = 10, end = 12 and a CRLF terminator give used = 6. Bytes appended after that are
        // dropped by the truncate and read again as body or as the next request.
        const qsizetype used = end + endLength - before;
        at += used;
        m_head.truncate(end);
        m_verdict = endOfHead();
        // An empty head is what lets the blank-line skip apply before the next request.
        m_head.clear();
    }
    return m_verdict;
}

RequestLimiter::Verdict RequestLimiter::endOfHead()
{
    // The head may reach MaximumHead + 3 bytes before its terminator is found, so the exact limit
    // is checked here.
    if (m_head.size() > MaximumHead)
        return Verdict::HeadTooLarge;
    // Lines from a CRLF head keep a trailing '\r'; trimmed() removes it.
    const QList<QByteArray> lines = m_head.split('\n');
    // Splitting on single spaces means a doubled space yields an empty part, so the count check
    // fails.
    const QList<QByteArray> requestLine = lines.constFirst().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/"))
        return Verdict::Malformed;
    qint64 length = 0;
    bool sawLength = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        // A line with no colon, or with nothing before it, is Malformed.
        if (colon <= 0)
            return Verdict::Malformed;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        // Any Transfer-Encoding header, whatever its value, is refused. Only bodies with a
        // declared length get through.
        if (name == "transfer-encoding")
            return Verdict::LengthRequired;
        if (name == "content-length") {
            bool ok = false;
            // A value of 18 characters or fewer cannot overflow qint64, whose maximum has 19
            // digits. A longer value becomes -1 and is treated as Malformed.
            const qint64 declared = value.size() <= 18 ? value.toLongLong(&ok) : -1;
            // A repeated Content-Length is accepted only when it equals the first one.
            if (!ok || declared < 0 || (sawLength && declared != length))
                return Verdict::Malformed;
            length = declared;
            sawLength = true;
        }
    }
    // With no Content-Length, length stays 0 and passes any non-negative limit.
    if (length > m_limit(requestLine.at(0), requestLine.at(1)))
        return Verdict::BodyTooLarge;
    // feed() skips these body bytes before it looks for the next head.
    m_bodyLeft = length;
    return Verdict::Continue;
}

QByteArray RequestLimiter::response(Verdict verdict)
{
    QByteArray status;
    switch (verdict) {
    case Verdict::HeadTooLarge:
        status = "431 Request Header Fields Too Large";
        break;
    case Verdict::BodyTooLarge:
        status = "413 Payload Too Large";
        break;
    case Verdict::LengthRequired:
        status = "411 Length Required";
        break;
    case Verdict::Malformed:
        status = "400 Bad Request";
        break;
    // Continue needs no reply, so the caller gets an empty array.
    case Verdict::Continue:
        return QByteArray();
    }
    // The reply has an empty body and announces the close, which matches the connection being
    // closed after any verdict other than Continue.
    return "HTTP/1.1 " + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}
