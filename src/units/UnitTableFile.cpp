// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/UnitTableFile.h"

#include "platform/Archive.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

#include <QFile>
#include <QFileInfo>

namespace UnitTableFile {

Contents read(const QString &path)
{
    Contents contents;
    // A missing file leaves both flags false and no units, which tells a fresh start apart from a
    // broken file.
    if (!QFileInfo::exists(path))
        return contents;
    contents.exists = true;
    const std::optional<QVariant> root = PropertyList::readFile(path);
    // An unreadable file, or one whose top level is not an array, is damaged and yields no units.
    if (!root || root->typeId() != QMetaType::QVariantList) {
        contents.damaged = true;
        return contents;
    }
    const QVariantList items = root->toList();
    for (qsizetype i = 0; i < items.size(); ++i) {
        MJMeasurementUnitPtr unit;
        // Only a data item that unarchives to a unit counts; any other element leaves the unit
        // empty.
        if (items.at(i).typeId() == QMetaType::QByteArray) {
            if (const std::optional<QVariant> object =
                    Archive::keyedRoot(items.at(i).toByteArray()))
                unit = MJMeasurementUnit::fromKeyedArchiveObject(*object);
        }
        // A bad element is logged with its 1-based position and skipped. The remaining units are
        // still returned, with damaged set.
        if (!unit) {
            mjLog(QStringLiteral("Unit %1 of '%2' could not be read; it was left out.")
                      .arg(i + 1)
                      .arg(path));
            contents.damaged = true;
            continue;
        }
        contents.units.append(unit);
    }
    return contents;
}

bool write(const QString &path, const QList<MJMeasurementUnitPtr> &units)
{
    QVariantList items;
    items.reserve(units.size());
    for (const MJMeasurementUnitPtr &unit : units)
        items.append(Archive::keyedData(unit->keyedArchiveObject()));
    return PropertyList::writeFile(path, items);
}

QString keepAside(const QString &path)
{
    QString aside = path + QStringLiteral(".corrupt");
    // Probes ".corrupt", then ".corrupt.1", ".corrupt.2" and so on until a name is free.
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".corrupt.%1").arg(n);
    // An empty result means the rename failed and the file is still in place.
    return QFile::rename(path, aside) ? aside : QString();
}

} // namespace UnitTableFile
