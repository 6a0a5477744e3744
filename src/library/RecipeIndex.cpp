// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/RecipeIndex.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "support/TextHelpers.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <QFile>
#include <QFileInfo>
#include <string_view>
#include <utility>

namespace {

// The check is true for the five XML specials, for control characters other than tab and newline
// (carriage return included), for any surrogate (valid pairs too) and for U+FFFE and above;
// otherwise the text is written as plain UTF-8.
bool needsEscaping(const QString &path)
{
    for (const QChar c : path) {
        const char16_t u = c.unicode();
        if (u == '&' || u == '<' || u == '>' || u == '"' || u == '\'' ||
            (u < 0x20 && u != '\t' && u != '\n') || c.isSurrogate() || u >= 0xFFFE)
            return true;
    }
    return false;
}

void appendEntry(QByteArray &out, qint64 recipeID, const QString &path)
{
    char number[24];
    // to_chars writes the decimal digits without a terminator, so the length appended is
    // result.ptr minus number; 24 bytes hold any qint64 with its sign.
    const auto result = std::to_chars(number, number + sizeof number, recipeID);
    out += "\t<key>";
    out.append(number, result.ptr - number);
    out += "</key>\n\t<string>";
    out += needsEscaping(path) ? Text::escapeXMLEntities(path).toUtf8() : path.toUtf8();
    out += "</string>\n";
}

// A single entry's text, laid out exactly as appendEntry lays out each entry of the body, so
// insert() can splice it into place.
QByteArray entryText(qint64 recipeID, const QString &path)
{
    QByteArray text;
    appendEntry(text, recipeID, path);
    return text;
}

// readOwnText accepts a file only when it begins with these exact bytes and ends with Footer.
const QByteArray Header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                          "<plist version=\"1.0\">\n<dict>\n";
const QByteArray Footer = "</dict>\n</plist>\n";

// The package name an entry means: older indexes held absolute paths, and
// the package is the one of that name in this library's own folder.
QString packageName(const QString &entry)
{
    // For example, "/old/place/Recipes/Pancakes.recipe" becomes "Pancakes.recipe", and an entry
    // with no slash is returned whole.
    const qsizetype slash = entry.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? entry : entry.mid(slash + 1);
}

// A name as the index writes it: UTF-8 with the five named entities. Any
// other reference (a numbered character) is left to the general reader.
std::optional<QString> ownText(QByteArrayView value)
{
    if (!value.contains('&'))
        return QString::fromUtf8(value);
    static constexpr std::pair<std::string_view, char> Entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    QByteArray plain;
    plain.reserve(value.size());
    // Each '&' must begin one of the five named entities; anything else, such as a "&#" reference,
    // returns nullopt so the file is read by the general reader.
    for (qsizetype at = 0; at < value.size();) {
        if (value[at] != '&') {
            plain += value[at++];
            continue;
        }
        const QByteArrayView rest = value.sliced(at);
        const auto entity =
            std::find_if(std::begin(Entities), std::end(Entities), [&rest](const auto &e) {
                return rest.startsWith(QByteArrayView(e.first.data(), qsizetype(e.first.size())));
            });
        if (entity == std::end(Entities))
            return std::nullopt;
        plain += entity->second;
        at += qsizetype(entity->first.size());
    }
    return QString::fromUtf8(plain);
}

// An index exactly as written here reads without a general property-list
// reader (100,000 entries in a fraction of the time); anything else (an
// escaped name, another layout) is left to the general reader.
bool readOwnText(const QByteArray &bytes, QHash<qint64, QString> *entries)
{
    if (!bytes.startsWith(Header) || !bytes.endsWith(Footer))
        return false;
    const QByteArrayView keyOpen("\t<key>");
    const QByteArrayView keyClose("</key>\n\t<string>");
    const QByteArrayView valueClose("</string>\n");
    // About 60 bytes an entry.
    entries->reserve(bytes.size() / 60);
    QByteArrayView rest(bytes.constData() + Header.size(),
                        bytes.size() - Header.size() - Footer.size());
    while (!rest.isEmpty()) {
        if (!rest.startsWith(keyOpen))
            return false;
        rest = rest.sliced(keyOpen.size());
        const qsizetype keyEnd = rest.indexOf(keyClose);
        // keyEnd <= 0 rejects both an empty key and a missing key close.
        if (keyEnd <= 0)
            return false;
        qint64 id = 0;
        const auto parsed = std::from_chars(rest.data(), rest.data() + keyEnd, id);
        // The whole key text must be digits (a leading minus is also accepted); "12x" or a number
        // too large for qint64 sends the file to the general reader.
        if (parsed.ec != std::errc() || parsed.ptr != rest.data() + keyEnd)
            return false;
        rest = rest.sliced(keyEnd + keyClose.size());
        const qsizetype valueEnd = rest.indexOf(valueClose);
        if (valueEnd < 0)
            return false;
        const QByteArrayView value = rest.first(valueEnd);
        // indexOf finds the first "</string>\n", so a '<' left in the value means markup or a
        // layout this reader does not follow.
        if (value.contains('<'))
            return false;
        const std::optional<QString> name = ownText(value);
        if (!name)
            return false;
        // If an ID appears twice, QHash::insert keeps the later path.
        entries->insert(id, packageName(*name));
        rest = rest.sliced(valueEnd + valueClose.size());
    }
    return true;
}

} // namespace

RecipeIndex::LoadResult RecipeIndex::read(const QString &path, QHash<qint64, QString> *entries,
                                          IndexJournal::Replay *journal)
{
    // The entries are cleared first, so a Missing result also leaves the hash empty.
    entries->clear();
    if (!QFileInfo::exists(path))
        return LoadResult::Missing;
    const Files::ReadResult file = Files::readRegularFile(path);
    if (file.ok() && readOwnText(file.bytes, entries)) {
        const IndexJournal::Replay replayed = IndexJournal::replay(path, entries);
        if (journal)
            *journal = replayed;
        return LoadResult::Read;
    }
    // The fast reader may have filled part of the hash before it gave up, so the hash is emptied
    // before the general reader starts.
    entries->clear();
    const std::optional<QVariant> contents = PropertyList::readFile(path);
    if (!contents || contents->typeId() != QMetaType::QVariantMap) {
        QString aside = path + QStringLiteral(".corrupt");
        // The first name not already taken is used: ".corrupt", then ".corrupt.1", ".corrupt.2"
        // and so on, so an earlier damaged file is never replaced.
        for (int n = 1; QFileInfo::exists(aside); ++n)
            aside = path + QStringLiteral(".corrupt.%1").arg(n);
        QFile::rename(path, aside);
        mjLog(QStringLiteral(
                  "The library index '%1' could not be read; it was kept as '%2' and the index "
                  "is rebuilt from the recipes folder.")
                  .arg(path, aside));
        return LoadResult::Unreadable;
    }
    const QVariantMap map = contents->toMap();
    entries->reserve(map.size());
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        bool ok = false;
        const qint64 id = it.key().toLongLong(&ok);
        // Keys that are not decimal numbers and values that are not strings are skipped without a
        // message.
        if (ok && it.value().typeId() == QMetaType::QString)
            entries->insert(id, packageName(it.value().toString()));
    }
    // The journal is replayed on top of the whole file on both read paths, so changes made after
    // the last full write still apply.
    const IndexJournal::Replay replayed = IndexJournal::replay(path, entries);
    if (journal)
        *journal = replayed;
    return LoadResult::Read;
}

bool RecipeIndex::write(const QString &path, const QHash<qint64, QString> &entries)
{
    RecipeIndex index;
    // assign leaves the text not ready, so serialized() builds it once, in ID order.
    index.assign(entries);
    return writeBytes(path, index.serialized());
}

void RecipeIndex::assign(const QHash<qint64, QString> &entries)
{
    // After assign, the changes are marked "whole" and the journal entries are dropped, since the
    // whole file has to be written again.
    m_changes = {true, {}};
    m_paths = entries;
    m_textReady = false;
    m_ids.clear();
    m_offsets.clear();
    m_body.clear();
}

void RecipeIndex::prepareText() const
{
    if (m_textReady)
        return;
    m_textReady = true;
    // The IDs are sorted, and about 110 bytes are reserved for each entry; entry i runs from
    // m_offsets[i] to the next offset, or to the end of the body.
    m_ids.assign(m_paths.keyBegin(), m_paths.keyEnd());
    std::sort(m_ids.begin(), m_ids.end());
    m_offsets.clear();
    m_offsets.reserve(m_ids.size());
    m_body.clear();
    m_body.reserve(qsizetype(m_ids.size()) * 110);
    for (qint64 id : m_ids) {
        m_offsets.push_back(m_body.size());
        appendEntry(m_body, id, m_paths.value(id));
    }
}

qsizetype RecipeIndex::entryEnd(size_t position) const
{
    return position + 1 < m_offsets.size() ? m_offsets[position + 1] : m_body.size();
}

void RecipeIndex::insert(qint64 recipeID, const QString &path)
{
    auto existing = m_paths.constFind(recipeID);
    // Putting in the same path again changes nothing, and no change is recorded.
    if (existing != m_paths.cend() && existing.value() == path)
        return;
    m_paths.insert(recipeID, path);
    // Once the changes are "whole", single entries are not recorded.
    if (!m_changes.whole)
        m_changes.entries.append({recipeID, path});
    // Without text at hand, only the hash is updated; prepareText builds the text later from the
    // hash.
    if (!m_textReady)
        return;
    const QByteArray text = entryText(recipeID, path);
    const auto at = std::lower_bound(m_ids.begin(), m_ids.end(), recipeID);
    const size_t position = size_t(at - m_ids.begin());
    qsizetype delta = text.size();
    // For an ID already present, its old bytes are replaced and delta becomes the size change: a
    // 40-byte entry replaced by 45 bytes moves every later offset by 5.
    if (at != m_ids.end() && *at == recipeID) {
        const qsizetype begin = m_offsets[position];
        const qsizetype length = entryEnd(position) - begin;
        m_body.replace(begin, length, text);
        delta -= length;
    } else {
        const qsizetype begin = position < m_offsets.size() ? m_offsets[position] : m_body.size();
        m_body.insert(begin, text);
        // A new ID goes in before the entry that lower_bound found, at that entry's old start; the
        // loop below then moves that entry and every later one by the new entry's full size.
        m_ids.insert(at, recipeID);
        m_offsets.insert(m_offsets.begin() + qsizetype(position), begin);
    }
    for (size_t i = position + 1; i < m_offsets.size(); ++i)
        m_offsets[i] += delta;
}

bool RecipeIndex::remove(qint64 recipeID)
{
    if (!m_paths.remove(recipeID))
        return false;
    // An empty path records a removal among the changes.
    if (!m_changes.whole)
        m_changes.entries.append({recipeID, QString()});
    if (!m_textReady)
        return true;
    // The ID was in the hash and the text is ready, so lower_bound finds exactly this ID.
    const auto at = std::lower_bound(m_ids.begin(), m_ids.end(), recipeID);
    const size_t position = size_t(at - m_ids.begin());
    const qsizetype begin = m_offsets[position];
    const qsizetype length = entryEnd(position) - begin;
    m_body.remove(begin, length);
    m_ids.erase(at);
    m_offsets.erase(m_offsets.begin() + qsizetype(position));
    for (size_t i = position; i < m_offsets.size(); ++i)
        m_offsets[i] -= length;
    return true;
}

void RecipeIndex::clear()
{
    m_changes = {true, {}};
    m_paths.clear();
    // Empty text is the right text for no entries, so the text counts as ready and nothing is
    // built later.
    m_textReady = true;
    m_body.clear();
    m_ids.clear();
    m_offsets.clear();
}

QByteArray RecipeIndex::serialized() const
{
    prepareText();
    QByteArray bytes;
    bytes.reserve(Header.size() + m_body.size() + Footer.size());
    bytes += Header;
    bytes += m_body;
    bytes += Footer;
    return bytes;
}

RecipeIndex::Changes RecipeIndex::takeChanges()
{
    // The caller receives the changes recorded so far, and the index starts over with none.
    return std::exchange(m_changes, Changes());
}

bool RecipeIndex::writeBytes(const QString &path, const QByteArray &bytes)
{
    if (Files::writeAtomically(path, bytes)) {
        // The journal is discarded only after the file has been written, since the new file holds
        // every change; when the write fails, the journal stays.
        IndexJournal::discard(path);
        return true;
    }
    mjLog(QStringLiteral("Could not write the library index '%1'.").arg(path));
    return false;
}
