// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TextScanner.h"

#include <charconv>
#include <climits>
#include <limits>
#include <QByteArray>

TextScanner::TextScanner(const QString &text)
    : m_text(text)
{
}

void TextScanner::setLocation(qsizetype location)
{
    // Clamps into 0..size, so every later index test of the form at < size stays valid;
    // setLocation(-3) gives 0 and setLocation(size + 10) gives size, which reads as the end.
    m_location = qBound<qsizetype>(0, location, m_text.size());
}

bool TextScanner::isAtEnd() const
{
    // Works on a copy of the position, so asking never consumes the blanks; with skipping on, "ab
    // " positioned after "b" already reports the end.
    qsizetype at = m_location;
    if (m_skipsWhitespace) {
        while (at < m_text.size() && m_text.at(at).isSpace())
            ++at;
    }
    return at >= m_text.size();
}

void TextScanner::skip()
{
    // With skipping off, a blank is an ordinary character and each scan starts exactly at the
    // current position.
    if (!m_skipsWhitespace)
        return;
    while (m_location < m_text.size() && m_text.at(m_location).isSpace())
        ++m_location;
}

Qt::CaseSensitivity TextScanner::sensitivity() const
{
    return m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

static bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool TextScanner::scanInt(int *value)
{
    // The position from before the skip is kept so that a failed scan gives back the skipped
    // blanks too.
    const qsizetype start = m_location;
    skip();
    qsizetype at = m_location;
    bool negative = false;
    if (at < m_text.size() &&
        (m_text.at(at) == QLatin1Char('-') || m_text.at(at) == QLatin1Char('+'))) {
        negative = m_text.at(at) == QLatin1Char('-');
        ++at;
    }
    const qsizetype digitsStart = at;
    long long result = 0;
    while (at < m_text.size() && isAsciiDigit(m_text.at(at))) {
        // Once the running value passes INT_MAX, further digits are still consumed but no longer
        // added, so the long long cannot overflow: it stays below INT_MAX * 10 + 9.
        if (result <= INT_MAX)
            result = result * 10 + (m_text.at(at).unicode() - '0');
        ++at;
    }
    // A sign with no digits after it, as in "-x", is no number; the sign and any skipped blanks
    // are given back.
    if (at == digitsStart) {
        m_location = start;
        return false;
    }
    // Negating after accumulation lets "-2147483648" through: 2147483648 fits the long long,
    // becomes INT_MIN, and neither clamp fires.
    if (negative)
        result = -result;
    // "99999999999" clamps to INT_MAX and "-99999999999" to INT_MIN.
    if (result > INT_MAX)
        result = INT_MAX;
    if (result < INT_MIN)
        result = INT_MIN;
    if (value)
        *value = int(result);
    m_location = at;
    return true;
}

// strtod would follow LC_NUMERIC, which QCoreApplication takes from the
// environment, and read "1.5" as 1 in a locale with a decimal comma.
// from_chars is locale-free; it leaves the value alone when out of range,
// where strtod's infinity or zero is wanted.
static double toDouble(const QByteArray &number)
{
    // As built by scanDouble, number holds at least one digit, so reading *begin stays in bounds.
    const char *begin = number.constData();
    const char *end = begin + number.size();
    // from_chars refuses a leading plus but reads a minus itself, so only the plus is stepped
    // over.
    if (*begin == '+')
        ++begin;
    double result = 0;
    if (std::from_chars(begin, end, result).ec == std::errc::result_out_of_range) {
        // Decides between underflow and overflow: "1e-400" has a minus after the "e" and becomes
        // 0, while "1e400" becomes infinity.
        const qsizetype exponent = number.indexOf('e');
        bool tiny = true;
        if (exponent >= 0) {
            tiny = number.at(exponent + 1) == '-';
        } else {
            // Without an exponent, any non-zero digit before the point means an overflow; only a
            // long fraction such as "0.000…1" counts as tiny.
            for (const char c : number) {
                if (c == '.')
                    break;
                if (c >= '1' && c <= '9') {
                    tiny = false;
                    break;
                }
            }
        }
        result = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        // The sign goes on last, so "-1e400" gives minus infinity and "-1e-400" gives minus zero.
        if (*begin == '-')
            result = -result;
    }
    return result;
}

bool TextScanner::scanDouble(double *value)
{
    const qsizetype start = m_location;
    skip();
    qsizetype at = m_location;
    // Only ASCII signs, digits, a point and the exponent reach this array, so narrowing each QChar
    // to char loses nothing.
    QByteArray number;
    if (at < m_text.size() &&
        (m_text.at(at) == QLatin1Char('-') || m_text.at(at) == QLatin1Char('+')))
        number.append(char(m_text.at(at++).unicode()));
    // Digits on both sides of the point are counted together, so ".5" and "5." pass while a lone
    // "." or "-" fails.
    int digits = 0;
    while (at < m_text.size() && isAsciiDigit(m_text.at(at))) {
        number.append(char(m_text.at(at++).unicode()));
        ++digits;
    }
    if (at < m_text.size() && m_text.at(at) == QLatin1Char('.')) {
        number.append('.');
        ++at;
        while (at < m_text.size() && isAsciiDigit(m_text.at(at))) {
            number.append(char(m_text.at(at++).unicode()));
            ++digits;
        }
    }
    if (digits == 0) {
        m_location = start;
        return false;
    }
    // The exponent is gathered apart and kept only when it has a digit; "2e" and "2e+" read as 2
    // and leave the "e" unread.
    if (at < m_text.size() &&
        (m_text.at(at) == QLatin1Char('e') || m_text.at(at) == QLatin1Char('E'))) {
        qsizetype e = at + 1;
        QByteArray exponent("e");
        if (e < m_text.size() &&
            (m_text.at(e) == QLatin1Char('-') || m_text.at(e) == QLatin1Char('+')))
            exponent.append(char(m_text.at(e++).unicode()));
        const qsizetype exponentDigits = e;
        while (e < m_text.size() && isAsciiDigit(m_text.at(e)))
            exponent.append(char(m_text.at(e++).unicode()));
        if (e > exponentDigits) {
            number.append(exponent);
            at = e;
        }
    }
    if (value)
        *value = toDouble(number);
    m_location = at;
    return true;
}

bool TextScanner::scanString(const QString &literal, QString *matched)
{
    const qsizetype start = m_location;
    skip();
    // An empty literal always fails. The length test runs before the comparison, which follows the
    // case setting; matched receives the text's own spelling, so "cup" against "CUP" yields "CUP".
    if (literal.isEmpty() || m_text.size() - m_location < literal.size() ||
        QStringView(m_text).mid(m_location, literal.size()).compare(literal, sensitivity()) != 0) {
        m_location = start;
        return false;
    }
    if (matched)
        *matched = m_text.mid(m_location, literal.size());
    m_location += literal.size();
    return true;
}

bool TextScanner::scanUpToString(const QString &literal, QString *into)
{
    const qsizetype start = m_location;
    skip();
    // An empty literal counts as absent, so the scan runs to the end of the text.
    qsizetype end = literal.isEmpty() ? -1 : m_text.indexOf(literal, m_location, sensitivity());
    if (end < 0)
        end = m_text.size();
    // Fails when the literal sits right at the position after the skip, or when nothing remains;
    // the skipped blanks are given back as well.
    if (end == m_location) {
        m_location = start;
        return false;
    }
    if (into)
        *into = m_text.mid(m_location, end - m_location);
    m_location = end;
    return true;
}

bool TextScanner::scanCharacters(const CharTest &test, QString *into)
{
    const qsizetype start = m_location;
    skip();
    qsizetype at = m_location;
    while (at < m_text.size() && test(m_text.at(at)))
        ++at;
    // Fails when the first character already fails the test, giving back any skipped blanks.
    if (at == m_location) {
        m_location = start;
        return false;
    }
    if (into)
        *into = m_text.mid(m_location, at - m_location);
    m_location = at;
    return true;
}

bool TextScanner::scanUpToCharacters(const CharTest &test, QString *into)
{
    // The inverted test refers to test, which lives only for this call; scanCharacters does not
    // keep it.
    return scanCharacters([&test](QChar c) { return !test(c); }, into);
}

bool TextScanner::scanBetween(const QString &startMarker, const QString &endMarker, QString *into)
{
    // No blanks are skipped and the search may start anywhere ahead, so any text before the start
    // marker is passed over: "a[b]c" with "[" and "]" yields "b" and ends before "c".
    const qsizetype begin = m_text.indexOf(startMarker, m_location, sensitivity());
    if (startMarker.isEmpty() || begin < 0)
        return false;
    const qsizetype contentStart = begin + startMarker.size();
    const qsizetype end =
        endMarker.isEmpty() ? -1 : m_text.indexOf(endMarker, contentStart, sensitivity());
    if (end < 0)
        return false;
    if (into)
        *into = m_text.mid(contentStart, end - contentStart);
    // Past the end marker, so the next scan starts after it.
    m_location = end + endMarker.size();
    return true;
}

bool TextScanner::scanRestOfLine(QString *into)
{
    // Reads from the exact position without skipping, so a line's leading blanks belong to it.
    if (m_location >= m_text.size())
        return false;
    qsizetype end = m_location;
    while (end < m_text.size() && m_text.at(end) != QLatin1Char('\n') &&
           m_text.at(end) != QLatin1Char('\r'))
        ++end;
    if (into)
        *into = m_text.mid(m_location, end - m_location);
    // "a\r\nb" yields "a" and ends at "b"; a lone CR or LF takes one character, and a last line
    // without a break consumes nothing more.
    if (end < m_text.size()) {
        if (m_text.at(end) == QLatin1Char('\r') && end + 1 < m_text.size() &&
            m_text.at(end + 1) == QLatin1Char('\n'))
            ++end;
        ++end;
    }
    m_location = end;
    return true;
}
