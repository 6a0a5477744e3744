// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"
#include "playlists/MJPlaylist.h"
#include "playlists/MJSmartPlaylist.h"
#include "support/IndexSet.h"
#include "support/VMDictionaryArray.h"

#include <functional>
#include <optional>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QVariant>

class Defaults;
class LibrarySearchIndex;
class MJBrowseController;
class MJRecipeController;
class MJSmartRuleInterfaceController;
class NotificationCenter;
class QMimeData;

// One row of the source list, as the list shows it.
struct SourceListItem
{
    QString name;
    QString image;          // "small_group_all", "small_online", "small_group", "small_group_smart"
    int kind = 0;           // the mode the row stands for
    bool reloading = false; // the catalogue row while the catalogue loads
};

// What deleting the selected playlists asks of the user before it happens.
struct PlaylistDeletion
{
    // A fixed row was among the selection: beep; nothing is deleted.
    bool refused = false;
    // The user chose not to be asked again ("DontConfirmDeletePlaylist").
    bool skipConfirmation = false;
    QStringList names;
    QString title;
    QString message;
    QString confirmButton;
    QString cancelButton;
    QString dontConfirmKey;
};

// What the online catalogue offers the source list (none until it exists).
struct OnlineCatalogueHooks
{
    std::function<QList<MJRecipePtr>()> recipes;
    // Downloads and imports catalogue recipes (location 0: the library).
    std::function<void(const QList<qint64> &, int location)> importIDs;
};

// Every playlist of the library, plain and smart, kept in "Playlists.plist"
// in the data directory, and the source list: the library, the online
// catalogue, then the playlists, smart ones first, each kind by name.
// Choosing rows tells the browser which recipes to show.
//
// Selections are kept by item (the library, the catalogue, a playlist's
// name), so they follow their playlists as names are added, renamed and
// removed. User mistakes are refused with a log line and userMistake()
// (the interface beeps); programming errors throw.
//
// Main thread only.
class MJPlaylistController : public QObject
{
    Q_OBJECT
public:
    // Source-list modes (row kinds).
    enum Mode : int {
        LibraryMode = 0,
        OnlineCatalogueMode = 1,
        PlaylistMode = 2,
        SmartPlaylistMode = 3
    };

    MJPlaylistController(MJRecipeController &library, Defaults &defaults,
                         NotificationCenter &center, QObject *parent = nullptr);
    ~MJPlaylistController() override;
    static MJPlaylistController *sharedInstance();

    void setBrowser(MJBrowseController *browser) { m_browser = browser; }
    // Smart playlists read the library's index instead of its records.
    void setSearchIndex(LibrarySearchIndex *index);
    void setRuleEditor(MJSmartRuleInterfaceController *editor);
    MJSmartRuleInterfaceController *ruleEditor() const { return m_ruleEditor; }
    void setOnlineCatalogue(OnlineCatalogueHooks hooks) { m_catalogue = std::move(hooks); }
    MJRecipeController &library() const { return m_library; }

    // Reads the playlists file (once, at start): a missing one is written
    // empty; a damaged one is kept aside and whatever could be read is kept.
    // Then row 0 is selected. readOnly leaves the disk alone (and nothing
    // is written afterwards): for a second process.
    void readPlaylists(bool readOnly = false);
    // Writes every playlist; false (logged) when the file could not be.
    bool writePlaylists();
    // False when a damaged file could not be moved aside: it is never
    // overwritten then.
    bool isWritable() const { return m_writable; }

    QHash<QString, MJPlaylistPtr> playlists() const { return m_playlists; }
    void setPlaylists(const std::optional<QHash<QString, MJPlaylistPtr>> &playlists);
    QStringList sortedPlaylistNames() const { return m_sortedNames; }
    void setSortedPlaylistNames(const std::optional<QStringList> &names);
    MJPlaylistPtr playlistNamed(const QString &name) const { return m_playlists.value(name); }

    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }
    bool isOnlineCatalogueLoading() const { return m_catalogueLoading; }
    void setOnlineCatalogueLoading(bool loading);
    VMDictionaryArray<qint64> &pendingPlaylistImports() { return m_pendingImports; }

    // Adds the playlist under its name and writes the file; a name already
    // present is an InvalidArgumentError.
    void addPlaylist(const MJPlaylistPtr &playlist);
    // Appends the ID to the named plain playlist unless it holds it, then
    // writes the file. No such playlist, or a smart one, is a programming
    // error.
    void addIDToPlaylist(qint64 recipeID, const QString &name);
    void addIDsToPlaylist(const QList<qint64> &recipeIDs, const QString &name);
    // Drops every occurrence of the IDs; the same checks.
    void removeIDFromPlaylist(const std::optional<qint64> &recipeID, const QString &name);
    void removeIDsFromPlaylist(const QList<qint64> &recipeIDs, const QString &name);
    void removePlaylistsWithNames(const QStringList &names);
    // Removes recipes from the playlist shown, or from the library (and
    // every plain playlist) when the library is shown or fromLibrary is set.
    void deleteRecipes(const std::optional<QList<qint64>> &recipeIDs, bool fromLibrary = false);
    // From any thread: the ID joins the named plain playlist on the main
    // thread, together with the others queued meanwhile (one write). A name
    // without a plain playlist is logged and skipped.
    void addIDToPlaylistLater(const QString &name, qint64 recipeID);

    // The recipes of a playlist in its order; IDs without a recipe are
    // skipped (and logged once the library has loaded).
    QList<MJRecipePtr> recipesOfPlaylist(const MJPlaylistPtr &playlist) const;

    // ---- the source list
    int rowCount() const { return int(m_sortedNames.size()) + 2; }
    SourceListItem itemForRow(int row) const;
    int itemTypeForIndex(int row) const;
    // The row of a playlist, or -1.
    int rowOfPlaylist(const QString &name) const;
    IndexSet selectedRows() const;
    // The rows the user selected (the table's selection changed): the
    // browser shows the first one's recipes.
    void selectRows(const IndexSet &rows);
    // The first selected row's playlist name, if a playlist row is.
    QString selectedPlaylist() const;
    void reloadOutline();
    // Shows the first selected row's recipes again.
    void browseTableReload();

    // ---- commands
    // A new plain playlist ("Untitled Group", "Untitled Group 1", …),
    // selected; its row, which the list opens for editing its name.
    int addPlaylistAction();
    // A new smart playlist ("Untitled Smart Group"…), selected and handed
    // to the rule editor as new.
    MJSmartPlaylistPtr addSmartPlaylistAction();
    // The row whose name the list opens for editing; none for the fixed
    // rows or no selection.
    std::optional<int> renamePlaylistAction();
    // The end of a name edit on a row: false when refused (the name is used
    // already; logged, userMistake()).
    bool renamePlaylist(int row, const QString &newName);
    PlaylistDeletion deletePlaylistAction();
    // Removes the playlists a deletion named (the user confirmed).
    void confirmDeletion(const PlaylistDeletion &deletion);
    // Opens the selected smart playlist in the rule editor; false when
    // refused (several rows selected).
    bool editSmartPlaylistAction();
    bool validateMenuItem(int tag) const;

    // ---- dropping recipes on a row
    static QStringList dropTypes();
    bool validateDrop(const QMimeData *data, int row) const;
    bool acceptDrop(const QMimeData *data, int row);

    // Texts of the fixed rows and the naming of new playlists.
    static QString libraryRowName();
    static QString onlineCatalogueRowName();
    static QString untitledGroupName();
    static QString untitledSmartGroupName();
    // The base alone when no playlist has it, else the base followed by the
    // first number from 1 on that makes a free name.
    QString uniqueName(const QString &base) const;

Q_SIGNALS:
    // The rows changed (names, order, count, the catalogue's indicator).
    void outlineReloaded();
    // The controller changed the selection; the list shows these rows.
    void selectionChanged(const IndexSet &rows);
    // The list should open this row's name for editing.
    void editRowRequested(int row);
    // The rule editor holds a playlist to edit: show it.
    void ruleEditorRequested();
    // A user mistake was refused: the interface beeps.
    void userMistake(const QString &message);

private:
    // A selected item: 0 the library, 1 the catalogue, else a playlist.
    struct Item
    {
        int fixedRow = -1;
        QString name;
        friend bool operator==(const Item &, const Item &) = default;
    };
    Item itemAt(int row) const;
    // Gives a smart playlist this library and its index.
    void adopt(const MJPlaylistPtr &playlist) const;
    MJPlaylistPtr plainPlaylistNamed(const QString &name, const char *smartError) const;
    void refuse(const QString &message);
    void updateSortedNames();
    void setSelection(const QList<Item> &items);
    void displayFirstSelection();
    void observeNotifications();
    void flushQueuedIDs();
    // Runs the call on this object's thread: now when already there.
    void onOwnThread(std::function<void()> call);

    MJRecipeController &m_library;
    Defaults &m_defaults;
    NotificationCenter &m_center;
    MJBrowseController *m_browser = nullptr;
    LibrarySearchIndex *m_searchIndex = nullptr;
    MJSmartRuleInterfaceController *m_ruleEditor = nullptr;
    OnlineCatalogueHooks m_catalogue;

    QHash<QString, MJPlaylistPtr> m_playlists;
    QStringList m_sortedNames;
    QList<Item> m_selection;
    int m_mode = LibraryMode;
    bool m_catalogueLoading = false;
    bool m_writable = true;
    VMDictionaryArray<qint64> m_pendingImports;

    QMutex m_queueMutex; // guards the two below
    QList<QPair<QString, qint64>> m_queuedIDs;
    bool m_flushScheduled = false;
};
