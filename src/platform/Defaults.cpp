// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Defaults.h"

#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>

namespace {
std::atomic<Defaults *> sharedDefaults{nullptr};

QString asideName(const QString &path)
{
    QString aside = path + QStringLiteral(".corrupt");
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".corrupt.%1").arg(n);
    return aside;
}
} // namespace

Defaults::Defaults(const QString &filePath) : m_filePath(filePath)
{
    load();
}

Defaults *Defaults::sharedInstance()
{
    return sharedDefaults.load();
}

void Defaults::setSharedInstance(Defaults *defaults)
{
    sharedDefaults.store(defaults);
}

void Defaults::load()
{
    const QFileInfo info(m_filePath);
    if (!info.exists())
        return;
    const std::optional<QVariant> contents = PropertyList::readFile(m_filePath);
    if (contents && contents->typeId() == QMetaType::QVariantMap) {
        m_stored = contents->toMap();
        return;
    }
    const QString aside = asideName(m_filePath);
    if (QFile::rename(m_filePath, aside)) {
        mjLog(QStringLiteral("The settings file '%1' could not be read; it was kept as '%2' and the "
                             "default settings apply.")
                  .arg(m_filePath, aside));
    } else {
        m_writable = false;
        mjLog(QStringLiteral("The settings file '%1' could not be read nor moved aside; settings "
                             "changed in this session will not be saved.")
                  .arg(m_filePath));
    }
}

void Defaults::registerDefaults(const QVariantMap &values)
{
    QMutexLocker lock(&m_mutex);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_registered.insert(it.key(), it.value());
}

QVariantMap Defaults::registeredValues() const
{
    QMutexLocker lock(&m_mutex);
    return m_registered;
}

QVariantMap Defaults::storedValues() const
{
    QMutexLocker lock(&m_mutex);
    return m_stored;
}

QVariant Defaults::value(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    auto stored = m_stored.constFind(key);
    if (stored != m_stored.cend())
        return stored.value();
    return m_registered.value(key);
}

bool Defaults::hasStoredValue(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    return m_stored.contains(key);
}

bool Defaults::setValue(const QString &key, const QVariant &value)
{
    if (!PropertyList::isPropertyListValue(value))
        throw InvalidArgumentError(
            QStringLiteral("Settings value for '%1' is not a property-list value.").arg(key));
    QMutexLocker lock(&m_mutex);
    m_stored.insert(key, value);
    return writeLocked();
}

bool Defaults::removeValue(const QString &key)
{
    QMutexLocker lock(&m_mutex);
    if (m_stored.remove(key) == 0)
        return true;
    return writeLocked();
}

bool Defaults::writeLocked()
{
    if (!m_writable)
        return false;
    if (PropertyList::writeFile(m_filePath, m_stored))
        return true;
    mjLog(QStringLiteral("Could not write the settings file '%1'.").arg(m_filePath));
    return false;
}

int Defaults::integerForKey(const QString &key) const
{
    return value(key).toInt();
}

double Defaults::doubleForKey(const QString &key) const
{
    return value(key).toDouble();
}

bool Defaults::boolForKey(const QString &key) const
{
    return value(key).toBool();
}

QString Defaults::stringForKey(const QString &key) const
{
    const QVariant v = value(key);
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

QVariantList Defaults::listForKey(const QString &key) const
{
    const QVariant v = value(key);
    return v.canConvert<QVariantList>() && v.typeId() != QMetaType::QString ? v.toList() : QVariantList();
}

QStringList Defaults::stringListForKey(const QString &key) const
{
    QStringList out;
    for (const QVariant &item : listForKey(key)) {
        if (item.typeId() == QMetaType::QString)
            out.append(item.toString());
    }
    return out;
}

QVariantMap Defaults::dictionaryForKey(const QString &key) const
{
    const QVariant v = value(key);
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}
