// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlists/MJPlaylistController.h"

#include "library/MJRecipeController.h"
#include "platform/Defaults.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/Paths.h"
#include "playlists/LibraryOrder.h"
#include "playlists/MJBrowseController.h"
#include "playlists/MJSmartRuleInterfaceController.h"
#include "playlists/PlaylistsFile.h"
#include "playlists/SmartRuleMatcher.h"
#include "support/ListHelpers.h"

#include <atomic>
#include <QCoreApplication>
#include <QThread>

namespace {
// This holds the most recently constructed controller, or null.
std::atomic<MJPlaylistController *> sharedPlaylists{nullptr};

} // namespace

MJPlaylistController::MJPlaylistController(MJRecipeController &library, Defaults &defaults,
                                           NotificationCenter &center, QObject *parent)
    : QObject(parent)
    , m_library(library)
    , m_defaults(defaults)
    , m_center(center)
{
    SmartRuleMatcher::install();
    // A new controller starts with the library row selected.
    m_selection = {Item{LibraryMode, {}}};
    observeNotifications();
    sharedPlaylists.store(this);
}

MJPlaylistController::~MJPlaylistController()
{
    m_center.removeObserver(this);
    MJPlaylistController *self = this;
    // The slot is cleared only if it still points here. Destroying an older controller therefore
    // leaves a newer one registered.
    sharedPlaylists.compare_exchange_strong(self, nullptr);
}

MJPlaylistController *MJPlaylistController::sharedInstance()
{
    return sharedPlaylists.load();
}

void MJPlaylistController::setRuleEditor(MJSmartRuleInterfaceController *editor)
{
    m_ruleEditor = editor;
    if (!editor)
        return;
    MJSmartRuleInterfaceController::Delegate delegate;
    // The delegate's callbacks capture this, so the editor's writes and removals run this
    // controller's writePlaylists and removePlaylistsWithNames.
    delegate.writePlaylists = [this] { return writePlaylists(); };
    delegate.removePlaylistsWithNames = [this](const QStringList &names) {
        removePlaylistsWithNames(names);
    };
    editor->setDelegate(std::move(delegate));
}

void MJPlaylistController::setSearchIndex(LibrarySearchIndex *index)
{
    m_searchIndex = index;
    // Playlists already held are adopted again so they pick up the new index. Later ones get it
    // through adopt when they are added or set.
    for (const MJPlaylistPtr &playlist : std::as_const(m_playlists))
        adopt(playlist);
}

void MJPlaylistController::adopt(const MJPlaylistPtr &playlist) const
{
    // Only smart playlists receive the library and the search index; plain playlists pass through
    // unchanged.
    if (auto smart = std::dynamic_pointer_cast<MJSmartPlaylist>(playlist)) {
        smart->setRecipeController(&m_library);
        smart->setSearchIndex(m_searchIndex);
    }
}

void MJPlaylistController::onOwnThread(std::function<void()> call)
{
    // On the owning thread the call runs at once. From any other thread it is queued to this
    // object's event loop, so notification handlers touch the controller's state only on its own
    // thread.
    if (QThread::currentThread() == thread())
        call();
    else
        QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void MJPlaylistController::observeNotifications()
{
    using namespace Notifications;
    m_center.addObserver(this, ReloadOutline, [this](const Notification &) {
        onOwnThread([this] { browseTableReload(); });
    });
    m_center.addObserver(this, SetBusy, [this](const Notification &n) {
        // busy is read on the notifying thread and captured by value for the queued call.
        const bool busy = n.object.toBool();
        onOwnThread([this, busy] {
            setOnlineCatalogueLoading(busy);
            // The outline is reloaded so the catalogue row, whose loading flag itemForRow reads,
            // is redrawn.
            reloadOutline();
        });
    });
}

// ---- the file

void MJPlaylistController::readPlaylists(bool readOnly)
{
    const QString path = Paths::playlistsFile();
    const PlaylistsFile::Contents contents = PlaylistsFile::read(path);
    // In read-only mode nothing is written for the rest of the session.
    if (readOnly) {
        m_writable = false;
    } else if (contents.damaged) {
        // A damaged file is moved aside before anything can overwrite it. If the move fails,
        // writing is disabled so the damaged file stays untouched.
        const QString aside = Files::keepAside(path);
        if (aside.isEmpty()) {
            m_writable = false;
            mjLog(QStringLiteral(
                      "The playlists file '%1' could not be read nor moved aside; changes to "
                      "playlists will not be saved in this session.")
                      .arg(path));
        } else {
            mjLog(QStringLiteral(
                      "The playlists file '%1' could not be read in full; it was kept as '%2' and "
                      "the %3 playlists that could be read were kept.")
                      .arg(path, aside)
                      .arg(contents.playlists.size()));
        }
    }
    // Whatever could be read is used, whether or not the file was damaged.
    setPlaylists(contents.playlists);
    // A missing file, or a damaged one that was moved aside, is rewritten at once from what was
    // read.
    if (m_writable && (!contents.exists || contents.damaged))
        writePlaylists();
    // After a read the selection always returns to the library row.
    m_selection = {Item{LibraryMode, {}}};
    reloadOutline();
    displayFirstSelection();
}

bool MJPlaylistController::writePlaylists()
{
    // When writing is disabled this returns false without logging.
    if (!m_writable)
        return false;
    const QString path = Paths::playlistsFile();
    if (PlaylistsFile::write(path, m_playlists))
        return true;
    mjLog(QStringLiteral("The playlist failed to be written to disk ('%1').").arg(path));
    return false;
}

// ---- the playlists

void MJPlaylistController::setPlaylists(
    const std::optional<QHash<QString, MJPlaylistPtr>> &playlists)
{
    if (!playlists)
        throw InvalidArgumentError(QStringLiteral("nil playlist dictionary"));
    // Each playlist is adopted so smart ones get the library and index, and the sorted names are
    // rebuilt from the new set.
    m_playlists = *playlists;
    for (const MJPlaylistPtr &playlist : std::as_const(m_playlists))
        adopt(playlist);
    updateSortedNames();
}

void MJPlaylistController::setSortedPlaylistNames(const std::optional<QStringList> &names)
{
    if (!names)
        throw InvalidArgumentError(QStringLiteral("nil playlist names array"));
    // The order is taken as given; the next updateSortedNames replaces it.
    m_sortedNames = *names;
}

void MJPlaylistController::updateSortedNames()
{
    // Smart playlists come first, then plain ones, each group alphabetical. For example, plain "B"
    // and "A" with smart "Z" give Z, A, B, shown from row 2 on.
    QStringList smart;
    QStringList plain;
    for (auto it = m_playlists.cbegin(); it != m_playlists.cend(); ++it)
        (it.value()->isSmart() ? smart : plain).append(it.key());
    m_sortedNames = Lists::sortArray(smart) + Lists::sortArray(plain);
}

void MJPlaylistController::setOnlineCatalogueLoading(bool loading)
{
    m_catalogueLoading = loading;
}

void MJPlaylistController::addPlaylist(const MJPlaylistPtr &playlist)
{
    if (!playlist)
        throw InvalidArgumentError(QStringLiteral("A nil playlist was passed in"));
    // Names are the hash's keys, so a duplicate is rejected before anything changes.
    if (m_playlists.contains(playlist->name()))
        throw InvalidArgumentError(
            QStringLiteral("A playlist already exists with name '%1'").arg(playlist->name()));
    adopt(playlist);
    m_playlists.insert(playlist->name(), playlist);
    updateSortedNames();
    // A failed write is only logged; the playlist stays in memory.
    writePlaylists();
    Q_EMIT outlineReloaded();
}

MJPlaylistPtr MJPlaylistController::plainPlaylistNamed(const QString &name,
                                                       const char *smartError) const
{
    const MJPlaylistPtr playlist = m_playlists.value(name);
    if (!playlist)
        throw InvalidArgumentError(QStringLiteral("No playlist was found named '%1'").arg(name));
    // smartError is a format string whose %1 takes the playlist name.
    if (playlist->isSmart())
        throw InternalInconsistencyError(QString::fromLatin1(smartError).arg(name));
    return playlist;
}

void MJPlaylistController::addIDToPlaylist(qint64 recipeID, const QString &name)
{
    addIDsToPlaylist({recipeID}, name);
}

void MJPlaylistController::addIDsToPlaylist(const QList<qint64> &recipeIDs, const QString &name)
{
    const MJPlaylistPtr playlist =
        plainPlaylistNamed(name, "Cannot add recipe to smart playlist ('%1')");
    QList<qint64> contents = playlist->contents();
    // An ID is skipped if the playlist already holds it, including one added earlier in this call.
    // For example, [1, 2] plus [2, 3, 3] becomes [1, 2, 3]. When nothing is new, nothing is
    // written.
    bool changed = false;
    for (qint64 id : recipeIDs) {
        if (!contents.contains(id)) {
            contents.append(id);
            changed = true;
        }
    }
    if (!changed)
        return;
    playlist->setContents(contents);
    writePlaylists();
    // The browser is reloaded only when the changed playlist is the one selected.
    if (selectedPlaylist() == name)
        browseTableReload();
}

void MJPlaylistController::removeIDFromPlaylist(const std::optional<qint64> &recipeID,
                                                const QString &name)
{
    if (!recipeID)
        throw InvalidArgumentError(QStringLiteral("Cannot remove a recipe with a null ID"));
    removeIDsFromPlaylist({*recipeID}, name);
}

void MJPlaylistController::removeIDsFromPlaylist(const QList<qint64> &recipeIDs,
                                                 const QString &name)
{
    const MJPlaylistPtr playlist =
        plainPlaylistNamed(name, "Cannot add recipe to smart playlist ('%1')");
    QList<qint64> contents = playlist->contents();
    // removeIf drops every occurrence of each given ID and returns how many went. Unlike adding,
    // removal never reloads the browser itself.
    const qsizetype removed =
        contents.removeIf([&recipeIDs](qint64 id) { return recipeIDs.contains(id); });
    if (removed == 0)
        return;
    playlist->setContents(contents);
    writePlaylists();
}

void MJPlaylistController::addIDToPlaylistLater(const QString &name, qint64 recipeID)
{
    // The queue is guarded by the mutex, so this may be called from any thread.
    QMutexLocker lock(&m_queueMutex);
    m_queuedIDs.append({name, recipeID});
    // exchange sets the flag and returns its old value. Only the first call since the last flush
    // schedules one; later calls just append.
    if (std::exchange(m_flushScheduled, true))
        return;
    QMetaObject::invokeMethod(this, &MJPlaylistController::flushQueuedIDs, Qt::QueuedConnection);
}

void MJPlaylistController::flushQueuedIDs()
{
    QList<QPair<QString, qint64>> queued;
    {
        QMutexLocker lock(&m_queueMutex);
        // The swap and the flag reset happen together under the lock. A call arriving after the
        // unlock therefore schedules a fresh flush rather than being lost.
        queued.swap(m_queuedIDs);
        m_flushScheduled = false;
    }
    QStringList names;
    QHash<QString, QList<qint64>> byName;
    // IDs are grouped by playlist, keeping the order in which names first appeared. For example,
    // (A, 1), (B, 2), (A, 3) give A: [1, 3] and then B: [2].
    for (const auto &[name, id] : std::as_const(queued)) {
        if (!byName.contains(name))
            names.append(name);
        byName[name].append(id);
    }
    for (const QString &name : std::as_const(names)) {
        const MJPlaylistPtr playlist = m_playlists.value(name);
        // This check comes first so that a missing or smart playlist is logged here. Otherwise
        // plainPlaylistNamed would throw from inside the event loop.
        if (!playlist || playlist->isSmart()) {
            mjLog(QStringLiteral("Recipes could not join the playlist '%1': there is no plain "
                                 "playlist of that name.")
                      .arg(name));
            continue;
        }
        addIDsToPlaylist(byName.value(name), name);
    }
}

void MJPlaylistController::removePlaylistsWithNames(const QStringList &names)
{
    bool removed = false;
    for (const QString &name : names)
        removed = m_playlists.remove(name) || removed;
    if (!removed)
        return;
    updateSortedNames();
    writePlaylists();
    // reloadOutline drops any selected playlist that is gone and falls back to the library.
    reloadOutline();
    browseTableReload();
}

void MJPlaylistController::deleteRecipes(const std::optional<QList<qint64>> &recipeIDs,
                                         bool fromLibrary)
{
    if (!recipeIDs)
        throw InvalidArgumentError(
            QStringLiteral("A nil array of recipes was passed for deletion."));
    if (m_mode == OnlineCatalogueMode)
        throw InternalInconsistencyError(
            QStringLiteral("Cannot delete recipes from the Online Catalogue"));
    if (m_mode == SmartPlaylistMode)
        throw InternalInconsistencyError(
            QStringLiteral("Cannot delete recipes from smart playlists"));
    // In playlist mode the IDs first leave the selected playlist.
    if (m_mode == PlaylistMode) {
        const QString name = selectedPlaylist();
        if (name.isEmpty())
            throw InternalInconsistencyError(QStringLiteral(
                "Can't remove recipes from playlists when there are none selected!"));
        removeIDsFromPlaylist(*recipeIDs, name);
    }
    // Outside library mode, unless fromLibrary is set, removal from the playlist is all that
    // happens; the library is untouched.
    if (m_mode != LibraryMode && !fromLibrary) {
        browseTableReload();
        return;
    }
    bool changed = false;
    // Otherwise the IDs leave every plain playlist before the library deletes them, so no plain
    // playlist keeps IDs of deleted recipes.
    for (const MJPlaylistPtr &playlist : std::as_const(m_playlists)) {
        if (playlist->isSmart())
            continue;
        QList<qint64> contents = playlist->contents();
        if (contents.removeIf([&recipeIDs](qint64 id) { return recipeIDs->contains(id); }) > 0) {
            playlist->setContents(contents);
            changed = true;
        }
    }
    if (changed)
        writePlaylists();
    // The library deletion runs even when no playlist changed.
    m_library.deleteRecipesInArray(*recipeIDs);
    browseTableReload();
}

QList<MJRecipePtr> MJPlaylistController::recipesOfPlaylist(const MJPlaylistPtr &playlist) const
{
    if (!playlist)
        return {};
    // A smart playlist's recipes come from libraryMatches, not from its stored contents.
    if (auto smart = std::dynamic_pointer_cast<MJSmartPlaylist>(playlist))
        return smart->libraryMatches();
    QList<MJRecipePtr> recipes;
    const QList<qint64> ids = playlist->contents();
    recipes.reserve(ids.size());
    for (qint64 id : ids) {
        // An ID with no recipe is skipped. It is logged only once the library is loaded, so a
        // library still loading does not fill the log.
        if (const MJRecipePtr recipe = m_library.getRecipe(id))
            recipes.append(recipe);
        else if (m_library.isLoaded())
            mjLog(QStringLiteral("The recipe with ID (%1) was nil; the playlist '%2' skips it.")
                      .arg(id)
                      .arg(playlist->name()));
    }
    return recipes;
}

// ---- the source list

QString MJPlaylistController::libraryRowName()
{
    // These row names are translated in the "MJPlaylistController" context.
    return QCoreApplication::translate("MJPlaylistController", "Recipe Catalogue");
}

QString MJPlaylistController::onlineCatalogueRowName()
{
    return QCoreApplication::translate("MJPlaylistController", "Online Catalogue");
}

QString MJPlaylistController::untitledGroupName()
{
    return QCoreApplication::translate("MJPlaylistController", "Untitled Group");
}

QString MJPlaylistController::untitledSmartGroupName()
{
    return QCoreApplication::translate("MJPlaylistController", "Untitled Smart Group");
}

SourceListItem MJPlaylistController::itemForRow(int row) const
{
    if (row == LibraryMode)
        return SourceListItem{libraryRowName(), QStringLiteral("small_group_all"), LibraryMode,
                              false};
    if (row == OnlineCatalogueMode)
        return SourceListItem{onlineCatalogueRowName(), QStringLiteral("small_online"),
                              OnlineCatalogueMode, m_catalogueLoading};
    // The fixed rows come first. Row r after them is m_sortedNames[r - 2]; an out-of-range row
    // gives an empty name, no playlist, and an empty item.
    const MJPlaylistPtr playlist = m_playlists.value(m_sortedNames.value(row - 2));
    if (!playlist)
        return {};
    return playlist->isSmart()
               ? SourceListItem{playlist->name(), QStringLiteral("small_group_smart"),
                                SmartPlaylistMode, false}
               : SourceListItem{playlist->name(), QStringLiteral("small_group"), PlaylistMode,
                                false};
}

int MJPlaylistController::itemTypeForIndex(int row) const
{
    // A row outside the outline gives -1; otherwise the item's kind is the mode that row selects.
    if (row < 0 || row >= rowCount())
        return -1;
    return itemForRow(row).kind;
}

int MJPlaylistController::rowOfPlaylist(const QString &name) const
{
    const qsizetype index = m_sortedNames.indexOf(name);
    return index < 0 ? -1 : int(index) + 2;
}

MJPlaylistController::Item MJPlaylistController::itemAt(int row) const
{
    // An item stores either a fixed row or a playlist name (fixedRow -1). A selection therefore
    // follows its playlist when the sorted order shifts.
    if (row == LibraryMode || row == OnlineCatalogueMode)
        return Item{row, {}};
    return Item{-1, m_sortedNames.value(row - 2)};
}

IndexSet MJPlaylistController::selectedRows() const
{
    IndexSet rows;
    for (const Item &item : m_selection) {
        // Rows are recomputed from names on each call, and an item whose playlist is gone simply
        // yields no row.
        const int row = item.fixedRow >= 0 ? item.fixedRow : rowOfPlaylist(item.name);
        if (row >= 0)
            rows.insert(row);
    }
    return rows;
}

void MJPlaylistController::setSelection(const QList<Item> &items)
{
    m_selection = items;
    Q_EMIT selectionChanged(selectedRows());
}

void MJPlaylistController::selectRows(const IndexSet &rows)
{
    QList<Item> items;
    // Rows outside the outline are ignored. If none are valid, the previous selection stays.
    for (qsizetype row : rows) {
        if (row >= 0 && row < rowCount())
            items.append(itemAt(int(row)));
    }
    if (items.isEmpty())
        return;
    // The selection is assigned directly, so unlike setSelection no selectionChanged is emitted.
    m_selection = items;
    displayFirstSelection();
}

QString MJPlaylistController::selectedPlaylist() const
{
    const IndexSet rows = selectedRows();
    // Only the lowest selected row counts, and the fixed rows give an empty name.
    if (rows.empty() || *rows.begin() < 2)
        return QString();
    return m_sortedNames.value(*rows.begin() - 2);
}

void MJPlaylistController::displayFirstSelection()
{
    const IndexSet rows = selectedRows();
    if (rows.empty())
        return;
    // When several rows are selected, only the lowest one is displayed.
    const int row = int(*rows.begin());
    QList<MJRecipePtr> recipes;
    if (row == LibraryMode) {
        recipes = m_library.getAllRecipes();
    } else if (row == OnlineCatalogueMode) {
        // If no catalogue provider is set, the catalogue shows an empty list.
        if (m_catalogue.recipes)
            recipes = m_catalogue.recipes();
    } else {
        recipes = recipesOfPlaylist(m_playlists.value(m_sortedNames.value(row - 2)));
    }
    // The mode is recorded even when no browser is attached.
    m_mode = itemTypeForIndex(row);
    if (m_browser)
        m_browser->displayRecipes(recipes, m_mode);
}

void MJPlaylistController::reloadOutline()
{
    // Items that are gone leave the selection; with none left the library
    // is shown.
    QList<Item> kept;
    for (const Item &item : std::as_const(m_selection)) {
        // Fixed rows are always kept; named items survive only while their playlist exists.
        if (item.fixedRow >= 0 || m_playlists.contains(item.name))
            kept.append(item);
    }
    if (kept.isEmpty())
        kept = {Item{LibraryMode, {}}};
    // The outline is announced before the selection, so listeners have the new rows when
    // selectionChanged delivers row numbers.
    Q_EMIT outlineReloaded();
    setSelection(kept);
}

void MJPlaylistController::browseTableReload()
{
    // A reload simply displays the first selected row again with freshly fetched recipes.
    displayFirstSelection();
}
