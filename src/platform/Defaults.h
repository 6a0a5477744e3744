// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <mutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

// The user's settings: registered defaults under one persistent property-list
// file. A key the user never set reads as its registered value. Every change
// rewrites the file atomically. Safe to use from any thread.
//
// Values that belong to one library (recipe identifiers, scale factors, the
// shopping list…) are kept in that library's own file once one is attached:
// the settings file is shared by every library the user opens, and an
// identifier means nothing outside its own library.
class Defaults
{
public:
    // Reads the file at once. A missing file starts empty; an unreadable one
    // is kept aside as "<file>.corrupt" (logged) and the registered values apply.
    explicit Defaults(const QString &filePath);

    // The instance the application (or a test) registered.
    static Defaults *sharedInstance();
    static void setSharedInstance(Defaults *defaults);

    QString filePath() const { return m_settings.filePath; }

    // From now on the keys are read from and written to the library's file
    // (read at once; a damaged one is kept aside like the settings file).
    // Until moveLibraryValues() runs, a key the library's file lacks still
    // reads as the settings file has it.
    void attachLibraryFile(const QString &filePath, const QStringList &keys);
    // Moves the library keys that only the settings file holds into the
    // library's file, once (for the process that may write the library).
    void moveLibraryValues();
    QString libraryFilePath() const;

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

    // Counts the changes made so far: a reader that keeps a value it read
    // asks again only when this moved.
    quint64 generation() const;

    int integerForKey(const QString &key) const;
    double doubleForKey(const QString &key) const;
    bool boolForKey(const QString &key) const;
    QString stringForKey(const QString &key) const;
    QVariantList listForKey(const QString &key) const;
    QStringList stringListForKey(const QString &key) const;
    QVariantMap dictionaryForKey(const QString &key) const;

private:
    struct Store
    {
        QString filePath;
        QVariantMap values;
        // False when an unreadable file could not be moved aside: we must
        // not overwrite what we could not read.
        bool writable = true;
        void load();
        bool write() const;
    };
    Store &storeFor(const QString &key);
    const Store *storeHolding(const QString &key) const;

    mutable std::mutex m_mutex;
    QVariantMap m_registered;
    quint64 m_generation = 0;
    Store m_settings;
    Store m_library;
    QSet<QString> m_libraryKeys;
};
