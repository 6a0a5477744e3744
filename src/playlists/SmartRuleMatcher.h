// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"
#include "playlists/CaseBlindText.h"
#include "playlists/RecipeSearchIndex.h"

#include <QByteArray>
#include <QDateTime>
#include <QVariantMap>
#include <string_view>

// One smart rule, read once and then tested against any number of recipes.
//
// Texts are compared ignoring case; numbers as 32-bit floats. Times and
// yields compare only in the rule's own unit, except Total Time, which adds
// both times up in minutes. "Date Added" periods begin at the start of the
// current day, week (on the first day of the week of the user's locale),
// month or year, in local time.
class SmartRuleMatcher
{
public:
    // What "now" is for the Date Added periods.
    struct Clock
    {
        QDateTime now;
        Qt::DayOfWeek firstDayOfWeek = Qt::Monday;
        static Clock current();
    };

    explicit SmartRuleMatcher(const QVariantMap &rule, const Clock &clock = Clock::current());

    bool matches(const MJRecipe &recipe) const;

    // Tests recipes where the index keeps them: matches(slot) gives the
    // answer matches(record) gives, for a slot that is current.
    void bindTo(const RecipeSearchIndex &index);
    bool matches(qsizetype slot) const;
    // Fetches ahead what matches(slot) will read.
    void prefetch(qsizetype slot) const;

    // Makes MJRecipe::search() answer rule dictionaries with this matcher.
    static void install();

private:
    bool compareText(QStringView field) const;
    bool compareFolded(std::string_view field) const;
    bool anyText(const RecipeSearchIndex::Run &run) const;
    std::string_view folded() const
    {
        return std::string_view(m_folded.constData(), size_t(m_folded.size()));
    }
    bool matchesFoldedText(qsizetype slot) const;
    bool compareNumber(float recipeNumber) const;
    bool matchesIngredients(const MJRecipe &recipe) const;
    bool matchesDate(const MJRecipe &recipe) const;

    int m_selector = 0;
    int m_modifier = 0;
    QVariant m_value;
    QString m_unit;
    CaseBlindText m_text;
    float m_number = 0;
    // The amount texts of ingredients can only match values made of the
    // characters such texts hold.
    bool m_valueMayBeAmount = true;
    QDateTime m_periodStart;
    qint64 m_periodStartMs = 0;
    int m_yesNo = -1; // 1 "Yes", 0 "No", -1 anything else

    // The value folded as the index keeps texts; false when that cannot
    // answer for it (an unpaired surrogate).
    QByteArray m_folded;
    bool m_foldable = true;
    const RecipeSearchIndex *m_index = nullptr;
    int m_unitNumber = -1;
};
