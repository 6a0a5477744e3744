// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <optional>
#include <QList>
#include <QString>

class MJOnline;
class MJOnlineImport;

// What the source list's second row (the online catalogue) needs from the
// catalogue, for the playlists' model to call: what the row shows, its
// recipes when it is chosen, and recipes dragged from the catalogue onto the
// library or a playlist.
namespace OnlineCatalogueRow {

// Row kinds, as the source list numbers them (0 library, 1 catalogue, 2
// plain playlist, 3 smart playlist).
inline constexpr int LibraryRow = 0;
inline constexpr int CatalogueRow = 1;
inline constexpr int PlainPlaylistRow = 2;
inline constexpr int SmartPlaylistRow = 3;

struct Display
{
    QString name;  // "Online Catalogue"
    QString image; // "small_online"
    bool reloadInProgress = false;
    // Without a configured catalogue service the row says so, instead of
    // failing when chosen.
    bool configured = false;
    QString placeholder; // "No online catalogue is configured", or empty
};
Display display(const MJOnline &online);

// The recipes the row lists when it is chosen (see MJOnline).
QList<MJRecipePtr> recipes(MJOnline &online);
// True for the catalogue's recipes marked new.
bool isNew(const MJOnline &online, const MJRecipe &recipe);

// Catalogue recipes ("MJOnlineDrag") may be dropped on the library and on
// plain playlists, not on the catalogue itself nor on smart playlists.
bool acceptsDrop(int rowKind);
// The identifiers of an "MJOnlineDrag" payload; nullopt when it is not one
// or holds none.
std::optional<QList<qint64>> droppedIDs(const QByteArray &payload);
// Queues the dropped recipes for the library. Returns false (and queues
// nothing) where acceptsDrop() refuses.
bool acceptDrop(MJOnlineImport &import, int rowKind, const QList<qint64> &ids);

} // namespace OnlineCatalogueRow
