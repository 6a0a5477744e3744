// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class MJPlaylistController;

// The smart playlists Marjolen makes once, by the release that brought
// them: each is added only when no playlist has its name yet.
namespace DefaultSmartPlaylists {

// "Recipes with chocolate", "Quick recipes", "My Top Rated".
void addFirstLaunch10b2(MJPlaylistController &playlists);
// "Recently added recipes".
void addFirstLaunch103(MJPlaylistController &playlists);
// "Downloaded recipes".
void addFirstLaunch111(MJPlaylistController &playlists);

} // namespace DefaultSmartPlaylists
