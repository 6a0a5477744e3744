// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/RecipeIndex.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "support/TextHelpers.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

RecipeIndex::LoadResult RecipeIndex::read(const QString &path, QHash<qint64, QString> *entries)
{
    entries->clear();
    if (!QFileInfo::exists(path))
        return LoadResult::Missing;
    const std::optional<QVariant> contents = PropertyList::readFile(path);
    if (!contents || contents->typeId() != QMetaType::QVariantMap) {
        QString aside = path + QStringLiteral(".corrupt");
        for (int n = 1; QFileInfo::exists(aside); ++n)
            aside = path + QStringLiteral(".corrupt.%1").arg(n);
        QFile::rename(path, aside);
        mjLog(QStringLiteral("The library index '%1' could not be read; it was kept as '%2' and the index "
                             "is rebuilt from the recipes folder.")
                  .arg(path, aside));
        return LoadResult::Unreadable;
    }
    const QVariantMap map = contents->toMap();
    entries->reserve(map.size());
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        bool ok = false;
        const qint64 id = it.key().toLongLong(&ok);
        if (ok && it.value().typeId() == QMetaType::QString)
            entries->insert(id, it.value().toString());
    }
    return LoadResult::Read;
}

bool RecipeIndex::write(const QString &path, const QHash<qint64, QString> &entries)
{
    QList<qint64> ids = entries.keys();
    std::sort(ids.begin(), ids.end());
    QString xml;
    xml.reserve(160 + ids.size() * 120);
    xml += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                          "<plist version=\"1.0\">\n<dict>\n");
    for (qint64 id : ids) {
        xml += QStringLiteral("\t<key>");
        xml += QString::number(id);
        xml += QStringLiteral("</key>\n\t<string>");
        xml += Text::escapeXMLEntities(entries.value(id));
        xml += QStringLiteral("</string>\n");
    }
    xml += QStringLiteral("</dict>\n</plist>\n");
    if (Files::writeAtomically(path, xml.toUtf8()))
        return true;
    mjLog(QStringLiteral("Could not write the library index '%1'.").arg(path));
    return false;
}
