// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>

// The user's settings: registered defaults under one persistent property-list
// file. A key the user never set reads as its registered value. Every change
// rewrites the file atomically. Safe to use from any thread.
class Defaults
{
public:
    // Reads the file at once. A missing file starts empty; an unreadable one
    // is kept aside as "<file>.corrupt" (logged) and the registered values apply.
    explicit Defaults(const QString &filePath);

    // The instance the application (or a test) registered.
    static Defaults *sharedInstance();
    static void setSharedInstance(Defaults *defaults);

    QString filePath() const { return m_filePath; }

    void registerDefaults(const QVariantMap &values);
    QVariantMap registeredValues() const;
    QVariantMap storedValues() const;

    // Stored value, else registered value, else an invalid QVariant.
    QVariant value(const QString &key) const;
    bool hasStoredValue(const QString &key) const;

    // Values must be property-list trees (see PropertyList.h); anything else
    // is a programming error. Returns false when the file could not be written
    // (logged); the value is kept for this run either way.
    bool setValue(const QString &key, const QVariant &value);
    bool removeValue(const QString &key);

    int integerForKey(const QString &key) const;
    double doubleForKey(const QString &key) const;
    bool boolForKey(const QString &key) const;
    QString stringForKey(const QString &key) const;
    QVariantList listForKey(const QString &key) const;
    QStringList stringListForKey(const QString &key) const;
    QVariantMap dictionaryForKey(const QString &key) const;

private:
    void load();
    bool writeLocked();

    QString m_filePath;
    mutable QMutex m_mutex;
    QVariantMap m_registered;
    QVariantMap m_stored;
    // False when an unreadable file could not be moved aside: we must not
    // overwrite what we could not read.
    bool m_writable = true;
};
