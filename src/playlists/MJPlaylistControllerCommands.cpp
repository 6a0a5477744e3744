// SPDX-License-Identifier: GPL-3.0-or-later
// The source list's commands: new, rename, delete and edit, the menu items,
// and recipes dropped onto rows.
#include "library/DragPayloads.h"
#include "platform/Defaults.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "playlists/MJPlaylistController.h"
#include "playlists/MJSmartRuleInterfaceController.h"
#include "support/ListHelpers.h"

#include <QCoreApplication>
#include <QMimeData>

namespace {

const QString DontConfirmDeletePlaylistKey = QStringLiteral("DontConfirmDeletePlaylist");

// Formats rows for error messages in the set's iteration order, for example a set holding 2, 3 and
// 5 gives "(2, 3, 5)" and an empty set gives "()".
QString rowList(const IndexSet &rows)
{
    QStringList texts;
    for (qsizetype row : rows)
        texts.append(QString::number(row));
    return QLatin1Char('(') + texts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

// ---- commands

QString MJPlaylistController::uniqueName(const QString &base) const
{
    const QStringList names = m_playlists.keys();
    // The bare base is returned when it is free; otherwise numbers are tried from 1 upwards, so
    // with "Untitled Group" and "Untitled Group 1" taken the answer is "Untitled Group 2". The
    // loop has no upper bound and ends because the hash holds finitely many names.
    if (!Lists::containsStringEqualTo(names, base))
        return base;
    for (int n = 1;; ++n) {
        const QString candidate = base + QStringLiteral(" %1").arg(n);
        if (!Lists::containsStringEqualTo(names, candidate))
            return candidate;
    }
}

int MJPlaylistController::addPlaylistAction()
{
    // uniqueName keeps addPlaylist from meeting a duplicate name, which it would reject with an
    // exception.
    auto playlist = std::make_shared<MJPlaylist>();
    playlist->setName(uniqueName(untitledGroupName()));
    addPlaylist(playlist);
    reloadOutline();
    setSelection({Item{-1, playlist->name()}});
    displayFirstSelection();
    // The row is looked up by name only after the playlist is added and the outline reloaded,
    // because it depends on where the new name sorts among the others.
    const int row = rowOfPlaylist(playlist->name());
    Q_EMIT editRowRequested(row);
    return row;
}

MJSmartPlaylistPtr MJPlaylistController::addSmartPlaylistAction()
{
    auto playlist = std::make_shared<MJSmartPlaylist>();
    playlist->setName(uniqueName(untitledSmartGroupName()));
    addPlaylist(playlist);
    reloadOutline();
    setSelection({Item{-1, playlist->name()}});
    displayFirstSelection();
    // Without a rule editor the playlist is still created and selected, and ruleEditorRequested is
    // still emitted.
    if (m_ruleEditor)
        m_ruleEditor->newPlaylist(playlist);
    Q_EMIT ruleEditorRequested();
    return playlist;
}

bool MJPlaylistController::editSmartPlaylistAction()
{
    IndexSet playlistRows;
    // Rows 0 and 1 are the fixed library and catalogue rows, so only rows from 2 count as
    // playlists.
    for (qsizetype row : selectedRows()) {
        if (row >= 2)
            playlistRows.insert(row);
    }
    // A selection with no playlist row is treated as a programming error and throws, whereas
    // several playlist rows are a user mistake, refused with a beep and false.
    if (playlistRows.empty())
        throw InternalInconsistencyError(
            QStringLiteral("No playlist was found for selected indexes: %1")
                .arg(rowList(selectedRows())));
    if (playlistRows.size() > 1) {
        refuse(QStringLiteral("Only one playlist can be selected for editing at a time."));
        return false;
    }
    const int row = int(*playlistRows.begin());
    // Row r maps to m_sortedNames[r - 2]. A row past the end gives an empty name, the hash then
    // gives a null pointer, and the cast fails, so it reaches the same exception as a plain
    // playlist.
    auto smart =
        std::dynamic_pointer_cast<MJSmartPlaylist>(m_playlists.value(m_sortedNames.value(row - 2)));
    if (!smart)
        throw InternalInconsistencyError(
            QStringLiteral("The group at (%1) was not a smart group.").arg(row));
    if (m_ruleEditor)
        m_ruleEditor->loadPlaylist(smart);
    Q_EMIT ruleEditorRequested();
    return true;
}

std::optional<int> MJPlaylistController::renamePlaylistAction()
{
    const IndexSet rows = selectedRows();
    // Several selected rows throw; no selection or a fixed row returns nullopt without emitting
    // anything.
    if (rows.size() > 1)
        throw InvalidArgumentError(
            QStringLiteral("Cannot rename multiple rows (%1)").arg(rowList(rows)));
    if (rows.empty() || *rows.begin() < 2)
        return std::nullopt;
    const int row = int(*rows.begin());
    Q_EMIT editRowRequested(row);
    return row;
}

bool MJPlaylistController::renamePlaylist(int row, const QString &newName)
{
    // Fixed rows and rows past the end are rejected silently, without userMistake; an unchanged
    // name returns true without writing the file.
    if (row < 2 || row >= rowCount())
        return false;
    const QString oldName = m_sortedNames.value(row - 2);
    if (oldName == newName)
        return true;
    // The check is an exact key match in the hash, so a name that differs only in letter case is
    // accepted.
    if (m_playlists.contains(newName)) {
        refuse(QStringLiteral("Can't rename a playlist to one that already exists."));
        return false;
    }
    // The playlist is taken out under its old key before it is renamed and inserted under the new
    // one. The sorted names are rebuilt and the file is written before the selection is patched.
    const MJPlaylistPtr playlist = m_playlists.take(oldName);
    if (!playlist)
        throw InvalidArgumentError(
            QStringLiteral("The playlist with name '%1' was not found when trying to rename it")
                .arg(oldName));
    playlist->setName(newName);
    m_playlists.insert(newName, playlist);
    updateSortedNames();
    writePlaylists();
    // The selection holds names, not rows, so the renamed playlist stays selected only because its
    // entry is rewritten here; otherwise it would point at a name that no longer exists.
    for (Item &item : m_selection) {
        if (item.fixedRow < 0 && item.name == oldName)
            item.name = newName;
    }
    reloadOutline();
    if (rowOfPlaylist(newName) < 0)
        throw InvalidArgumentError(
            QStringLiteral("Could not select the renamed playlist '%1'").arg(newName));
    return true;
}

PlaylistDeletion MJPlaylistController::deletePlaylistAction()
{
    PlaylistDeletion deletion;
    const IndexSet rows = selectedRows();
    // The mode values 0 and 1 double as the fixed rows' indices. If either fixed row is selected,
    // the whole deletion is refused, even when playlists are selected too.
    if (rows.count(LibraryMode) || rows.count(OnlineCatalogueMode)) {
        refuse(QStringLiteral("Can't delete the library or online catalogue."));
        deletion.refused = true;
        return deletion;
    }
    // Each remaining row r names m_sortedNames[r - 2]. An empty selection gives no names, and
    // confirmDeletion then removes nothing.
    for (qsizetype row : rows)
        deletion.names.append(m_sortedNames.value(row - 2));
    auto tr = [](const char *text) {
        return QCoreApplication::translate("MJPlaylistController", text);
    };
    deletion.title = tr("Deleting group");
    // One name gives "group" and two or more give "groups".
    deletion.message = tr("Are you sure you want to delete the %1 %2?")
                           .arg(deletion.names.size() == 1 ? tr("group") : tr("groups"),
                                Lists::smartString(deletion.names));
    deletion.confirmButton = tr("Delete");
    deletion.cancelButton = tr("Cancel");
    deletion.dontConfirmKey = DontConfirmDeletePlaylistKey;
    // Only the stored choice is reported here; nothing is removed until confirmDeletion.
    deletion.skipConfirmation = m_defaults.boolForKey(DontConfirmDeletePlaylistKey);
    return deletion;
}

void MJPlaylistController::confirmDeletion(const PlaylistDeletion &deletion)
{
    // A refused deletion, or one with no names, does nothing.
    if (!deletion.refused && !deletion.names.isEmpty())
        removePlaylistsWithNames(deletion.names);
}

bool MJPlaylistController::validateMenuItem(int tag) const
{
    // Tag 4 is enabled only while a smart playlist is shown, and tags 0 and 1 only while a
    // playlist of either kind is shown; every other tag is always enabled.
    if (tag == 4)
        return m_mode == SmartPlaylistMode;
    if (tag == 0 || tag == 1)
        return m_mode != LibraryMode && m_mode != OnlineCatalogueMode;
    return true;
}

void MJPlaylistController::refuse(const QString &message)
{
    // Refusals are logged and signalled, but nothing is thrown, so the caller goes on to return
    // its own result.
    mjLog(message);
    Q_EMIT userMistake(message);
}

// ---- drops

QStringList MJPlaylistController::dropTypes()
{
    return {DragPayloads::RecipesType, DragPayloads::OnlineRecipesType};
}

bool MJPlaylistController::validateDrop(const QMimeData *data, int row) const
{
    if (!data || (!data->hasFormat(DragPayloads::RecipesType) &&
                  !data->hasFormat(DragPayloads::OnlineRecipesType)))
        return false;
    // A row at or past rowCount throws, whereas a negative row only returns false. The message
    // reports the number of playlists, not rowCount.
    if (row >= rowCount())
        throw NamedError(
            QStringLiteral("MJInvalidTableSelectionException"),
            QStringLiteral(
                "The proposed row for dropping '%1' exceeds the number of playlists '%2'")
                .arg(row)
                .arg(m_playlists.size()));
    if (row < 0)
        return false;
    const bool plain = itemTypeForIndex(row) == PlaylistMode;
    // If the local recipes payload is non-empty, it decides: only plain playlist rows accept it.
    // Online recipes are accepted on plain playlist rows and also on row 0.
    if (!data->data(DragPayloads::RecipesType).isEmpty())
        return plain;
    if (!data->data(DragPayloads::OnlineRecipesType).isEmpty())
        return plain || row == LibraryMode;
    return false;
}

bool MJPlaylistController::acceptDrop(const QMimeData *data, int row)
{
    if (!data)
        return false;
    // The online payload is checked first, so it wins when both formats are present. On a playlist
    // row the IDs are remembered in m_pendingImports under that playlist's name before the import
    // starts at location 0. On rows 0 and 1 only the import starts, and true is returned even
    // without catalogue hooks.
    const QByteArray online = data->data(DragPayloads::OnlineRecipesType);
    if (!online.isEmpty()) {
        const std::optional<QList<qint64>> ids = DragPayloads::readRecipeIDs(online);
        if (!ids)
            return false;
        if (row >= 2)
            m_pendingImports.addObjects(*ids, m_sortedNames.value(row - 2));
        if (m_catalogue.importIDs)
            m_catalogue.importIDs(*ids, 0);
        return true;
    }
    const QByteArray recipes = data->data(DragPayloads::RecipesType);
    if (recipes.isEmpty())
        return false;
    // Local recipes dropped on a fixed row throw rather than return false; for a playlist row,
    // addIDsToPlaylist applies its own plain-playlist checks.
    if (row < 2)
        throw NamedError(
            QStringLiteral("MJInvalidTableSelectionException"),
            QStringLiteral(
                "Recipes cannot be dropped onto the Library or Online Catalogue (row '%1')")
                .arg(row));
    const std::optional<QList<qint64>> ids = DragPayloads::readRecipeIDs(recipes);
    if (!ids)
        return false;
    addIDsToPlaylist(*ids, m_sortedNames.value(row - 2));
    return true;
}
