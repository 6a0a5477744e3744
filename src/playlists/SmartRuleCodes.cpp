// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlists/SmartRuleCodes.h"

#include <QCoreApplication>

// The titles below are stored in the playlists file and compared as they
// are; the rule editor shows them translated (context "SmartRules").
namespace SmartRules {

namespace {

// Maps smart rule selector and modifier codes to their titles and back, and says which modifiers
// each kind of selector offers. Selectors live in one table built on first use, modifiers in a
// constant array of Latin-1 texts. Every lookup walks its table in order, so the first entry with
// a matching code or title answers. The titles are the untranslated source texts:
// QT_TRANSLATE_NOOP only marks them for the translation tools and leaves the stored strings as
// written.
struct ModifierInfo
{
    int code;
    const char *title;
};
// Titles are compared with stored text exactly, case included, so changing one breaks playlists
// saved with the old wording.
constexpr ModifierInfo Modifiers[] = {
    {Is, QT_TRANSLATE_NOOP("SmartRules", "is")},
    {IsNot, QT_TRANSLATE_NOOP("SmartRules", "is not")},
    {Contains, QT_TRANSLATE_NOOP("SmartRules", "contains")},
    {DoesNotContain, QT_TRANSLATE_NOOP("SmartRules", "does not contain")},
    {IsGreaterThan, QT_TRANSLATE_NOOP("SmartRules", "is greater than")},
    {IsLessThan, QT_TRANSLATE_NOOP("SmartRules", "is less than")},
    {StartsWith, QT_TRANSLATE_NOOP("SmartRules", "starts with")},
    {EndsWith, QT_TRANSLATE_NOOP("SmartRules", "ends with")},
};

} // namespace

const QList<SelectorInfo> &selectors()
{
    // A function-local static, so it is built once, on the first call, and every caller shares the
    // same list in this row order.
    static const QList<SelectorInfo> table{
        {Name, QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "Name")), Tab::Text},
        {Subtitle, QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "Subtitle")), Tab::Text},
        {Source, QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "Source")), Tab::Text},
        {Version, QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "Version")), Tab::Text},
        {Cuisine, QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "Cuisine")), Tab::Text},
        {PrepTime, QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "Prep Time")), Tab::Time},
        {CookTime, QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "Cook Time")), Tab::Time},
        {TotalTime, QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "Total Time")), Tab::Time},
        {Yield, QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "Yield")), Tab::Yield},
        {Directions, QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "Directions")),
         Tab::Directions},
        {Ingredients, QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "Ingredients")), Tab::Text},
        {Description, QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "Description")), Tab::Text},
        {Note, QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "Note")), Tab::Text},
        {Course, QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "Course")), Tab::Text},
        {Rating, QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "Rating")), Tab::Rating},
        {DateAdded, QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "Date Added")), Tab::Date},
        {Difficulty, QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "Difficulty")),
         Tab::Difficulty},
        {Cooked, QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "Cooked")), Tab::YesNo},
        {Downloaded, QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "Downloaded")), Tab::YesNo},
    };
    return table;
}

std::optional<SelectorInfo> selectorInfo(int code)
{
    // A linear pass over the table; a code no row has gives nullopt.
    for (const SelectorInfo &info : selectors()) {
        if (info.code == code)
            return info;
    }
    return std::nullopt;
}

QVariantMap selectionDictionary()
{
    QVariantMap table;
    // The keys are the untranslated titles, and QVariantMap keeps its keys sorted, so iterating
    // the result goes by title rather than by table order.
    for (const SelectorInfo &info : selectors())
        table.insert(info.title, info.code);
    return table;
}

std::optional<int> convertSelectionToEnum(const QString &title)
{
    for (const SelectorInfo &info : selectors()) {
        // A translated title from the editor never matches here; it must be mapped back to its
        // source text first.
        if (info.title == title)
            return info.code;
    }
    return std::nullopt;
}

int convertModifierToEnum(const QString &title)
{
    for (const ModifierInfo &info : Modifiers) {
        // Unlike convertSelectionToEnum, an unknown title gives the UnknownModifier code rather
        // than an empty optional.
        if (title == QLatin1String(info.title))
            return info.code;
    }
    return UnknownModifier;
}

QString modifierTitle(int code)
{
    for (const ModifierInfo &info : Modifiers) {
        // An unknown code gives a null QString.
        if (info.code == code)
            return QString::fromLatin1(info.title);
    }
    return QString();
}

QList<int> modifiersForTab(Tab tab)
{
    // For example, Cooked and Downloaded are on Tab::YesNo, so the only modifier offered for them
    // is Is.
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
    // Reached only for a Tab value that no case above names.
    return {};
}

QStringList periods()
{
    // Returned untranslated, like the other titles; translating them for display is left to the
    // caller.
    return {QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "today")),
            QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "this week")),
            QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "this month")),
            QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "this year"))};
}

} // namespace SmartRules
