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
#include <QThread>

namespace {
std::atomic<MJImportRecipeController *> sharedImporter{nullptr};
const QString PlaylistKey = QStringLiteral("CURRENTPLAYLISTIMPORT");

bool copyFolder(const QString &from, const QString &to)
{
    if (!Files::createDirectoriesRecursively(to))
        return false;
    bool ok = true;
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString target = to + it.filePath().mid(from.size());
        if (it.fileInfo().isDir() && !it.fileInfo().isSymLink())
            ok = QDir().mkpath(target) && ok;
        else if (Files::checkRegularFile(it.filePath()).ok())
            ok = QFile::copy(it.filePath(), target) && ok;
        else if (it.fileInfo().isFile())
            mjLog(QStringLiteral("'%1' was not copied: it is too large.").arg(it.filePath()));
    }
    return ok;
}

// Whether the folder holding a recipe package is one a downloaded recipe was
// unpacked into, which goes once the recipe is in: a folder inside our data
// directory (never the data directory itself), and neither the library's
// recipes folder (nor anything in it) nor the installed catalogue.
bool isDownloadFolder(const QString &recipePath)
{
    const QString data = QDir::cleanPath(Paths::dataDirectory()) + QLatin1Char('/');
    const QString folder = QDir::cleanPath(QFileInfo(recipePath).absolutePath());
    const QString recipes = QDir::cleanPath(Paths::recipesFolder());
    return folder.startsWith(data) && folder.size() > data.size() &&
           !Text::containsString(folder, QStringLiteral("CatalogueRecipes")) && folder != recipes &&
           !folder.startsWith(recipes + QLatin1Char('/'));
}
} // namespace

struct MJImportRecipeController::Batch
{
    QStringList paths;
    bool showSheet = true;
    QList<MJRecipe> recipes;
    QStringList sources;
    QStringList downloadFolders;
    QStringList failed;
    QList<MJRecipePtr> imported;
};

MJImportRecipeController::MJImportRecipeController(MJRecipeController &library, Defaults &defaults,
                                                   NotificationCenter &center, QObject *parent)
    : QObject(parent)
    , m_library(library)
    , m_defaults(defaults)
    , m_center(center)
{
    sharedImporter.store(this);
}

MJImportRecipeController::~MJImportRecipeController()
{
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
    if (m_selectedPlaylist) {
        const QString playlist = m_selectedPlaylist();
        if (!playlist.isEmpty())
            m_defaults.setValue(PlaylistKey, playlist);
    }
    m_items.append(paths);
    checkStatus();
}

void MJImportRecipeController::importRecipesFromDisk(const QStringList &paths, bool showSheet)
{
    m_showSheet = showSheet;
    importRecipesFromDisk(paths);
}

void MJImportRecipeController::checkStatus()
{
    if (!m_items.isEmpty() && !m_running) {
        m_running = true;
        auto batch = std::make_shared<Batch>();
        batch->paths = m_items.first();
        batch->showSheet = m_showSheet;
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
    if (QThread::currentThread() == thread())
        call();
    else
        QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void MJImportRecipeController::work(const std::shared_ptr<Batch> &batch)
{
    if (batch->showSheet) {
        const qsizetype count = batch->paths.size();
        const QString text =
            tr("Parsing %1 file%2").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
        onMain([this, text] {
            if (m_progress) {
                m_progress->setText(text);
                m_progress->startIndeterminateAnimation();
            }
        });
    }
    readFiles(*batch);
    batch->imported = handOver(std::move(batch->recipes), batch->sources, batch->showSheet);
    if (batch->showSheet) {
        const QString text = resultsText(int(batch->imported.size()), batch->failed);
        onMain([this, text] {
            if (m_progress)
                m_progress->showResults(tr("Import Results"), text);
        });
    }
    for (const QString &path : std::as_const(batch->downloadFolders)) {
        // Checked again: the folder goes with everything in it.
        if (isDownloadFolder(path))
            QDir(QFileInfo(path).absolutePath()).removeRecursively();
    }
    onMain([this, batch] { refreshInterface(batch); });
}

void MJImportRecipeController::readFiles(Batch &batch)
{
    for (const QString &path : std::as_const(batch.paths)) {
        const std::optional<ImportReaders::FileResult> result = ImportReaders::read(path);
        if (!result)
            continue; // no reader takes it: skipped, not failed
        if (result->recipes.isEmpty()) {
            batch.failed.append(
                result->problem.isEmpty() ? path : tr("%1: %2").arg(path, result->problem));
            continue;
        }
        for (const MJRecipe &recipe : result->recipes) {
            batch.recipes.append(recipe);
            batch.sources.append(result->fromPackage ? path : QString());
            if (result->fromPackage && recipe.online() && isDownloadFolder(path))
                batch.downloadFolders.append(path);
        }
    }
}

QList<MJRecipePtr> MJImportRecipeController::handOver(QList<MJRecipe> recipes,
                                                      const QStringList &sourcePaths,
                                                      bool showSheet)
{
    // The records are moved, not copied: a large batch must not be held twice.
    QList<MJRecipePtr> records;
    records.reserve(recipes.size());
    QStringList sources;
    for (qsizetype i = 0; i < recipes.size(); ++i) {
        auto record = std::make_shared<MJRecipe>(std::move(recipes[i]));
        record->setName(Text::formatStringToProperCasing(record->name()));
        record->setRecipeDescription(Text::formatStringToProperCasing(record->recipeDescription()));
        record->clearOldName();
        records.append(record);
        sources.append(sourcePaths.size() == 1 ? sourcePaths.first() : sourcePaths.value(i));
    }
    recipes.clear();
    const int total = int(records.size());
    if (showSheet) {
        onMain([this, total] {
            if (m_progress)
                m_progress->startDeterminateAnimation(0, total);
        });
    }
    m_library.importRecipes(records, sources, [this, showSheet](int done, int all) {
        if (!showSheet)
            return;
        const QString text = tr("Importing %1 of %2 recipe%3")
                                 .arg(done)
                                 .arg(all)
                                 .arg(all < 2 ? QString() : QStringLiteral("s"));
        onMain([this, text, done] {
            if (m_progress) {
                m_progress->setValue(done);
                m_progress->setText(text);
            }
        });
    });
    // A package kept under version control keeps its history.
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QString svn = sources.at(i) + QStringLiteral("/.svn");
        if (!sources.at(i).isEmpty() && QFileInfo(svn).isDir() &&
            !records.at(i)->storedPackagePath().isEmpty())
            copyFolder(svn, records.at(i)->storedPackagePath() + QStringLiteral("/.svn"));
    }
    if (showSheet) {
        onMain([this] {
            if (m_progress) {
                m_progress->stopAnimation();
                m_progress->closeSheet();
            }
        });
    }
    return records;
}

QList<MJRecipePtr> MJImportRecipeController::importRecipes(const QList<MJRecipe> &recipes,
                                                           const QStringList &sourcePaths)
{
    return handOver(recipes, sourcePaths, false);
}

void MJImportRecipeController::refreshInterface(const std::shared_ptr<Batch> &batch)
{
    m_library.finishImport();
    if (batch->showSheet) {
        QVariantList ids;
        for (const MJRecipePtr &recipe : std::as_const(batch->imported))
            ids.append(recipe->recipeID());
        m_center.post(Notifications::RecipesToSelectAfterImport, ids);
    }
    if (!m_items.isEmpty())
        m_items.removeFirst();
    m_running = false;
    m_showSheet = true;
    Q_EMIT batchFinished(int(batch->imported.size()), batch->failed);
    checkStatus();
}

void MJImportRecipeController::waitForBatches()
{
    while (m_running) {
        if (m_thread)
            m_thread->wait();
        // The batch's last steps were queued to this thread; run them now.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
}

MJImportRecipeController::Summary
MJImportRecipeController::importRecipesNow(const QStringList &paths)
{
    Batch batch;
    batch.paths = paths;
    readFiles(batch);
    batch.imported = handOver(std::move(batch.recipes), batch.sources, true);
    m_library.finishImport();
    Summary summary;
    summary.imported = int(batch.imported.size());
    summary.failed = batch.failed;
    for (const MJRecipePtr &recipe : std::as_const(batch.imported))
        summary.recipeIDs.append(recipe->recipeID());
    return summary;
}

QString MJImportRecipeController::resultsText(int imported, const QStringList &failed)
{
    QString text;
    if (imported > 0)
        text += tr("%1 recipe%2 imported successfully\n")
                    .arg(imported)
                    .arg(imported < 2 ? QString() : QStringLiteral("s"));
    if (!failed.isEmpty())
        text += tr("Errors were encountered with the following files:\n%1")
                    .arg(Lists::flattenedStringDescription(failed));
    return text;
}
