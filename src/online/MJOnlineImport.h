// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <functional>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Defaults;
class NotificationCenter;
class QNetworkAccessManager;
class QNetworkReply;

// The queue of catalogue recipes to download, one at a time. A recipe
// queued for the library is downloaded into "TempRecipe"; once the queue is
// empty every archive downloaded for the library goes out with "Import
// Compressed Notification" (the application unpacks and imports them) and
// their identifiers join "IMPORTEDIDS". A recipe queued to be shown is
// unpacked into "Temp/<id>" and handed to the recipe view. A download that
// fails is dropped from the queue and reported; the queue goes on.
class MJOnlineImport : public QObject
{
    Q_OBJECT
public:
    // Where a queued recipe goes. Not stored.
    enum Location { IntoLibrary = 0, Show = 1 };

    MJOnlineImport(Defaults &defaults, NotificationCenter &center, QObject *parent = nullptr);
    ~MJOnlineImport() override;
    static MJOnlineImport *sharedInstance();

    // The recipe view: shows a catalogue recipe read from its package.
    void setShowRecipe(std::function<void(const MJRecipe &)> show)
    {
        m_showRecipe = std::move(show);
    }

    // Every identifier must be a number; otherwise an InvalidArgumentError
    // is thrown before anything is queued.
    void importIDs(const QVariantList &ids, int location);
    void importIDs(const QList<qint64> &ids, int location);
    void checkImport();
    // Appends to "IMPORTEDIDS" (duplicates kept) and posts "Refresh Table
    // Notification".
    void noteAsImportedIDs(const QVariantList &ids);

    bool isBusy() const { return m_reply != nullptr; }
    qsizetype queuedCount() const { return m_queue.size(); }

    static QString downloadedText(int current, int total);
    static QString failedText(qint64 catalogueID);

Q_SIGNALS:
    void downloadFinished(qint64 catalogueID, bool succeeded);
    // The queue has run empty (after its archives went to be imported).
    void queueFinished();

private:
    struct Item
    {
        qint64 id = 0;
        int location = IntoLibrary;
    };
    void downloaded(const Item &item, const QByteArray &data);
    void show(qint64 id, const QString &archivePath);
    void next();

    Defaults &m_defaults;
    NotificationCenter &m_center;
    QNetworkAccessManager *m_network;
    QNetworkReply *m_reply = nullptr;
    QList<Item> m_queue;
    QStringList m_archives;
    QVariantList m_archiveIDs;
    std::function<void(const MJRecipe &)> m_showRecipe;
};
