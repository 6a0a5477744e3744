// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QThread;

// Unpacking downloaded catalogue archives for the library: each archive
// into its own folder "Temp/<id>", the archive deleted afterwards, and the
// recipe packages found one level inside those folders handed on to be
// imported. Archives are unpacked off the main thread, one batch at a time.
class CatalogueImport : public QObject
{
    Q_OBJECT
public:
    explicit CatalogueImport(QObject *parent = nullptr);
    ~CatalogueImport() override;

    // Unpacks the archives in the background; `done` gets the packages, on
    // this object's thread.
    using Done = std::function<void(const QStringList &packages)>;
    void importRecipeFromCatalogue(const QStringList &archivePaths, Done done);
    bool isRunning() const { return m_thread != nullptr; }
    // Waits for the running and queued batches (termination, the tool).
    void waitForBatches();

    // "Temp/<archive name without its extension>".
    static QString unpackedFolderFor(const QString &archivePath);
    // Unpacks the archive into its folder (emptied first). A failure is
    // logged and leaves no folder behind.
    static bool decompressCatalogueFileAtPath(const QString &archivePath);
    // The whole batch on the calling thread: every archive that exists is
    // unpacked and deleted (a missing one is logged); the packages are those
    // of the folders unpacked now.
    static QStringList unpackArchives(const QStringList &archivePaths);

private:
    void startNext();

    struct Batch
    {
        QStringList archives;
        Done done;
    };
    QList<Batch> m_batches;
    std::unique_ptr<QThread> m_thread;
};
