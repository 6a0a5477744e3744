// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJCourseController.h"
#include "library/MJCuisineController.h"
#include "library/MJIngredientRecipeMappingController.h"
#include "library/MJRecipe.h"
#include "library/RecipeIndex.h"

#include <QHash>
#include <QMultiHash>
#include <QMutex>
#include <QObject>
#include <QReadWriteLock>
#include <QThreadPool>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class Defaults;
class NotificationCenter;

// What the library asks of the recipe editor and the playlists, which sit
// above it. Every hook may be empty.
struct LibraryHooks
{
    // Show a recipe in the editor (isNew: a recipe made by newRecipe()).
    std::function<void(const MJRecipePtr &, bool isNew)> editRecipe;
    // The recipe open in the editor and whether it is new; none when closed.
    std::function<MJRecipePtr()> editedRecipe;
    std::function<bool()> editedRecipeIsNew;
    // Copy the editor's fields into its recipe; then close the editor.
    std::function<void()> commitEditor;
    std::function<void()> clearEditor;
    // A plain playlist is shown: a newly saved recipe joins it.
    std::function<bool()> plainPlaylistShown;
    std::function<void(qint64)> addToShownPlaylist;
    // "CURRENTPLAYLISTIMPORT": imported recipes join the playlist of that name.
    std::function<void(const QString &, qint64)> addToPlaylistNamed;
};

// Every recipe of the user, keyed by ID, and the index "Recipes.plist" that
// maps each ID to its package. Loads in the background, hands out IDs, adds,
// saves, imports and deletes recipes. Keeps its own cuisine, course and
// ingredient indexes (registered as their shared instances) in step: every
// recipe it adds is filed there (loaded ones on the main thread once loading
// is done, or when an index is first asked), a saved recipe is filed anew
// under its ingredients, and a recipe that leaves the library leaves the
// indexes too.
//
// Threads: the records belong to the main thread, which alone changes them;
// the collections are guarded, so the loading thread can fill them and any
// thread can read them. Saves run one at a time on a background queue from
// copies taken on the main thread, so an edit made during a save is neither
// torn nor lost (the recipe stays dirty).
class MJRecipeController : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 NotFound = -999;

    // Reads the index (a missing one is created empty at once).
    MJRecipeController(Defaults &defaults, NotificationCenter &center, QObject *parent = nullptr);
    ~MJRecipeController() override;

    static MJRecipeController *sharedInstance();
    void setHooks(LibraryHooks hooks) { m_hooks = std::move(hooks); }

    // Access, from any thread.
    QList<MJRecipePtr> getAllRecipes() const;
    QList<qint64> getAllRecipeIDs() const;
    MJRecipePtr getRecipe(qint64 recipeID) const;
    // The first recipe named exactly so (case counts); none when there is none.
    MJRecipePtr getRecipeByName(const QString &name) const;
    bool isDupe(const QString &name) const;
    // The ID whose index entry is the path, or NotFound.
    qint64 recipeWithPath(const QString &path) const;
    int count() const;
    QHash<qint64, QString> index() const;
    bool isLoaded() const { return m_loaded; }

    // The indexes of this library's recipes.
    MJCuisineController &cuisineController() { return m_cuisines; }
    MJCourseController &courseController() { return m_courses; }
    MJIngredientRecipeMappingController &ingredientController() { return m_ingredients; }
    // Off: recipes are not filed in the indexes (a tool that only lists
    // recipes, a measurement of loading alone). Set before loading.
    void setIndexing(bool enabled) { m_indexing = enabled; }

    // Loading: synchronously (any thread), or on a background thread.
    // readOnly leaves the disk alone (for a second process).
    void readRecipes(bool readOnly = false);
    void startLoading();
    // Forgets the index and builds it anew from the packages in the recipes
    // folder (keeping each package's own ID).
    void rebuildIndex();

    // Changes (main thread).
    MJRecipePtr newRecipe();
    bool saveRecipe(const MJRecipePtr &recipe);
    void saveEditedRecipe();
    void editRecipe(qint64 recipeID);
    void importRecipe(const MJRecipePtr &recipe);
    // A whole import batch at once: IDs handed out as one block, packages
    // written on every core and made durable by one flush, then the recipes
    // added. sourcePaths pairs each recipe with the package it was read from
    // (empty when none); a recipe keeps its ID only when the index already
    // files it under that very package, so an imported package never takes
    // over another recipe's ID. Progress: (written, total).
    void importRecipes(const QList<MJRecipePtr> &recipes, const QStringList &sourcePaths,
                       const std::function<void(int, int)> &progress = {});
    void finishImport();
    void deleteRecipesInArray(const QList<qint64> &recipeIDs);
    void deleteRecipeForID(qint64 recipeID);
    // Every ingredient whose unit is exactly `oldUnit` gets `newUnit`; the
    // recipes that changed are saved in the background.
    void renameUnit(const std::optional<QString> &oldUnit, const std::optional<QString> &newUnit);
    bool updatePlist();

    // The next ID ("MaxID" + 1, stored back).
    qint64 allocateID();
    // The first of `count` consecutive fresh IDs, stored once.
    qint64 allocateIDs(int count);

    // Saving every changed recipe: 5 s after the last request, or now on the
    // background queue, or now on this thread.
    void saveRecipesLater();
    void setSaveDelay(int milliseconds) { m_saveTimer.setInterval(milliseconds); }
    void saveAllRecipesInBackground();
    bool saveAllChangedRecipes();
    // Waits for every queued save and deletion and applies their results.
    void waitForBackgroundWork();
    bool savePending() const { return m_saveTimer.isActive(); }

    // The version stamp a save writes: "2026-12-12 14:05:07 +0100".
    static QString versionStamp(const QDateTime &when);

Q_SIGNALS:
    void loadingFinished();
    // Recipes that joined the library, were saved (their texts may have
    // changed, or their record been replaced) or left it; not those read
    // by loading, which loadingFinished() covers.
    void recipesAdded(const QList<qint64> &recipeIDs);
    void recipesChanged(const QList<qint64> &recipeIDs);
    void recipesRemoved(const QList<qint64> &recipeIDs);

private:
    struct SaveJob
    {
        MJRecipePtr record;
        MJRecipe copy;
        quint64 generation = 0;
        bool saved = false;
    };

    void observeNotifications();
    void addRecipeToDictionaries(const MJRecipePtr &recipe);
    // Puts the records in the library's tables; returns those they replace.
    QList<MJRecipePtr> storeRecords(const QList<MJRecipePtr> &recipes);
    void addToIndexes(const QList<MJRecipePtr> &recipes);
    void announceStored(const QList<MJRecipePtr> &recipes, const QList<MJRecipePtr> &replaced);
    // Hands the records to the indexes to file on the main thread.
    void deferToIndexes(const QList<MJRecipePtr> &recipes);
    void fileDeferredIndexes();
    void removeFromIndexes(const QList<MJRecipePtr> &recipes);
    void removeRecipesFromDictionaries(const QList<qint64> &recipeIDs);
    void forgetName(const QString &name, qint64 recipeID);
    void rememberName(const QString &name, qint64 recipeID);
    void queueTrash(const QStringList &paths);
    QList<SaveJob> takeSaveJobs() const;
    static void writeJobs(QList<SaveJob> &jobs);
    void applySaveJobs(const QList<SaveJob> &jobs);
    void applyFinishedJobs();
    void postReload();

    Defaults &m_defaults;
    NotificationCenter &m_center;
    LibraryHooks m_hooks;

    mutable QReadWriteLock m_lock; // guards the three collections below
    QHash<qint64, MJRecipePtr> m_recipes;
    RecipeIndex m_plist;
    QMultiHash<QString, qint64> m_names;

    // Guarded on their own; filled outside m_lock.
    MJCuisineController m_cuisines;
    MJCourseController m_courses;
    MJIngredientRecipeMappingController m_ingredients;
    std::atomic<bool> m_indexing{true};

    QThreadPool m_diskQueue; // saves and trash moves, one at a time, in order
    QMutex m_finishedMutex;
    QList<QList<SaveJob>> m_finishedJobs;
    QTimer m_saveTimer;
    std::unique_ptr<QThread> m_loadingThread;
    std::atomic<bool> m_loaded{false};
};
