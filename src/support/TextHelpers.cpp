// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TextHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <QDir>
#include <QStringView>
#include <vector>

namespace Text {

namespace {

// Tab or any Unicode space separator, such as a no-break space. Line feed and carriage return are
// in other categories, so they are not blanks.
bool isBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The value of one hex digit in either case, or -1, which callers take as the end of the digits or
// as a failed read.
int hexValue(QChar c)
{
    if (isAsciiDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// NUL is a code point, but a text holding one breaks too much downstream to
// be worth decoding.
bool isDecodableCodePoint(char32_t codePoint)
{
    // A lone surrogate is refused here, so a caller has to decode a pair as a pair.
    return codePoint > 0 && codePoint <= 0x10FFFF && !QChar::isSurrogate(codePoint);
}

// A code point past U+FFFF is written as a UTF-16 pair: U+1F600 becomes D83D and DE00.
void appendCodePoint(QString &out, char32_t codePoint)
{
    if (QChar::requiresSurrogates(codePoint)) {
        out += QChar(QChar::highSurrogate(codePoint));
        out += QChar(QChar::lowSurrogate(codePoint));
    } else {
        out += QChar(char16_t(codePoint));
    }
}

// Exactly `count` hex digits starting at `at`.
bool readHexDigits(const QString &text, qsizetype at, int count, char32_t *value)
{
    // A text that ends before the count is reached fails rather than reading fewer digits. Eight
    // digits at most still fit in char32_t.
    if (at + count > text.size())
        return false;
    char32_t result = 0;
    for (int i = 0; i < count; ++i) {
        const int digit = hexValue(text.at(at + i));
        if (digit < 0)
            return false;
        result = result * 16 + char32_t(digit);
    }
    *value = result;
    return true;
}

// A "\u" or "\U" escape at `at` (the backslash); a high surrogate only counts
// when a "\u" low surrogate follows it.
bool decodeBackslashEscape(const QString &text, qsizetype at, QString &out, qsizetype *next)
{
    if (at + 1 >= text.size() || (text.at(at + 1) != u'u' && text.at(at + 1) != u'U'))
        return false;
    const int width = text.at(at + 1) == u'u' ? 4 : 8;
    char32_t codePoint = 0;
    if (!readHexDigits(text, at + 2, width, &codePoint))
        return false;
    const qsizetype end = at + 2 + width;
    if (width == 4 && QChar::isHighSurrogate(codePoint)) {
        char32_t low = 0;
        if (end + 1 < text.size() && text.at(end) == u'\\' && text.at(end + 1) == u'u' &&
            readHexDigits(text, end + 2, 4, &low) && QChar::isLowSurrogate(low)) {
            out += QChar(char16_t(codePoint));
            out += QChar(char16_t(low));
            *next = end + 6;
            return true;
        }
        return false;
    }
    if (!isDecodableCodePoint(codePoint))
        return false;
    appendCodePoint(out, codePoint);
    *next = end;
    return true;
}

// "&#NNN;" or "&#xHHHH;" at `at` (the ampersand).
bool decodeCharacterReference(const QString &text, qsizetype at, QString &out, qsizetype *next)
{
    if (at + 1 >= text.size() || text.at(at + 1) != u'#')
        return false;
    qsizetype pos = at + 2;
    // Decimal unless an x or X follows "&#".
    int base = 10;
    if (pos < text.size() && (text.at(pos) == u'x' || text.at(pos) == u'X')) {
        base = 16;
        ++pos;
    }
    const qsizetype digitsStart = pos;
    char32_t codePoint = 0;
    while (pos < text.size()) {
        const QChar c = text.at(pos);
        const int digit = base == 16 ? hexValue(c) : (isAsciiDigit(c) ? c.unicode() - u'0' : -1);
        if (digit < 0)
            break;
        // Past the last code point the value only has to stay invalid.
        codePoint = qMin<char32_t>(codePoint * base + char32_t(digit), 0x110000);
        ++pos;
    }
    // At least one digit and a closing semicolon are needed: "&#65" without a semicolon stays as
    // text.
    if (pos == digitsStart || pos >= text.size() || text.at(pos) != u';' ||
        !isDecodableCodePoint(codePoint))
        return false;
    appendCodePoint(out, codePoint);
    *next = pos + 1;
    return true;
}

bool isSmallWord(const QString &lowered)
{
    // Compared against the lowered word core, so "And" and "(of)" both count.
    static const QStringList smallWords = {
        QStringLiteral("a"),    QStringLiteral("an"),   QStringLiteral("and"),
        QStringLiteral("as"),   QStringLiteral("at"),   QStringLiteral("but"),
        QStringLiteral("by"),   QStringLiteral("for"),  QStringLiteral("from"),
        QStringLiteral("in"),   QStringLiteral("into"), QStringLiteral("nor"),
        QStringLiteral("of"),   QStringLiteral("on"),   QStringLiteral("or"),
        QStringLiteral("over"), QStringLiteral("the"),  QStringLiteral("to"),
        QStringLiteral("with"), QStringLiteral("vs"),
    };
    return smallWords.contains(lowered);
}

// True only with at least one capital and no small letter: "BBQ SAUCE!" is all capitals, but "123"
// is not.
bool isAllCapitals(const QString &text)
{
    bool sawCapital = false;
    for (const QChar c : text) {
        if (c.isLower())
            return false;
        if (c.isUpper())
            sawCapital = true;
    }
    return sawCapital;
}

// The word without the punctuation around it: "(and)" -> "and".
QString wordCore(const QString &word)
{
    // Trims characters that are neither letters nor digits from both ends; a word of punctuation
    // alone gives an empty core.
    qsizetype begin = 0;
    qsizetype end = word.size();
    while (begin < end && !word.at(begin).isLetterOrNumber())
        ++begin;
    while (end > begin && !word.at(end - 1).isLetterOrNumber())
        --end;
    return word.mid(begin, end - begin);
}

// Each hyphen-joined part gets a capital on its first letter; a part that
// starts with a digit ("12oz") is left alone.
QString capitalizeWord(QString word)
{
    // Only a hyphen starts a new part, so an apostrophe leaves "mother's" as "Mother's". A digit
    // at a part's start clears the flag without raising anything, so "12oz" stays.
    bool atPartStart = true;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word.at(i);
        if (c == u'-') {
            atPartStart = true;
        } else if (atPartStart && c.isLetterOrNumber()) {
            if (c.isLetter())
                word[i] = c.toTitleCase();
            atPartStart = false;
        }
    }
    return word;
}

qsizetype skipDigits(const QString &text, qsizetype at)
{
    while (at < text.size() && isAsciiDigit(text.at(at)))
        ++at;
    return at;
}

qsizetype skipBlanks(const QString &text, qsizetype at)
{
    while (at < text.size() && (text.at(at) == u' ' || text.at(at) == u'\t'))
        ++at;
    return at;
}

double digitsValue(const QString &text, qsizetype begin, qsizetype end)
{
    return QStringView(text).mid(begin, end - begin).toDouble();
}

// A number's place in the text as the half-open range [begin, end), together with its value.
struct NumberSpan
{
    qsizetype begin;
    qsizetype end;
    double value;
};

// "n/d" at `at`; a zero denominator is no fraction.
std::optional<NumberSpan> readFraction(const QString &text, qsizetype at)
{
    // For "3/4" at 0, the numerator ends at 1, the denominator ends at 3, and the value is 0.75.
    // "3/" and "1/0" give nothing.
    const qsizetype numeratorEnd = skipDigits(text, at);
    if (numeratorEnd == at || numeratorEnd >= text.size() || text.at(numeratorEnd) != u'/')
        return std::nullopt;
    const qsizetype denominatorEnd = skipDigits(text, numeratorEnd + 1);
    if (denominatorEnd == numeratorEnd + 1)
        return std::nullopt;
    const double denominator = digitsValue(text, numeratorEnd + 1, denominatorEnd);
    if (denominator == 0)
        return std::nullopt;
    return NumberSpan{at, denominatorEnd, digitsValue(text, at, numeratorEnd) / denominator};
}

// A whole number, decimal (".5" too), fraction or mixed number ("1 1/2",
// "1-1/2") starting exactly at `at`.
std::optional<NumberSpan> readNumber(const QString &text, qsizetype at)
{
    const qsizetype wholeEnd = skipDigits(text, at);
    // A decimal is tried first, so "1.5" is one number and not 1 followed by text. ".5" reaches
    // this point with no whole digits.
    if (wholeEnd < text.size() && text.at(wholeEnd) == u'.') {
        const qsizetype decimalsEnd = skipDigits(text, wholeEnd + 1);
        if (decimalsEnd > wholeEnd + 1)
            return NumberSpan{at, decimalsEnd, digitsValue(text, at, decimalsEnd)};
    }
    if (wholeEnd == at)
        return std::nullopt;
    // The fraction is tried before the whole number so that "3/4" is not read as 3.
    if (const auto fraction = readFraction(text, at))
        return fraction;
    const double whole = digitsValue(text, at, wholeEnd);
    const qsizetype gapEnd = skipBlanks(text, wholeEnd);
    // For "1 1/2", the whole 1, the blanks and then the fraction 0.5 give 1.5, spanning all five
    // characters.
    if (gapEnd > wholeEnd) {
        if (const auto fraction = readFraction(text, gapEnd))
            return NumberSpan{at, fraction->end, whole + fraction->value};
    }
    // "1-1/2" is one and a half: a range never runs down to a proper fraction.
    if (wholeEnd + 1 < text.size() && text.at(wholeEnd) == u'-') {
        // For "4-6" no fraction follows the hyphen, so 4 is returned and findRangeEnd later reads
        // the 6. "1-3/2" keeps only the 1, since 1.5 is not below one.
        if (const auto fraction = readFraction(text, wholeEnd + 1); fraction && fraction->value < 1)
            return NumberSpan{at, fraction->end, whole + fraction->value};
    }
    return NumberSpan{at, wholeEnd, whole};
}

std::optional<NumberSpan> findFirstNumber(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A point counts as a start only with a digit after it, so in "approx. 4" the number
        // starts at the 4.
        const bool startsNumber =
            isAsciiDigit(text.at(i)) ||
            (text.at(i) == u'.' && i + 1 < text.size() && isAsciiDigit(text.at(i + 1)));
        if (startsNumber)
            return readNumber(text, i);
    }
    return std::nullopt;
}

// The upper end of a range after `first`: "-6", " - 6", "–6" or " to 6".
std::optional<NumberSpan> findRangeEnd(const QString &text, const NumberSpan &first)
{
    // Dashes need no blanks ("4-6", "4 – 6"). "to" needs a blank before and after it, so "4to6"
    // and "4 tomatoes" are no ranges.
    const qsizetype separator = skipBlanks(text, first.end);
    if (separator >= text.size())
        return std::nullopt;
    qsizetype numberStart = -1;
    const QChar c = text.at(separator);
    if (c == u'-' || c == u'\u2013' || c == u'\u2014') {
        numberStart = skipBlanks(text, separator + 1);
    } else if (separator > first.end && separator + 2 < text.size() &&
               QStringView(text).mid(separator, 2).compare(u"to", Qt::CaseInsensitive) == 0 &&
               (text.at(separator + 2) == u' ' || text.at(separator + 2) == u'\t')) {
        numberStart = skipBlanks(text, separator + 2);
    }
    // No text after the separator gives nothing, and readNumber also gives nothing when no digit
    // starts there.
    if (numberStart < 0 || numberStart >= text.size())
        return std::nullopt;
    return readNumber(text, numberStart);
}

QString formatScaled(double value)
{
    return stringByStrippingDecimalZeroes(QString::number(value, 'f', 2));
}

} // namespace

// Uses isBlank, so line breaks at either end are kept.
QString trimWhitespace(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString trimWhitespaceAndNewlines(const QString &text)
{
    // QString::trimmed also removes line breaks, unlike trimWhitespace.
    return text.trimmed();
}

namespace {

// The ASCII letter a character folds to as a case-blind comparison sees it,
// or -1 when it folds to none (only two characters beyond ASCII do).
int foldedAscii(char16_t c)
{
    // Capital letters fold to small letters; any other ASCII character is returned unchanged.
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
    if (c == 0x212A) // KELVIN SIGN
        return u'k';
    if (c == 0x017F) // LATIN SMALL LETTER LONG S
        return u's';
    return -1;
}

// Horspool's search with the case folded, for a term of ASCII characters:
// the files an import looks through for a format's banner run to hundreds
// of megabytes, and the general case-blind search folds every character of
// them.
bool containsAsciiTerm(QStringView text, QStringView term)
{
    const qsizetype length = term.size();
    if (text.size() < length)
        return false;
    // The needle holds the term folded to small ASCII letters. Every folded value is below 128, so
    // it can index the shift table directly.
    std::vector<char> needle(static_cast<size_t>(length));
    std::array<qsizetype, 128> shift;
    // Horspool's shift says how far the window moves when its last character is c. A character not
    // in the term, apart from its last, moves it the whole length: for "abc", a moves 2, b moves 1
    // and anything else moves 3.
    shift.fill(length);
    for (qsizetype i = 0; i < length; ++i) {
        needle[size_t(i)] = char(foldedAscii(term[i].unicode()));
        if (i + 1 < length)
            shift[size_t(needle[size_t(i)])] = length - 1 - i;
    }
    const char16_t *data = text.utf16();
    const char last = needle.back();
    // Each window compares its folded last character first and, on a match, compares the rest from
    // right to left.
    for (qsizetype at = 0; at + length <= text.size();) {
        const int end = foldedAscii(data[at + length - 1]);
        if (end == last) {
            qsizetype i = length - 2;
            while (i >= 0 && foldedAscii(data[at + i]) == needle[size_t(i)])
                --i;
            if (i < 0)
                return true;
        }
        // A text character that folds to no ASCII letter can't be part of any match, so the window
        // jumps past it.
        at += end < 0 ? length : shift[size_t(end)];
    }
    return false;
}

} // namespace

bool containsString(const QString &text, const QString &term)
{
    if (term.isEmpty())
        return false;
    // Only an all-ASCII term takes the fast search; other terms use Qt's case-insensitive
    // contains.
    const bool ascii =
        std::all_of(term.cbegin(), term.cend(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii ? containsAsciiTerm(text, term) : text.contains(term, Qt::CaseInsensitive);
}

bool beginsWithIgnoringLeadingSpace(const QString &text, const QString &term)
{
    if (term.isEmpty())
        return false;
    qsizetype begin = 0;
    // Leading blanks include line breaks here, as isSpace counts them.
    while (begin < text.size() && text.at(begin).isSpace())
        ++begin;
    return QStringView(text).mid(begin).startsWith(term, Qt::CaseInsensitive);
}

QString stringByStrippingDecimalZeroes(const QString &decimal)
{
    // "1.50" has its point at 1, and its trailing zero is dropped to give "1.5". "2.00" loses both
    // zeros and then the bare point, giving "2". "1.5kg" stays because of the letters after the
    // point.
    const qsizetype point = decimal.lastIndexOf(u'.');
    if (point < 0)
        return decimal;
    for (qsizetype i = point + 1; i < decimal.size(); ++i) {
        if (!isAsciiDigit(decimal.at(i)))
            return decimal;
    }
    qsizetype end = decimal.size();
    while (end > point + 1 && decimal.at(end - 1) == u'0')
        --end;
    if (end == point + 1)
        end = point;
    const QString stripped = decimal.left(end);
    // "-0.00" from rounding a tiny negative value is plain zero.
    if (stripped == u"-0")
        return QStringLiteral("0");
    return stripped;
}

namespace {
// Whether escapeXMLEntities would change the character.
bool needsXMLEscape(char16_t u)
{
    // Kept in step with escapeXMLEntities, whose early return relies on this test finding every
    // character its loop would change or drop.
    if (u >= 0x20)
        return u == u'&' || u == u'<' || u == u'>' || u == u'"' || u == u'\'' ||
               (u >= 0xD800 && u <= 0xDFFF) || u == 0xFFFE || u == 0xFFFF;
    return u != u'\t' && u != u'\n' && u != u'\r';
}
} // namespace

QString singleLine(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // Line feed (0x0A) becomes U+240A and DEL becomes U+2421. The C1 range and the Unicode
        // line and paragraph separators become U+FFFD.
        const bool control = c < 0x20 || c == 0x7F;
        const bool other = (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029;
        if (!control && !other)
            continue;
        // The copy is made only at the first character to replace, so a text with none comes back
        // without a copy.
        if (out.isNull())
            out = text;
        // Each replacement is a single UTF-16 unit, so the output keeps the input's length and
        // indices.
        out[i] =
            control ? QChar(c == 0x7F ? char16_t(0x2421) : char16_t(0x2400 + c)) : QChar(0xFFFD);
    }
    return out.isNull() ? text : out;
}

QString escapeXMLEntities(const QString &text)
{
    // Most texts hold nothing to escape: they are returned as they are,
    // without a copy.
    if (std::none_of(text.cbegin(), text.cend(),
                     [](QChar c) { return needsXMLEscape(c.unicode()); }))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            continue;
        case u'<':
            out += QLatin1String("&lt;");
            continue;
        case u'>':
            out += QLatin1String("&gt;");
            continue;
        case u'"':
            out += QLatin1String("&quot;");
            continue;
        case u'\'':
            out += QLatin1String("&apos;");
            continue;
        default:
            break;
        }
        // A valid surrogate pair is copied whole; a lone surrogate falls through and is dropped
        // below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        const char16_t u = c.unicode();
        const bool allowedControl = u == u'\t' || u == u'\n' || u == u'\r';
        // These characters are dropped, not escaped, as XML 1.0 cannot carry them even as
        // references.
        if ((u < 0x20 && !allowedControl) || c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        out += c;
    }
    return out;
}

QString escapeXMLText(const QString &text)
{
    QString out = escapeXMLEntities(text);
    // Carriage returns are replaced after the entities are escaped, so the & of "&#13;" is not
    // turned into "&amp;".
    if (out.contains(QLatin1Char('\r')))
        out.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
    return out;
}

QString replaceCharactersForHTML(const QString &text)
{
    // Unlike escapeXMLEntities, this always copies and drops no character.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        // &apos; is not an HTML 4 entity.
        case u'\'':
            out += QLatin1String("&#39;");
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

QString replaceEscapedUnicode(const QString &text)
{
    // Without a backslash or an ampersand no escape can be present, so the text comes back
    // uncopied.
    if (!text.contains(u'\\') && !text.contains(u'&'))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        qsizetype next = i;
        // The decoders append to out only on success. A failed decode therefore leaves the
        // backslash or ampersand to be copied as a plain character, and scanning goes on at the
        // next one.
        if ((c == u'\\' && decodeBackslashEscape(text, i, out, &next)) ||
            (c == u'&' && decodeCharacterReference(text, i, out, &next))) {
            i = next;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

QString formatStringToProperCasing(const QString &text)
{
    // "BEEF STEW" is lowered first and comes out as "Beef Stew"; in mixed text only first letters
    // are raised.
    const QString source = isAllCapitals(text) ? text.toLower() : text;
    QString out;
    out.reserve(source.size());
    bool seenFirstWord = false;
    qsizetype i = 0;
    while (i < source.size()) {
        // Each whitespace character is copied as it is, so runs of spaces and line breaks survive.
        if (source.at(i).isSpace()) {
            out += source.at(i++);
            continue;
        }
        const qsizetype begin = i;
        while (i < source.size() && !source.at(i).isSpace())
            ++i;
        const QString word = source.mid(begin, i - begin);
        const QString core = wordCore(word);
        // A word of punctuation alone ("&", "—") is copied and does not count as the first word.
        if (core.isEmpty()) {
            out += word;
        } else if (seenFirstWord && isSmallWord(core.toLower())) {
            out += word.toLower();
        } else {
            out += capitalizeWord(word);
        }
        if (!core.isEmpty())
            seenFirstWord = true;
    }
    return out;
}

bool isPluralOfString(const QString &text, const QString &singular)
{
    const QString plural = text.toLower();
    const QString one = singular.toLower();
    if (plural.isEmpty() || one.isEmpty())
        return false;

    // plural == stem + ending, for a stem taken from the singular.
    const auto is = [&plural](QStringView stem, QStringView ending) {
        // Checking the length as well as both ends stops the stem and the ending from overlapping.
        return plural.size() == stem.size() + ending.size() && plural.startsWith(stem) &&
               plural.endsWith(ending);
    };
    const QStringView whole(one);

    // "dish" accepts only "dishes"; "dishs" is false.
    if (one.endsWith(u's') || one.endsWith(u'x') || one.endsWith(u'z') || one.endsWith(u"ch") ||
        one.endsWith(u"sh"))
        return is(whole, u"es");
    if (one.endsWith(u'o')) // tomatoes, but also kilos
        return is(whole, u"es") || is(whole, u"s");
    // With a consonant before the y, "berry" is the stem "berr" plus "ies". "day" has a vowel
    // there and falls through to "days".
    if (one.endsWith(u'y') && one.size() > 1 &&
        !QStringView(u"aeiou").contains(one.at(one.size() - 2)))
        return is(whole.chopped(1), u"ies");
    // "leaf" checks "lea" plus "ves", then "leafs".
    if (one.endsWith(u'f')) // leaves, but also chefs
        return is(whole.chopped(1), u"ves") || is(whole, u"s");
    if (one.endsWith(u"fe")) // knives, but also safes
        return is(whole.chopped(2), u"ves") || is(whole, u"s");
    // Everything else takes a plain s.
    return is(whole, u"s");
}

QString networkSafeStringByExpandingTildeInPath(const QString &path)
{
    // "~user" forms are not expanded: only the current user's home is known.
    if (path != u"~" && !path.startsWith(u"~/"))
        return path;
    const QString home = QDir::homePath();
    // A home of "/" would otherwise give "//x" for "~/x".
    if (home.endsWith(u'/'))
        return home + path.mid(2);
    return home + path.mid(1);
}

QString multiplyStringBy(const QString &text, double factor)
{
    // Leaving the text alone at 1 keeps fractions such as "1/3" as written.
    if (factor == 1 || !std::isfinite(factor))
        return text;
    // Only the first number is scaled, along with a range's upper end after it; any later numbers
    // stay.
    const auto first = findFirstNumber(text);
    if (!first)
        return text;
    // For "4-6 servings" × 1.5, the 4 at [0, 1) becomes "6" and the range end 6 at [2, 3) becomes
    // "9". The "-" between them and " servings" are copied, giving "6-9 servings".
    QString result = text.left(first->begin) + formatScaled(first->value * factor);
    qsizetype rest = first->end;
    if (const auto last = findRangeEnd(text, *first)) {
        result += text.mid(first->end, last->begin - first->end);
        result += formatScaled(last->value * factor);
        rest = last->end;
    }
    return result + text.mid(rest);
}

QString appName()
{
    return QStringLiteral("Marjolen");
}

} // namespace Text
