// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <QString>

// Reads values off the front of a text, one after another. Before each item
// the scanner skips blanks and line breaks (unless told not to); a scan that
// fails leaves the position where it was. Literal matches ignore case unless
// setCaseSensitive(true).
class TextScanner
{
public:
    using CharTest = std::function<bool(QChar)>;

    explicit TextScanner(const QString &text);

    const QString &text() const { return m_text; }
    qsizetype location() const { return m_location; }
    void setLocation(qsizetype location);
    bool isAtEnd() const;
    QString remainingText() const { return m_text.mid(m_location); }

    void setSkipsWhitespace(bool skips) { m_skipsWhitespace = skips; }
    void setCaseSensitive(bool sensitive) { m_caseSensitive = sensitive; }

    // An optional sign and digits; values beyond 32 bits clamp to the limit.
    bool scanInt(int *value = nullptr);
    // An optional sign, digits with at most one point (".5" and "5." count),
    // and an optional exponent. Always in the C locale.
    bool scanDouble(double *value = nullptr);
    bool scanString(const QString &literal, QString *matched = nullptr);
    // Everything up to (not including) the literal, or to the end when the
    // literal does not occur. Fails when nothing would be read.
    bool scanUpToString(const QString &literal, QString *into = nullptr);
    bool scanCharacters(const CharTest &test, QString *into = nullptr);
    bool scanUpToCharacters(const CharTest &test, QString *into = nullptr);

    // The text between the next start marker and the end marker after it;
    // the scanner ends past the end marker. Fails without moving when either
    // marker is missing.
    bool scanBetween(const QString &startMarker, const QString &endMarker, QString *into = nullptr);
    // The rest of the current line (without its line break, which is consumed;
    // CR, LF and CRLF all end a line). Fails only at the end of the text.
    bool scanRestOfLine(QString *into = nullptr);

private:
    void skip();
    Qt::CaseSensitivity sensitivity() const;

    QString m_text;
    qsizetype m_location = 0;
    bool m_skipsWhitespace = true;
    bool m_caseSensitive = false;
};
