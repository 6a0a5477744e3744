// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FlatPlistReader.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <QByteArrayView>
#include <QDateTime>
#include <QTimeZone>

namespace {

// The header must match byte for byte, including each newline, so a file with other spacing,
// attribute order or declaration makes read() return nothing at once.
const QByteArrayView Header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                              "<plist version=\"1.0\">\n<dict>\n";
const QByteArrayView Footer = "</dict>\n</plist>\n";

// Decodes only the three entities the writer produces, "&amp;", "&lt;" and "&gt;"; any other
// entity, such as a numeric reference, or a control character other than tab, newline or return
// makes the result empty, so the caller falls back to the general parser.
std::optional<QString> unescaped(QByteArrayView raw)
{
    // Characters XML cannot carry are left to the general parser.
    for (const char c : raw) {
        if (uchar(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return std::nullopt;
    }
    // Fast path: with no "&" the bytes are already the text.
    if (!raw.contains('&'))
        return QString::fromUtf8(raw);
    QByteArray bytes;
    bytes.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            bytes.append(raw[i]);
            continue;
        }
        // Example: for "a&amp;b", i stops at 3 on "&"; one "&" is appended and i += 4 plus the
        // loop's ++i moves to 8, the "b".
        const QByteArrayView rest = raw.sliced(i);
        if (rest.startsWith("&amp;")) {
            bytes.append('&');
            i += 4;
        } else if (rest.startsWith("&lt;")) {
            bytes.append('<');
            i += 3;
        } else if (rest.startsWith("&gt;")) {
            bytes.append('>');
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    return QString::fromUtf8(bytes);
}

// std::from_chars reads base-10 digits with an optional leading "-". It rejects a "+", spaces,
// trailing bytes and values that overflow a long long. An empty view is also rejected.
std::optional<qlonglong> integer(QByteArrayView text)
{
    qlonglong value = 0;
    const char *end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || text.isEmpty())
        return std::nullopt;
    return value;
}

// "2022-02-12T23:48:15Z"
std::optional<QDateTime> date(QByteArrayView text)
{
    // Only the exact 20-character "YYYY-MM-DDTHH:MM:SSZ" form is accepted: no fractions and no
    // offsets other than "Z".
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    auto part = [&text](int from, int length) { return integer(text.sliced(from, length)); };
    const auto year = part(0, 4), month = part(5, 2), day = part(8, 2);
    const auto hour = part(11, 2), minute = part(14, 2), second = part(17, 2);
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    const QDate d{int(*year), int(*month), int(*day)};
    const QTime t{int(*hour), int(*minute), int(*second)};
    // QDate and QTime reject values such as month 13, 31 February or hour 24.
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    // libplist keeps dates as 32-bit seconds from 2001 and pins any other
    // date to the nearest end of that range; such a date is left to it, so
    // both readers give the same answer.
    const QDateTime when(d, t, QTimeZone::utc());
    // 2147483647 seconds is about 68 years, so only dates from roughly late 1932 to early 2069 are
    // read here. For example, 2001-01-02T00:00:00Z is 86400 seconds, which is inside the range.
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    const qint64 seconds = reference.secsTo(when);
    if (seconds < std::numeric_limits<int32_t>::min() ||
        seconds > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return when;
}

} // namespace

namespace FlatPlistReader {

std::optional<QVariantMap> read(const QByteArray &data)
{
    const QByteArrayView all(data);
    if (!all.startsWith(Header) || !all.endsWith(Footer))
        return std::nullopt;
    // The body is what lies between the dictionary's opening and closing tags. An empty body
    // yields an empty map.
    QByteArrayView body = all.sliced(Header.size(), all.size() - Header.size() - Footer.size());
    QVariantMap map;
    while (!body.isEmpty()) {
        // Each entry must start with exactly one tab before "<key>".
        if (!body.startsWith("\t<key>"))
            return std::nullopt;
        // Offset 6 is just past "\t<key>". The key ends at its first "<" because "<" inside a key
        // is always escaped.
        const qsizetype keyEnd = body.indexOf('<', 6);
        if (keyEnd < 0 || !body.sliced(keyEnd).startsWith("</key>\n\t<"))
            return std::nullopt;
        const std::optional<QString> key = unescaped(body.sliced(6, keyEnd - 6));
        // Skipping 8 bytes passes "</key>\n\t" and stops on the "<" of the value's tag, which the
        // match just above requires.
        body = body.sliced(keyEnd + 8); // at "<type>…"
        if (!key)
            return std::nullopt;
        // The element's content runs to its closing tag; markup inside it is
        // always escaped, so the first "<" is that tag.
        auto element = [&body](QByteArrayView open,
                               QByteArrayView close) -> std::optional<QByteArrayView> {
            if (!body.startsWith(open))
                return std::nullopt;
            const qsizetype end = body.indexOf('<', open.size());
            if (end < 0 || !body.sliced(end).startsWith(close))
                return std::nullopt;
            const QByteArrayView inner = body.sliced(open.size(), end - open.size());
            body = body.sliced(end + close.size());
            return inner;
        };
        QVariant value;
        // The lengths 8 and 9 are those of "<true/>\n" and "<false/>\n".
        if (body.startsWith("<true/>\n")) {
            value = true;
            body = body.sliced(8);
        } else if (body.startsWith("<false/>\n")) {
            value = false;
            body = body.sliced(9);
        } else if (const auto text = element("<string>", "</string>\n")) {
            const std::optional<QString> string = unescaped(*text);
            if (!string)
                return std::nullopt;
            value = *string;
        } else if (const auto number = element("<integer>", "</integer>\n")) {
            const std::optional<qlonglong> parsed = integer(*number);
            if (!parsed)
                return std::nullopt;
            value = *parsed;
        } else if (const auto when = element("<date>", "</date>\n")) {
            const std::optional<QDateTime> parsed = date(*when);
            if (!parsed)
                return std::nullopt;
            value = *parsed;
        } else {
            return std::nullopt; // reals, data, nested values: the general parser
        }
        // A repeated key makes the whole read fail instead of letting one value replace the other.
        if (map.contains(*key))
            return std::nullopt;
        map.insert(*key, value);
    }
    return map;
}

} // namespace FlatPlistReader
