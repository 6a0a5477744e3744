// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Archive.h"

#include "platform/PropertyList.h"

namespace {
const QString ArchiverKey = QStringLiteral("$archiver");
const QString VersionKey = QStringLiteral("$version");
const QString RootKey = QStringLiteral("$root");
const QString ValuesKey = QStringLiteral("$values");
const QString KeyedArchiver = QStringLiteral("MarjolenKeyedArchive");
const QString SequentialArchiver = QStringLiteral("MarjolenSequentialArchive");
// Stored in every archive; readers accept this version and older ones.
constexpr int ArchiveVersion = 1;

// Parses the data and accepts it only if it is a map naming the expected archiver and holding an
// integer version from 1 to ArchiveVersion. A missing version fails toInt's ok flag, and a version
// of 2 is rejected.
std::optional<QVariantMap> envelope(const QByteArray &data, const QString &archiver)
{
    const std::optional<QVariant> root = PropertyList::fromData(data);
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = root->toMap();
    if (map.value(ArchiverKey).toString() != archiver)
        return std::nullopt;
    bool ok = false;
    const int version = map.value(VersionKey).toInt(&ok);
    if (!ok || version < 1 || version > ArchiveVersion)
        return std::nullopt;
    return map;
}
} // namespace

namespace Archive {

QByteArray keyedData(const QVariant &root)
{
    return PropertyList::toXml(
        QVariantMap{{ArchiverKey, KeyedArchiver}, {VersionKey, ArchiveVersion}, {RootKey, root}});
}

std::optional<QVariant> keyedRoot(const QByteArray &data)
{
    const std::optional<QVariantMap> map = envelope(data, KeyedArchiver);
    // A valid envelope without a root entry is rejected too, so the caller never gets an invalid
    // QVariant mistaken for a root.
    if (!map || !map->contains(RootKey))
        return std::nullopt;
    return map->value(RootKey);
}

QVariantMap keyedObject(const QString &className)
{
    // Only the class entry is set. Callers add the object's own fields to the map.
    return QVariantMap{{ClassKey, className}};
}

bool isKeyedObject(const QVariant &value, const QString &className)
{
    // Anything that is not a map is never taken as a keyed object, even if it converts to one.
    return value.typeId() == QMetaType::QVariantMap &&
           value.toMap().value(ClassKey).toString() == className;
}

QByteArray sequentialData(const QString &className, const QVariantList &values)
{
    return PropertyList::toXml(QVariantMap{{ArchiverKey, SequentialArchiver},
                                           {VersionKey, ArchiveVersion},
                                           {ClassKey, className},
                                           {ValuesKey, values}});
}

std::optional<Sequential> sequentialValues(const QByteArray &data)
{
    const std::optional<QVariantMap> map = envelope(data, SequentialArchiver);
    // The values must be a list. A missing class entry becomes an empty name in the result rather
    // than a rejection.
    if (!map || map->value(ValuesKey).typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return Sequential{map->value(ClassKey).toString(), map->value(ValuesKey).toList()};
}

} // namespace Archive
