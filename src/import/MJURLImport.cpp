// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/MJURLImport.h"

#include "import/JsonLdRecipeReader.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/Paths.h"

#include <algorithm>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

// The manager is a child of this object, so Qt deletes it along with the importer.
MJURLImport::MJURLImport(NotificationCenter &center, QObject *parent)
    : QObject(parent)
    , m_center(center)
    , m_network(new QNetworkAccessManager(this))
{
}

MJURLImport::~MJURLImport()
{
    // A download still running at destruction is stopped here.
    if (m_reply)
        m_reply->abort();
}

void MJURLImport::importURL(const QString &url)
{
    // Addresses queue in arrival order. A new one starts at once only when no download is running;
    // otherwise finished() starts it later.
    m_imports.append(url);
    checkImport();
}

void MJURLImport::checkImport()
{
    // Only one reply exists at a time; a non-null m_reply means the head of the queue is still
    // downloading.
    if (m_imports.isEmpty() || m_reply)
        return;
    m_center.post(Notifications::UpdateStatusBar,
                  QCoreApplication::translate("MJURLImport", "Downloading ..."));
    QNetworkRequest request{QUrl(m_imports.first())};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_network->get(request);
    // Reset for each download, so a refusal of an earlier one does not fail this one.
    m_tooLarge = 0;
    // A download is held to the size any file to import is: refused as soon
    // as its announced or received size passes it.
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        // The total is -1 while the size is unannounced, so the larger of the two is the best
        // known size.
        const qint64 size = std::max(received, total);
        if (size > Files::MaximumReadSize && m_reply && !m_tooLarge) {
            // Stored before abort(), which may emit finished at once; finished() reads it to tell
            // a refusal from other errors. The check on it aborts only once.
            m_tooLarge = size;
            m_reply->abort();
        }
    });
    connect(m_reply, &QNetworkReply::finished, this, &MJURLImport::finished);
}

void MJURLImport::finished()
{
    QNetworkReply *reply = m_reply;
    // Cleared before the next checkImport() so that call can start the next address.
    m_reply = nullptr;
    reply->deleteLater();
    // The finished download is always the first address, since checkImport() only ever starts the
    // first.
    const QString url = m_imports.isEmpty() ? QString() : m_imports.takeFirst();
    bool succeeded = false;
    if (reply->error() != QNetworkReply::NoError || m_tooLarge) {
        // Dropped from the queue and reported; the next address goes on.
        QString reason = reply->errorString();
        if (m_tooLarge) {
            Files::ReadResult refused;
            refused.error = Files::ReadError::TooLarge;
            refused.size = m_tooLarge;
            refused.limit = Files::MaximumReadSize;
            // A refused download also reports a cancellation error; the size text replaces that
            // reason.
            reason = refused.errorText();
        }
        mjLog(QStringLiteral("Could not download '%1': %2").arg(url, reason));
        m_center.post(Notifications::UpdateStatusBar,
                      QCoreApplication::translate("MJURLImport", "Could not download %1: %2")
                          .arg(url, reason));
    } else {
        const QString folder = Paths::tempRecipeFolder();
        // Each download gets its own file: an earlier one may still wait in
        // the import queue.
        ++m_downloads;
        const QByteArray data = reply->readAll();
        // A recipe web page is read for the schema.org recipes it publishes.
        const QString extension = JsonLdRecipeReader::isWebPageOrJson(data)
                                      ? QStringLiteral("html")
                                      : QStringLiteral("vurevudi");
        // The counter lives as long as this object: the first file is "temp.html", the third
        // "temp-3.html".
        const QString name = m_downloads == 1
                                 ? QStringLiteral("temp.") + extension
                                 : QStringLiteral("temp-%1.").arg(m_downloads) + extension;
        const QString path = folder + QLatin1Char('/') + name;
        if (Files::createDirectoriesRecursively(folder) && Files::writeAtomically(path, data)) {
            m_center.post(Notifications::ImportFileLocation, path);
            succeeded = true;
        } else {
            mjLog(QStringLiteral("Could not store the download of '%1' at '%2'.").arg(url, path));
        }
    }
    // Emitted on both outcomes, before the next address starts.
    Q_EMIT downloadFinished(url, succeeded);
    checkImport();
}
