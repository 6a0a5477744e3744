// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/MJImportRecipeController.h"

#include "import/ImportProgress.h"
#include "import/ImportReaders.h"
#include "library/MJRecipeController.h"
#include "platform/Defaults.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/Paths.h"
#include "support/ListHelpers.h"
#include "support/TextHelpers.h"

#include <atomic>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QThread>

namespace {
// Holds the most recently constructed controller. The destructor clears it only while it still
// points at that same object, so destroying an older instance leaves a newer one in place. Being
// atomic, it can be read from any thread without a data race.
std::atomic<MJImportRecipeController *> sharedImporter{nullptr};
// This Defaults key holds the playlist that was selected when a batch was queued. checkStatus
// empties it once the queue has run dry.
const QString PlaylistKey = QStringLiteral("CURRENTPLAYLISTIMPORT");

// Rebuilds the tree under `from` inside `to`. The walk goes on past failures and reports false if
// any directory or file step failed.
bool copyFolder(const QString &from, const QString &to)
{
    if (!Files::createDirectoriesRecursively(to))
        return false;
    bool ok = true;
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Each entry's target is its path with the `from` prefix swapped for `to`. For example,
        // from "/a/.svn", entry "/a/.svn/x/f" and to "/b/.svn" give "/b/.svn/x/f".
        const QString target = to + it.filePath().mid(from.size());
        // Each call comes before `&& ok`, so an earlier failure never skips a later mkpath or
        // copy. A symlinked directory is not recreated as a directory; it goes through the
        // regular-file check like any other entry.
        if (it.fileInfo().isDir() && !it.fileInfo().isSymLink())
            ok = QDir().mkpath(target) && ok;
        else if (Files::checkRegularFile(it.filePath()).ok())
            ok = QFile::copy(it.filePath(), target) && ok;
        else if (it.fileInfo().isFile())
            mjLog(QStringLiteral("'%1' was not copied: it is too large.").arg(it.filePath()));
    }
    return ok;
}

// The folder a downloaded recipe was unpacked into, which goes once the
// recipe is in: what one download made inside the library's own "Temp" or
// "TempRecipe" folder. Empty for any other package: nothing else is ever
// removed.
QString downloadFolderOf(const QString &recipePath)
{
    // The canonical path resolves links and "..", so a package reached through a link is judged by
    // where it really lies. A path that does not exist gives empty here, and nothing is removed.
    const QString package = QFileInfo(recipePath).canonicalFilePath();
    if (package.isEmpty())
        return QString();
    for (const QString &root : {Paths::tempFolder(), Paths::tempRecipeFolder()}) {
        const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
        // The trailing "/" keeps a sibling such as "/lib/TempX" from matching the root
        // "/lib/Temp". The root itself never matches.
        if (canonicalRoot.isEmpty() || !package.startsWith(canonicalRoot + QLatin1Char('/')))
            continue;
        // The result is the root's first-level child. With root "/lib/Temp", the package
        // "/lib/Temp/d1/r.pkg" gives "/lib/Temp/d1", and "/lib/Temp/r.pkg" gives the package
        // itself.
        const qsizetype end = package.indexOf(QLatin1Char('/'), canonicalRoot.size() + 1);
        return end < 0 ? package : package.left(end);
    }
    return QString();
}

// A real directory is removed with everything in it. A symlink is removed as a link by
// QFile::remove, so whatever it points to stays.
void removeDownload(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}
} // namespace

// One queued import, shared through a shared_ptr between the reader thread and the main thread.
// readFiles fills paths, recipes, sources, downloadFolders and failed on the worker. imported,
// duplicates and unsaved are copied from the library's outcome on the main thread. sources runs
// index for index with recipes and is empty for a recipe that came from no package.
struct MJImportRecipeController::Batch
{
    QStringList paths;
    bool showSheet = true;
    QList<MJRecipe> recipes;
    QStringList sources;
    QStringList downloadFolders;
    QStringList failed;
    QList<MJRecipePtr> imported;
    int duplicates = 0;
    int unsaved = 0;
};

MJImportRecipeController::MJImportRecipeController(MJRecipeController &library, Defaults &defaults,
                                                   NotificationCenter &center, QObject *parent)
    : QObject(parent)
    , m_library(library)
    , m_defaults(defaults)
    , m_center(center)
{
    // Each new controller replaces the shared instance.
    sharedImporter.store(this);
}

MJImportRecipeController::~MJImportRecipeController()
{
    // The reader thread's lambda captures `this`, so it has to end before the object goes.
    if (m_thread)
        m_thread->wait();
    MJImportRecipeController *self = this;
    sharedImporter.compare_exchange_strong(self, nullptr);
}

MJImportRecipeController *MJImportRecipeController::sharedInstance()
{
    return sharedImporter.load();
}

QStringList MJImportRecipeController::types()
{
    return ImportReaders::types();
}

void MJImportRecipeController::importRecipesFromDisk(const QStringList &paths)
{
    // The playlist is written only when a selection callback is set and it returns a non-empty
    // name. A batch queued without a selection therefore keeps the value an earlier batch stored.
    if (m_selectedPlaylist) {
        const QString playlist = m_selectedPlaylist();
        if (!playlist.isEmpty())
            m_defaults.setValue(PlaylistKey, playlist);
    }
    // The paths of one call form one batch. It stays at the front of m_items while it runs, so
    // queuedBatches counts the running batch too.
    m_items.append(paths);
    checkStatus();
}

void MJImportRecipeController::importRecipesFromDisk(const QStringList &paths, bool showSheet)
{
    // The flag is read when checkStatus next starts a batch, and refreshInterface resets it to
    // true after every batch.
    m_showSheet = showSheet;
    importRecipesFromDisk(paths);
}

void MJImportRecipeController::checkStatus()
{
    // Only one batch runs at a time. m_running is set and cleared only on the main thread, in this
    // method and in refreshInterface.
    if (!m_items.isEmpty() && !m_running) {
        m_running = true;
        auto batch = std::make_shared<Batch>();
        batch->paths = m_items.first();
        batch->showSheet = m_showSheet;
        // The previous reader has done its work but may still be exiting. A QThread must not be
        // destroyed while it runs, and reset would destroy it.
        if (m_thread)
            m_thread->wait();
        m_thread.reset(QThread::create([this, batch] { work(batch); }));
        m_thread->setObjectName(QStringLiteral("Import"));
        m_thread->start();
    } else if (m_items.isEmpty()) {
        // The playlist chosen for the finished batches is not used again.
        m_defaults.setValue(PlaylistKey, QString());
    }
}

void MJImportRecipeController::onMain(std::function<void()> call)
{
    // On the owning thread the call runs at once. From any other thread it is queued, and runs
    // only when that thread's event loop (or waitForBatches' sendPostedEvents) delivers it.
    if (QThread::currentThread() == thread())
        call();
    else
        QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void MJImportRecipeController::showProgress(std::function<void(ImportProgress &)> show)
{
    if (!m_progress)
        return;
    // An ImportProgress that accepts calls from any thread is driven straight from the worker; any
    // other kind is reached through the main thread.
    if (m_progress->callableFromAnyThread() || QThread::currentThread() == thread()) {
        show(*m_progress);
        return;
    }
    onMain([this, show = std::move(show)] {
        // Checked again because setProgress may have changed the target before the queued call
        // runs.
        if (m_progress)
            show(*m_progress);
    });
}

void MJImportRecipeController::work(const std::shared_ptr<Batch> &batch)
{
    // Files are read here; the recipes go to the library on the main thread,
    // which owns it, and the library writes them on its disk queue.
    if (batch->showSheet) {
        const qsizetype count = batch->paths.size();
        const QString text =
            count == 1 ? tr("Parsing 1 file") : tr("Parsing %n files", nullptr, int(count));
        showProgress([text](ImportProgress &progress) {
            progress.setText(text);
            progress.startIndeterminateAnimation();
        });
    }
    // Reading runs on the worker thread and touches only this batch.
    readFiles(*batch);
    // Both lambdas hold the batch, so it lives until the library's completion runs. Moving the
    // recipes out leaves the batch without a second copy. finishBatch reports results and removes
    // downloads before refreshInterface pops the queue and starts the next batch.
    onMain([this, batch] {
        handOver(std::move(batch->recipes), batch->sources, batch->showSheet,
                 [this, batch](const MJRecipeController::ImportOutcome &outcome) {
                     batch->imported = outcome.imported;
                     batch->duplicates = outcome.duplicates;
                     batch->unsaved = int(outcome.failed.size());
                     finishBatch(batch);
                     refreshInterface(batch);
                 });
    });
}

void MJImportRecipeController::finishBatch(const std::shared_ptr<Batch> &batch)
{
    if (batch->showSheet) {
        const QString text = resultsText(int(batch->imported.size()), batch->failed,
                                         batch->duplicates, batch->unsaved);
        showProgress(
            [text](ImportProgress &progress) { progress.showResults(tr("Import Results"), text); });
    }
    // Download folders are removed only after the library has taken the recipes.
    for (const QString &folder : std::as_const(batch->downloadFolders)) {
        // Checked again: the folder goes with everything in it.
        if (!folder.isEmpty() && downloadFolderOf(folder) == folder)
            removeDownload(folder);
    }
}

void MJImportRecipeController::readFiles(Batch &batch)
{
    for (const QString &path : std::as_const(batch.paths)) {
        const std::optional<ImportReaders::FileResult> result = ImportReaders::read(path);
        // A std::nullopt result means no reader claimed the file, so it is not counted among the
        // failures.
        if (!result)
            continue; // no reader takes it: skipped, not failed
        if (result->recipes.isEmpty()) {
            // A reader that returned no recipes marks the file as failed, as "path: reason" when
            // it gave a reason and as the bare path otherwise.
            batch.failed.append(
                result->problem.isEmpty() ? path : tr("%1: %2").arg(path, result->problem));
            continue;
        }
        for (const MJRecipe &recipe : result->recipes) {
            batch.recipes.append(recipe);
            batch.sources.append(result->fromPackage ? path : QString());
            // Only online recipes that came from a package mark their download folder for removal.
            // A folder that many recipes share is listed once.
            const QString download =
                result->fromPackage && recipe.online() ? downloadFolderOf(path) : QString();
            if (!download.isEmpty() && !batch.downloadFolders.contains(download))
                batch.downloadFolders.append(download);
        }
    }
}

namespace {

// A package kept under version control keeps its history. Each source is
// looked at once: a file of 100,000 recipes is one source.
void keepVersionControl(const QList<MJRecipePtr> &records, const QStringList &sources,
                        const QList<MJRecipePtr> &imported)
{
    // Caches whether each source has a ".svn" directory, so a source is checked on disk only once.
    // records and sources must have the same length, as handOver builds them.
    QHash<QString, bool> versioned;
    // Built on first need from the pointers of the records the library actually stored. Duplicates
    // and records that failed to save get no ".svn" copy.
    QSet<const MJRecipe *> written;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QString &source = sources.at(i);
        if (source.isEmpty())
            continue;
        auto known = versioned.constFind(source);
        if (known == versioned.cend())
            known = versioned.insert(source, QFileInfo(source + QStringLiteral("/.svn")).isDir());
        if (!known.value())
            continue;
        if (written.isEmpty()) {
            for (const MJRecipePtr &record : imported)
                written.insert(record.get());
        }
        if (written.contains(records.at(i).get()))
            copyFolder(source + QStringLiteral("/.svn"),
                       records.at(i)->storedPackagePath() + QStringLiteral("/.svn"));
    }
}

} // namespace

void MJImportRecipeController::handOver(QList<MJRecipe> recipes, const QStringList &sourcePaths,
                                        bool showSheet, Done done)
{
    // The records are moved, not copied: a large batch must not be held twice.
    QList<MJRecipePtr> records;
    records.reserve(recipes.size());
    QStringList sources;
    for (qsizetype i = 0; i < recipes.size(); ++i) {
        // Each recipe is moved out of the list, so only one copy of a large batch exists at a
        // time.
        auto record = std::make_shared<MJRecipe>(std::move(recipes[i]));
        record->setName(Text::formatStringToProperCasing(record->name()));
        record->setRecipeDescription(Text::formatStringToProperCasing(record->recipeDescription()));
        record->clearOldName();
        records.append(record);
        // A single source path applies to every recipe; otherwise value(i) gives each recipe its
        // own. With 3 recipes, {"/a"} gives "/a" to each, while an empty list gives "" to each.
        sources.append(sourcePaths.size() == 1 ? sourcePaths.first() : sourcePaths.value(i));
    }
    // Drops the moved-from shells.
    recipes.clear();
    const int total = int(records.size());
    if (showSheet)
        showProgress(
            [total](ImportProgress &progress) { progress.startDeterminateAnimation(0, total); });
    // The library calls this with the count written so far. The singular text is used only while
    // the total is below 2.
    auto progressOf = [this, showSheet](int written, int all) {
        if (!showSheet)
            return;
        const QString text = all < 2 ? tr("Importing %1 of %2 recipe").arg(written).arg(all)
                                     : tr("Importing %1 of %n recipes", nullptr, all).arg(written);
        showProgress([text, written](ImportProgress &progress) {
            progress.setValue(written);
            progress.setText(text);
        });
    };
    // On completion, version-control folders are copied for the imported records, the sheet is
    // closed, and then `done` receives the outcome.
    m_library.importRecipes(records, sources, progressOf,
                            [this, records, sources, showSheet,
                             done](const MJRecipeController::ImportOutcome &outcome) {
                                keepVersionControl(records, sources, outcome.imported);
                                if (showSheet)
                                    showProgress([](ImportProgress &progress) {
                                        progress.stopAnimation();
                                        progress.closeSheet();
                                    });
                                if (done)
                                    done(outcome);
                            });
}

void MJImportRecipeController::importRecipes(const QList<MJRecipe> &recipes,
                                             const QStringList &sourcePaths, Done done)
{
    // The recipes are copied into handOver's by-value parameter, and no progress sheet is shown.
    handOver(recipes, sourcePaths, false, std::move(done));
}

void MJImportRecipeController::refreshInterface(const std::shared_ptr<Batch> &batch)
{
    m_library.finishImport();
    // Only batches that showed a sheet ask for their new recipes to be selected.
    if (batch->showSheet) {
        QVariantList ids;
        for (const MJRecipePtr &recipe : std::as_const(batch->imported))
            ids.append(recipe->recipeID());
        m_center.post(Notifications::RecipesToSelectAfterImport, ids);
    }
    // Removes the finished batch, which has stayed at the front since checkStatus started it.
    if (!m_items.isEmpty())
        m_items.removeFirst();
    // Both flags are reset before checkStatus so it can start the next queued batch. batchFinished
    // is emitted before that batch starts.
    m_running = false;
    m_showSheet = true;
    Q_EMIT batchFinished(int(batch->imported.size()), batch->failed);
    checkStatus();
}

void MJImportRecipeController::waitForBatches()
{
    // Each round waits for the reader, delivers the queued hand-over, and lets the library finish.
    // The loop goes round again while the completion has not yet run or refreshInterface has
    // started another batch.
    while (m_running) {
        if (m_thread)
            m_thread->wait();
        // The batch's hand-over was queued to this thread; run it, then let
        // the library finish writing.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        m_library.waitForBackgroundWork();
    }
}

MJImportRecipeController::Summary
MJImportRecipeController::importRecipesNow(const QStringList &paths)
{
    // This batch bypasses the queue: m_running and m_items are left untouched, and the files are
    // read on the calling thread.
    auto batch = std::make_shared<Batch>();
    batch->paths = paths;
    readFiles(*batch);
    bool finished = false;
    handOver(std::move(batch->recipes), batch->sources, true,
             [this, batch, &finished](const MJRecipeController::ImportOutcome &outcome) {
                 batch->imported = outcome.imported;
                 batch->duplicates = outcome.duplicates;
                 batch->unsaved = int(outcome.failed.size());
                 finishBatch(batch);
                 finished = true;
             });
    // The completion is expected to run while the library's background work is waited for, and the
    // assertion checks this. Unlike refreshInterface, no selection notification is posted and
    // batchFinished is not emitted.
    m_library.waitForBackgroundWork();
    Q_ASSERT(finished);
    // finishImport may start more background work, so the library is waited for once more before
    // the summary is read.
    m_library.finishImport();
    m_library.waitForBackgroundWork();
    Summary summary;
    summary.imported = int(batch->imported.size());
    summary.failed = batch->failed;
    summary.duplicates = batch->duplicates;
    summary.unsaved = batch->unsaved;
    for (const MJRecipePtr &recipe : std::as_const(batch->imported))
        summary.recipeIDs.append(recipe->recipeID());
    return summary;
}

QString MJImportRecipeController::resultsText(int imported, const QStringList &failed,
                                              int duplicates, int unsaved)
{
    QString text;
    // Each part ends with a line break. Three imports, one duplicate and no failures give "3
    // recipes imported successfully\n1 duplicate ignored\n". The text is empty when every count is
    // zero and nothing failed.
    if (imported > 0)
        text += imported < 2 ? tr("%1 recipe imported successfully\n").arg(imported)
                             : tr("%n recipes imported successfully\n", nullptr, imported);
    if (duplicates > 0)
        text += duplicates == 1 ? tr("1 duplicate ignored\n")
                                : tr("%n duplicates ignored\n", nullptr, duplicates);
    if (unsaved > 0)
        text += unsaved == 1
                    ? tr("1 recipe could not be saved to the library\n")
                    : tr("%n recipes could not be saved to the library\n", nullptr, unsaved);
    if (!failed.isEmpty())
        text += tr("Errors were encountered with the following files:\n%1")
                    .arg(Lists::flattenedStringDescription(failed));
    return text;
}

QString MJImportRecipeController::resultsText(const Summary &summary)
{
    // Forwards the summary's fields to the counting overload.
    return resultsText(summary.imported, summary.failed, summary.duplicates, summary.unsaved);
}
