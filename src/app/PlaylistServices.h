// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "playlists/LibrarySearchIndex.h"
#include "playlists/MJBrowseController.h"
#include "playlists/MJPlaylistController.h"
#include "playlists/MJSearch.h"
#include "playlists/MJSmartRuleInterfaceController.h"
#include "playlists/SourceListModel.h"

class Defaults;
class MJMeasurementController;
class MJRecipeController;
class NotificationCenter;

// The playlists, the rule editor, the search field's terms, the browse
// columns and the search index of one library, made and wired together:
// what the main window's source list, search field and browse columns bind
// to.
class PlaylistServices
{
public:
    PlaylistServices(MJRecipeController &library, Defaults &defaults, NotificationCenter &center,
                     const MJMeasurementController *units);

    MJPlaylistController &playlists() { return m_playlists; }
    MJSmartRuleInterfaceController &ruleEditor() { return m_ruleEditor; }
    MJSearch &search() { return m_search; }
    MJBrowseController &browser() { return m_browser; }
    LibrarySearchIndex &searchIndex() { return m_searchIndex; }
    SourceListModel &sourceList() { return m_sourceList; }

private:
    LibrarySearchIndex m_searchIndex;
    MJSearch m_search;
    MJBrowseController m_browser;
    MJSmartRuleInterfaceController m_ruleEditor;
    MJPlaylistController m_playlists;
    SourceListModel m_sourceList;
};
