// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"
#include "playlists/MJPlaylist.h"
#include "playlists/SmartRuleMatcher.h"

#include <QVariantList>
#include <vector>

class LibrarySearchIndex;
class MJRecipeController;

// A playlist whose recipes are computed from rules: those of the library
// that pass every rule (mode 0) or at least one (any other mode). Computed
// anew at every request; it cannot be given contents.
class MJSmartPlaylist : public MJPlaylist
{
public:
    static const QString ClassName;

    QVariantList conditions() const { return m_conditions; }
    // No list at all is an InvalidArgumentError.
    void setConditions(const std::optional<QVariantList> &conditions);
    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }

    // The library's recipes that pass, in the library's order; with "any",
    // grouped by the first rule each passes. No rules: the whole library
    // with "all", nothing with "any".
    QList<qint64> contents() const override;
    // The same over the given recipes (in the library's order).
    QList<qint64>
    contentsOf(const QList<MJRecipePtr> &recipes,
               const SmartRuleMatcher::Clock &clock = SmartRuleMatcher::Clock::current()) const;
    QList<MJRecipePtr> matchingRecipes(
        const QList<MJRecipePtr> &recipes,
        const SmartRuleMatcher::Clock &clock = SmartRuleMatcher::Clock::current()) const;
    // The library's recipes that pass (what contents() lists).
    QList<MJRecipePtr>
    libraryMatches(const SmartRuleMatcher::Clock &clock = SmartRuleMatcher::Clock::current()) const;
    // Always an InvalidArgumentError.
    void setContents(const std::optional<QList<qint64>> &contents) override;
    bool isSmart() const override { return true; }

    // The library the contents come from; the shared library when none was
    // given.
    MJRecipeController *recipeController() const;
    void setRecipeController(MJRecipeController *library) { m_library = library; }
    // The library's index, which the rules read instead of the records
    // (the answer is the same); none: the records are read.
    void setSearchIndex(LibrarySearchIndex *index) { m_index = index; }

    QVariantMap keyedArchiveObject() const override;
    QString description() const override;

    // Rules of older releases name their field and comparison by title; they
    // are read as the codes those titles stand for.
    static QVariant convertedRule(const QVariant &rule);

protected:
    bool readArchiveObject(const QVariantMap &object) override;

private:
    // places[i]: the index slot of the i-th recipe (-1 for none);
    // recordAt(i): its record.
    template<typename RecordAt>
    QList<MJRecipePtr> matching(const std::vector<qsizetype> &places, RecordAt recordAt,
                                const SmartRuleMatcher::Clock &clock) const;

    QVariantList m_conditions;
    int m_mode = 0;
    MJRecipeController *m_library = nullptr;
    LibrarySearchIndex *m_index = nullptr;
};

using MJSmartPlaylistPtr = std::shared_ptr<MJSmartPlaylist>;
