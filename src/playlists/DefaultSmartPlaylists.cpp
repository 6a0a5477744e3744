// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlists/DefaultSmartPlaylists.h"

#include "playlists/MJPlaylistController.h"
#include "playlists/SmartRuleCodes.h"

#include <QCoreApplication>

using namespace SmartRules;

namespace DefaultSmartPlaylists {

namespace {

// The name is the untranslated source text; addAll looks up its translation.
struct Definition
{
    const char *name;
    QVariantMap rule;
};

// Values are stored as text, even numbers and yes/no, for example "30" and "Yes"; the unit key is
// present only when a unit is given.
QVariantMap rule(int selector, int modifier, const char *value, const char *unit = nullptr)
{
    QVariantMap rule{
        {SelectorKey, selector}, {ModifierKey, modifier}, {ValueKey, QString::fromUtf8(value)}};
    if (unit)
        rule.insert(UnitKey, QString::fromUtf8(unit));
    return rule;
}

// The names are taken once, before any of the playlists is added.
void addAll(MJPlaylistController &playlists, const QList<Definition> &definitions)
{
    const QStringList existing = playlists.playlists().keys();
    for (const Definition &definition : definitions) {
        const QString name = QCoreApplication::translate("DefaultSmartPlaylists", definition.name);
        // The check uses the translated name, so a playlist that already has that name in the
        // current language is left alone rather than added twice.
        if (existing.contains(name))
            continue;
        auto playlist = std::make_shared<MJSmartPlaylist>();
        playlist->setName(name);
        // Each default playlist holds exactly one condition.
        playlist->setConditions(QVariantList{definition.rule});
        playlist->setMode(0);
        playlists.addPlaylist(playlist);
    }
    // The outline is reloaded once after all additions, even when every name already existed.
    playlists.reloadOutline();
}

} // namespace

void addFirstLaunch10b2(MJPlaylistController &playlists)
{
    // QT_TRANSLATE_NOOP only marks the texts for extraction; addAll translates them under the same
    // "DefaultSmartPlaylists" context, which must match for the lookup to find them.
    addAll(playlists, {
                          {QT_TRANSLATE_NOOP("DefaultSmartPlaylists", "Recipes with chocolate"),
                           rule(Ingredients, Contains, "chocolate")},
                          {QT_TRANSLATE_NOOP("DefaultSmartPlaylists", "Quick recipes"),
                           rule(CookTime, IsLessThan, "30", "minutes")},
                          {QT_TRANSLATE_NOOP("DefaultSmartPlaylists", "My Top Rated"),
                           rule(Rating, IsGreaterThan, "3")},
                      });
}

void addFirstLaunch103(MJPlaylistController &playlists)
{
    addAll(playlists, {{QT_TRANSLATE_NOOP("DefaultSmartPlaylists", "Recently added recipes"),
                        rule(DateAdded, Is, "this week")}});
}

void addFirstLaunch111(MJPlaylistController &playlists)
{
    addAll(playlists, {{QT_TRANSLATE_NOOP("DefaultSmartPlaylists", "Downloaded recipes"),
                        rule(Downloaded, Is, "Yes")}});
}

} // namespace DefaultSmartPlaylists
