// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/CatalogueImport.h"

#include "online/RecipeArchive.h"
#include "platform/Log.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

// Unpacks downloaded catalogue archives on a worker thread and passes the recipe packages it finds
// to a callback on this object's thread. Requests wait as batches in m_batches. startNext takes
// the first batch, runs the static unpackArchives in a QThread, and waits for that thread's
// finished signal to come back to this thread. The finished handler then destroys the thread,
// calls the batch's callback and starts the next batch. A set m_thread marks a batch in flight, so
// only one unpacking thread exists at a time.
CatalogueImport::CatalogueImport(QObject *parent)
    : QObject(parent)
{
}

CatalogueImport::~CatalogueImport()
{
    // The queued batches are dropped first, so only the batch already running is waited for.
    // Waiting keeps the QThread from being destroyed while it still runs.
    m_batches.clear();
    if (m_thread)
        m_thread->wait();
}

QString CatalogueImport::unpackedFolderFor(const QString &archivePath)
{
    // For example, "/downloads/123.zip" gives the temporary folder plus "/123"; completeBaseName
    // strips only the last suffix.
    return Paths::tempFolder() + QLatin1Char('/') + QFileInfo(archivePath).completeBaseName();
}

bool CatalogueImport::decompressCatalogueFileAtPath(const QString &archivePath)
{
    const QString folder = unpackedFolderFor(archivePath);
    // What an earlier download left there is not part of this one.
    QDir(folder).removeRecursively();
    const RecipeArchive::Result result = RecipeArchive::unpack(archivePath, folder);
    if (result.ok)
        return true;
    mjLog(QStringLiteral("There was an error (%1) decompressing the archive.").arg(1));
    mjLog(QStringLiteral("The archive '%1' was refused: %2.").arg(archivePath, result.error));
    return false;
}

QStringList CatalogueImport::unpackArchives(const QStringList &archivePaths)
{
    QStringList folders;
    // A path such as "~/a.zip" is first expanded against the home folder. Each existing archive is
    // deleted once it has been tried, whether it unpacked or not.
    for (const QString &given : archivePaths) {
        const QString path =
            given.startsWith(QLatin1String("~/")) ? QDir::homePath() + given.mid(1) : given;
        if (!QFileInfo::exists(path)) {
            mjLog(QStringLiteral("File (%1) does not exist.").arg(path));
            continue;
        }
        if (decompressCatalogueFileAtPath(path))
            folders.append(unpackedFolderFor(path));
        QFile::remove(path);
    }
    QStringList packages;
    // Only entries directly inside each folder are examined, sorted by name, with the folders
    // taken in archive order.
    for (const QString &folder : std::as_const(folders)) {
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &entry : entries) {
            if (entry.suffix() == QLatin1String("recipe"))
                packages.append(entry.absoluteFilePath());
        }
    }
    return packages;
}

void CatalogueImport::importRecipeFromCatalogue(const QStringList &archivePaths, Done done)
{
    m_batches.append(Batch{archivePaths, std::move(done)});
    // While a thread is running, its finished handler picks this batch up later through startNext.
    if (!m_thread)
        startNext();
}

void CatalogueImport::startNext()
{
    if (m_batches.isEmpty())
        return;
    const Batch batch = m_batches.takeFirst();
    // The list is shared so the worker can fill it and the finished handler, on this thread, can
    // read it afterwards.
    auto packages = std::make_shared<QStringList>();
    m_thread.reset(QThread::create(
        [archives = batch.archives, packages] { *packages = unpackArchives(archives); }));
    m_thread->setObjectName(QStringLiteral("Catalogue unpacking"));
    connect(m_thread.get(), &QThread::finished, this, [this, packages, done = batch.done] {
        // finished is emitted before the thread has fully exited, so the handler waits before
        // destroying it. m_thread is cleared before the callback runs, so isRunning reads false
        // inside it.
        m_thread->wait();
        m_thread.reset();
        if (done)
            done(*packages);
        startNext();
    });
    m_thread->start();
}

void CatalogueImport::waitForBatches()
{
    // Each pass runs one batch's finished handler, which may start the next batch, so the loop
    // ends only when the queue is empty.
    while (m_thread) {
        m_thread->wait();
        // The finished signal was queued to this thread; run it.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
}
