// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/RecipeIndex.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "support/TextHelpers.h"

#include <QFile>
#include <QFileInfo>

namespace {

QByteArray entryLine(qint64 recipeID, const QString &path)
{
    QByteArray line = "\t<key>";
    line += QByteArray::number(recipeID);
    line += "</key>\n\t<string>";
    line += Text::escapeXMLEntities(path).toUtf8();
    line += "</string>\n";
    return line;
}

const QByteArray Header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                          "<plist version=\"1.0\">\n<dict>\n";
const QByteArray Footer = "</dict>\n</plist>\n";

} // namespace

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
    RecipeIndex index;
    index.assign(entries);
    return writeBytes(path, index.serialized());
}

void RecipeIndex::assign(const QHash<qint64, QString> &entries)
{
    clear();
    m_paths = entries;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        m_lines.emplace(it.key(), entryLine(it.key(), it.value()));
}

void RecipeIndex::insert(qint64 recipeID, const QString &path)
{
    auto existing = m_paths.constFind(recipeID);
    if (existing != m_paths.cend() && existing.value() == path)
        return;
    m_paths.insert(recipeID, path);
    m_lines.insert_or_assign(recipeID, entryLine(recipeID, path));
}

bool RecipeIndex::remove(qint64 recipeID)
{
    m_lines.erase(recipeID);
    return m_paths.remove(recipeID);
}

void RecipeIndex::clear()
{
    m_paths.clear();
    m_lines.clear();
}

QByteArray RecipeIndex::serialized() const
{
    qsizetype size = Header.size() + Footer.size();
    for (const auto &[id, line] : m_lines)
        size += line.size();
    QByteArray bytes;
    bytes.reserve(size);
    bytes += Header;
    for (const auto &[id, line] : m_lines)
        bytes += line;
    bytes += Footer;
    return bytes;
}

bool RecipeIndex::writeBytes(const QString &path, const QByteArray &bytes)
{
    if (Files::writeAtomically(path, bytes))
        return true;
    mjLog(QStringLiteral("Could not write the library index '%1'.").arg(path));
    return false;
}
