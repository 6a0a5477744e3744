// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

class NotificationCenter;
class QNetworkAccessManager;
class QNetworkReply;

// Downloads recipe files from dropped web addresses, one at a time, and
// hands each downloaded file to the importer ("Import File Location"). A
// download that fails, or grows larger than Files::MaximumReadSize, is
// reported and dropped; the queue goes on.
class MJURLImport : public QObject
{
    Q_OBJECT
public:
    explicit MJURLImport(NotificationCenter &center, QObject *parent = nullptr);
    ~MJURLImport() override;

    void importURL(const QString &url);
    bool isImporting() const { return m_reply != nullptr; }
    QStringList queue() const { return m_imports; }

Q_SIGNALS:
    // After each download, whether it succeeded.
    void downloadFinished(const QString &url, bool succeeded);

private:
    void checkImport();
    void finished();

    NotificationCenter &m_center;
    QNetworkAccessManager *m_network;
    QNetworkReply *m_reply = nullptr;
    QStringList m_imports;
    int m_downloads = 0;
    qint64 m_tooLarge = 0; // the size that stopped the current download
};
