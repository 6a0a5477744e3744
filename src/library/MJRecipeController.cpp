// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/MJRecipeController.h"

#include "library/LibraryLoader.h"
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

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QThread>

#include <atomic>

namespace {
std::atomic<MJRecipeController *> sharedLibrary{nullptr};
QMutex idMutex;
} // namespace

MJRecipeController::MJRecipeController(Defaults &defaults, NotificationCenter &center, QObject *parent)
    : QObject(parent), m_defaults(defaults), m_center(center)
{
    m_diskQueue.setMaxThreadCount(1);
    m_diskQueue.setExpiryTimeout(-1);
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(5000);
    connect(&m_saveTimer, &QTimer::timeout, this, &MJRecipeController::saveAllRecipesInBackground);

    const QString indexFile = Paths::recipesIndexFile();
    QHash<qint64, QString> entries;
    if (RecipeIndex::read(indexFile, &entries) == RecipeIndex::LoadResult::Read)
        m_plist.assign(entries);
    else
        RecipeIndex::writeBytes(indexFile, m_plist.serialized());
    observeNotifications();
    sharedLibrary.store(this);
    MJCuisineController::setSharedInstance(&m_cuisines);
    MJCourseController::setSharedInstance(&m_courses);
    MJIngredientRecipeMappingController::setSharedInstance(&m_ingredients);
}

MJRecipeController::~MJRecipeController()
{
    m_center.removeObserver(this);
    m_saveTimer.stop();
    if (m_loadingThread)
        m_loadingThread->wait();
    m_diskQueue.waitForDone();
    MJRecipeController *self = this;
    sharedLibrary.compare_exchange_strong(self, nullptr);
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
    m_center.addObserver(this, ImportRecipe, [this](const Notification &n) {
        importRecipe(n.object.value<MJRecipePtr>());
    });
    m_center.addObserver(this, NewRecipe, [this](const Notification &) { newRecipe(); });
    m_center.addObserver(this, SaveRecipe, [this](const Notification &) { saveEditedRecipe(); });
    m_center.addObserver(this, DisplayRecipe, [this](const Notification &n) {
        if (m_hooks.editRecipe)
            m_hooks.editRecipe(getRecipe(n.object.toLongLong()), false);
    });
    m_center.addObserver(this, SaveAllRecipes, [this](const Notification &) {
        QMetaObject::invokeMethod(this, &MJRecipeController::saveRecipesLater, Qt::QueuedConnection);
    });
    m_center.addObserver(this, SaveAllRecipesImmediately,
                         [this](const Notification &) { saveAllRecipesInBackground(); });
}

// ---- access

QList<MJRecipePtr> MJRecipeController::getAllRecipes() const
{
    QReadLocker lock(&m_lock);
    return m_recipes.values();
}

QList<qint64> MJRecipeController::getAllRecipeIDs() const
{
    QReadLocker lock(&m_lock);
    return m_recipes.keys();
}

MJRecipePtr MJRecipeController::getRecipe(qint64 recipeID) const
{
    QReadLocker lock(&m_lock);
    return m_recipes.value(recipeID);
}

MJRecipePtr MJRecipeController::getRecipeByName(const QString &name) const
{
    QReadLocker lock(&m_lock);
    for (auto it = m_names.constFind(name); it != m_names.cend() && it.key() == name; ++it) {
        const MJRecipePtr recipe = m_recipes.value(it.value());
        if (recipe && recipe->name() == name)
            return recipe;
    }
    // The name table follows saves; a recipe renamed and not saved yet is
    // found the long way.
    for (const MJRecipePtr &recipe : m_recipes) {
        if (recipe->name() == name)
            return recipe;
    }
    return nullptr;
}

bool MJRecipeController::isDupe(const QString &name) const
{
    return getRecipeByName(name) != nullptr;
}

qint64 MJRecipeController::recipeWithPath(const QString &path) const
{
    QReadLocker lock(&m_lock);
    const QHash<qint64, QString> &entries = m_plist.entries();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (it.value() == path)
            return it.key();
    }
    return NotFound;
}

int MJRecipeController::count() const
{
    QReadLocker lock(&m_lock);
    return int(m_recipes.size());
}

QHash<qint64, QString> MJRecipeController::index() const
{
    QReadLocker lock(&m_lock);
    return m_plist.entries();
}

// ---- loading

void MJRecipeController::readRecipes(bool readOnly)
{
    const QHash<qint64, QString> snapshot = index();
    const QString folder = Paths::recipesFolder();
    const bool anyPackage = QDirIterator(folder, QDir::AllEntries | QDir::NoDotAndDotDot).hasNext();
    if (snapshot.isEmpty() && !anyPackage) {
        m_loaded = true;
        Q_EMIT loadingFinished();
        return;
    }
    m_center.post(Notifications::UpdateStatusBarNoClear, tr("Loading %1 recipes...").arg(snapshot.size()));

    LibraryLoader::Options options;
    options.repair = !readOnly;
    options.maxID = m_defaults.value(QStringLiteral("MaxID")).toLongLong();
    options.progress = [this](int done, int total) {
        m_center.post(Notifications::UpdateStatusBar, tr("Loaded %1 of %2 recipes").arg(done).arg(total));
    };
    LibraryLoader::Result result = LibraryLoader::load(folder, snapshot, options);

    const bool indexChanged = result.index != snapshot;
    deferToIndexes(result.recipes);
    QList<MJRecipePtr> replaced;
    {
        QWriteLocker lock(&m_lock);
        m_recipes.reserve(m_recipes.size() + result.recipes.size());
        m_names.reserve(m_names.size() + result.recipes.size());
        for (const MJRecipePtr &recipe : result.recipes) {
            MJRecipePtr &slot = m_recipes[recipe->recipeID()];
            if (slot && slot != recipe) {
                m_names.remove(slot->name(), slot->recipeID());
                replaced.append(slot);
            }
            slot = recipe;
            m_names.insert(recipe->name(), recipe->recipeID());
        }
        // Entries made while loading ran (a new recipe) stay.
        const QHash<qint64, QString> &current = m_plist.entries();
        for (auto it = current.cbegin(); it != current.cend(); ++it) {
            if (!snapshot.contains(it.key()) && !result.index.contains(it.key()))
                result.index.insert(it.key(), it.value());
        }
        m_plist.assign(result.index);
    }
    removeFromIndexes(replaced);
    if (!readOnly) {
        QMutexLocker lock(&idMutex);
        if (result.highestID > m_defaults.value(QStringLiteral("MaxID")).toLongLong())
            m_defaults.setValue(QStringLiteral("MaxID"), result.highestID);
    }
    if (!readOnly && indexChanged)
        updatePlist();
    m_loaded = true;
    QMetaObject::invokeMethod(this, &MJRecipeController::postReload, Qt::QueuedConnection);
    m_center.post(Notifications::ChangeStatus);
    Q_EMIT loadingFinished();
}

void MJRecipeController::rebuildIndex()
{
    QList<MJRecipePtr> forgotten;
    {
        QWriteLocker lock(&m_lock);
        forgotten = m_recipes.values();
        m_plist.clear();
        m_recipes.clear();
        m_names.clear();
    }
    removeFromIndexes(forgotten);
    readRecipes(false);
    updatePlist();
}

void MJRecipeController::startLoading()
{
    if (m_loadingThread)
        return;
    m_loadingThread.reset(QThread::create([this] { readRecipes(false); }));
    m_loadingThread->setObjectName(QStringLiteral("Library loading"));
    m_loadingThread->start();
}

// ---- changes

qint64 MJRecipeController::allocateID()
{
    return allocateIDs(1);
}

qint64 MJRecipeController::allocateIDs(int count)
{
    QMutexLocker lock(&idMutex);
    const qint64 first = std::max<qint64>(-1, m_defaults.value(QStringLiteral("MaxID")).toLongLong()) + 1;
    if (count > 0)
        m_defaults.setValue(QStringLiteral("MaxID"), first + count - 1);
    return first;
}

void MJRecipeController::addRecipeToDictionaries(const MJRecipePtr &recipe)
{
    // A record replaced under its ID (a re-import) is no longer the library's.
    const QList<MJRecipePtr> replaced = storeRecords({recipe});
    removeFromIndexes(replaced);
    addToIndexes({recipe});
    announceStored({recipe}, replaced);
}

void MJRecipeController::announceStored(const QList<MJRecipePtr> &recipes,
                                        const QList<MJRecipePtr> &replaced)
{
    QSet<qint64> replacedIDs;
    for (const MJRecipePtr &recipe : replaced)
        replacedIDs.insert(recipe->recipeID());
    QList<qint64> added;
    QList<qint64> changed;
    for (const MJRecipePtr &recipe : recipes)
        (replacedIDs.contains(recipe->recipeID()) ? changed : added).append(recipe->recipeID());
    if (!added.isEmpty())
        Q_EMIT recipesAdded(added);
    if (!changed.isEmpty())
        Q_EMIT recipesChanged(changed);
}

QList<MJRecipePtr> MJRecipeController::storeRecords(const QList<MJRecipePtr> &recipes)
{
    QList<MJRecipePtr> replaced;
    QWriteLocker lock(&m_lock);
    m_recipes.reserve(m_recipes.size() + recipes.size());
    for (const MJRecipePtr &recipe : recipes) {
        MJRecipePtr &slot = m_recipes[recipe->recipeID()];
        if (slot && slot != recipe) {
            m_names.remove(slot->name(), slot->recipeID());
            replaced.append(slot);
        }
        slot = recipe;
        m_names.insert(recipe->name(), recipe->recipeID());
        m_plist.insert(recipe->recipeID(), recipe->recipePath());
    }
    return replaced;
}

void MJRecipeController::deferToIndexes(const QList<MJRecipePtr> &recipes)
{
    // The indexes file these on the main thread a slice at a time: loading
    // and importing do not wait for them, and no thread but the records'
    // owner reads them.
    if (!m_indexing)
        return;
    m_cuisines.deferRecipes(recipes);
    m_courses.deferRecipes(recipes);
    m_ingredients.deferRecipes(recipes);
    QMetaObject::invokeMethod(this, &MJRecipeController::fileDeferredIndexes, Qt::QueuedConnection);
}

void MJRecipeController::addToIndexes(const QList<MJRecipePtr> &recipes)
{
    if (recipes.isEmpty() || !m_indexing)
        return;
    m_cuisines.addCuisinesForRecipes(recipes);
    m_courses.addCoursesForRecipes(recipes);
    m_ingredients.addIngredientsForRecipes(recipes);
}

void MJRecipeController::fileDeferredIndexes()
{
    // A slice per turn of the event loop keeps the interface responsive; an
    // index asked for in between files the rest at once.
    constexpr qsizetype Slice = 2048;
    const qsizetype waiting = m_cuisines.fileDeferredRecipes(Slice) + m_courses.fileDeferredRecipes(Slice)
        + m_ingredients.fileDeferredRecipes(Slice);
    if (waiting > 0)
        QMetaObject::invokeMethod(this, &MJRecipeController::fileDeferredIndexes, Qt::QueuedConnection);
}

void MJRecipeController::removeFromIndexes(const QList<MJRecipePtr> &recipes)
{
    if (recipes.isEmpty())
        return;
    m_cuisines.forgetRecipes(recipes);
    m_courses.forgetRecipes(recipes);
    m_ingredients.forgetRecipes(recipes);
}

void MJRecipeController::rememberName(const QString &name, qint64 recipeID)
{
    QWriteLocker lock(&m_lock);
    if (!m_names.contains(name, recipeID))
        m_names.insert(name, recipeID);
}

void MJRecipeController::forgetName(const QString &name, qint64 recipeID)
{
    QWriteLocker lock(&m_lock);
    m_names.remove(name, recipeID);
}

MJRecipePtr MJRecipeController::newRecipe()
{
    auto recipe = std::make_shared<MJRecipe>();
    recipe->setRecipeID(allocateID());
    recipe->setAddedDate(QDateTime::currentDateTime());
    addRecipeToDictionaries(recipe);
    if (m_hooks.editRecipe)
        m_hooks.editRecipe(recipe, true);
    return recipe;
}

QString MJRecipeController::versionStamp(const QDateTime &when)
{
    const int offset = when.offsetFromUtc() / 60;
    const QChar sign = offset < 0 ? QLatin1Char('-') : QLatin1Char('+');
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + sign
        + QStringLiteral("%1%2").arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0')).arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
}

bool MJRecipeController::saveRecipe(const MJRecipePtr &recipe)
{
    if (!recipe)
        throw InvalidArgumentError(QStringLiteral("The recipe to save must not be nil."));
    waitForBackgroundWork(); // never two writers on one package
    recipe->setVersion(versionStamp(QDateTime::currentDateTime()));
    if (!RecipePackage::writeToFile(*recipe)) {
        mjLog(QStringLiteral("There was an error saving the recipe '%1' to disk.").arg(recipe->name()));
        return false;
    }
    {
        QWriteLocker lock(&m_lock);
        m_plist.insert(recipe->recipeID(), recipe->storedPackagePath());
    }
    rememberName(recipe->name(), recipe->recipeID());
    // The editor keeps cuisines and course in step; ingredients follow here.
    m_ingredients.refileRecipe(recipe);
    updatePlist();
    Q_EMIT recipesChanged({recipe->recipeID()});
    return true;
}

void MJRecipeController::saveEditedRecipe()
{
    const MJRecipePtr recipe = m_hooks.editedRecipe ? m_hooks.editedRecipe() : nullptr;
    if (!recipe) {
        mjLog(QStringLiteral("Unable to save recipe, because it was nil."));
        return;
    }
    const bool isNew = m_hooks.editedRecipeIsNew && m_hooks.editedRecipeIsNew();
    if (m_hooks.commitEditor)
        m_hooks.commitEditor();
    saveRecipe(recipe);
    if (isNew && m_hooks.plainPlaylistShown && m_hooks.plainPlaylistShown() && m_hooks.addToShownPlaylist)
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
    if (!recipe)
        return;
    bool known = false;
    {
        QReadLocker lock(&m_lock);
        known = m_plist.contains(recipe->recipeID());
    }
    if (!known)
        recipe->setRecipeID(allocateID());
    recipe->setAddedDate(QDateTime::currentDateTime());
    RecipePackage::writeToFile(*recipe);
    addRecipeToDictionaries(recipe);
    const QString playlist = m_defaults.stringForKey(QStringLiteral("CURRENTPLAYLISTIMPORT"));
    if (!playlist.isEmpty() && m_hooks.addToPlaylistNamed)
        m_hooks.addToPlaylistNamed(playlist, recipe->recipeID());
}

void MJRecipeController::importRecipes(const QList<MJRecipePtr> &recipes, const QStringList &sourcePaths,
                                       const std::function<void(int, int)> &progress)
{
    QList<bool> keepsID;
    int fresh = 0;
    {
        QReadLocker lock(&m_lock);
        for (qsizetype i = 0; i < recipes.size(); ++i) {
            const QString source = sourcePaths.value(i);
            const qint64 id = recipes.at(i)->recipeID();
            const bool keep = id >= 0 && !source.isEmpty() && m_plist.contains(id)
                && QFileInfo(m_plist.value(id)) == QFileInfo(source);
            keepsID.append(keep);
            fresh += keep ? 0 : 1;
        }
    }
    qint64 next = allocateIDs(fresh);
    const QDateTime now = QDateTime::currentDateTime();
    QList<MJRecipe *> records;
    records.reserve(recipes.size());
    for (qsizetype i = 0; i < recipes.size(); ++i) {
        MJRecipe &recipe = *recipes.at(i);
        if (!keepsID.at(i))
            recipe.setRecipeID(next++);
        recipe.setAddedDate(now);
        records.append(&recipe);
    }
    PackageBatch::write(records, progress);
    // A record replaced under its ID (a re-import) is no longer the library's.
    const QList<MJRecipePtr> replaced = storeRecords(recipes);
    removeFromIndexes(replaced);
    deferToIndexes(recipes);
    announceStored(recipes, replaced);
    const QString playlist = m_defaults.stringForKey(QStringLiteral("CURRENTPLAYLISTIMPORT"));
    if (!playlist.isEmpty() && m_hooks.addToPlaylistNamed) {
        for (const MJRecipePtr &recipe : recipes)
            m_hooks.addToPlaylistNamed(playlist, recipe->recipeID());
    }
}

void MJRecipeController::finishImport()
{
    updatePlist();
    postReload();
}

void MJRecipeController::removeRecipesFromDictionaries(const QList<qint64> &recipeIDs)
{
    QList<MJRecipePtr> removed;
    {
        QWriteLocker lock(&m_lock);
        for (qint64 id : recipeIDs) {
            m_plist.remove(id);
            if (const MJRecipePtr recipe = m_recipes.take(id)) {
                m_names.remove(recipe->name(), id);
                removed.append(recipe);
            }
        }
    }
    // A deleted recipe must not stay listed under its cuisine or course.
    removeFromIndexes(removed);
    if (!removed.isEmpty()) {
        QList<qint64> removedIDs;
        for (const MJRecipePtr &recipe : std::as_const(removed))
            removedIDs.append(recipe->recipeID());
        Q_EMIT recipesRemoved(removedIDs);
    }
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
        imported.removeIf([&recipeIDs](const QVariant &id) { return recipeIDs.contains(id.toLongLong()); });
        if (imported.size() != before)
            m_defaults.setValue(importedKey, imported);
    }
}

void MJRecipeController::queueTrash(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    m_diskQueue.start([paths] {
        for (const QString &path : paths) {
            if (path.isEmpty() || !QFileInfo::exists(path))
                continue;
            if (!Files::moveToTrash(path))
                mjLog(QStringLiteral("Recipe at '%1' could not be removed.").arg(path));
        }
    });
}

void MJRecipeController::deleteRecipesInArray(const QList<qint64> &recipeIDs)
{
    QStringList paths;
    {
        QReadLocker lock(&m_lock);
        for (qint64 id : recipeIDs) {
            if (m_plist.contains(id))
                paths.append(m_plist.value(id));
        }
    }
    removeRecipesFromDictionaries(recipeIDs);
    queueTrash(paths);
    updatePlist();
    postReload();
}

void MJRecipeController::deleteRecipeForID(qint64 recipeID)
{
    deleteRecipesInArray({recipeID});
}

void MJRecipeController::renameUnit(const std::optional<QString> &oldUnit, const std::optional<QString> &newUnit)
{
    if (!oldUnit)
        throw InvalidArgumentError(QStringLiteral("The old unit must not be nil"));
    if (!newUnit)
        throw InvalidArgumentError(QStringLiteral("The new unit must not be nil"));
    if (oldUnit->isEmpty())
        return;
    const QHash<qint64, QString> ids = index();
    for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
        const MJRecipePtr recipe = getRecipe(it.key());
        if (!recipe) {
            mjLog(QStringLiteral("No recipe with ID = %1").arg(it.key()));
            continue;
        }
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
    saveAllRecipesInBackground();
}

bool MJRecipeController::updatePlist()
{
    QByteArray bytes;
    {
        QReadLocker lock(&m_lock);
        bytes = m_plist.serialized();
    }
    return RecipeIndex::writeBytes(Paths::recipesIndexFile(), bytes);
}

void MJRecipeController::postReload()
{
    m_center.post(Notifications::ReloadOutline);
}

// ---- saving everything

void MJRecipeController::saveRecipesLater()
{
    m_saveTimer.start();
}

QList<MJRecipeController::SaveJob> MJRecipeController::takeSaveJobs() const
{
    QList<SaveJob> jobs;
    QReadLocker lock(&m_lock);
    for (const MJRecipePtr &recipe : m_recipes) {
        if (recipe->isChanged())
            jobs.append(SaveJob{recipe, *recipe, recipe->generation(), false});
    }
    return jobs;
}

void MJRecipeController::writeJobs(QList<SaveJob> &jobs)
{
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
            if (!RecipePackage::writeNewCopy(job.copy, path, false))
                path.clear();
        }
        paths.append(path);
    }
    if (jobs.isEmpty())
        return;
    Files::syncFileSystemOf(Paths::recipesFolder());
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        if (!paths.at(i).isEmpty())
            jobs[i].saved = RecipePackage::commitNewCopy(jobs[i].copy, paths.at(i), false);
    }
    Files::syncFolder(Paths::recipesFolder());
}

void MJRecipeController::applySaveJobs(const QList<SaveJob> &jobs)
{
    bool moved = false;
    QList<qint64> saved;
    for (const SaveJob &job : jobs) {
        if (!job.saved)
            continue;
        saved.append(job.copy.recipeID());
        const QString path = job.copy.storedPackagePath();
        if (job.record->storedPackagePath() != path)
            moved = true;
        job.record->adoptSavedCopy(job.copy, job.generation);
        QWriteLocker lock(&m_lock);
        if (m_recipes.contains(job.copy.recipeID()))
            m_plist.insert(job.copy.recipeID(), path);
    }
    // A renamed recipe lives in a new package: the index follows it.
    if (moved)
        updatePlist();
    if (!saved.isEmpty())
        Q_EMIT recipesChanged(saved);
}

void MJRecipeController::applyFinishedJobs()
{
    QList<QList<SaveJob>> finished;
    {
        QMutexLocker lock(&m_finishedMutex);
        finished.swap(m_finishedJobs);
    }
    for (const QList<SaveJob> &jobs : finished)
        applySaveJobs(jobs);
}

void MJRecipeController::saveAllRecipesInBackground()
{
    m_saveTimer.stop();
    QList<SaveJob> jobs = takeSaveJobs();
    if (jobs.isEmpty())
        return;
    m_diskQueue.start([this, jobs]() mutable {
        writeJobs(jobs);
        {
            QMutexLocker lock(&m_finishedMutex);
            m_finishedJobs.append(jobs);
        }
        QMetaObject::invokeMethod(this, &MJRecipeController::applyFinishedJobs, Qt::QueuedConnection);
    });
}

bool MJRecipeController::saveAllChangedRecipes()
{
    m_saveTimer.stop();
    waitForBackgroundWork();
    QList<SaveJob> jobs = takeSaveJobs();
    writeJobs(jobs);
    applySaveJobs(jobs);
    return std::all_of(jobs.cbegin(), jobs.cend(), [](const SaveJob &job) { return job.saved; });
}

void MJRecipeController::waitForBackgroundWork()
{
    if (m_loadingThread && QThread::currentThread() != m_loadingThread.get())
        m_loadingThread->wait();
    m_diskQueue.waitForDone();
    applyFinishedJobs();
}
