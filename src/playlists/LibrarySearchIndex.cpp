// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlists/LibrarySearchIndex.h"

#include "library/MJRecipeController.h"

namespace {

// The folding may take every processor but one: the interface keeps one.
int foldingThreads()
{
    return std::max(1, QThread::idealThreadCount() - 1);
}

} // namespace

LibrarySearchIndex::LibrarySearchIndex(MJRecipeController &library, QObject *parent)
    : QObject(parent)
    , m_library(library)
{
    connect(&library, &MJRecipeController::detailsRead, this,
            &LibrarySearchIndex::buildInBackground);
    connect(&library, &MJRecipeController::recipesAdded, this, &LibrarySearchIndex::refresh);
    connect(&library, &MJRecipeController::recipesChanged, this, &LibrarySearchIndex::refresh);
    connect(&library, &MJRecipeController::recipesRemoved, this, &LibrarySearchIndex::forget);
}

LibrarySearchIndex::~LibrarySearchIndex()
{
    if (m_worker)
        m_worker->wait();
}

bool LibrarySearchIndex::isBuilding() const
{
    return m_collectingTexts || m_worker != nullptr || m_library.detailsPending();
}

void LibrarySearchIndex::buildInBackground()
{
    if (isBuilding()) {
        // The library loaded again while a build ran: another follows it.
        m_buildAgain = true;
        return;
    }
    m_changedDuringBuild.clear();
    m_collectingTexts = true;
    m_collecting = m_library.getAllRecipes();
    m_snapshots.clear();
    m_snapshots.reserve(m_collecting.size());
    QMetaObject::invokeMethod(this, &LibrarySearchIndex::collectSlice, Qt::QueuedConnection);
}

void LibrarySearchIndex::collectSlice()
{
    // The records belong to this thread: their texts are taken here, a
    // slice per turn of the event loop, and folded on another thread.
    constexpr qsizetype Slice = 4096;
    if (!m_collectingTexts)
        return;
    const qsizetype from = m_snapshots.size();
    const qsizetype to = std::min(from + Slice, m_collecting.size());
    for (qsizetype i = from; i < to; ++i)
        m_snapshots.append(RecipeSnapshot::of(m_collecting.at(i)));
    if (to < m_collecting.size()) {
        QMetaObject::invokeMethod(this, &LibrarySearchIndex::collectSlice, Qt::QueuedConnection);
        return;
    }
    m_collecting.clear();
    m_collectingTexts = false;
    auto built = std::make_shared<RecipeSearchIndex>();
    m_pending = built;
    m_worker.reset(QThread::create([built, snapshots = std::exchange(m_snapshots, {})] {
        built->build(snapshots, foldingThreads());
    }));
    m_worker->setObjectName(QStringLiteral("Search index"));
    connect(m_worker.get(), &QThread::finished, this, [this] { takeOver(m_pending); });
    m_worker->start();
}

void LibrarySearchIndex::waitForBuild()
{
    while (isBuilding()) {
        if (m_library.detailsPending())
            m_library.waitForDetails(); // the build starts when they are in
        while (m_collectingTexts)
            collectSlice();
        if (m_worker) {
            m_worker->wait();
            takeOver(m_pending);
        }
    }
}

void LibrarySearchIndex::takeOver(std::shared_ptr<RecipeSearchIndex> result)
{
    if (!m_worker || !result)
        return;
    m_worker->wait();
    m_worker.reset();
    m_pending.reset();
    m_index = std::move(*result);
    const QSet<qint64> changed = std::exchange(m_changedDuringBuild, {});
    refresh(QList<qint64>(changed.cbegin(), changed.cend()));
    if (std::exchange(m_buildAgain, false))
        buildInBackground();
    else
        Q_EMIT built();
}

void LibrarySearchIndex::buildNow()
{
    waitForBuild();
    const QList<MJRecipePtr> recipes = m_library.getAllRecipes();
    QList<RecipeSnapshot> snapshots;
    snapshots.reserve(recipes.size());
    for (const MJRecipePtr &recipe : recipes)
        snapshots.append(RecipeSnapshot::of(recipe));
    m_index.build(snapshots, foldingThreads());
    Q_EMIT built();
}

void LibrarySearchIndex::refresh(const QList<qint64> &recipeIDs)
{
    // A library that has just loaded is indexed whole once its records'
    // details are read (detailsRead): read one by one here, they would hold
    // up the window for seconds.
    if (m_library.detailsPending())
        return;
    for (qint64 id : recipeIDs) {
        if (isBuilding())
            m_changedDuringBuild.insert(id);
        if (const MJRecipePtr recipe = m_library.getRecipe(id))
            m_index.insert(RecipeSnapshot::of(recipe));
        else
            m_index.remove(id);
    }
}

void LibrarySearchIndex::forget(const QList<qint64> &recipeIDs)
{
    for (qint64 id : recipeIDs) {
        if (isBuilding())
            m_changedDuringBuild.insert(id);
        m_index.remove(id);
    }
}

std::optional<std::vector<qsizetype>> LibrarySearchIndex::librarySlots()
{
    // The index hears of every recipe that joins or leaves the library; when
    // it holds as many as the library, it holds the library.
    if (isBuilding() || m_index.size() != m_library.count())
        return std::nullopt;
    return m_index.currentSlotsInOrder();
}
