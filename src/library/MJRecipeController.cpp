// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/MJRecipeController.h"

#include "library/LibrarySnapshot.h"
#include "library/PackageBatch.h"
#include "library/RecipeIndex.h"
#include "library/RecipePackage.h"
#include "platform/Defaults.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/Paths.h"
#include "support/EveryCore.h"

#include <atomic>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
std::atomic<MJRecipeController *> sharedLibrary{nullptr};
} // namespace

// Holds the state of one background details read. Slot i of waiting, sources and details belongs
// to the same record. The reader thread only assigns into details. waiting and sources are filled
// before the thread starts. The object stays owned through m_detailsReading until adoptReadDetails
// joins the thread and takes it back.
struct MJRecipeController::DetailsReading
{
    QList<MJRecipePtr> waiting; // the loaded records whose details wait (main thread only)
    // Each record's pending source, collected on the main thread so the reader never has to ask a
    // record for it.
    std::vector<std::shared_ptr<const MJRecipe::DetailsSource>> sources;
    // One slot per source, sized before the reader starts so it never reallocates. A slot stays
    // empty when cancellation skipped its read.
    std::vector<std::optional<MJRecipe::Details>> details; // the reader's
};

MJRecipeController::MJRecipeController(Defaults &defaults, NotificationCenter &center,
                                       QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_center(center)
    , m_store(QDir::cleanPath(Paths::recipesFolder()))
    , m_ids(defaults)
{
    // Saves requested through SaveAllRecipes are coalesced: each request restarts this single-shot
    // timer, so a burst of requests becomes one background save five seconds after the last one.
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(5000);
    connect(&m_saveTimer, &QTimer::timeout, this, &MJRecipeController::saveAllRecipesInBackground);

    const QString indexFile = Paths::recipesIndexFile();
    QHash<qint64, QString> entries;
    IndexJournal::Replay journal;
    // When the index reads, its entries are adopted. Otherwise the store's current index is
    // serialized and written, so the file exists from here on.
    if (RecipeIndex::read(indexFile, &entries, &journal) == RecipeIndex::LoadResult::Read)
        m_store.index().assign(entries);
    else
        RecipeIndex::writeBytes(indexFile, m_store.index().serialized());
    // The changes recorded by assign are already in the file. Taking them here keeps the next
    // storeIndexChanges or updatePlist from writing them again.
    m_store.index().takeChanges(); // the file holds them
    // A replayed journal means one still lies beside the index. updatePlist then rewrites the
    // whole index even when no change is pending, which folds the journal in.
    m_journalHolds = journal.applied > 0;
    // No identifier the index holds is ever handed out again.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        m_ids.raiseFloor(it.key());
    // Observers are registered before this object is published as the shared instance.
    observeNotifications();
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this,
                &MJRecipeController::leaveRecordsAtExit);
    // The shared pointers are set last, once every member they expose is constructed.
    sharedLibrary.store(this);
    MJCuisineController::setSharedInstance(&m_cuisines);
    MJCourseController::setSharedInstance(&m_courses);
    MJIngredientRecipeMappingController::setSharedInstance(&m_ingredients);
}

MJRecipeController::~MJRecipeController()
{
    // Removed first: every observer lambda captures this, and none may run while the members below
    // are torn down.
    m_center.removeObserver(this);
    // A timeout from here on would queue a save against a controller that is going away.
    m_saveTimer.stop();
    // A snapshot being written is only a cache: it does not hold up the exit.
    m_cancelSnapshot = true;
    // LibrarySnapshot::write is handed m_cancelSnapshot, so setting it before the join lets the
    // writer stop early.
    waitForSnapshot();
    // The reader checks this flag before each source, so the remaining reads are skipped. The join
    // is still needed because the thread captures this and writes into m_detailsReading.
    m_cancelDetails = true;
    if (m_detailsReader.joinable())
        m_detailsReader.join();
    // Waits for the disk queue's pending jobs; each can capture this.
    m_disk.waitForIdle();
    // Everything is on disk: what is left is memory only.
    if (m_leaveRecordsAtExit) {
        m_store.leaveContentsAtExit();
        m_cuisines.leaveContentsAtExit();
        m_courses.leaveContentsAtExit();
        m_ingredients.leaveContentsAtExit();
    }
    // compare_exchange_strong needs an lvalue for the expected value. It clears the shared pointer
    // only if it still names this object, so a controller registered later keeps its place.
    MJRecipeController *self = this;
    sharedLibrary.compare_exchange_strong(self, nullptr);
    // The same rule holds for each sub-controller: only a registration that points into this
    // object is cleared.
    if (MJCuisineController::sharedInstance() == &m_cuisines)
        MJCuisineController::setSharedInstance(nullptr);
    if (MJCourseController::sharedInstance() == &m_courses)
        MJCourseController::setSharedInstance(nullptr);
    if (MJIngredientRecipeMappingController::sharedInstance() == &m_ingredients)
        MJIngredientRecipeMappingController::setSharedInstance(nullptr);
}

MJRecipeController *MJRecipeController::sharedInstance()
{
    return sharedLibrary.load();
}

void MJRecipeController::observeNotifications()
{
    using namespace Notifications;
    // The imported record travels in the notification's object as an MJRecipePtr. importRecipe
    // ignores a null one.
    m_center.addObserver(this, ImportRecipe, [this](const Notification &n) {
        importRecipe(n.object.value<MJRecipePtr>());
    });
    m_center.addObserver(this, NewRecipe, [this](const Notification &) { newRecipe(); });
    m_center.addObserver(this, SaveRecipe, [this](const Notification &) { saveEditedRecipe(); });
    // Here the object carries a recipe ID rather than a record.
    m_center.addObserver(this, DisplayRecipe, [this](const Notification &n) {
        if (m_hooks.editRecipe)
            m_hooks.editRecipe(getRecipe(n.object.toLongLong()), false);
    });
    m_center.addObserver(this, SaveAllRecipes, [this](const Notification &) {
        // Queued, so the timer restart happens from the event loop. Every SaveAllRecipes pushes
        // the save back by the full interval.
        QMetaObject::invokeMethod(this, &MJRecipeController::saveRecipesLater,
                                  Qt::QueuedConnection);
    });
    // The immediate variant stops the timer and queues the saves at once.
    m_center.addObserver(this, SaveAllRecipesImmediately,
                         [this](const Notification &) { saveAllRecipesInBackground(); });
}

// ---- access

qint64 MJRecipeController::recipeWithPath(const QString &path) const
{
    // The path is cleaned first so it matches the store's form. An empty name means the path names
    // no package of the store.
    const QString name = m_store.packageNameOf(QDir::cleanPath(path));
    if (name.isEmpty())
        return NotFound;
    const QHash<qint64, QString> &entries = m_store.index().entries();
    // A linear scan over the whole index. If two entries named the same package, QHash order would
    // decide which ID is returned.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    return NotFound;
}

QHash<qint64, QString> MJRecipeController::index() const
{
    // Returns a copy that maps each ID to its full package path. Later index changes do not affect
    // it.
    QHash<qint64, QString> paths;
    const QHash<qint64, QString> &entries = m_store.index().entries();
    paths.reserve(entries.size());
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        paths.insert(it.key(), m_store.packagePath(it.value()));
    return paths;
}

// ---- loading

void MJRecipeController::startLoading()
{
    // One load per controller. rebuildIndex clears m_loaded to allow another.
    if (m_loading || m_loaded)
        return;
    m_loading = true;
    // Copied by value: the job reads this snapshot on the disk queue while the main thread may
    // keep changing the live index.
    const QHash<qint64, QString> snapshot = m_store.index().entries();
    const QString folder = m_store.folder();
    if (!snapshot.isEmpty())
        m_center.post(Notifications::UpdateStatusBarNoClear,
                      tr("Loading %1 recipes...").arg(snapshot.size()));
    m_disk.enqueue([this, snapshot, folder]() -> DiskQueue::Apply {
        // The snapshot cache beside the index file. Its record count is carried back to applyLoad
        // to judge whether the cache has gone stale.
        const LibrarySnapshot kept(LibrarySnapshot::pathFor(Paths::recipesIndexFile()));
        LibraryLoader::Options options;
        options.snapshot = &kept;
        options.stamps = true;
        // The loader takes any IDs it needs from the same allocator as the main thread, so the two
        // never hand out one ID twice.
        options.allocator = &m_ids;
        options.progress = [this](int done, int total) {
            m_center.post(Notifications::UpdateStatusBar,
                          tr("Loaded %1 of %2 recipes").arg(done).arg(total));
        };
        // The result sits behind a shared pointer because the returned lambda is not mutable. A
        // const capture of the pointer still lets applyLoad receive the non-const Result it needs.
        auto result =
            std::make_shared<LibraryLoader::Result>(LibraryLoader::load(folder, snapshot, options));
        const qsizetype keptRecords = kept.size();
        // The job's returned function is what applies the load. The loading itself touches the
        // allocator and the notification center, not the store.
        return [this, snapshot, result, keptRecords] {
            applyLoad(snapshot, *result, false, keptRecords);
        };
    });
}

void MJRecipeController::readRecipes(bool readOnly)
{
    if (!readOnly) {
        // The writable path loads on the disk queue and then blocks until that load and the
        // details read it starts are adopted.
        startLoading();
        waitForBackgroundWork();
        return;
    }
    // A second process only reads: nothing on disk changes, no IDs are
    // handed out, and it needs no queue.
    const LibrarySnapshot kept(LibrarySnapshot::pathFor(Paths::recipesIndexFile()));
    LibraryLoader::Options options;
    // A read-only process leaves damaged or stray packages as they are.
    options.repair = false;
    options.snapshot = &kept;
    const QHash<qint64, QString> snapshot = m_store.index().entries();
    LibraryLoader::Result result = LibraryLoader::load(m_store.folder(), snapshot, options);
    // Set only so that applyLoad, which clears it, leaves the flags in the same state as after a
    // queued load.
    m_loading = true;
    applyLoad(snapshot, result, true);
}

void MJRecipeController::applyLoad(const QHash<qint64, QString> &snapshot,
                                   LibraryLoader::Result &result, bool readOnly,
                                   qsizetype keptRecords)
{
    // m_loadFigures keeps the two counts: records taken from the snapshot and records read from
    // packages.
    m_loadFigures = {result.fromSnapshot, result.fromPackages};
    m_stamps.insert(result.stamps);
    // Recipes added before or while loading ran keep their place: a package
    // they were stored in is theirs, and the loader never gives out an
    // identifier the allocator handed to them.
    QList<MJRecipePtr> loaded;
    loaded.reserve(result.recipes.size());
    // Consider a loaded record with ID 7 while newRecipe already put an unsaved ID 7 into the
    // store. The two package paths differ, so the loaded record is renumbered. If the paths match,
    // the record already present stays and the loaded copy is dropped.
    for (const MJRecipePtr &record : std::as_const(result.recipes)) {
        const MJRecipePtr present = m_store.get(record->recipeID());
        if (present && present != record) {
            if (present->storedPackagePath() == record->storedPackagePath())
                continue;
            mjLog(QStringLiteral("The loaded recipe '%1' had the ID %2 of a recipe made meanwhile; "
                                 "it gets a new one.")
                      .arg(record->name())
                      .arg(record->recipeID()));
            record->setRecipeID(m_ids.allocate());
        }
        loaded.append(record);
    }
    result.recipes = loaded;
    m_store.insert(result.recipes);
    // Index entries whose package could not be read this time go; entries
    // made while loading ran stay.
    for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it) {
        if (!result.index.contains(it.key()) && !m_store.contains(it.key()))
            m_store.index().remove(it.key());
    }
    // Compared against the snapshot: a difference means renumbering or pruning changed the index
    // and it must be written.
    const bool indexChanged = m_store.index().entries() != snapshot;
    deferToIndexes(result.recipes);
    m_loading = false;
    m_loaded = true;
    // A read-only process takes the changes and discards them, so none of them is ever written.
    if (indexChanged && !readOnly)
        storeIndexChanges();
    else if (readOnly)
        m_store.index().takeChanges();
    // A snapshot that missed more than a few packages, or kept records of
    // packages that are gone, is written anew.
    const qsizetype behind = result.fromPackages + keptRecords - result.fromSnapshot;
    if (!readOnly && behind > 0 && behind > m_store.count() / 100)
        writeSnapshot();
    for (const RemovalJournal::Failure &failure : std::as_const(result.removalFailures))
        report(tr("The deleted recipe package '%1' could not be moved to the trash (%2). It stays "
                  "out of the "
                  "library; Marjolen tries again at the next start.")
                   .arg(m_store.packagePath(failure.packageName), failure.error));
    // The details are read from here on; a reader leaves them until asked for.
    if (!readOnly)
        readDetailsInBackground(result.recipes);
    // The IDs are gathered after any renumbering, so recipesAdded reports the IDs the records now
    // have.
    QList<qint64> ids;
    ids.reserve(result.recipes.size());
    for (const MJRecipePtr &record : std::as_const(result.recipes))
        ids.append(record->recipeID());
    // Queued, so the outline reload runs after this call and its signals have returned.
    QMetaObject::invokeMethod(this, &MJRecipeController::postReload, Qt::QueuedConnection);
    m_center.post(Notifications::ChangeStatus);
    if (!ids.isEmpty())
        Q_EMIT recipesAdded(ids);
    Q_EMIT loadingFinished();
    // A reader reads no details in the background, so it signals at once.
    if (readOnly)
        Q_EMIT detailsRead();
}

void MJRecipeController::readDetailsInBackground(const QList<MJRecipePtr> &records)
{
    // This joins any earlier reader and hands back its results first. m_detailsReader must not be
    // joinable when it is assigned, or std::terminate is called.
    adoptReadDetails();
    auto reading = std::make_unique<DetailsReading>();
    for (const MJRecipePtr &record : records) {
        if (const std::shared_ptr<const MJRecipe::DetailsSource> &source =
                record->pendingDetails()) {
            reading->waiting.append(record);
            reading->sources.push_back(source);
        }
    }
    reading->details.resize(reading->sources.size());
    m_cancelDetails = false;
    m_detailsPending = true;
    // The reader touches only the sources (safe on any thread) and its own
    // results; the records get them back on this thread.
    m_detailsReader = std::thread([this, sources = &reading->sources, details = &reading->details] {
        // Each index call writes only its own slot, so the calls share no written state.
        EveryCore::forEach(size_t(0), sources->size(), [&](size_t i) {
            if (!m_cancelDetails)
                (*details)[i] = (*sources)[i]->read();
        });
        // A queued call runs in the thread that owns this object, so records adopt their details
        // there and never on the reader thread.
        QMetaObject::invokeMethod(this, &MJRecipeController::adoptReadDetails,
                                  Qt::QueuedConnection);
    });
    m_detailsReading = std::move(reading);
}

void MJRecipeController::adoptReadDetails()
{
    // Both the queued call and waitForDetails arrive here. Whichever comes second finds the thread
    // already joined and returns without emitting detailsRead again.
    if (!m_detailsReader.joinable())
        return;
    // When called early, as waitForDetails does, this blocks until every source has been read.
    m_detailsReader.join();
    const std::unique_ptr<DetailsReading> reading = std::move(m_detailsReading);
    for (qsizetype i = 0; i < reading->waiting.size(); ++i) {
        // An empty slot leaves its record untouched.
        if (std::optional<MJRecipe::Details> &details = reading->details[size_t(i)])
            reading->waiting.at(i)->adoptDetails(reading->sources[size_t(i)], std::move(*details));
    }
    m_detailsPending = false;
    Q_EMIT detailsRead();
}

void MJRecipeController::waitForDetails()
{
    adoptReadDetails();
}

void MJRecipeController::rebuildIndex()
{
    // No load, save or index write may run while the store is being emptied.
    waitForBackgroundWork();
    const QList<MJRecipePtr> forgotten = m_store.all();
    // Every record leaves the store and the cuisine, course and ingredient indexes before the
    // reload, so none of them is listed twice.
    m_store.remove(m_store.ids());
    m_store.index().clear();
    removeFromIndexes(forgotten);
    // Without this, the startLoading reached through readRecipes would return at once.
    m_loaded = false;
    readRecipes(false);
    // The reload itself blocks, so this whole-index write sees the rebuilt entries. The final wait
    // makes sure that write has finished when rebuildIndex returns.
    updatePlist();
    waitForBackgroundWork();
}

// ---- changes

void MJRecipeController::addRecords(const QList<MJRecipePtr> &records)
{
    // A record replaced under its ID (a re-import) is no longer the library's.
    removeFromIndexes(m_store.insert(records));
    deferToIndexes(records);
}

void MJRecipeController::deferToIndexes(const QList<MJRecipePtr> &recipes)
{
    // The indexes file these on this thread a slice at a time: loading and
    // importing do not wait for them.
    if (!m_indexing || recipes.isEmpty())
        return;
    m_cuisines.deferRecipes(recipes);
    m_courses.deferRecipes(recipes);
    m_ingredients.deferRecipes(recipes);
    // Queued, so the first slice is filed on a later turn of the event loop, after the caller
    // returns.
    QMetaObject::invokeMethod(this, &MJRecipeController::fileDeferredIndexes, Qt::QueuedConnection);
}

void MJRecipeController::fileDeferredIndexes()
{
    // A slice per turn of the event loop keeps the interface responsive; an
    // index asked for in between files the rest at once.
    constexpr qsizetype Slice = 2048;
    // Each index files up to 2048 records and reports how many it still has waiting. With 5000
    // waiting in one index, this takes three turns: 2048, 2048, then 904.
    const qsizetype waiting = m_cuisines.fileDeferredRecipes(Slice) +
                              m_courses.fileDeferredRecipes(Slice) +
                              m_ingredients.fileDeferredRecipes(Slice);
    if (waiting > 0)
        QMetaObject::invokeMethod(this, &MJRecipeController::fileDeferredIndexes,
                                  Qt::QueuedConnection);
}

void MJRecipeController::removeFromIndexes(const QList<MJRecipePtr> &recipes)
{
    if (recipes.isEmpty())
        return;
    m_cuisines.forgetRecipes(recipes);
    m_courses.forgetRecipes(recipes);
    m_ingredients.forgetRecipes(recipes);
}

MJRecipePtr MJRecipeController::newRecipe()
{
    auto recipe = std::make_shared<MJRecipe>();
    // The record is only in memory until it is saved. A record with an empty name is never
    // written.
    recipe->setRecipeID(allocateID());
    recipe->setAddedDate(QDateTime::currentDateTime());
    addRecords({recipe});
    // Emitted before the editor opens, so views already list the new recipe when it is shown.
    Q_EMIT recipesAdded({recipe->recipeID()});
    if (m_hooks.editRecipe)
        m_hooks.editRecipe(recipe, true);
    return recipe;
}

std::optional<MJRecipe> MJRecipeController::readStoredRecipe(qint64 recipeID)
{
    QHash<qint64, QString> index;
    // Reads the index and package straight from disk, not from the store. The map starts empty, so
    // an ID the file does not list yields an empty name and nullopt.
    RecipeIndex::read(Paths::recipesIndexFile(), &index);
    const QString name = index.value(recipeID);
    if (name.isEmpty())
        return std::nullopt;
    std::optional<MJRecipe> recipe =
        RecipePackage::readFromFile(Paths::recipesFolder() + QLatin1Char('/') + name);
    // Rejects a package that now holds another recipe than the index says.
    if (recipe && recipe->recipeID() != recipeID)
        return std::nullopt;
    return recipe;
}

QString MJRecipeController::versionStamp(const QDateTime &when)
{
    // The offset is taken in whole minutes. For +5:30 it is 330, giving "+0530"; for -3:30 it is
    // -210, and qAbs gives "-0330".
    const int offset = when.offsetFromUtc() / 60;
    const QChar sign = offset < 0 ? QLatin1Char('-') : QLatin1Char('+');
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + sign +
           QStringLiteral("%1%2")
               .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
               .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
}

bool MJRecipeController::saveRecipe(const MJRecipePtr &recipe)
{
    if (!recipe)
        throw InvalidArgumentError(QStringLiteral("The recipe to save must not be nil."));
    if (recipe->name().isEmpty()) {
        mjLog(QStringLiteral("Not writing the recipe to disk, because the name is empty."));
        return false;
    }
    // Stamped before the copy is taken, so the written copy carries the version.
    recipe->setVersion(versionStamp(QDateTime::currentDateTime()));
    // The job writes a copy and remembers the generation. Edits made while the write runs do not
    // reach the file, and the generation is handed to adoptSavedCopy when the result comes back.
    queueSaves({SaveJob{recipe, *recipe, recipe->generation(), false}});
    return true;
}

void MJRecipeController::saveEditedRecipe()
{
    const MJRecipePtr recipe = m_hooks.editedRecipe ? m_hooks.editedRecipe() : nullptr;
    if (!recipe) {
        mjLog(QStringLiteral("Unable to save recipe, because it was nil."));
        return;
    }
    // Read before the editor is committed and cleared.
    const bool isNew = m_hooks.editedRecipeIsNew && m_hooks.editedRecipeIsNew();
    if (m_hooks.commitEditor)
        m_hooks.commitEditor();
    // The result is not checked: a recipe with an empty name is not written, yet the editor is
    // still cleared and the outline reloaded.
    saveRecipe(recipe);
    if (isNew && m_hooks.plainPlaylistShown && m_hooks.plainPlaylistShown() &&
        m_hooks.addToShownPlaylist)
        m_hooks.addToShownPlaylist(recipe->recipeID());
    if (m_hooks.clearEditor)
        m_hooks.clearEditor();
    postReload();
    if (isNew)
        m_center.post(Notifications::RecipesToSelectAfterImport, QVariantList{recipe->recipeID()});
}

void MJRecipeController::editRecipe(qint64 recipeID)
{
    const MJRecipePtr recipe = getRecipe(recipeID);
    if (!recipe)
        throw InvalidArgumentError(QStringLiteral("No recipe was found for ID '%1'").arg(recipeID));
    if (m_hooks.editRecipe)
        m_hooks.editRecipe(recipe, false);
}

void MJRecipeController::importRecipe(const MJRecipePtr &recipe)
{
    if (recipe)
        importRecipes({recipe}, {});
}

void MJRecipeController::importRecipes(const QList<MJRecipePtr> &recipes,
                                       const QStringList &sourcePaths,
                                       const std::function<void(int, int)> &progress,
                                       const std::function<void(const ImportOutcome &)> &done)
{
    // A package of this library imported again keeps its ID (and so its
    // place in playlists); everything else is numbered afresh.
    QList<bool> keepsID;
    int fresh = 0;
    for (qsizetype i = 0; i < recipes.size(); ++i) {
        const QString source = sourcePaths.value(i);
        const qint64 id = recipes.at(i)->recipeID();
        // A recipe keeps its ID only if that ID is in the index and the source path, made absolute
        // and cleaned, equals the package path of that entry. Take ID 12 imported from the very
        // package index entry 12 names: it keeps 12.
        const bool keep = id >= 0 && !source.isEmpty() && m_store.index().contains(id) &&
                          m_store.packagePath(m_store.index().value(id)) ==
                              QDir::cleanPath(QFileInfo(source).absoluteFilePath());
        keepsID.append(keep);
        fresh += keep ? 0 : 1;
    }
    // The fresh IDs are used as next, next+1 and so on, one per recipe that does not keep its ID.
    qint64 next = allocateIDs(fresh);
    // A single UTC time for the whole batch.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (qsizetype i = 0; i < recipes.size(); ++i) {
        MJRecipe &recipe = *recipes.at(i);
        if (!keepsID.at(i))
            recipe.setRecipeID(next++);
        recipe.setAddedDate(now);
    }
    // Until the job hands them back, the records belong to it alone.
    m_disk.enqueue([this, recipes, progress, done]() -> DiskQueue::Apply {
        QList<MJRecipe *> records;
        records.reserve(recipes.size());
        for (const MJRecipePtr &recipe : recipes)
            records.append(recipe.get());
        PackageBatch::Options options;
        options.skipDuplicates = true;
        options.progress = progress;
        const QList<PackageBatch::Outcome> outcomes = PackageBatch::write(records, options);
        return [this, recipes, outcomes, done] {
            ImportOutcome outcome;
            for (qsizetype i = 0; i < recipes.size(); ++i) {
                // An outcome list shorter than recipes counts each missing entry as Failed.
                switch (outcomes.value(i, PackageBatch::Outcome::Failed)) {
                case PackageBatch::Outcome::Written:
                    outcome.imported.append(recipes.at(i));
                    break;
                case PackageBatch::Outcome::Duplicate:
                    ++outcome.duplicates;
                    break;
                case PackageBatch::Outcome::Failed:
                    outcome.failed.append(recipes.at(i));
                    break;
                }
            }
            // Only written records enter the store. The index change goes out as a journal entry
            // or as a whole index.
            addRecords(outcome.imported);
            if (!outcome.imported.isEmpty())
                storeIndexChanges();
            // When this setting names a playlist, every imported record is also added to it.
            const QString playlist =
                m_defaults.stringForKey(QStringLiteral("CURRENTPLAYLISTIMPORT"));
            QList<qint64> ids;
            for (const MJRecipePtr &recipe : std::as_const(outcome.imported)) {
                ids.append(recipe->recipeID());
                if (!playlist.isEmpty() && m_hooks.addToPlaylistNamed)
                    m_hooks.addToPlaylistNamed(playlist, recipe->recipeID());
            }
            if (!outcome.failed.isEmpty())
                report(
                    outcome.failed.size() == 1
                        ? tr("An imported recipe could not be saved in '%1' and was not added.")
                              .arg(m_store.folder())
                        : tr("%1 imported recipes could not be saved in '%2' and were not added.")
                              .arg(outcome.failed.size())
                              .arg(m_store.folder()));
            if (!ids.isEmpty())
                Q_EMIT recipesAdded(ids);
            if (done)
                done(outcome);
        };
    });
}

void MJRecipeController::finishImport()
{
    updatePlist();
    postReload();
}

void MJRecipeController::forgetSettingsOf(const QList<qint64> &recipeIDs)
{
    const QString scaledKey = QStringLiteral("ScaledRecipes");
    if (m_defaults.hasStoredValue(scaledKey)) {
        QVariantMap scaled = m_defaults.dictionaryForKey(scaledKey);
        qsizetype removed = 0;
        for (qint64 id : recipeIDs)
            removed += scaled.remove(QString::number(id));
        if (removed > 0)
            m_defaults.setValue(scaledKey, scaled);
    }
    const QString importedKey = QStringLiteral("IMPORTEDIDS");
    if (m_defaults.hasStoredValue(importedKey)) {
        QVariantList imported = m_defaults.listForKey(importedKey);
        const qsizetype before = imported.size();
        // IDs are compared as numbers; the stored list holds variants.
        imported.removeIf(
            [&recipeIDs](const QVariant &id) { return recipeIDs.contains(id.toLongLong()); });
        if (imported.size() != before)
            m_defaults.setValue(importedKey, imported);
    }
}

void MJRecipeController::deleteRecipesInArray(
    const QList<qint64> &recipeIDs,
    const std::function<void(const QList<RemovalJournal::Failure> &)> &done)
{
    // Package names are gathered before the store forgets the IDs. IDs without an index entry are
    // skipped.
    QStringList packages;
    for (qint64 id : recipeIDs) {
        if (m_store.index().contains(id))
            packages.append(m_store.index().value(id));
    }
    // Dropping the stamps keeps writeSnapshot from caching these packages again.
    for (const QString &package : std::as_const(packages))
        m_stamps.remove(package);
    const QList<MJRecipePtr> removed = m_store.remove(recipeIDs);
    // A deleted recipe must not stay listed under its cuisine or course.
    removeFromIndexes(removed);
    forgetSettingsOf(recipeIDs);
    QList<qint64> removedIDs;
    for (const MJRecipePtr &record : removed)
        removedIDs.append(record->recipeID());
    // Taken after the removal, so the write carries the dropped entries. It is empty when the
    // index has no change.
    const IndexWrite writeIndex = takeIndexWrite(false);
    const QString folder = m_store.folder();
    m_disk.enqueue([this, packages, folder, writeIndex, done]() -> DiskQueue::Apply {
        // Noted before the index lets go of them: a package the trash refuses
        // is never read as a recipe again.
        const QList<RemovalJournal::Failure> failures =
            RemovalJournal::removePackages(folder, packages);
        // No writer counts as written.
        const bool indexWritten = !writeIndex || writeIndex();
        return [this, failures, done, indexWritten] {
            // A failed or overgrown journal makes updatePlist rewrite the whole index.
            // takeIndexWrite set m_journalHolds, so updatePlist does not return early.
            if (!indexWritten)
                updatePlist();
            for (const RemovalJournal::Failure &failure : failures)
                report(
                    tr("The recipe package '%1' could not be moved to the trash (%2). The recipe "
                       "was removed "
                       "from the library; its package stays where it is until the trash takes it.")
                        .arg(m_store.packagePath(failure.packageName), failure.error));
            if (done)
                done(failures);
        };
    });
    // Emitted at once; the package removal is still pending on the disk queue.
    if (!removedIDs.isEmpty())
        Q_EMIT recipesRemoved(removedIDs);
    postReload();
}

void MJRecipeController::deleteRecipeForID(qint64 recipeID)
{
    deleteRecipesInArray({recipeID});
}

void MJRecipeController::renameUnit(const std::optional<QString> &oldUnit,
                                    const std::optional<QString> &newUnit)
{
    if (!oldUnit)
        throw InvalidArgumentError(QStringLiteral("The old unit must not be nil"));
    if (!newUnit)
        throw InvalidArgumentError(QStringLiteral("The new unit must not be nil"));
    // An empty old unit changes nothing. An empty new unit is accepted.
    if (oldUnit->isEmpty())
        return;
    for (const MJRecipePtr &recipe : m_store.records()) {
        // The stored amounts are changed directly: going through the scaled
        // list and back would round every amount of every scaled recipe.
        QList<MJIngredient> ingredients = recipe->baseIngredients();
        bool changed = false;
        for (MJIngredient &ingredient : ingredients) {
            if (ingredient.unit() == *oldUnit) {
                ingredient.setUnit(*newUnit);
                changed = true;
            }
        }
        if (changed)
            recipe->setBaseIngredients(ingredients);
    }
    // Queues saves for every record that reports itself changed.
    saveAllRecipesInBackground();
}

void MJRecipeController::updatePlist()
{
    // Pending changes are taken and discarded, since the whole rewrite below covers them. The call
    // returns early only when nothing is pending, no journal lies beside the index, and the index
    // file exists.
    const bool pending = !m_store.index().takeChanges().isEmpty();
    if (!pending && !m_journalHolds && QFileInfo::exists(Paths::recipesIndexFile()))
        return;
    const IndexWrite write = takeIndexWrite(true);
    m_disk.enqueue([this, write]() -> DiskQueue::Apply {
        // An empty Apply means nothing is left to do on success.
        if (write())
            return {};
        return [this] {
            report(
                tr("The library index '%1' could not be written.").arg(Paths::recipesIndexFile()));
        };
    });
}

MJRecipeController::IndexWrite MJRecipeController::takeIndexWrite(bool whole)
{
    // More changes than this rewrite the index rather than the journal.
    constexpr qsizetype JournalBatch = 1024;
    // Taking the changes empties the record, so each change is written by only one writer.
    RecipeIndex::Changes changes = m_store.index().takeChanges();
    if (!whole && changes.isEmpty())
        return {};
    const QString file = Paths::recipesIndexFile();
    // Take 1500 changed entries: that is more than 1024, so the whole index is serialized now and
    // written later. m_journalHolds is updated when the write is taken, not when it runs.
    if (whole || changes.whole || changes.entries.size() > JournalBatch) {
        m_journalHolds = false;
        const QByteArray bytes = m_store.index().serialized();
        return [file, bytes] { return RecipeIndex::writeBytes(file, bytes); };
    }
    m_journalHolds = true;
    return [file, entries = std::move(changes.entries)] {
        // A journal grown past this is folded into the index.
        constexpr qint64 JournalBytes = 256 * 1024;
        const qint64 size = IndexJournal::append(file, entries);
        // A negative size is a failed append. A size above 256 KiB also returns false, so the
        // caller folds the journal into the index.
        return size >= 0 && size <= JournalBytes;
    };
}

void MJRecipeController::storeIndexChanges()
{
    const IndexWrite write = takeIndexWrite(false);
    if (!write)
        return;
    // A journal that could not be written, or grew large, is folded into a
    // whole index.
    m_disk.enqueue([this, write]() -> DiskQueue::Apply {
        if (write())
            return {};
        // Since m_journalHolds is set, updatePlist rewrites the whole index.
        return [this] { updatePlist(); };
    });
}

void MJRecipeController::report(const QString &message)
{
    // Each problem goes three ways: to the log, to the problem signal and to a LibraryProblem
    // notification.
    mjLog(message);
    Q_EMIT problem(message);
    m_center.post(Notifications::LibraryProblem, message);
}

void MJRecipeController::postReload()
{
    m_center.post(Notifications::ReloadOutline);
}

// ---- saving

void MJRecipeController::saveRecipesLater()
{
    m_saveTimer.start();
}

QList<MJRecipeController::SaveJob> MJRecipeController::takeSaveJobs() const
{
    QList<SaveJob> jobs;
    // Each job holds a copy of a changed record and its generation. saved starts false and is set
    // only by writeJobs.
    for (const MJRecipePtr &recipe : m_store.records()) {
        if (recipe->isChanged())
            jobs.append(SaveJob{recipe, *recipe, recipe->generation(), false});
    }
    return jobs;
}

void MJRecipeController::queueSaves(QList<SaveJob> jobs)
{
    if (jobs.isEmpty())
        return;
    // The jobs are copied into a mutable lambda so writeJobs can fill in saved and stamp. Those
    // filled copies are then captured by the function that applies them.
    m_disk.enqueue([this, jobs]() mutable -> DiskQueue::Apply {
        writeJobs(jobs);
        return [this, jobs] { applySaveJobs(jobs); };
    });
}

void MJRecipeController::writeJobs(QList<SaveJob> &jobs)
{
    // A few recipes are flushed file by file: flushing the whole file system
    // would wait for everything else written lately.
    constexpr qsizetype FewJobs = 4;
    if (jobs.size() <= FewJobs) {
        // The claimed set keeps two jobs in one batch from choosing the same package path.
        QSet<QString> claimed;
        for (SaveJob &job : jobs) {
            if (job.copy.name().isEmpty()) {
                mjLog(QStringLiteral("Not writing the recipe to disk, because the name is empty."));
                continue;
            }
            const QString path = RecipePackage::packagePathFor(job.copy, claimed);
            claimed.insert(path);
            // With four jobs or fewer, each recipe is written and committed with its own flush.
            job.saved = RecipePackage::writeNewCopy(job.copy, path, true) &&
                        RecipePackage::commitNewCopy(job.copy, path, true);
            if (job.saved)
                job.stamp = PackageStamp::of(path);
        }
        return;
    }
    // Every new copy first, one flush of the disk, then the swaps: as safe
    // as flushing each recipe, at the cost of one flush.
    QSet<QString> claimed;
    QStringList paths;
    paths.reserve(jobs.size());
    for (SaveJob &job : jobs) {
        QString path;
        if (job.copy.name().isEmpty()) {
            mjLog(QStringLiteral("Not writing the recipe to disk, because the name is empty."));
        } else {
            path = RecipePackage::packagePathFor(job.copy, claimed);
            claimed.insert(path);
            // A failed new copy leaves an empty path, so that job is never committed and saved
            // stays false.
            if (!RecipePackage::writeNewCopy(job.copy, path, false))
                path.clear();
        }
        paths.append(path);
    }
    if (jobs.isEmpty())
        return;
    // One flush makes every new copy durable before any commit swaps it in.
    Files::syncFileSystemOf(Paths::recipesFolder());
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        if (!paths.at(i).isEmpty())
            jobs[i].saved = RecipePackage::commitNewCopy(jobs[i].copy, paths.at(i), false);
        if (jobs[i].saved)
            jobs[i].stamp = PackageStamp::of(paths.at(i));
    }
    // Flushes the folder after the swaps so the renamed entries are durable too.
    Files::syncFolder(Paths::recipesFolder());
}

void MJRecipeController::applySaveJobs(const QList<SaveJob> &jobs)
{
    QList<qint64> changed;
    QStringList failed;
    QStringList deleted;
    bool indexChanged = false;
    for (const SaveJob &job : jobs) {
        if (!job.saved) {
            failed.append(job.copy.name());
            continue;
        }
        // The name of the old package is taken before adoptSavedCopy changes the stored path, so
        // its stamp can be dropped.
        const QString previous = m_store.packageNameOf(job.record->storedPackagePath());
        job.record->adoptSavedCopy(job.copy, job.generation);
        m_stamps.remove(previous);
        // A record deleted while its save ran stays deleted: the package the
        // save wrote follows it to the trash.
        if (m_store.get(job.copy.recipeID()) != job.record) {
            const QString package = m_store.packageNameOf(job.copy.storedPackagePath());
            if (!package.isEmpty())
                deleted.append(package);
            continue;
        }
        // noteStored reports whether the record's index entry changed.
        indexChanged = m_store.noteStored(job.record) || indexChanged;
        if (job.stamp.isValid())
            m_stamps.insert(m_store.packageNameOf(job.copy.storedPackagePath()), job.stamp);
        // The editor keeps cuisines and course in step; ingredients follow here.
        if (m_indexing)
            m_ingredients.refileRecipe(job.record);
        changed.append(job.record->recipeID());
    }
    // The index changes only when a package moved (a rename, a first save).
    if (indexChanged)
        storeIndexChanges();
    if (!changed.isEmpty())
        Q_EMIT recipesChanged(changed);
    // The trash job is queued behind the saves already waiting on the disk queue.
    if (!deleted.isEmpty()) {
        const QString folder = m_store.folder();
        m_disk.enqueue([folder, deleted]() -> DiskQueue::Apply {
            RemovalJournal::removePackages(folder, deleted);
            return {};
        });
    }
    // For a failed job, adoptSavedCopy is never called.
    if (!failed.isEmpty())
        report(
            tr("Could not save %1. Your changes are kept; Marjolen tries again at the next save.")
                .arg(failed.join(QStringLiteral(", "))));
}

void MJRecipeController::saveAllRecipesInBackground()
{
    m_saveTimer.stop();
    queueSaves(takeSaveJobs());
}

bool MJRecipeController::saveAllChangedRecipes()
{
    m_saveTimer.stop();
    // Saves queued earlier are applied first, so their records no longer count as changed and are
    // not written twice.
    waitForBackgroundWork();
    const QList<SaveJob> jobs = takeSaveJobs();
    queueSaves(jobs);
    waitForBackgroundWork();
    // True only if no job's record still reports itself changed after the apply.
    return std::all_of(jobs.cbegin(), jobs.cend(),
                       [](const SaveJob &job) { return !job.record->isChanged(); });
}

void MJRecipeController::waitForBackgroundWork()
{
    // Disk jobs first: the load among them can start a details read, and the adoption below then
    // waits for it.
    m_disk.waitForIdle();
    adoptReadDetails();
}

void MJRecipeController::writeSnapshot()
{
    // The earlier writer must be joined before m_snapshotWriter is assigned again.
    waitForSnapshot();
    // Copies of the records (their texts are shared, not copied): the
    // writer never touches what the main thread changes.
    std::vector<LibrarySnapshot::Entry> entries;
    entries.reserve(size_t(m_store.count()));
    for (const MJRecipePtr &record : m_store.records()) {
        // Only records with a known stamp are cached, so the snapshot names the exact package
        // state it copied.
        if (record->isChanged())
            continue; // its package holds something else
        const QString package = m_store.packageNameOf(record->storedPackagePath());
        const auto stamp = m_stamps.constFind(package);
        if (stamp != m_stamps.cend())
            entries.push_back({package, stamp.value(), *record});
    }
    // Reset only after the earlier writer has been joined, so a cancel meant for that writer
    // cannot be lost.
    m_cancelSnapshot = false;
    const QString path = LibrarySnapshot::pathFor(Paths::recipesIndexFile());
    m_snapshotWriter = std::thread([this, path, entries = std::move(entries)] {
        LibrarySnapshot::write(path, entries, m_cancelSnapshot);
    });
}

void MJRecipeController::waitForSnapshot()
{
    // The join is needed before the destructor runs, since the writer captures this.
    if (m_snapshotWriter.joinable())
        m_snapshotWriter.join();
}
