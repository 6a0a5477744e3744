// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "playlists/RecipeSearchIndex.h"

#include <memory>
#include <optional>
#include <QObject>
#include <QSet>
#include <QThread>

class MJRecipeController;

// Keeps a RecipeSearchIndex in step with a library: built anew when the
// library has loaded and its records' details are read (the folding on a
// thread of its own, the result taken over on the main thread), and brought
// up to date as recipes are added, saved and removed.
//
// Answers stay exact at every moment: what the index does not hold yet, or
// holds in an older form, is read again or tested the plain way.
class LibrarySearchIndex : public QObject
{
    Q_OBJECT
public:
    explicit LibrarySearchIndex(MJRecipeController &library, QObject *parent = nullptr);
    ~LibrarySearchIndex() override;

    // Takes the recipes' texts on this thread (which owns the records), a
    // slice per turn of the event loop, and folds them on a thread of its
    // own; the result is taken over here.
    void buildInBackground();
    // The same, start to finish on this thread (the tool, benchmarks).
    void buildNow();
    // Also while the library's details are read after a load: a build follows.
    bool isBuilding() const;
    // Waits for a background build and takes it over.
    void waitForBuild();

    const RecipeSearchIndex &index() const { return m_index; }
    RecipeSearchIndex::Matches match(const QString &term) const { return m_index.match(term); }
    // Where the recipes are in the index, after reading again those that
    // changed since they were indexed (main thread). While a build runs the
    // index is not touched: what it does not hold is -1, answered plainly.
    std::vector<qsizetype> slotsOf(const QList<MJRecipePtr> &recipes)
    {
        return m_index.slotsOf(recipes, !isBuilding());
    }
    // Every recipe of the library as a slot, in the library's order, when
    // the index holds the whole library (not while it is being built); the
    // records that changed are read again first.
    std::optional<std::vector<qsizetype>> librarySlots();
    RecipeSearchIndex &index() { return m_index; }

Q_SIGNALS:
    void built();

private:
    void collectSlice();
    void takeOver(std::shared_ptr<RecipeSearchIndex> result);
    void refresh(const QList<qint64> &recipeIDs);
    void forget(const QList<qint64> &recipeIDs);

    MJRecipeController &m_library;
    RecipeSearchIndex m_index;
    bool m_collectingTexts = false;
    QList<MJRecipePtr> m_collecting; // recipes whose texts are being taken
    QList<RecipeSnapshot> m_snapshots;
    std::unique_ptr<QThread> m_worker;
    std::shared_ptr<RecipeSearchIndex> m_pending;
    // Recipes added or saved while a build ran: indexed again once it is in.
    QSet<qint64> m_changedDuringBuild;
    bool m_buildAgain = false;
};
