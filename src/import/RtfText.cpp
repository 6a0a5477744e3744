// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/RtfText.h"

#include "import/CodePages.h"
#include "import/TextDecoding.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <algorithm>
#include <climits>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <vector>

namespace {

// Deeper groups are still counted, so that braces keep matching, but share
// the state of the deepest tracked one.
constexpr int MaximumDepth = 512;
// RTF limits control words to 32 letters; longer ones are read to their end
// but compared by their start.
constexpr int MaximumWordLength = 32;
// \ucN counts fallback characters; real documents use 0 to 2.
constexpr int MaximumFallbackCount = 8;
constexpr int MaximumFonts = 4096;
constexpr int MaximumFontName = 64;

enum class Destination { Text, Skip, FontTable };

struct GroupState
{
    Destination destination = Destination::Text;
    int fallbackCount = 1; // \ucN
    int font = -1;
    bool hidden = false; // \v
};

struct Font
{
    int codePage = 0;    // 0: the document's
    bool symbol = false; // charset 2: bytes are pictures, not letters
    QString name;
};

// Groups whose content is not part of the text.
const QSet<QByteArray> &skippedDestinations()
{
    static const QSet<QByteArray> words{"colortbl",
                                        "stylesheet",
                                        "info",
                                        "pict",
                                        "object",
                                        "header",
                                        "headerl",
                                        "headerr",
                                        "headerf",
                                        "footer",
                                        "footerl",
                                        "footerr",
                                        "footerf",
                                        "footnote",
                                        "fldinst",
                                        "themedata",
                                        "colorschememapping",
                                        "latentstyles",
                                        "datastore",
                                        "xmlnstbl",
                                        "listtable",
                                        "listoverridetable",
                                        "rsidtbl",
                                        "revtbl",
                                        "filetbl",
                                        "pgdsctbl",
                                        "generator",
                                        "nonshppict",
                                        "xe",
                                        "tc",
                                        "txe",
                                        "bkmkstart",
                                        "bkmkend",
                                        "private",
                                        "pn",
                                        "fldtype",
                                        "docvar",
                                        "template",
                                        "expandedcolortbl",
                                        "mmathPr",
                                        "userprops",
                                        "objdata",
                                        "result"};
    return words;
}

// Control words that stand for one character.
QString characterForWord(const QByteArray &word)
{
    static const QHash<QByteArray, QString> characters{
        {"par", QStringLiteral("\n")},         {"line", QStringLiteral("\n")},
        {"sect", QStringLiteral("\n")},        {"page", QStringLiteral("\n")},
        {"row", QStringLiteral("\n")},         {"nestrow", QStringLiteral("\n")},
        {"tab", QStringLiteral("\t")},         {"cell", QStringLiteral("\t")},
        {"nestcell", QStringLiteral("\t")},    {"emdash", QString(QChar(0x2014))},
        {"endash", QString(QChar(0x2013))},    {"bullet", QString(QChar(0x2022))},
        {"lquote", QString(QChar(0x2018))},    {"rquote", QString(QChar(0x2019))},
        {"ldblquote", QString(QChar(0x201C))}, {"rdblquote", QString(QChar(0x201D))},
        {"emspace", QStringLiteral(" ")},      {"enspace", QStringLiteral(" ")},
        {"qmspace", QStringLiteral(" ")},      {"zwj", QString(QChar(0x200D))},
        {"zwnj", QString(QChar(0x200C))},      {"ltrmark", QString(QChar(0x200E))},
        {"rtlmark", QString(QChar(0x200F))},
    };
    return characters.value(word);
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Lone surrogates (a \u escape without its partner) and characters that
// are no text become U+FFFD or disappear.
QString cleaned(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(c);
            out.append(text.at(++i));
        } else if (c.isSurrogate()) {
            out.append(QChar::ReplacementCharacter);
        } else if (c.unicode() < 0x20 && c != u'\n' && c != u'\t') {
            continue;
        } else {
            out.append(c);
        }
    }
    return out;
}

class RtfReader
{
public:
    // Keeps only a pointer into the given bytes, so the QByteArray must outlive the reader; read()
    // walks them once, left to right, without recursion.
    explicit RtfReader(const QByteArray &rtf)
        : m_data(rtf.constData())
        , m_size(rtf.size())
    {
    }

    // Braces, backslashes and other bytes are dispatched in one loop; the stack starts with a base
    // state that closeGroup never pops, so state() always has a group to return.
    QString read()
    {
        m_stack.reserve(64);
        m_stack.push_back(GroupState{});
        // A closing brace before any opening one must not end the reading.
        bool started = false;
        while (m_at < m_size) {
            const char c = m_data[m_at];
            if (c == '{') {
                ++m_at;
                m_pendingSkip = 0;
                openGroup();
                started = true;
            } else if (c == '}') {
                ++m_at;
                m_pendingSkip = 0;
                closeGroup();
                // The document ends with its outer group.
                if (started && m_stack.size() == 1 && m_overflowDepth == 0)
                    break;
            } else if (c == '\\') {
                ++m_at;
                readControl();
            } else {
                ++m_at;
                // Line breaks in the source only wrap it.
                if (c == '\r' || c == '\n' || c == '\0')
                    continue;
                if (consumeFallback())
                    continue;
                addByte(uchar(c));
            }
        }
        // Bytes still waiting in the last run are decoded before the text is cleaned.
        flushBytes();
        return cleaned(m_text);
    }

private:
    GroupState &state() { return m_stack.back(); }

    // Waiting bytes are flushed first so that they are decoded with the font of the group they
    // came from.
    void openGroup()
    {
        flushBytes();
        // Past MaximumDepth only the counter grows; the deepest tracked state keeps applying to
        // the content.
        if (int(m_stack.size()) >= MaximumDepth) {
            ++m_overflowDepth;
            return;
        }
        m_stack.push_back(m_stack.back());
    }

    void closeGroup()
    {
        // Overflowed braces are matched first, so they never pop a tracked state.
        flushBytes();
        if (m_overflowDepth > 0) {
            --m_overflowDepth;
            return;
        }
        // An unbalanced closing brace is passed over.
        if (m_stack.size() > 1)
            m_stack.pop_back();
    }

    // After \uN, the next characters are the fallback for readers without
    // Unicode: they are skipped. True when this character was one of them.
    bool consumeFallback()
    {
        if (m_pendingSkip <= 0)
            return false;
        --m_pendingSkip;
        return true;
    }

    // The backslash itself was consumed by read(); a backslash as the last byte is ignored.
    void readControl()
    {
        if (m_at >= m_size)
            return;
        const char c = m_data[m_at];
        if (isLetter(c)) {
            readControlWord();
            return;
        }
        // \' is handled before the fallback check because readHexByte counts the whole escape as
        // one fallback character itself.
        ++m_at;
        if (c == '\'') {
            readHexByte();
            return;
        }
        if (consumeFallback())
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            // Escaped braces and backslashes go through addByte, so in the font table they become
            // part of a name.
            addByte(uchar(c));
            break;
        case '~':
            addText(QString(QChar(0x00A0)));
            break;
        case '_':
            addText(QString(QChar(0x2011)));
            break;
        // A backslash before a source line break is a paragraph mark, unlike a bare line break.
        case '\r':
        case '\n':
            addText(QStringLiteral("\n"));
            break;
        case '\t':
            addText(QStringLiteral("\t"));
            break;
        case '*':
            // An ignorable destination: nothing we show lives in one.
            state().destination = Destination::Skip;
            break;
        default:
            // \- (optional hyphen), \| and \: (formula and index marks) and
            // unknown symbols show nothing.
            break;
        }
    }

    void readHexByte()
    {
        // Two hex digits are needed, e.g. "\'e9" gives 14 * 16 + 9 = 233, decoded later with the
        // run's code page.
        int value = -1;
        if (m_at + 1 < m_size) {
            const int high = hexValue(m_data[m_at]);
            const int low = hexValue(m_data[m_at + 1]);
            if (high >= 0 && low >= 0) {
                value = high * 16 + low;
                m_at += 2;
            }
        }
        // A malformed escape such as "\'zg" is dropped without using up a fallback character; its
        // letters are then read as text.
        if (value < 0 || consumeFallback())
            return;
        addByte(uchar(value));
    }

    void readControlWord()
    {
        QByteArray word;
        while (m_at < m_size && isLetter(m_data[m_at])) {
            // Letters past 32 are consumed but not stored, so the word ends at the right place.
            if (word.size() < MaximumWordLength)
                word.append(m_data[m_at]);
            ++m_at;
        }
        bool hasParameter = false;
        bool negative = false;
        long long parameter = 0;
        // A minus counts only before a digit; otherwise it stays in the input as text.
        if (m_at < m_size && m_data[m_at] == '-' && m_at + 1 < m_size &&
            isDigit(m_data[m_at + 1])) {
            negative = true;
            ++m_at;
        }
        while (m_at < m_size && isDigit(m_data[m_at])) {
            hasParameter = true;
            // Once the value reaches 10^11 further digits are read but ignored, so it cannot
            // overflow before the clamp below.
            if (parameter < 100000000000LL)
                parameter = parameter * 10 + (m_data[m_at] - '0');
            ++m_at;
        }
        // A blank ends a control word and belongs to it.
        if (m_at < m_size && m_data[m_at] == ' ')
            ++m_at;
        if (negative)
            parameter = -parameter;
        const int value = int(std::clamp<long long>(parameter, INT_MIN, INT_MAX));

        // \bin's bytes are data, whatever group they are in.
        if (word == "bin") {
            // The data is jumped over by its length, never past the end; a missing or non-positive
            // length skips nothing.
            if (hasParameter && value > 0)
                m_at += std::min<qsizetype>(value, m_size - m_at);
            consumeFallback();
            return;
        }
        // While fallback characters are pending, a whole control word counts as one of them and
        // has no other effect.
        if (consumeFallback())
            return;
        handleWord(word, hasParameter, value);
    }

    void handleWord(const QByteArray &word, bool hasParameter, int value)
    {
        GroupState &group = state();
        // Document-wide settings may stand anywhere before the text.
        if (word == "ansicpg" && hasParameter && value > 0) {
            m_codePage = value;
        } else if (word == "ansi") {
            m_codePage = CodePages::DefaultCodePage;
        } else if (word == "mac") {
            m_codePage = CodePages::MacRomanCodePage;
        } else if (word == "pc") {
            m_codePage = 437;
        } else if (word == "pca") {
            m_codePage = 850;
        } else if (word == "deff" && hasParameter) {
            m_defaultFont = value;
        } else if (word == "uc" && hasParameter) {
            group.fallbackCount = std::clamp(value, 0, MaximumFallbackCount);
        } else if (word == "u" && hasParameter) {
            if (group.destination == Destination::Text && !group.hidden) {
                // Values above 32767 are written as negative numbers.
                const int code = value < 0 ? value + 65536 : value;
                addUnicode(code);
            }
            // Set even when the character is not shown, so its fallback is never taken for text.
            m_pendingSkip = group.fallbackCount;
        } else if (word == "fonttbl") {
            flushBytes();
            group.destination = Destination::FontTable;
        } else if (skippedDestinations().contains(word)) {
            flushBytes();
            group.destination = Destination::Skip;
        } else if (group.destination == Destination::FontTable) {
            handleFontTableWord(word, hasParameter, value);
        } else if (word == "f" && hasParameter) {
            flushBytes();
            group.font = value;
        } else if (word == "plain") {
            flushBytes();
            // Without \deff this is -1, which matches no font and so uses the document's code
            // page.
            group.font = m_defaultFont;
            group.hidden = false;
        } else if (word == "v") {
            flushBytes();
            // \v and \v1 hide, \v0 shows again.
            group.hidden = !hasParameter || value != 0;
        } else if (const QString character = characterForWord(word); !character.isEmpty()) {
            addText(character);
        }
    }

    void handleFontTableWord(const QByteArray &word, bool hasParameter, int value)
    {
        // Words without a number (font families, \fprq with none) carry nothing kept here.
        if (!hasParameter)
            return;
        if (word == "f") {
            // Set even when the table is full, so the entry's later words and name find no font
            // and are dropped.
            m_tableFont = value;
            // A repeated font number replaces the earlier entry with an empty one.
            if (m_fonts.size() < MaximumFonts)
                m_fonts.insert(value, Font{});
        } else if (m_fonts.contains(m_tableFont)) {
            Font &font = m_fonts[m_tableFont];
            if (word == "fcharset") {
                // Charset 2 is any picture font; only Symbol's bytes are
                // known characters (see the name below).
                font.symbol = value == 2;
                font.codePage = font.symbol ? 0 : CodePages::codePageForCharset(value);
            } else if (word == "cpg" && value > 0) {
                font.codePage = value;
            }
        }
    }

    // Text bytes wait until the run ends, so that a code page of two-byte
    // characters sees both bytes together.
    void addByte(uchar byte)
    {
        // In the font table bytes spell the current font's name; elsewhere only visible text bytes
        // are kept.
        const GroupState &group = state();
        if (group.destination == Destination::FontTable) {
            addFontNameByte(byte);
            return;
        }
        if (group.destination != Destination::Text || group.hidden)
            return;
        const int codePage = currentCodePage();
        // A change of code page ends the run, so each run is decoded with one code page.
        if (codePage != m_bytesCodePage)
            flushBytes();
        m_bytesCodePage = codePage;
        // With -1, bytes of a picture font are dropped; the -1 still ends the run before them.
        if (codePage >= 0)
            m_bytes.append(char(byte));
    }

    void addFontNameByte(uchar byte)
    {
        // Bytes outside an entry, such as after its ";", are ignored.
        if (!m_fonts.contains(m_tableFont))
            return;
        Font &font = m_fonts[m_tableFont];
        if (byte == ';') {
            // A font named Symbol is one even where its charset says Mac.
            if (font.name.trimmed().compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0) {
                font.symbol = true;
                font.codePage = CodePages::SymbolCodePage;
            }
            // The entry is closed; bytes up to the next \f are ignored.
            m_tableFont = -1;
        } else if (font.name.size() < MaximumFontName) {
            // Only ASCII is kept, since the name is only compared with "Symbol"; other bytes
            // become "?".
            font.name.append(QChar(byte < 0x80 ? byte : '?'));
        }
    }

    // -1: the font's bytes are pictures (dingbats) and show nothing.
    int currentCodePage() const
    {
        // A font named Symbol is checked first, then any other charset-2 font (-1), then the
        // font's own code page; unknown fonts and code page 0 fall back to the document's.
        const auto font = m_fonts.constFind(m_stack.back().font);
        if (font != m_fonts.constEnd()) {
            if (font->codePage == CodePages::SymbolCodePage)
                return font->codePage;
            if (font->symbol)
                return -1;
            if (font->codePage > 0)
                return font->codePage;
        }
        return m_codePage;
    }

    void addUnicode(int code)
    {
        // Zero, values above 0xFFFF and values still negative after the 65536 shift are dropped.
        if (code <= 0 || code > 0xFFFF)
            return;
        // Symbol fonts' characters reach Unicode in the private area
        // U+F020-U+F0FF: they are that font's bytes.
        if (code >= 0xF020 && code <= 0xF0FF) {
            const int codePage = currentCodePage();
            if (codePage < 0)
                return;
            if (codePage == CodePages::SymbolCodePage) {
                addText(CodePages::decode(QByteArray(1, char(code - 0xF000)), codePage));
                return;
            }
        }
        addText(QString(QChar(char16_t(code))));
    }

    void addText(const QString &text)
    {
        const GroupState &group = state();
        // Hidden text and text in skipped or font-table groups is dropped before it can end a byte
        // run.
        if (group.destination != Destination::Text || group.hidden)
            return;
        // Waiting bytes go first so that the order of text is kept.
        flushBytes();
        m_text.append(text);
    }

    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        // The run is decoded with the code page it was gathered under, not the current one.
        m_text.append(CodePages::decode(m_bytes, m_bytesCodePage));
        m_bytes.clear();
    }

    const char *m_data;
    qsizetype m_size;
    qsizetype m_at = 0;
    std::vector<GroupState> m_stack;
    // Groups opened past MaximumDepth that are still open.
    int m_overflowDepth = 0;
    int m_pendingSkip = 0;
    // Set by \ansicpg, \ansi, \mac, \pc or \pca; used when the current font names no code page.
    int m_codePage = CodePages::DefaultCodePage;
    int m_defaultFont = -1;
    QHash<int, Font> m_fonts;
    // Number of the font-table entry taking words and name bytes; -1 between entries.
    int m_tableFont = -1;
    QByteArray m_bytes;
    // Code page of the bytes in m_bytes, used by flushBytes.
    int m_bytesCodePage = CodePages::DefaultCodePage;
    QString m_text;
};

} // namespace

namespace RtfText {

bool looksLikeRtf(const QByteArray &bytes)
{
    // A UTF-8 byte-order mark and leading blanks are passed over before "{\rtf" is checked; empty
    // bytes give false.
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    qsizetype at = 0;
    while (at < view.size() &&
           (view[at] == ' ' || view[at] == '\t' || view[at] == '\r' || view[at] == '\n'))
        ++at;
    return view.sliced(at).startsWith("{\\rtf");
}

QString plainTextFromRtf(const QByteArray &rtf)
{
    // The reader is a temporary that lives until read() returns, while the bytes it points into
    // are still held by the caller.
    return RtfReader(rtf).read();
}

QString plainTextFromRtfFile(const QString &path)
{
    const QFileInfo info(path);
    // An RTFD package keeps its text in "TXT.rtf" beside its pictures.
    const QString file = info.isDir() ? QDir(path).filePath(QStringLiteral("TXT.rtf")) : path;
    // Read errors are logged and give a null QString, which callers can tell apart from an empty
    // document.
    const Files::ReadResult read = Files::readRegularFile(file);
    if (!read.ok()) {
        mjLog(QStringLiteral("File (%1) could not be read: %2").arg(file, read.errorText()));
        return QString();
    }
    // Bytes that do not start like RTF are decoded as plain text with TextDecoding's detection.
    const QByteArray &bytes = read.bytes;
    // Plain text with a rich-text name happens.
    const QString text =
        looksLikeRtf(bytes) ? plainTextFromRtf(bytes) : TextDecoding::decode(bytes);
    // A readable file gives text, even when there is none in it.
    return text.isNull() ? QString(0, QChar()) : text;
}

} // namespace RtfText
