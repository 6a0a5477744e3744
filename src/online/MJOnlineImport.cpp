// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/MJOnlineImport.h"

#include "library/RecipePackage.h"
#include "online/CatalogueImport.h"
#include "online/OnlineService.h"
#include "platform/Defaults.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/Paths.h"
#include "support/VariantTypes.h"

#include <atomic>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {
// Holds the most recently constructed instance; the destructor clears it only while it still
// points at that instance, so a newer instance stays registered.
std::atomic<MJOnlineImport *> sharedOnlineImport{nullptr};
const QString ImportedIDsKey = QStringLiteral("IMPORTEDIDS");
// A recipe package with its picture is far smaller.
constexpr qint64 MaximumArchiveBytes = 64 * 1024 * 1024;

void logErrorsLine(const QString &archivePath)
{
    mjLog(QStringLiteral(
              "There were errors in the download or decompression of the recipe archive '%1'.")
              .arg(archivePath));
}
} // namespace

MJOnlineImport::MJOnlineImport(Defaults &defaults, NotificationCenter &center, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_center(center)
    , m_network(new QNetworkAccessManager(this))
{
    sharedOnlineImport.store(this);
}

MJOnlineImport::~MJOnlineImport()
{
    // Disconnecting before abort() keeps the finished handler, which uses this object, from
    // running while it is destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    MJOnlineImport *self = this;
    sharedOnlineImport.compare_exchange_strong(self, nullptr);
}

MJOnlineImport *MJOnlineImport::sharedInstance()
{
    return sharedOnlineImport.load();
}

QString MJOnlineImport::downloadedText(int current, int total)
{
    return QCoreApplication::translate("MJOnlineImport", "Downloaded %1 of %2")
        .arg(current)
        .arg(total);
}

QString MJOnlineImport::failedText(qint64 catalogueID)
{
    return QCoreApplication::translate("MJOnlineImport",
                                       "Could not download recipe %1 from the online catalogue")
        .arg(catalogueID);
}

void MJOnlineImport::importIDs(const QVariantList &ids, int location)
{
    QList<qint64> numbers;
    // Every element is checked before the typed overload runs, so one non-number throws with
    // nothing queued.
    for (const QVariant &id : ids) {
        if (!Variants::isNumber(id))
            throw InvalidArgumentError(
                QStringLiteral("Object '%1' was expected to be a number.").arg(id.toString()));
        numbers.append(id.toLongLong());
    }
    importIDs(numbers, location);
}

void MJOnlineImport::importIDs(const QList<qint64> &ids, int location)
{
    // Identifiers are appended as given, duplicates included, each with its location.
    for (qint64 id : ids)
        m_queue.append(Item{id, location});
    checkImport();
}

void MJOnlineImport::noteAsImportedIDs(const QVariantList &ids)
{
    QVariantList imported = m_defaults.listForKey(ImportedIDsKey);
    imported.append(ids);
    m_defaults.setValue(ImportedIDsKey, imported);
    m_center.post(Notifications::RefreshTable);
}

void MJOnlineImport::checkImport()
{
    // Library archives are held back until the queue is empty and then posted in one batch with
    // their identifiers; this runs before the empty-queue check, so the batch goes out before
    // queueFinished.
    if (!m_archives.isEmpty() && m_queue.isEmpty()) {
        const QStringList archives = std::exchange(m_archives, {});
        const QVariantList ids = std::exchange(m_archiveIDs, {});
        m_center.post(Notifications::ImportCompressed, archives);
        noteAsImportedIDs(ids);
    }
    if (m_queue.isEmpty()) {
        // While a download is still in flight the chain is not over; its finished handler calls
        // next(), which brings control back here.
        if (!m_reply)
            Q_EMIT queueFinished();
        return;
    }
    // The front item stays queued during its own download, so the count includes it: with 2
    // archives collected and 3 items queued the bar reads "Downloaded 3 of 5". This also runs when
    // importIDs adds items during a download, which raises the total.
    if (m_queue.constFirst().location == IntoLibrary) {
        const int done = int(m_archives.size());
        m_center.post(Notifications::UpdateStatusBar,
                      downloadedText(done + 1, done + int(m_queue.size())));
    }
    // Only one request runs at a time; a call during a download just refreshes the status text
    // above.
    if (m_reply)
        return;
    const Item item = m_queue.constFirst();
    const QUrl url = OnlineService::recipeArchive(item.id);
    // An invalid address means no catalogue service is configured; the item is reported as failed
    // and skipped without a request.
    if (!url.isValid()) {
        mjLog(QStringLiteral("No online catalogue is configured: recipe %1 was not downloaded.")
                  .arg(item.id));
        m_center.post(Notifications::UpdateStatusBar, failedText(item.id));
        Q_EMIT downloadFinished(item.id, false);
        next();
        return;
    }
    m_reply = OnlineService::get(*m_network, url, MaximumArchiveBytes, 60000);
    connect(m_reply, &QNetworkReply::finished, this, [this, item] {
        // Clearing m_reply first leaves checkImport, reached again through next(), free to start
        // the next request.
        QNetworkReply *reply = std::exchange(m_reply, nullptr);
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            // Dropped and reported; the next recipe goes on.
            mjLog(QStringLiteral("Could not download the catalogue recipe %1: %2")
                      .arg(item.id)
                      .arg(reply->errorString()));
            m_center.post(Notifications::UpdateStatusBar, failedText(item.id));
            Q_EMIT downloadFinished(item.id, false);
        } else {
            downloaded(item, reply->readAll());
        }
        next();
    });
}

void MJOnlineImport::downloaded(const Item &item, const QByteArray &data)
{
    const QString folder = Paths::tempRecipeFolder();
    // The archive is named after its catalogue identifier, e.g. identifier 42 becomes "<temp
    // recipe folder>/42.tgz"; fetching the same identifier again writes over it.
    const QString path = QStringLiteral("%1/%2.tgz").arg(folder).arg(item.id);
    if (!Files::createDirectoriesRecursively(folder) || !Files::writeAtomically(path, data)) {
        mjLog(QStringLiteral("Error writing the recipe archive to the location '%1'").arg(path));
        logErrorsLine(path);
        m_center.post(Notifications::UpdateStatusBar, failedText(item.id));
        Q_EMIT downloadFinished(item.id, false);
        return;
    }
    // Library archives wait in m_archives for the batch in checkImport; a recipe to be shown is
    // unpacked at once.
    if (item.location == IntoLibrary) {
        m_archives.append(path);
        m_archiveIDs.append(item.id);
    } else {
        show(item.id, path);
    }
    Q_EMIT downloadFinished(item.id, true);
}

void MJOnlineImport::show(qint64 id, const QString &archivePath)
{
    const QString folder = CatalogueImport::unpackedFolderFor(archivePath);
    const bool unpacked = CatalogueImport::decompressCatalogueFileAtPath(archivePath);
    // The package stays until Marjolen quits (the recipe view may read its
    // picture); the archive is of no further use.
    QFile::remove(archivePath);
    if (!unpacked) {
        mjLog(QStringLiteral(
            "The decompression of the online failed. Please see the above messages."));
        logErrorsLine(archivePath);
        return;
    }
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    if (entries.isEmpty()) {
        mjLog(QStringLiteral("The unarchived directory '%1' should not be empty.").arg(folder));
        logErrorsLine(archivePath);
        return;
    }
    bool shown = false;
    // Only ".recipe" entries are read; each one that loads is marked online and passed to
    // m_showRecipe, while one that fails is logged and skipped without stopping the rest.
    for (const QFileInfo &entry : entries) {
        if (entry.suffix() != QLatin1String("recipe"))
            continue;
        std::optional<MJRecipe> recipe = RecipePackage::readFromFile(entry.absoluteFilePath());
        if (!recipe) {
            mjLog(QStringLiteral("There was an error loading the recipe at '%1'.")
                      .arg(entry.fileName()));
            continue;
        }
        recipe->setOnline(true);
        if (m_showRecipe)
            m_showRecipe(*recipe);
        // Counted as shown even when no view is set, so the errors line is logged only when no
        // recipe loaded at all.
        shown = true;
    }
    if (!shown)
        logErrorsLine(archivePath);
    Q_UNUSED(id);
}

void MJOnlineImport::next()
{
    // The front is the item just handled; it leaves the queue only here, after its download has
    // ended.
    if (!m_queue.isEmpty())
        m_queue.removeFirst();
    // The next download starts from the event loop, not from inside this one.
    QMetaObject::invokeMethod(this, &MJOnlineImport::checkImport, Qt::QueuedConnection);
}
