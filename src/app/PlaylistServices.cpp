// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PlaylistServices.h"

// Members are built in header declaration order. The browser takes m_search and the source list
// takes m_playlists, both constructed earlier, so that order must be kept.
PlaylistServices::PlaylistServices(MJRecipeController &library, Defaults &defaults,
                                   NotificationCenter &center, const MJMeasurementController *units)
    : m_searchIndex(library)
    , m_search(center)
    , m_browser(m_search)
    , m_ruleEditor(defaults, center, units)
    , m_playlists(library, defaults, center)
    , m_sourceList(m_playlists)
{
    // The links are pointers between sibling members, so they stay valid for exactly as long as
    // this object lives.
    m_browser.setSearchIndex(&m_searchIndex);
    m_playlists.setBrowser(&m_browser);
    m_playlists.setSearchIndex(&m_searchIndex);
    m_playlists.setRuleEditor(&m_ruleEditor);
}
