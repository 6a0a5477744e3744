// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"
#include "library/MJRecipeController.h"

#include <functional>
#include <memory>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class Defaults;
class ImportProgress;
class NotificationCenter;
class QThread;

// Every recipe that enters the library from outside passes through here:
// batches of files are queued and read one batch at a time on a background
// thread, by the reader their extension names; the recipes go to the library
// in one batch; progress and results are shown through an ImportProgress
// (on the main thread), and the new recipes are selected afterwards.
class MJImportRecipeController : public QObject
{
    Q_OBJECT
public:
    MJImportRecipeController(MJRecipeController &library, Defaults &defaults,
                             NotificationCenter &center, QObject *parent = nullptr);
    ~MJImportRecipeController() override;
    static MJImportRecipeController *sharedInstance();

    void setProgress(ImportProgress *progress) { m_progress = progress; }
    // The plain playlist selected in the source list, if any (it receives the
    // batch's recipes).
    void setSelectedPlainPlaylist(std::function<QString()> playlist)
    {
        m_selectedPlaylist = std::move(playlist);
    }

    static QStringList types();

    // Queues a batch; it starts when the one before it has finished.
    void importRecipesFromDisk(const QStringList &paths);
    void importRecipesFromDisk(const QStringList &paths, bool showSheet);
    // Reads and imports a batch on this thread, start to finish (the
    // command-line tool). Returns the batch's summary.
    struct Summary
    {
        int imported = 0;
        // One line per file that gave no recipe: its path, and the reason
        // when it is known ("/x/big.mmf: too large (…)").
        QStringList failed;
        int duplicates = 0; // recipes the library held already
        int unsaved = 0;    // recipes whose package could not be written
        QList<qint64> recipeIDs;
    };
    Summary importRecipesNow(const QStringList &paths);

    // Hands recipes made elsewhere (text import) to the library; done runs on
    // this thread once they are in. sourcePaths: none, one for all, or one
    // per recipe.
    using Done = std::function<void(const MJRecipeController::ImportOutcome &)>;
    void importRecipes(const QList<MJRecipe> &recipes, const QStringList &sourcePaths, Done done);

    bool isRunning() const { return m_running; }
    // Runs the queued batches to their end on this (the main) thread's
    // behalf: for termination, which must not cut an import short.
    void waitForBatches();
    int queuedBatches() const { return int(m_items.size()); }

    // The results alert's text for a batch.
    static QString resultsText(int imported, const QStringList &failed, int duplicates = 0,
                               int unsaved = 0);
    static QString resultsText(const Summary &summary);

Q_SIGNALS:
    void batchFinished(int imported, const QStringList &failed);

private:
    struct Batch;
    void checkStatus();
    void work(const std::shared_ptr<Batch> &batch);
    void readFiles(Batch &batch);
    void handOver(QList<MJRecipe> recipes, const QStringList &sourcePaths, bool showSheet,
                  Done done);
    void finishBatch(const std::shared_ptr<Batch> &batch);
    void refreshInterface(const std::shared_ptr<Batch> &batch);
    void onMain(std::function<void()> call);
    void showProgress(std::function<void(ImportProgress &)> show);
    void progressText(const QString &text);

    MJRecipeController &m_library;
    Defaults &m_defaults;
    NotificationCenter &m_center;
    ImportProgress *m_progress = nullptr;
    std::function<QString()> m_selectedPlaylist;
    QList<QStringList> m_items;
    bool m_running = false;
    bool m_showSheet = true;
    std::unique_ptr<QThread> m_thread;
};
