// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// A read-only view of one node of a parsed XML document and its subtree.
// Every tree handed out shares the parsed document, so children are cheap.
// A default-constructed tree has no node ("none"): every query on it answers
// none, an empty text, -1 for count() and Kind::Document for type(), so
// lookups can be chained. Only elements match the name lookups (a text node
// whose text happens to be "title" is not a <title>).
//
// Parsing is meant for foreign files and never fetches anything:
// - Text nodes are the merged character data between two pieces of markup
//   (CDATA sections included); whitespace-only text is dropped.
// - Comments, processing instructions and the DOCTYPE become their own nodes;
//   only text nodes count for description().
// - Entities that a document uses without declaring them (those of an HTML or
//   external DTD, which is never read) become the character of the HTML
//   entity of that name; unknown names stay as the literal text "&name;".
// - Bytes that do not decode as the document says (wrong or unsupported
//   declared encoding, stray Latin-1 bytes in UTF-8) are read again as UTF-8
//   when they are valid UTF-8, otherwise as Windows-1252; control characters
//   XML does not allow are dropped on that second reading.
// - Element and attribute names are taken as written, prefix included
//   ("dc:title"); namespaces are not resolved.
// - A document that is not well-formed anywhere, even after the last
//   element, gives none: a half-read document is never returned. So do
//   documents nested deeper than maximumDepth elements, with more than
//   maximumNodeCount nodes, or larger than maximumInputSize bytes.
class XMLTree
{
public:
    enum class Kind { Document, Element, Text, Comment, ProcessingInstruction, DocumentType };

    static constexpr int maximumDepth = 256;
    static constexpr qsizetype maximumNodeCount = 2'000'000;
    static constexpr qsizetype maximumInputSize = 32 * 1024 * 1024;

    XMLTree() = default;
    // The document node of the parsed bytes; none when there are no bytes or
    // they do not parse (see above).
    static XMLTree treeWithData(const QByteArray &data);

    bool isNull() const { return !m_document; }
    explicit operator bool() const { return !isNull(); }

    Kind type() const;
    // An element's tag name; the text of a text or comment node; a processing
    // instruction's target; the DOCTYPE as written; empty for the document.
    QString name() const;
    // Number of children; -1 for none.
    int count() const;
    XMLTree childAtIndex(int index) const;
    // The first child element with exactly that name.
    XMLTree childNamed(const QString &name) const;
    // The first child element with that name whose attribute has exactly that
    // value; an element without the attribute does not match.
    XMLTree childNamed(const QString &name, const QString &attribute, const QString &value) const;
    // Searches the subtree below this node: a child element with that name is
    // a candidate and is not searched inside; any other child element is
    // searched the same way. The last candidate in document order wins.
    XMLTree descendentNamed(const QString &name) const;
    // Every element with that name below this node, in document order
    // (elements inside a match included).
    QList<XMLTree> descendentsNamed(const QString &name) const;
    // For the document or an element: the texts of all text nodes below it,
    // concatenated in document order. For another node: its own text.
    QString description() const;
    QMap<QString, QString> attributes() const;
    // A null text when the attribute is absent.
    QString attributeNamed(const QString &name) const;
    // None for the document.
    XMLTree parent() const;
    // The subtree written back as XML text (entities escaped; the DOCTYPE,
    // comments and processing instructions as read).
    QString xml() const;

    // Same document and node.
    friend bool operator==(const XMLTree &a, const XMLTree &b)
    {
        return a.m_document == b.m_document && a.m_index == b.m_index;
    }

private:
    struct Node;
    struct Document;
    struct Builder;

    XMLTree(std::shared_ptr<const Document> document, int index);
    const Node &node() const;
    const Node &node(int index) const;
    XMLTree at(int index) const { return XMLTree(m_document, index); }
    void appendXml(int index, QString &out) const;

    std::shared_ptr<const Document> m_document;
    int m_index = -1;
};
