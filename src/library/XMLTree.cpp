// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/XMLTree.h"

#include "support/TextHelpers.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <utility>
#include <vector>

// One entry of the flat node vector; nodes refer to each other by index into Document::nodes.
struct XMLTree::Node
{
    Kind kind = Kind::Document;
    // An element's qualified name or a processing instruction's target; for text, comment and DTD
    // nodes it holds the content itself.
    QString name;
    QString value;                                 // a processing instruction's data
    QList<std::pair<QString, QString>> attributes; // in document order
    // -1 only for the document node.
    int parent = -1;
    // Nodes are stored in document order, so a subtree is the run of nodes
    // from its root up to (not including) end.
    int end = 0;
    // Set by linkChildren; zero until the parse has finished.
    int firstChild = 0; // into Document::children
    int childCount = 0;
};

// nodes[0] is always the document node, and children holds every node's child list back to back,
// each node's children as one run.
struct XMLTree::Document
{
    std::vector<Node> nodes;
    std::vector<int> children;
};

namespace {

struct HtmlEntity
{
    const char *name;
    char16_t character;
};

// The HTML 4 named entities, sorted by name. Foreign RecipeML is often
// produced from web pages and uses them without declaring them.
constexpr HtmlEntity htmlEntities[] = {
    {"AElig", 0xC6},     {"Aacute", 0xC1},    {"Acirc", 0xC2},    {"Agrave", 0xC0},
    {"Alpha", 0x391},    {"Aring", 0xC5},     {"Atilde", 0xC3},   {"Auml", 0xC4},
    {"Beta", 0x392},     {"Ccedil", 0xC7},    {"Chi", 0x3A7},     {"Dagger", 0x2021},
    {"Delta", 0x394},    {"ETH", 0xD0},       {"Eacute", 0xC9},   {"Ecirc", 0xCA},
    {"Egrave", 0xC8},    {"Epsilon", 0x395},  {"Eta", 0x397},     {"Euml", 0xCB},
    {"Gamma", 0x393},    {"Iacute", 0xCD},    {"Icirc", 0xCE},    {"Igrave", 0xCC},
    {"Iota", 0x399},     {"Iuml", 0xCF},      {"Kappa", 0x39A},   {"Lambda", 0x39B},
    {"Mu", 0x39C},       {"Ntilde", 0xD1},    {"Nu", 0x39D},      {"OElig", 0x152},
    {"Oacute", 0xD3},    {"Ocirc", 0xD4},     {"Ograve", 0xD2},   {"Omega", 0x3A9},
    {"Omicron", 0x39F},  {"Oslash", 0xD8},    {"Otilde", 0xD5},   {"Ouml", 0xD6},
    {"Phi", 0x3A6},      {"Pi", 0x3A0},       {"Prime", 0x2033},  {"Psi", 0x3A8},
    {"Rho", 0x3A1},      {"Scaron", 0x160},   {"Sigma", 0x3A3},   {"THORN", 0xDE},
    {"Tau", 0x3A4},      {"Theta", 0x398},    {"Uacute", 0xDA},   {"Ucirc", 0xDB},
    {"Ugrave", 0xD9},    {"Upsilon", 0x3A5},  {"Uuml", 0xDC},     {"Xi", 0x39E},
    {"Yacute", 0xDD},    {"Yuml", 0x178},     {"Zeta", 0x396},    {"aacute", 0xE1},
    {"acirc", 0xE2},     {"acute", 0xB4},     {"aelig", 0xE6},    {"agrave", 0xE0},
    {"alefsym", 0x2135}, {"alpha", 0x3B1},    {"amp", 0x26},      {"and", 0x2227},
    {"ang", 0x2220},     {"aring", 0xE5},     {"asymp", 0x2248},  {"atilde", 0xE3},
    {"auml", 0xE4},      {"bdquo", 0x201E},   {"beta", 0x3B2},    {"brvbar", 0xA6},
    {"bull", 0x2022},    {"cap", 0x2229},     {"ccedil", 0xE7},   {"cedil", 0xB8},
    {"cent", 0xA2},      {"chi", 0x3C7},      {"circ", 0x2C6},    {"clubs", 0x2663},
    {"cong", 0x2245},    {"copy", 0xA9},      {"crarr", 0x21B5},  {"cup", 0x222A},
    {"curren", 0xA4},    {"dArr", 0x21D3},    {"dagger", 0x2020}, {"darr", 0x2193},
    {"deg", 0xB0},       {"delta", 0x3B4},    {"diams", 0x2666},  {"divide", 0xF7},
    {"eacute", 0xE9},    {"ecirc", 0xEA},     {"egrave", 0xE8},   {"empty", 0x2205},
    {"emsp", 0x2003},    {"ensp", 0x2002},    {"epsilon", 0x3B5}, {"equiv", 0x2261},
    {"eta", 0x3B7},      {"eth", 0xF0},       {"euml", 0xEB},     {"euro", 0x20AC},
    {"exist", 0x2203},   {"fnof", 0x192},     {"forall", 0x2200}, {"frac12", 0xBD},
    {"frac14", 0xBC},    {"frac34", 0xBE},    {"frasl", 0x2044},  {"gamma", 0x3B3},
    {"ge", 0x2265},      {"gt", 0x3E},        {"hArr", 0x21D4},   {"harr", 0x2194},
    {"hearts", 0x2665},  {"hellip", 0x2026},  {"iacute", 0xED},   {"icirc", 0xEE},
    {"iexcl", 0xA1},     {"igrave", 0xEC},    {"image", 0x2111},  {"infin", 0x221E},
    {"int", 0x222B},     {"iota", 0x3B9},     {"iquest", 0xBF},   {"isin", 0x2208},
    {"iuml", 0xEF},      {"kappa", 0x3BA},    {"lArr", 0x21D0},   {"lambda", 0x3BB},
    {"lang", 0x2329},    {"laquo", 0xAB},     {"larr", 0x2190},   {"lceil", 0x2308},
    {"ldquo", 0x201C},   {"le", 0x2264},      {"lfloor", 0x230A}, {"lowast", 0x2217},
    {"loz", 0x25CA},     {"lrm", 0x200E},     {"lsaquo", 0x2039}, {"lsquo", 0x2018},
    {"lt", 0x3C},        {"macr", 0xAF},      {"mdash", 0x2014},  {"micro", 0xB5},
    {"middot", 0xB7},    {"minus", 0x2212},   {"mu", 0x3BC},      {"nabla", 0x2207},
    {"nbsp", 0xA0},      {"ndash", 0x2013},   {"ne", 0x2260},     {"ni", 0x220B},
    {"not", 0xAC},       {"notin", 0x2209},   {"nsub", 0x2284},   {"ntilde", 0xF1},
    {"nu", 0x3BD},       {"oacute", 0xF3},    {"ocirc", 0xF4},    {"oelig", 0x153},
    {"ograve", 0xF2},    {"oline", 0x203E},   {"omega", 0x3C9},   {"omicron", 0x3BF},
    {"oplus", 0x2295},   {"or", 0x2228},      {"ordf", 0xAA},     {"ordm", 0xBA},
    {"oslash", 0xF8},    {"otilde", 0xF5},    {"otimes", 0x2297}, {"ouml", 0xF6},
    {"para", 0xB6},      {"part", 0x2202},    {"permil", 0x2030}, {"perp", 0x22A5},
    {"phi", 0x3C6},      {"pi", 0x3C0},       {"piv", 0x3D6},     {"plusmn", 0xB1},
    {"pound", 0xA3},     {"prime", 0x2032},   {"prod", 0x220F},   {"prop", 0x221D},
    {"psi", 0x3C8},      {"quot", 0x22},      {"rArr", 0x21D2},   {"radic", 0x221A},
    {"rang", 0x232A},    {"raquo", 0xBB},     {"rarr", 0x2192},   {"rceil", 0x2309},
    {"rdquo", 0x201D},   {"real", 0x211C},    {"reg", 0xAE},      {"rfloor", 0x230B},
    {"rho", 0x3C1},      {"rlm", 0x200F},     {"rsaquo", 0x203A}, {"rsquo", 0x2019},
    {"sbquo", 0x201A},   {"scaron", 0x161},   {"sdot", 0x22C5},   {"sect", 0xA7},
    {"shy", 0xAD},       {"sigma", 0x3C3},    {"sigmaf", 0x3C2},  {"sim", 0x223C},
    {"spades", 0x2660},  {"sub", 0x2282},     {"sube", 0x2286},   {"sum", 0x2211},
    {"sup", 0x2283},     {"sup1", 0xB9},      {"sup2", 0xB2},     {"sup3", 0xB3},
    {"supe", 0x2287},    {"szlig", 0xDF},     {"tau", 0x3C4},     {"there4", 0x2234},
    {"theta", 0x3B8},    {"thetasym", 0x3D1}, {"thinsp", 0x2009}, {"thorn", 0xFE},
    {"tilde", 0x2DC},    {"times", 0xD7},     {"trade", 0x2122},  {"uArr", 0x21D1},
    {"uacute", 0xFA},    {"uarr", 0x2191},    {"ucirc", 0xFB},    {"ugrave", 0xF9},
    {"uml", 0xA8},       {"upsih", 0x3D2},    {"upsilon", 0x3C5}, {"uuml", 0xFC},
    {"weierp", 0x2118},  {"xi", 0x3BE},       {"yacute", 0xFD},   {"yen", 0xA5},
    {"yuml", 0xFF},      {"zeta", 0x3B6},     {"zwj", 0x200D},    {"zwnj", 0x200C},
};

// Entities a document uses without declaring them: the HTML character of that
// name, or the reference itself as literal text. The replacement is parsed
// again as content, so it must never hold a reference to an undeclared name:
// that would be resolved here again, for ever.
class LenientEntityResolver : public QXmlStreamEntityResolver
{
public:
    // The binary search needs the table sorted in strcmp byte order, where uppercase sorts before
    // lowercase ("AElig" before "Aacute"); an entry added out of that order makes lookups miss.
    QString resolveUndeclaredEntity(const QString &name) override
    {
        const QByteArray key = name.toLatin1();
        const auto *found =
            std::lower_bound(std::begin(htmlEntities), std::end(htmlEntities), key,
                             [](const HtmlEntity &entity, const QByteArray &wanted) {
                                 return std::strcmp(entity.name, wanted.constData()) < 0;
                             });
        // lower_bound only finds the first entry not below the key, so an exact match is checked.
        if (found != std::end(htmlEntities) && key == found->name)
            return QString(QChar(found->character));
        const bool plainName = std::all_of(name.cbegin(), name.cend(), [](QChar c) {
            return c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.' || c == u':';
        });
        // A plain name comes back as "&amp;name;": amp is predefined, so the reparse yields the
        // literal text "&foo;" for "&foo;" without calling back here. A name with any other
        // character becomes a single "?".
        return plainName ? QStringLiteral("&amp;") + name + QLatin1Char(';') : QStringLiteral("?");
    }
};

bool isXmlWhitespace(const QString &text)
{
    // Only XML's four whitespace characters count; an empty text counts as whitespace.
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; });
}

QString decodeWindows1252(QByteArrayView bytes)
{
    // 0x80-0x9F; the five unassigned bytes keep their Latin-1 meaning.
    static constexpr char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Each byte becomes exactly one UTF-16 unit, so the text has the byte count as its size; bytes
    // 0x00-0x7F and 0xA0-0xFF keep the same code point, and only 0x80-0x9F go through the table.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t(b));
    }
    return text;
}

// Characters XML 1.0 cannot carry make the whole document unreadable; in a
// foreign file they are noise (MealMaster conversions keep 0x14 marks).
QString withoutForbiddenCharacters(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A well-formed surrogate pair is copied whole; a lone surrogate fails the test below and
        // is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        const char16_t u = c.unicode();
        // Kept: tab, LF, CR and everything from 0x20 up except surrogates, U+FFFE and U+FFFF;
        // "1\x14cup" becomes "1cup".
        const bool allowed = u == u'\t' || u == u'\n' || u == u'\r' ||
                             (u >= 0x20 && !c.isSurrogate() && u != 0xFFFE && u != 0xFFFF);
        if (allowed)
            out += c;
    }
    return out;
}

// The text of bytes that did not parse as they declared themselves: a byte
// order mark or the shape of UTF-16 decides first, then UTF-8 when the bytes
// are valid UTF-8, else Windows-1252 (which also reads Latin-1).
QString decodeLeniently(const QByteArray &data)
{
    QByteArrayView bytes(data);
    std::optional<QStringConverter::Encoding> encoding;
    // The UTF-8 mark is skipped but the encoding stays unset, so the UTF-8 attempt with its
    // Windows-1252 fallback still applies.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes = bytes.sliced(3);
    } else if (bytes.startsWith("\xFF\xFE")) {
        encoding = QStringConverter::Utf16LE;
        bytes = bytes.sliced(2);
    } else if (bytes.startsWith("\xFE\xFF")) {
        encoding = QStringConverter::Utf16BE;
        bytes = bytes.sliced(2);
    } else if (bytes.size() >= 2 && bytes[0] == '<' && bytes[1] == '\0') {
        encoding = QStringConverter::Utf16LE;
    } else if (bytes.size() >= 2 && bytes[0] == '\0' && bytes[1] == '<') {
        encoding = QStringConverter::Utf16BE;
    }
    QString text;
    if (encoding) {
        QStringDecoder decoder(*encoding, QStringConverter::Flag::Stateless);
        text = decoder(bytes);
    } else {
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        text = decoder(bytes);
        // Any invalid UTF-8 sequence sends the whole input through Windows-1252, which maps every
        // byte and cannot fail.
        if (decoder.hasError())
            text = decodeWindows1252(bytes);
    }
    // A U+FEFF still at the start after decoding is removed so it does not reach the reader as
    // content.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return withoutForbiddenCharacters(text);
}

} // namespace

// Turns reader tokens into a Document: open holds the indices of the document and the elements not
// yet closed, and its top is the parent of each new node.
struct XMLTree::Builder
{
    enum class Outcome { Parsed, NotWellFormed, TooLarge };

    std::shared_ptr<Document> document = std::make_shared<Document>();
    std::vector<int> open; // the document and the elements not yet closed
    QString pendingText;
    LenientEntityResolver resolver; // outlives the reader, which is made after the builder

    int addNode(Kind kind, const QString &name)
    {
        auto &nodes = document->nodes;
        const int index = int(nodes.size());
        Node node;
        node.kind = kind;
        node.name = name;
        node.parent = open.empty() ? -1 : open.back();
        // end starts as index + 1, a subtree of one node; an element gets its real end when it
        // closes, the document in linkChildren.
        node.end = index + 1;
        nodes.push_back(std::move(node));
        return index;
    }

    // Character data arrives in pieces (entities, CDATA sections); a text
    // node is what stands between two pieces of markup.
    void flushText()
    {
        // Runs of whitespace alone are dropped everywhere, also between inline elements: "<b>a</b>
        // <i>b</i>" keeps no node for the space.
        if (!pendingText.isEmpty() && !isXmlWhitespace(pendingText))
            addNode(Kind::Text, pendingText);
        pendingText.clear();
    }

    Outcome parse(QXmlStreamReader &reader)
    {
        // The reader only holds a pointer to the resolver, which is why the resolver lives in the
        // builder.
        reader.setEntityResolver(&resolver);
        // Names keep their prefixes as written ("rml:ingredient"), and lookups by name must use
        // the prefix.
        reader.setNamespaceProcessing(false);
        open.push_back(addNode(Kind::Document, QString()));

        while (!reader.atEnd()) {
            switch (reader.readNext()) {
            case QXmlStreamReader::StartElement: {
                flushText();
                // open counts the document too, so at most maximumDepth elements can be nested:
                // with maximumDepth 2, "<a><b>" is accepted and a third nested element returns
                // TooLarge. This also bounds the recursion in appendXml.
                if (int(open.size()) > maximumDepth)
                    return Outcome::TooLarge;
                const int index = addNode(Kind::Element, reader.qualifiedName().toString());
                auto &attributes = document->nodes[size_t(index)].attributes;
                for (const QXmlStreamAttribute &attribute : reader.attributes())
                    attributes.append(
                        {attribute.qualifiedName().toString(), attribute.value().toString()});
                open.push_back(index);
                break;
            }
            case QXmlStreamReader::EndElement:
                flushText();
                // The guard keeps the document node on the stack; unbalanced end tags are left to
                // the reader's own error.
                if (open.size() > 1) {
                    document->nodes[size_t(open.back())].end = int(document->nodes.size());
                    open.pop_back();
                }
                break;
            case QXmlStreamReader::Characters:
                // Text, CDATA and expanded entities arrive as separate pieces and are joined here
                // until the next markup.
                pendingText += reader.text();
                break;
            case QXmlStreamReader::EntityReference:
                // Declared but not expanded (an external entity, never fetched).
                if (!reader.text().isEmpty())
                    pendingText += reader.text();
                else
                    pendingText += QLatin1Char('&') + reader.name().toString() + QLatin1Char(';');
                break;
            case QXmlStreamReader::Comment:
                flushText();
                addNode(Kind::Comment, reader.text().toString());
                break;
            case QXmlStreamReader::ProcessingInstruction: {
                flushText();
                const int index = addNode(Kind::ProcessingInstruction,
                                          reader.processingInstructionTarget().toString());
                document->nodes[size_t(index)].value =
                    reader.processingInstructionData().toString();
                break;
            }
            case QXmlStreamReader::DTD:
                flushText();
                addNode(Kind::DocumentType, reader.text().toString());
                break;
            default:
                break;
            }
            // The limits are checked after every token, so an oversized document stops midway; the
            // joined text is held to the same limit as the input bytes.
            if (qsizetype(document->nodes.size()) > maximumNodeCount)
                return Outcome::TooLarge;
            if (pendingText.size() > maximumInputSize)
                return Outcome::TooLarge;
        }
        // TooLarge has already returned above, so only documents read to the end reach this check.
        if (reader.hasError())
            return Outcome::NotWellFormed;
        // Text after the last markup would otherwise be lost.
        flushText();
        linkChildren();
        return Outcome::Parsed;
    }

    // Nodes are in document order and each subtree ends at its end, so a node's children are found
    // by jumping from child to child's end: in "<r><a>x</a><b/></r>", with r 1, a 2, x 3 and b 4,
    // a ends at 4 and b at 5, so r's children are 2 and 4.
    void linkChildren()
    {
        auto &nodes = document->nodes;
        // EndElement never closes the document node, so its end is set here to cover every node.
        nodes.front().end = int(nodes.size());
        auto &children = document->children;
        children.reserve(nodes.size());
        for (size_t index = 0; index < nodes.size(); ++index) {
            Node &node = nodes[index];
            node.firstChild = int(children.size());
            for (int child = int(index) + 1; child < node.end; child = nodes[size_t(child)].end)
                children.push_back(child);
            node.childCount = int(children.size()) - node.firstChild;
        }
    }
};

// The document is shared, so every subtree handle keeps the whole parsed document alive.
XMLTree::XMLTree(std::shared_ptr<const Document> document, int index)
    : m_document(std::move(document))
    , m_index(index)
{
}

XMLTree XMLTree::treeWithData(const QByteArray &data)
{
    // An empty input, or one larger than maximumInputSize, gives a null tree without parsing.
    if (data.isEmpty() || data.size() > maximumInputSize)
        return {};
    {
        // The scope ends the first builder and reader before the second try is made.
        Builder builder;
        QXmlStreamReader reader(data);
        switch (builder.parse(reader)) {
        case Builder::Outcome::Parsed:
            return XMLTree(std::move(builder.document), 0);
        // A document over the limits gives a null tree without a second try.
        case Builder::Outcome::TooLarge:
            return {};
        case Builder::Outcome::NotWellFormed:
            break;
        }
    }
    // The reader gives the same error for bad markup and for bytes it cannot
    // decode; one more try with our own decoding tells them apart.
    Builder builder;
    // The second parse reads already-decoded text; failing again, for bad markup or size, gives a
    // null tree.
    QXmlStreamReader reader(decodeLeniently(data));
    if (builder.parse(reader) == Builder::Outcome::Parsed)
        return XMLTree(std::move(builder.document), 0);
    return {};
}

const XMLTree::Node &XMLTree::node() const
{
    return m_document->nodes[size_t(m_index)];
}

const XMLTree::Node &XMLTree::node(int index) const
{
    return m_document->nodes[size_t(index)];
}

XMLTree::Kind XMLTree::type() const
{
    // A null tree reports Document; isNull() is what tells it apart.
    return isNull() ? Kind::Document : node().kind;
}

QString XMLTree::name() const
{
    return isNull() ? QString() : node().name;
}

int XMLTree::count() const
{
    // -1 for a null tree, unlike 0 for a node without children.
    return isNull() ? -1 : node().childCount;
}

XMLTree XMLTree::childAtIndex(int index) const
{
    if (isNull() || index < 0 || index >= node().childCount)
        return {};
    return at(m_document->children[size_t(node().firstChild + index)]);
}

XMLTree XMLTree::childNamed(const QString &name) const
{
    // Only element children with exactly this qualified name match, and the first in document
    // order wins; on a null tree count() is -1 and the loop does not run.
    for (int i = 0; i < count(); ++i) {
        const int child = m_document->children[size_t(node().firstChild + i)];
        if (node(child).kind == Kind::Element && node(child).name == name)
            return at(child);
    }
    return {};
}

XMLTree XMLTree::childNamed(const QString &name, const QString &attribute,
                            const QString &value) const
{
    for (int i = 0; i < count(); ++i) {
        const int child = m_document->children[size_t(node().firstChild + i)];
        const Node &candidate = node(child);
        if (candidate.kind != Kind::Element || candidate.name != name)
            continue;
        // The attribute's name and value must both match exactly.
        for (const auto &[key, text] : candidate.attributes) {
            if (key == attribute && text == value)
                return at(child);
        }
    }
    return {};
}

// Because each match's inside is skipped and a later match replaces it, the result is the last
// match in document order that is not nested in an earlier one: from r in
// "<r><x><x/></x><y/><x/></r>" it returns the third x. The node itself is never a candidate.
XMLTree XMLTree::descendentNamed(const QString &name) const
{
    if (isNull())
        return {};
    // A walk over the stored document order: a match is remembered and its
    // inside skipped; any other element is entered.
    int found = -1;
    int index = m_index + 1;
    while (index < node().end) {
        const Node &candidate = node(index);
        if (candidate.kind == Kind::Element && candidate.name == name) {
            found = index;
            index = candidate.end;
        } else {
            ++index;
        }
    }
    return found < 0 ? XMLTree() : at(found);
}

QList<XMLTree> XMLTree::descendentsNamed(const QString &name) const
{
    QList<XMLTree> found;
    if (isNull())
        return found;
    // Every match, nested ones included, in document order; the node itself is excluded.
    for (int index = m_index + 1; index < node().end; ++index) {
        if (node(index).kind == Kind::Element && node(index).name == name)
            found.append(at(index));
    }
    return found;
}

QString XMLTree::description() const
{
    if (isNull())
        return QString();
    const Node &self = node();
    switch (self.kind) {
    case Kind::Document:
    case Kind::Element: {
        QString text;
        // All descendant text nodes joined without separators; comments and processing
        // instructions are left out. Whitespace-only text was dropped while parsing, so "<p>a</p>
        // <p>b</p>" gives "ab".
        for (int index = m_index + 1; index < self.end; ++index) {
            if (node(index).kind == Kind::Text)
                text += node(index).name;
        }
        return text;
    }
    case Kind::ProcessingInstruction:
        return self.value;
    default:
        // Text, comment and DTD nodes keep their content in name.
        return self.name;
    }
}

QMap<QString, QString> XMLTree::attributes() const
{
    QMap<QString, QString> map;
    if (!isNull()) {
        // QMap orders the attributes by name; a repeated name keeps its last value.
        for (const auto &[key, value] : node().attributes)
            map.insert(key, value);
    }
    return map;
}

QString XMLTree::attributeNamed(const QString &name) const
{
    if (!isNull()) {
        for (const auto &[key, value] : node().attributes) {
            // The first exact match; a missing attribute gives an empty string, the same as an
            // empty value.
            if (key == name)
                return value;
        }
    }
    return QString();
}

XMLTree XMLTree::parent() const
{
    // Only the document node has parent -1, so its parent is a null tree.
    if (isNull() || node().parent < 0)
        return {};
    return at(node().parent);
}

QString XMLTree::xml() const
{
    QString out;
    if (!isNull())
        appendXml(m_index, out);
    return out;
}

void XMLTree::appendXml(int index, QString &out) const
{
    // Recursion is bounded by maximumDepth.
    const Node &self = node(index);
    // Children are written in their stored, document order.
    auto appendChildren = [&] {
        for (int i = 0; i < self.childCount; ++i)
            appendXml(m_document->children[size_t(self.firstChild + i)], out);
    };
    switch (self.kind) {
    // A document writes its children only, with nothing of its own around them.
    case Kind::Document:
        appendChildren();
        break;
    case Kind::Element:
        out += QLatin1Char('<') + self.name;
        for (const auto &[key, value] : self.attributes)
            out += QLatin1Char(' ') + key + QStringLiteral("=\"") + Text::escapeXMLText(value) +
                   QLatin1Char('"');
        // An element without children is written self-closing, so "<a></a>" and "<a> </a>" both
        // come back as "<a/>".
        if (self.childCount == 0) {
            out += QStringLiteral("/>");
            break;
        }
        out += QLatin1Char('>');
        appendChildren();
        out += QStringLiteral("</") + self.name + QLatin1Char('>');
        break;
    case Kind::Text:
        out += Text::escapeXMLText(self.name);
        break;
    case Kind::Comment:
        // Comment text is written back as stored, without escaping.
        out += QStringLiteral("<!--") + self.name + QStringLiteral("-->");
        break;
    case Kind::ProcessingInstruction:
        out += QStringLiteral("<?") + self.name;
        if (!self.value.isEmpty())
            out += QLatin1Char(' ') + self.value;
        out += QStringLiteral("?>");
        break;
    case Kind::DocumentType:
        // The document type is written back as its stored text.
        out += self.name;
        break;
    }
}
