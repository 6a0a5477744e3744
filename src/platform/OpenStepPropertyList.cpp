// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/OpenStepPropertyList.h"

#include <cctype>
#include <QDateTime>

namespace {

// This is the set of characters allowed unquoted. The parser uses the same test to recognise a
// bare string, which keeps writing and reading in step.
bool isBareCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'_' || u == u'$' || u == u'+' || u == u'/' || u == u':' || u == u'.' || u == u'-';
}

QString quoted(const QString &text)
{
    // A bare word may not start like a comment ("//").
    bool bare = !text.isEmpty() && !text.startsWith(u'/');
    for (const QChar c : text)
        bare = bare && isBareCharacter(c);
    if (bare)
        return text;
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        default:
            // Other control characters and DEL become a four-digit \U escape; for example 0x01 is
            // written as "\U0001", which quotedString() reads back as the same code.
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                out += QStringLiteral("\\U%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

void write(const QVariant &value, int depth, QString &out)
{
    // Each nesting level indents by four spaces.
    const QString indent(depth * 4, u' ');
    const QString inner((depth + 1) * 4, u' ');
    switch (value.typeId()) {
    case QMetaType::QVariantList:
    // A QStringList is written through toList() as an ordinary list.
    case QMetaType::QStringList: {
        const QVariantList list = value.toList();
        if (list.isEmpty()) {
            out += QLatin1String("()");
            return;
        }
        out += QLatin1String("(\n");
        for (qsizetype i = 0; i < list.size(); ++i) {
            out += inner;
            write(list.at(i), depth + 1, out);
            // Items are separated by commas, with none after the last.
            out += i + 1 < list.size() ? QLatin1String(",\n") : QLatin1String("\n");
        }
        out += indent + u')';
        return;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        // A map is written in QVariantMap's sorted key order. An empty map comes out as "{", a
        // newline and the indent before "}", never as "()".
        out += QLatin1String("{\n");
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            out += inner + quoted(it.key()) + QLatin1String(" = ");
            write(it.value(), depth + 1, out);
            out += QLatin1String(";\n");
        }
        out += indent + u'}';
        return;
    }
    // Bytes are written as lower-case hex inside angle brackets, the form data() reads back.
    case QMetaType::QByteArray:
        out += u'<' + QString::fromLatin1(value.toByteArray().toHex()) + u'>';
        return;
    case QMetaType::Bool:
        // The parser has no boolean or number type, so this "1" or "0", like every scalar below,
        // reads back as a QString.
        out += value.toBool() ? u'1' : u'0';
        return;
    case QMetaType::QDateTime:
        out += quoted(value.toDateTime().toUTC().toString(Qt::ISODate));
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits are enough for a double to come back unchanged from its
        // text.
        out += quoted(QString::number(value.toDouble(), 'g', 17));
        return;
    default:
        // A value with no string conversion gives an empty text, written as "".
        out += quoted(value.toString());
        return;
    }
}

class Parser
{
public:
    explicit Parser(const QString &text)
        : m_text(text)
    {
    }

    std::optional<QVariant> document()
    {
        std::optional<QVariant> root = value(0);
        if (!root)
            return std::nullopt;
        skipSpace();
        // Anything after the root other than whitespace and comments makes the document fail.
        if (!m_failed && m_pos != m_text.size())
            return std::nullopt;
        // m_failed is set only by an unterminated block comment, which skipSpace() may meet after
        // a value has already been returned.
        return m_failed ? std::nullopt : root;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return atEnd() ? QChar() : m_text.at(m_pos); }

    void skipSpace()
    {
        while (!atEnd()) {
            const QChar c = peek();
            if (c.isSpace()) {
                ++m_pos;
            } else if (c == u'/' && m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == u'/') {
                while (!atEnd() && peek() != u'\n')
                    ++m_pos;
            } else if (c == u'/' && m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == u'*') {
                const qsizetype end = m_text.indexOf(QLatin1String("*/"), m_pos + 2);
                if (end < 0) {
                    m_failed = true;
                    m_pos = m_text.size();
                    return;
                }
                m_pos = end + 2;
            } else {
                return;
            }
        }
    }

    std::optional<QVariant> value(int depth)
    {
        // The root is depth 0 and each list or dictionary level adds one, so deeper input fails
        // instead of recursing further.
        if (depth > OpenStepPropertyList::MaximumDepth)
            return std::nullopt;
        skipSpace();
        if (m_failed || atEnd())
            return std::nullopt;
        const QChar c = peek();
        if (c == u'(')
            return list(depth);
        if (c == u'{')
            return dictionary(depth);
        if (c == u'<')
            return data();
        if (c == u'"')
            return quotedString();
        if (isBareCharacter(c))
            return bareString();
        return std::nullopt;
    }

    std::optional<QVariant> list(int depth)
    {
        ++m_pos; // (
        QVariantList items;
        skipSpace();
        // At the end of the text peek() returns a null QChar, which matches nothing, so value()
        // then fails there.
        if (peek() == u')') {
            ++m_pos;
            return items;
        }
        while (true) {
            std::optional<QVariant> item = value(depth + 1);
            if (!item)
                return std::nullopt;
            items.append(std::move(*item));
            skipSpace();
            if (peek() == u')') {
                ++m_pos;
                return items;
            }
            if (peek() != u',')
                return std::nullopt;
            ++m_pos;
            skipSpace();
            // A comma before the closing parenthesis is allowed.
            if (peek() == u')') {
                ++m_pos;
                return items;
            }
        }
    }

    std::optional<QVariant> dictionary(int depth)
    {
        ++m_pos; // {
        QVariantMap map;
        while (true) {
            skipSpace();
            if (m_failed || atEnd())
                return std::nullopt;
            if (peek() == u'}') {
                ++m_pos;
                return map;
            }
            std::optional<QVariant> key = value(depth + 1);
            // Only a string can be a key: a list, dictionary or data key fails the whole document.
            if (!key || key->typeId() != QMetaType::QString)
                return std::nullopt;
            skipSpace();
            if (peek() != u'=')
                return std::nullopt;
            ++m_pos;
            std::optional<QVariant> item = value(depth + 1);
            if (!item)
                return std::nullopt;
            skipSpace();
            if (peek() != u';')
                return std::nullopt;
            ++m_pos;
            // A repeated key keeps the later value, because insert replaces the earlier one.
            map.insert(key->toString(), std::move(*item));
        }
    }

    std::optional<QVariant> data()
    {
        ++m_pos; // <
        QByteArray hex;
        while (!atEnd() && peek() != u'>') {
            const QChar c = peek();
            if (c.isSpace()) {
                ++m_pos;
                continue;
            }
            // Only ASCII hex digits are accepted, with whitespace allowed between them. For
            // example, "<0a 1B>" gives the two bytes 0x0a and 0x1b, while an odd count of digits
            // fails.
            if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())) || c.unicode() > 0x7f)
                return std::nullopt;
            hex.append(c.toLatin1());
            ++m_pos;
        }
        if (atEnd() || hex.size() % 2 != 0)
            return std::nullopt;
        ++m_pos; // >
        return QByteArray::fromHex(hex);
    }

    std::optional<QVariant> bareString()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && isBareCharacter(peek()))
            ++m_pos;
        // At least one character is taken, because value() calls this only after seeing a bare
        // character.
        return m_text.mid(start, m_pos - start);
    }

    static int hexValue(QChar c)
    {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            return u - u'0';
        if (u >= u'a' && u <= u'f')
            return u - u'a' + 10;
        if (u >= u'A' && u <= u'F')
            return u - u'A' + 10;
        return -1;
    }

    // A string with no closing quote, or that ends just after a backslash, fails.
    std::optional<QVariant> quotedString()
    {
        ++m_pos; // "
        QString out;
        while (!atEnd()) {
            const QChar c = m_text.at(m_pos++);
            if (c == u'"')
                return out;
            if (c != u'\\') {
                out += c;
                continue;
            }
            if (atEnd())
                return std::nullopt;
            const QChar e = m_text.at(m_pos++);
            switch (e.unicode()) {
            case u'n':
                out += u'\n';
                break;
            case u't':
                out += u'\t';
                break;
            case u'r':
                out += u'\r';
                break;
            case u'b':
                out += u'\b';
                break;
            case u'f':
                out += u'\f';
                break;
            case u'a':
                out += u'\a';
                break;
            case u'v':
                out += u'\v';
                break;
            case u'U':
            case u'u': {
                int code = 0;
                int digits = 0;
                while (digits < 4 && !atEnd() && hexValue(peek()) >= 0) {
                    code = code * 16 + hexValue(peek());
                    ++m_pos;
                    ++digits;
                }
                if (digits == 0)
                    out += e;
                else
                    out += QChar(char16_t(code));
                break;
            }
            default:
                // Up to three octal digits are read and masked to a byte. For example, "\101"
                // gives 65 ("A") and "\777" gives 511 & 0xff = 255.
                if (e >= u'0' && e <= u'7') {
                    int code = e.unicode() - u'0';
                    for (int digits = 1; digits < 3 && !atEnd() && peek() >= u'0' && peek() <= u'7';
                         ++digits)
                        code = code * 8 + (m_text.at(m_pos++).unicode() - u'0');
                    out += QChar(char16_t(code & 0xff));
                } else {
                    // Any other escaped character stands for itself, so "\"" gives a quote and
                    // "\q" gives "q".
                    out += e;
                }
            }
        }
        return std::nullopt;
    }

    // The parser only refers to the text, so the text must outlive it; fromText() uses the parser
    // within a single expression.
    const QString &m_text;
    qsizetype m_pos = 0;
    bool m_failed = false;
};

} // namespace

namespace OpenStepPropertyList {

// Writes the value with no trailing newline, starting at depth 0.
QString toText(const QVariant &value)
{
    QString out;
    write(value, 0, out);
    return out;
}

// Returns nothing on any syntax error, on nesting past MaximumDepth or on trailing content.
std::optional<QVariant> fromText(const QString &text)
{
    return Parser(text).document();
}

} // namespace OpenStepPropertyList
