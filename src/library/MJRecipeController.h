// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/DiskQueue.h"
#include "library/IdAllocator.h"
#include "library/LibraryLoader.h"
#include "library/MJCourseController.h"
#include "library/MJCuisineController.h"
#include "library/MJIngredientRecipeMappingController.h"
#include "library/MJRecipe.h"
#include "library/RecipeStore.h"
#include "library/RemovalJournal.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <thread>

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
// maps each ID to its package. Loads in the background, adds, saves, imports
// and deletes recipes. Keeps its own cuisine, course and ingredient indexes
// (registered as their shared instances) in step.
//
// Threads: everything here belongs to the main thread. The disk has one
// serial queue (loading, saves, index writes, imports' packages, moves to the
// trash), which works on copies and values and hands its results back; the
// tables change on the main thread only, when a result is applied. Nothing
// here blocks the window: a save or an import returns at once and reports
// through its completion, the signals and the notifications. The command-line
// tool and termination wait with waitForBackgroundWork().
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
    const LibraryHooks &hooks() const { return m_hooks; }

    QString recipesFolder() const { return m_store.folder(); }

    QList<MJRecipePtr> getAllRecipes() const { return m_store.all(); }
    QList<qint64> getAllRecipeIDs() const { return m_store.ids(); }
    MJRecipePtr getRecipe(qint64 recipeID) const { return m_store.get(recipeID); }
    // The first recipe named exactly so (case counts); none when there is none.
    MJRecipePtr getRecipeByName(const QString &name) const { return m_store.byName(name); }
    bool isDupe(const QString &name) const { return getRecipeByName(name) != nullptr; }
    // The ID whose package is at the path, or NotFound.
    qint64 recipeWithPath(const QString &path) const;
    int count() const { return m_store.count(); }
    // Every indexed recipe's package path.
    QHash<qint64, QString> index() const;
    bool isLoaded() const { return m_loaded; }
    // Where the last load found its records.
    struct LoadFigures
    {
        int fromSnapshot = 0;
        int fromPackages = 0;
    };
    LoadFigures loadFigures() const { return m_loadFigures; }

    // The indexes of this library's recipes.
    MJCuisineController &cuisineController() { return m_cuisines; }
    MJCourseController &courseController() { return m_courses; }
    MJIngredientRecipeMappingController &ingredientController() { return m_ingredients; }
    // Off: recipes are not filed in the indexes (a tool that only lists
    // recipes, a measurement of loading alone). Set before loading.
    void setIndexing(bool enabled) { m_indexing = enabled; }

    // Loading in the background; readRecipes() loads and waits. readOnly
    // leaves the disk alone (for a second process such as the tool).
    void startLoading();
    void readRecipes(bool readOnly = false);
    // Forgets the index and builds it anew from the packages in the recipes
    // folder (keeping each package's own ID), and waits.
    void rebuildIndex();

    MJRecipePtr newRecipe();
    // Queues a save of the recipe as it is now; false when it cannot be saved
    // (no name). A failed save leaves the recipe dirty and is reported.
    bool saveRecipe(const MJRecipePtr &recipe);
    void saveEditedRecipe();
    void editRecipe(qint64 recipeID);
    void importRecipe(const MJRecipePtr &recipe);

    // A whole import batch: IDs handed out as one block, packages written on
    // the disk queue (on every core, one flush), then the recipes added.
    // sourcePaths pairs each recipe with the package it was read from (empty
    // when none); a recipe keeps its ID only when the index already files it
    // under that very package. A recipe the library (or the batch) already
    // holds is not added again; one whose package cannot be written is not
    // added at all. Progress (written, total) comes from the disk queue's
    // thread; done runs on this thread.
    struct ImportOutcome
    {
        QList<MJRecipePtr> imported;
        int duplicates = 0;
        QList<MJRecipePtr> failed; // could not be written
    };
    void importRecipes(const QList<MJRecipePtr> &recipes, const QStringList &sourcePaths,
                       const std::function<void(int, int)> &progress = {},
                       const std::function<void(const ImportOutcome &)> &done = {});
    void finishImport();

    // Takes the recipes out of the library and moves their packages to the
    // trash. A package the trash refuses stays out of the library (it is
    // tried again at the next start) and is reported; done gets those.
    void deleteRecipesInArray(
        const QList<qint64> &recipeIDs,
        const std::function<void(const QList<RemovalJournal::Failure> &)> &done = {});
    void deleteRecipeForID(qint64 recipeID);
    // Every ingredient whose unit is exactly `oldUnit` gets `newUnit`; the
    // recipes that changed are saved in the background.
    void renameUnit(const std::optional<QString> &oldUnit, const std::optional<QString> &newUnit);
    // Brings the index file up to date on the disk queue, whole: the changes
    // its journal holds are folded into it (at quit, after an import).
    void updatePlist();

    qint64 allocateID() { return m_ids.allocate(); }
    qint64 allocateIDs(int count) { return m_ids.allocateBlock(count); }

    // Saving every changed recipe: 5 s after the last request, or now on the
    // disk queue, or now and waiting for it.
    void saveRecipesLater();
    void setSaveDelay(int milliseconds) { m_saveTimer.setInterval(milliseconds); }
    void saveAllRecipesInBackground();
    bool saveAllChangedRecipes();
    // Waits for everything queued and applies the results.
    void waitForBackgroundWork();

    // Writes the snapshot of the records (LibrarySnapshot) on a thread of
    // its own: every saved, unchanged record with the stamp of its package.
    // Loading does so by itself when the snapshot it found was behind.
    void writeSnapshot();
    void waitForSnapshot();
    bool savePending() const { return m_saveTimer.isActive(); }

    // The process ends with the library: once everything asked for is on
    // disk, the records are left to the operating system instead of being
    // freed one by one. Set by itself when the application is about to quit.
    void leaveRecordsAtExit() { m_leaveRecordsAtExit = true; }

    // One recipe read straight from its indexed package, without loading
    // the library or changing anything (the tool's quick look).
    static std::optional<MJRecipe> readStoredRecipe(qint64 recipeID);

    // The version stamp a save writes: "2026-12-12 14:05:07 +0100".
    static QString versionStamp(const QDateTime &when);

    // Waits for the details of the loaded records (see detailsRead) and
    // hands them over.
    void waitForDetails();
    // From the end of a load until detailsRead: whatever reads every
    // recipe's texts waits for detailsRead instead of reading them one by one.
    bool detailsPending() const { return m_detailsPending; }

Q_SIGNALS:
    void loadingFinished();
    // After loadingFinished, once the loaded records have their details
    // (directions, ingredients, notes) at hand: a record kept in the
    // snapshot is usable at once (its ingredient names included), its
    // details are read on other threads after the load. Whatever reads
    // every recipe's texts (the search index) starts here.
    void detailsRead();
    // Records that joined the library, whose saved contents changed, or that
    // left it (main thread).
    void recipesAdded(const QList<qint64> &recipeIDs);
    void recipesChanged(const QList<qint64> &recipeIDs);
    void recipesRemoved(const QList<qint64> &recipeIDs);
    // Something the user must hear of: a save or a move to the trash failed.
    void problem(const QString &message);

private:
    struct SaveJob
    {
        MJRecipePtr record;
        MJRecipe copy;
        quint64 generation = 0;
        bool saved = false;
        PackageStamp stamp; // of the package written
    };

    void observeNotifications();
    void applyLoad(const QHash<qint64, QString> &snapshot, LibraryLoader::Result &result,
                   bool readOnly, qsizetype keptRecords = 0);
    void addRecords(const QList<MJRecipePtr> &records);
    void deferToIndexes(const QList<MJRecipePtr> &recipes);
    void readDetailsInBackground(const QList<MJRecipePtr> &records);
    void adoptReadDetails();
    void fileDeferredIndexes();
    void removeFromIndexes(const QList<MJRecipePtr> &recipes);
    void forgetSettingsOf(const QList<qint64> &recipeIDs);
    void queueSaves(QList<SaveJob> jobs);
    QList<SaveJob> takeSaveJobs() const;
    static void writeJobs(QList<SaveJob> &jobs);
    void applySaveJobs(const QList<SaveJob> &jobs);
    // The index's changes for the disk queue: a few are appended to the
    // index journal, many (or a new index) rewrite the file. Taken now, run
    // by the queue in order; empty when nothing changed.
    using IndexWrite = std::function<bool()>;
    IndexWrite takeIndexWrite(bool whole);
    void storeIndexChanges();
    void report(const QString &message);
    void postReload();

    Defaults &m_defaults;
    NotificationCenter &m_center;
    LibraryHooks m_hooks;
    RecipeStore m_store;
    IdAllocator m_ids;

    MJCuisineController m_cuisines;
    MJCourseController m_courses;
    MJIngredientRecipeMappingController m_ingredients;
    bool m_indexing = true;

    DiskQueue m_disk;
    // The index journal holds changes the file does not.
    bool m_journalHolds = false;
    QTimer m_saveTimer;
    bool m_loading = false;
    bool m_loaded = false;
    bool m_leaveRecordsAtExit = false;

    // Package name to the stamp of the package when its record last matched
    // it (read or saved); what a snapshot may keep.
    QHash<QString, PackageStamp> m_stamps;
    LoadFigures m_loadFigures;
    std::thread m_snapshotWriter;
    std::atomic<bool> m_cancelSnapshot{false};
    struct DetailsReading;
    std::unique_ptr<DetailsReading> m_detailsReading;
    std::thread m_detailsReader;
    std::atomic<bool> m_cancelDetails{false};
    bool m_detailsPending = false;
};
