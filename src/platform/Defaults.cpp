// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Defaults.h"

#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

#include <atomic>
#include <QFile>
#include <QFileInfo>

namespace {
// Not owned: the pointer is only shared. It is atomic so that sharedInstance() and
// setSharedInstance() can run on different threads.
std::atomic<Defaults *> sharedDefaults{nullptr};

// Returns the first free name. For example, when "x.corrupt" and "x.corrupt.1" exist, it returns
// "x.corrupt.2".
QString asideName(const QString &path)
{
    QString aside = path + QStringLiteral(".corrupt");
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".corrupt.%1").arg(n);
    return aside;
}
} // namespace

Defaults::Defaults(const QString &filePath)
{
    m_settings.filePath = filePath;
    m_settings.load();
}

Defaults *Defaults::sharedInstance()
{
    return sharedDefaults.load();
}

void Defaults::setSharedInstance(Defaults *defaults)
{
    sharedDefaults.store(defaults);
}

void Defaults::Store::load()
{
    // Resets the values and the writable flag, so that loading another file into this store
    // (attaching a second library) keeps nothing from the previous one.
    values.clear();
    writable = true;
    const QFileInfo info(filePath);
    // A missing file is an empty, writable store, and the first write() creates it.
    if (!info.exists())
        return;
    const std::optional<QVariant> contents = PropertyList::readFile(filePath);
    // The root must be a dictionary. A readable property list with any other root counts as
    // unreadable and is moved aside.
    if (contents && contents->typeId() == QMetaType::QVariantMap) {
        values = contents->toMap();
        return;
    }
    const QString aside = asideName(filePath);
    if (QFile::rename(filePath, aside)) {
        mjLog(
            QStringLiteral("The settings file '%1' could not be read; it was kept as '%2' and the "
                           "default settings apply.")
                .arg(filePath, aside));
    } else {
        // The unread file stayed in place, so write() refuses for the rest of the session rather
        // than replace it.
        writable = false;
        mjLog(QStringLiteral("The settings file '%1' could not be read nor moved aside; settings "
                             "changed in this session will not be saved.")
                  .arg(filePath));
    }
}

bool Defaults::Store::write() const
{
    if (!writable)
        return false;
    if (PropertyList::writeFile(filePath, values))
        return true;
    mjLog(QStringLiteral("Could not write the settings file '%1'.").arg(filePath));
    return false;
}

void Defaults::attachLibraryFile(const QString &filePath, const QStringList &keys)
{
    std::lock_guard lock(m_mutex);
    // The generation moves because the values readers see for the library keys may change.
    ++m_generation;
    m_library.filePath = filePath;
    m_library.load();
    // Replaces any earlier key set, so only the latest call's keys follow the library.
    m_libraryKeys = QSet<QString>(keys.cbegin(), keys.cend());
}

void Defaults::moveLibraryValues()
{
    std::lock_guard lock(m_mutex);
    if (m_library.filePath.isEmpty())
        return;
    QStringList moved;
    for (const QString &key : std::as_const(m_libraryKeys)) {
        // Copies only keys that settings holds and the library lacks. A key both hold stays in
        // both, and reads return the library's value.
        if (m_settings.values.contains(key) && !m_library.values.contains(key)) {
            m_library.values.insert(key, m_settings.values.value(key));
            moved.append(key);
        }
    }
    if (moved.isEmpty())
        return;
    // The library's copy is on disk before the settings file lets go of it.
    if (!m_library.write())
        return;
    // Keys leave the settings only after the library's file was written. If that write fails, the
    // keys stay in both stores and nothing is lost.
    for (const QString &key : std::as_const(moved))
        m_settings.values.remove(key);
    m_settings.write();
}

QString Defaults::libraryFilePath() const
{
    std::lock_guard lock(m_mutex);
    return m_library.filePath;
}

// Once a library is attached, every write of a library key goes to the library's file, even when
// only the settings file held it so far. Callers hold m_mutex.
Defaults::Store &Defaults::storeFor(const QString &key)
{
    return !m_library.filePath.isEmpty() && m_libraryKeys.contains(key) ? m_library : m_settings;
}

// Callers hold m_mutex. Returns null when neither file stores the key, which sends value() to the
// registered defaults.
const Defaults::Store *Defaults::storeHolding(const QString &key) const
{
    if (!m_library.filePath.isEmpty() && m_libraryKeys.contains(key)) {
        if (m_library.values.contains(key))
            return &m_library;
        // Not moved yet: the settings file still speaks for this library.
    }
    return m_settings.values.contains(key) ? &m_settings : nullptr;
}

void Defaults::registerDefaults(const QVariantMap &values)
{
    std::lock_guard lock(m_mutex);
    ++m_generation;
    // A later registration overwrites a key registered earlier. Keys not in this map keep what
    // they had.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_registered.insert(it.key(), it.value());
}

QVariantMap Defaults::registeredValues() const
{
    std::lock_guard lock(m_mutex);
    return m_registered;
}

QVariantMap Defaults::storedValues() const
{
    std::lock_guard lock(m_mutex);
    // The library's values are laid over the settings, so a key held by both reports the library's
    // value.
    QVariantMap values = m_settings.values;
    for (auto it = m_library.values.cbegin(); it != m_library.values.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

QVariant Defaults::value(const QString &key) const
{
    std::lock_guard lock(m_mutex);
    if (const Store *store = storeHolding(key))
        return store->values.value(key);
    return m_registered.value(key);
}

bool Defaults::hasStoredValue(const QString &key) const
{
    std::lock_guard lock(m_mutex);
    return storeHolding(key) != nullptr;
}

bool Defaults::setValue(const QString &key, const QVariant &value)
{
    // An invalid value throws before anything changes, the generation included.
    if (!PropertyList::isPropertyListValue(value))
        throw InvalidArgumentError(
            QStringLiteral("Settings value for '%1' is not a property-list value.").arg(key));
    std::lock_guard lock(m_mutex);
    ++m_generation;
    Store &store = storeFor(key);
    // The value goes into memory before the write, so it is kept for this run even when write()
    // fails.
    store.values.insert(key, value);
    return store.write();
}

bool Defaults::removeValue(const QString &key)
{
    std::lock_guard lock(m_mutex);
    ++m_generation;
    Store &store = storeFor(key);
    // When nothing was stored, no file is written and the result is true, although the generation
    // still moved.
    if (store.values.remove(key) == 0)
        return true;
    return store.write();
}

int Defaults::integerForKey(const QString &key) const
{
    // An absent key (an invalid QVariant) or a value that does not convert gives 0.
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
    // Strict on type: a stored number gives an empty string rather than its text.
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

QVariantList Defaults::listForKey(const QString &key) const
{
    const QVariant v = value(key);
    // Strings are excluded explicitly, so a string value yields an empty list rather than being
    // converted into one.
    return v.canConvert<QVariantList>() && v.typeId() != QMetaType::QString ? v.toList()
                                                                            : QVariantList();
}

QStringList Defaults::stringListForKey(const QString &key) const
{
    QStringList out;
    for (const QVariant &item : listForKey(key)) {
        // Items that are not strings are dropped. For example, ["a", 3, "b"] gives ["a", "b"].
        if (item.typeId() == QMetaType::QString)
            out.append(item.toString());
    }
    return out;
}

QVariantMap Defaults::dictionaryForKey(const QString &key) const
{
    const QVariant v = value(key);
    // Strict on type, like stringForKey: anything but a dictionary gives an empty map.
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}

quint64 Defaults::generation() const
{
    // Read under the mutex because a quint64 is not atomic and writers change it on other threads.
    std::lock_guard lock(m_mutex);
    return m_generation;
}
