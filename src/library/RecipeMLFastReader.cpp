// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/RecipeMLFastReader.h"

#include <QByteArrayView>
#include <QVariantList>

namespace {

const QByteArrayView Prologue = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<!DOCTYPE recipeml PUBLIC \"-//FormatData//DTD RecipeML 0.5//EN\" "
                                "\"http://www.formatdata.com/recipeml/recipeml.dtd\">\n"
                                "<recipeml version=\"0.5\" generator=\"Marjolen v1.0\">\n"
                                "\t<recipe>\n"
                                "\t\t<head>\n";

// Reads the writer's layout front to back from a byte offset. A failure is sticky: after any
// mismatch, take() returns false and text() returns empty. read() can therefore run straight on
// and check failed() once at the end.
class Cursor
{
public:
    explicit Cursor(const QByteArray &data)
        : m_data(data)
    {
    }

    bool failed() const { return m_failed; }
    // True only when every byte has been consumed, so anything after the closing tag, even a
    // newline, makes read() refuse the document.
    bool atEnd() const { return m_at == m_data.size(); }

    // Consumes the literal when it comes next.
    bool take(QByteArrayView literal)
    {
        // At the end of the data the slice is empty, so no non-empty literal matches there.
        if (m_failed || !QByteArrayView(m_data).sliced(m_at).startsWith(literal))
            return false;
        m_at += literal.size();
        return true;
    }
    void expect(QByteArrayView literal)
    {
        // Unlike take(), a mismatch here fails the whole read rather than leaving an optional part
        // out.
        if (!take(literal))
            m_failed = true;
    }

    // The character data up to the next markup, which must be `close`.
    QString text(QByteArrayView close)
    {
        if (m_failed)
            return {};
        // The text runs to the first '<', so the writer's own markup must follow directly. For
        // "2</qty>\n\t\t\t\t<timeunit>" the raw text is "2", and the close literal must then match
        // byte for byte.
        const qsizetype end = m_data.indexOf('<', m_at);
        if (end < 0) {
            m_failed = true;
            return {};
        }
        const QByteArrayView raw = QByteArrayView(m_data).sliced(m_at, end - m_at);
        m_at = end;
        // The close literal is checked before decoding, and decode() can still set the failure
        // afterwards.
        expect(close);
        return decode(raw);
    }

private:
    // What an XML parser and the general reader make of the writer's text:
    // the five entities, line ends normalised to LF, whitespace-only text
    // dropped, and the "@lt@", "@gt@", "@amp@" escapes undone.
    QString decode(QByteArrayView raw)
    {
        // Characters XML cannot carry never come from our writer.
        for (const char c : raw) {
            // Control characters other than tab, LF and CR make the reader give up, and the
            // general reader handles the document instead.
            if (uchar(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                m_failed = true;
                return {};
            }
        }
        if (raw.contains("\xEF\xBF\xBE") || raw.contains("\xEF\xBF\xBF")) {
            m_failed = true;
            return {};
        }
        // Without an entity, a CR or a '>', no byte needs rewriting, so the raw bytes are
        // converted directly.
        if (!raw.contains('&') && !raw.contains('\r') && !raw.contains('>'))
            return finish(QString::fromUtf8(raw), raw);
        QByteArray bytes;
        bytes.reserve(raw.size());
        for (qsizetype i = 0; i < raw.size(); ++i) {
            const char c = raw[i];
            if (c == '&') {
                const QByteArrayView rest = raw.sliced(i);
                // Only these six references are accepted; "&#13;" is the one numeric form. The CR
                // it gives is appended as is, so it is not turned into LF.
                static const struct
                {
                    QByteArrayView entity;
                    char character;
                } entities[] = {{"&amp;", '&'},  {"&lt;", '<'},    {"&gt;", '>'},
                                {"&quot;", '"'}, {"&apos;", '\''}, {"&#13;", '\r'}};
                bool known = false;
                for (const auto &entry : entities) {
                    if (rest.startsWith(entry.entity)) {
                        bytes.append(entry.character);
                        // Together with the loop's own ++i, this skips the whole entity. For
                        // "a&amp;b", i moves from 1 to 5, so the next character read is 'b'.
                        i += entry.entity.size() - 1;
                        known = true;
                        break;
                    }
                }
                // Any other reference, such as a different numeric one or a named entity outside
                // the table, fails the read.
                if (!known) {
                    m_failed = true;
                    return {};
                }
            } else if (c == '\r') {
                // Both CR LF and a lone CR become a single LF, so "a\r\nb" gives "a\nb".
                bytes.append('\n');
                if (i + 1 < raw.size() && raw[i + 1] == '\n')
                    ++i;
            } else if (c == '>' || c == '"') {
                // The writer escapes these; a raw one means another writer.
                if (c == '>') {
                    m_failed = true;
                    return {};
                }
                bytes.append(c);
            } else {
                bytes.append(c);
            }
        }
        return finish(QString::fromUtf8(bytes), bytes);
    }

    QString finish(QString text, QByteArrayView bytes)
    {
        // fromUtf8 inserts replacement characters for malformed bytes. One found in the text only
        // counts as an error when the input did not already encode that character itself.
        if (text.contains(QChar::ReplacementCharacter) && !bytes.contains("\xEF\xBF\xBD")) {
            m_failed = true; // not valid UTF-8: leave it to the general reader
            return {};
        }
        // Text made only of spaces, tabs and LFs comes back as an empty string, the same result as
        // an absent element.
        bool blank = true;
        for (const QChar ch : std::as_const(text)) {
            if (ch != QLatin1Char(' ') && ch != QLatin1Char('\t') && ch != QLatin1Char('\n')) {
                blank = false;
                break;
            }
        }
        if (blank)
            return QString();
        // The escapes are replaced across the whole string, one after another in this fixed order.
        if (text.contains(QLatin1Char('@'))) {
            text.replace(QStringLiteral("@lt@"), QStringLiteral("<"));
            text.replace(QStringLiteral("@gt@"), QStringLiteral(">"));
            text.replace(QStringLiteral("@amp@"), QStringLiteral("&"));
        }
        return text;
    }

    const QByteArray &m_data;
    qsizetype m_at = 0;
    bool m_failed = false;
};

// Fills TIME and UNIT from one preptime block. When the opening line is not next, both stay empty
// strings. Both the preparation and the cooking block close with "</preptime>".
QVariantMap timeIn(Cursor &in, QByteArrayView open)
{
    QVariantMap time{{QStringLiteral("TIME"), QString()}, {QStringLiteral("UNIT"), QString()}};
    if (!in.take(open))
        return time;
    in.expect("\t\t\t\t<qty>");
    time.insert(QStringLiteral("TIME"), in.text("</qty>\n\t\t\t\t<timeunit>"));
    time.insert(QStringLiteral("UNIT"), in.text("</timeunit>\n\t\t\t</preptime>\n"));
    return time;
}

} // namespace

namespace RecipeMLFastReader {

std::optional<QVariantMap> read(const QByteArray &document)
{
    Cursor in(document);
    // On a prologue mismatch the failure is sticky, so the title check below fails as well and
    // gives nullopt.
    in.expect(Prologue);
    QVariantMap recipe;
    // Reads an optional element of the head. When its opening is not next, it gives an empty
    // string without failing the read.
    auto headText = [&in](QByteArrayView open, QByteArrayView close) {
        return in.take(open) ? in.text(close) : QString();
    };
    // A document without a title is named after its file, which only the
    // general reader knows.
    if (!in.take("\t\t\t<title>"))
        return std::nullopt;
    recipe.insert(QStringLiteral("NAME"), in.text("</title>\n"));
    recipe.insert(QStringLiteral("SUBTITLE"), headText("\t\t\t<subtitle>", "</subtitle>\n"));
    recipe.insert(QStringLiteral("VERSION"), headText("\t\t\t<version>", "</version>\n"));
    recipe.insert(QStringLiteral("SOURCE"), headText("\t\t\t<source>", "</source>\n"));

    QStringList categories;
    if (in.take("\t\t\t<categories>\n")) {
        while (in.take("\t\t\t\t<cat>"))
            categories.append(in.text("</cat>\n"));
        in.expect("\t\t\t</categories>\n");
    }
    // Both a missing categories block and an empty one give the single category "Unfiled".
    if (categories.isEmpty())
        categories.append(QStringLiteral("Unfiled"));
    recipe.insert(QStringLiteral("CATEGORIES"), categories);
    recipe.insert(QStringLiteral("PREPTIME"),
                  timeIn(in, "\t\t\t<preptime type=\"preparation\">\n"));
    recipe.insert(QStringLiteral("COOKTIME"), timeIn(in, "\t\t\t<preptime type=\"cooking\">\n"));
    QVariantMap yield{{QStringLiteral("NUMBER"), QString()}, {QStringLiteral("UNIT"), QString()}};
    if (in.take("\t\t\t<yield>\n\t\t\t\t<qty>")) {
        yield.insert(QStringLiteral("NUMBER"), in.text("</qty>\n\t\t\t\t<unit>"));
        yield.insert(QStringLiteral("UNIT"), in.text("</unit>\n\t\t\t</yield>\n"));
    }
    recipe.insert(QStringLiteral("YIELD"), yield);
    in.expect("\t\t</head>\n\t\t<ingredients>\n");

    QVariantList ingredients;
    // Each ingredient must list amount, unit, item and note in this order, each element present
    // even when empty. The loop stops at the first line that does not open an ingredient.
    while (in.take("\t\t\t<ing>\n\t\t\t\t<amt>\n\t\t\t\t\t<qty>")) {
        QVariantMap ingredient;
        ingredient.insert(QStringLiteral("AMOUNT"), in.text("</qty>\n\t\t\t\t\t<unit>"));
        ingredient.insert(QStringLiteral("UNIT"),
                          in.text("</unit>\n\t\t\t\t</amt>\n\t\t\t\t<item>"));
        ingredient.insert(QStringLiteral("NAME"), in.text("</item>\n\t\t\t\t<ing-note>"));
        ingredient.insert(QStringLiteral("NOTE"), in.text("</ing-note>\n\t\t\t</ing>\n"));
        ingredients.append(ingredient);
    }
    recipe.insert(QStringLiteral("INGREDIENTS"), ingredients);
    in.expect("\t\t</ingredients>\n\t\t<directions>\n");

    QStringList directions;
    while (in.take("\t\t\t<step>"))
        directions.append(in.text("</step>\n"));
    recipe.insert(QStringLiteral("DIRECTIONS"), directions);
    in.expect("\t\t</directions>\n");
    recipe.insert(QStringLiteral("DESCRIPTION"), headText("\t\t<description>", "</description>\n"));
    recipe.insert(QStringLiteral("NOTE"), headText("\t\t<note>", "</note>\n"));
    in.expect("\t</recipe>\n</recipeml>");
    // Both checks are needed: a layout error anywhere, or leftover bytes after the closing tag,
    // sends the caller to the general reader.
    if (in.failed() || !in.atEnd())
        return std::nullopt;
    return recipe;
}

} // namespace RecipeMLFastReader
