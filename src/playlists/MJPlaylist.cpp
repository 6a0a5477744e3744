// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlists/MJPlaylist.h"

#include "platform/Archive.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "playlists/MJSmartPlaylist.h"
#include "support/VariantTypes.h"

#include <cmath>
#include <limits>

// This tag is written into each archive object and is how fromKeyedArchiveObject recognises a
// plain playlist.
const QString MJPlaylist::ClassName = QStringLiteral("MJPlaylist");

namespace {
const QString NameKey = QStringLiteral("NAME");
const QString ContentsKey = QStringLiteral("CONTENTS");

// The whole number a text starts with (after blanks and a sign), ignoring
// what follows it: "12", "12.9" and "12 eggs" are all 12.
std::optional<qint64> leadingWholeNumber(QStringView text)
{
    // Trace for " -12.9": the blank is skipped, '-' sets negative, the digits give 12, and the
    // scan stops at '.', so the result is -12.
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    // Only one sign is consumed; "--5" has no digit after the first sign and gives none.
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    // digits marks where the digits should start. If i has not moved past it, the text held no
    // digit, as in "", "-" or "abc".
    const qsizetype digits = i;
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        const int digit = text.at(i).unicode() - u'0';
        // Before each step the code checks whether value * 10 + digit would exceed the qint64
        // maximum. If so, it clamps to the maximum instead of wrapping, so a very long negative
        // text gives minus the maximum.
        value = value > (std::numeric_limits<qint64>::max() - digit) / 10
                    ? std::numeric_limits<qint64>::max()
                    : value * 10 + digit;
    }
    if (i == digits)
        return std::nullopt;
    return negative ? -value : value;
}
} // namespace

std::optional<qint64> recipeIDFromVariant(const QVariant &value)
{
    if (Variants::isInteger(value))
        return value.toLongLong();
    if (Variants::isReal(value)) {
        const double number = value.toDouble();
        // Infinities, NaN, and magnitudes of 9.2e18 or more are refused, which keeps the cast
        // within qint64. A finite value is cut toward zero, so 3.7 gives 3 and -3.7 gives -3.
        if (!std::isfinite(number) || std::abs(number) >= 9.2e18)
            return std::nullopt;
        return qint64(std::trunc(number));
    }
    // Only a QString is parsed as text; any other type gives none.
    if (value.typeId() == QMetaType::QString)
        return leadingWholeNumber(value.toString());
    return std::nullopt;
}

void MJPlaylist::setName(const std::optional<QString> &name)
{
    if (!name)
        throw InvalidArgumentError(QStringLiteral("A nil name was passed into a playlist"));
    m_name = *name;
}

void MJPlaylist::setContents(const std::optional<QList<qint64>> &contents)
{
    if (!contents)
        throw InvalidArgumentError(
            QStringLiteral("A nil contents array was passed into a playlist"));
    m_contents = *contents;
}

QVariantMap MJPlaylist::keyedArchiveObject() const
{
    QVariantMap object = Archive::keyedObject(ClassName);
    object.insert(NameKey, m_name);
    // IDs are stored as a QVariantList holding qint64 values, which is the integer case
    // recipeIDFromVariant reads back.
    QVariantList ids;
    ids.reserve(m_contents.size());
    for (qint64 id : m_contents)
        ids.append(id);
    object.insert(ContentsKey, ids);
    return object;
}

bool MJPlaylist::readArchiveObject(const QVariantMap &object)
{
    const QVariant name = object.value(NameKey);
    const QVariant contents = object.value(ContentsKey);
    // Both keys must be present with exactly these types. A missing key yields an invalid QVariant
    // and fails the check. On failure nothing in the playlist is changed.
    if (name.typeId() != QMetaType::QString || contents.typeId() != QMetaType::QVariantList)
        return false;
    m_name = name.toString();
    // Contents are cleared first, so reading into an existing playlist replaces the IDs rather
    // than appending to them.
    m_contents.clear();
    if (isSmart())
        return true; // a smart playlist's contents are computed, never read
    // Older files list IDs as texts; they are read as the numbers they are.
    for (const QVariant &element : contents.toList()) {
        // An element that is not an ID is logged and skipped; the rest of the list is still read.
        if (const std::optional<qint64> id = recipeIDFromVariant(element))
            m_contents.append(*id);
        else
            mjLog(QStringLiteral(
                      "The playlist '%1' lists '%2', which is not a recipe ID; it was left out.")
                      .arg(m_name, element.toString()));
    }
    return true;
}

MJPlaylistPtr MJPlaylist::fromKeyedArchiveObject(const QVariant &object)
{
    MJPlaylistPtr playlist;
    // The class tag alone picks the type to build. Because readArchiveObject is virtual, the built
    // object's own override does the reading.
    if (Archive::isKeyedObject(object, ClassName))
        playlist = std::make_shared<MJPlaylist>();
    else if (Archive::isKeyedObject(object, MJSmartPlaylist::ClassName))
        playlist = std::make_shared<MJSmartPlaylist>();
    else
        return nullptr;
    // An object with the right tag but bad keys yields nullptr rather than a half-read playlist.
    if (!playlist->readArchiveObject(object.toMap()))
        return nullptr;
    return playlist;
}

QString MJPlaylist::description() const
{
    QStringList ids;
    // This goes through the virtual contents(), so an override's list is what gets described.
    for (qint64 id : contents())
        ids.append(QString::number(id));
    return QStringLiteral("Name: %1\nContents: (%2)\n").arg(m_name, ids.join(QStringLiteral(", ")));
}
