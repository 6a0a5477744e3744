// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlists/SmartRuleCodes.h"

namespace SmartRules {

namespace {

struct ModifierInfo
{
    int code;
    const char *title;
};
constexpr ModifierInfo Modifiers[] = {
    {Is, "is"},
    {IsNot, "is not"},
    {Contains, "contains"},
    {DoesNotContain, "does not contain"},
    {IsGreaterThan, "is greater than"},
    {IsLessThan, "is less than"},
    {StartsWith, "starts with"},
    {EndsWith, "ends with"},
};

} // namespace

const QList<SelectorInfo> &selectors()
{
    static const QList<SelectorInfo> table{
        {Name, QStringLiteral("Name"), Tab::Text},
        {Subtitle, QStringLiteral("Subtitle"), Tab::Text},
        {Source, QStringLiteral("Source"), Tab::Text},
        {Version, QStringLiteral("Version"), Tab::Text},
        {Cuisine, QStringLiteral("Cuisine"), Tab::Text},
        {PrepTime, QStringLiteral("Prep Time"), Tab::Time},
        {CookTime, QStringLiteral("Cook Time"), Tab::Time},
        {TotalTime, QStringLiteral("Total Time"), Tab::Time},
        {Yield, QStringLiteral("Yield"), Tab::Yield},
        {Directions, QStringLiteral("Directions"), Tab::Directions},
        {Ingredients, QStringLiteral("Ingredients"), Tab::Text},
        {Description, QStringLiteral("Description"), Tab::Text},
        {Note, QStringLiteral("Note"), Tab::Text},
        {Course, QStringLiteral("Course"), Tab::Text},
        {Rating, QStringLiteral("Rating"), Tab::Rating},
        {DateAdded, QStringLiteral("Date Added"), Tab::Date},
        {Difficulty, QStringLiteral("Difficulty"), Tab::Difficulty},
        {Cooked, QStringLiteral("Cooked"), Tab::YesNo},
        {Downloaded, QStringLiteral("Downloaded"), Tab::YesNo},
    };
    return table;
}

std::optional<SelectorInfo> selectorInfo(int code)
{
    for (const SelectorInfo &info : selectors()) {
        if (info.code == code)
            return info;
    }
    return std::nullopt;
}

QVariantMap selectionDictionary()
{
    QVariantMap table;
    for (const SelectorInfo &info : selectors())
        table.insert(info.title, info.code);
    return table;
}

std::optional<int> convertSelectionToEnum(const QString &title)
{
    for (const SelectorInfo &info : selectors()) {
        if (info.title == title)
            return info.code;
    }
    return std::nullopt;
}

int convertModifierToEnum(const QString &title)
{
    for (const ModifierInfo &info : Modifiers) {
        if (title == QLatin1String(info.title))
            return info.code;
    }
    return UnknownModifier;
}

QString modifierTitle(int code)
{
    for (const ModifierInfo &info : Modifiers) {
        if (info.code == code)
            return QString::fromLatin1(info.title);
    }
    return QString();
}

QList<int> modifiersForTab(Tab tab)
{
    switch (tab) {
    case Tab::Text:
        return {Is, IsNot, Contains, DoesNotContain, StartsWith, EndsWith};
    case Tab::Time:
    case Tab::Yield:
    case Tab::Rating:
    case Tab::Difficulty:
        return {Is, IsNot, IsGreaterThan, IsLessThan};
    case Tab::Date:
        return {Is, IsNot};
    case Tab::YesNo:
        return {Is};
    case Tab::Directions:
        return {Contains, DoesNotContain};
    }
    return {};
}

QStringList periods()
{
    return {QStringLiteral("today"), QStringLiteral("this week"), QStringLiteral("this month"),
            QStringLiteral("this year")};
}

} // namespace SmartRules
