// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// A smart playlist's rule is a dictionary {"SELECTOR", "MODIFIER", "VALUE",
// "UNIT"}: which recipe field, which comparison, the operand and, for times
// and yields, its unit. These are the codes and the titles the editor shows.
namespace SmartRules {

inline const QString SelectorKey = QStringLiteral("SELECTOR");
inline const QString ModifierKey = QStringLiteral("MODIFIER");
inline const QString ValueKey = QStringLiteral("VALUE");
inline const QString UnitKey = QStringLiteral("UNIT");

// Stored in Playlists.plist: the values may only grow.
enum Selector : int {
    Name = 1,
    Subtitle = 2,
    Source = 3,
    Version = 4,
    Cuisine = 5,
    PrepTime = 6,
    CookTime = 7,
    TotalTime = 8,
    Yield = 9,
    Directions = 10,
    Ingredients = 11,
    Description = 12,
    Note = 13,
    Course = 14,
    Rating = 15,
    DateAdded = 16,
    Difficulty = 17,
    Cooked = 18,
    Downloaded = 19,
};

// Stored in Playlists.plist: the values may only grow.
enum Modifier : int {
    Is = 0,
    IsNot = 1,
    Contains = 2,
    DoesNotContain = 3,
    IsGreaterThan = 4,
    IsLessThan = 5,
    StartsWith = 6,
    EndsWith = 7,
    UnknownModifier = -1,
};

// The editor's tabs, one per kind of field: each shows its own controls
// and stores its own keys.
enum class Tab : int {
    Text = 0,
    Time = 1,
    Yield = 2,
    Rating = 3,
    Date = 4,
    Difficulty = 5,
    YesNo = 6,
    Directions = 7
};

struct SelectorInfo
{
    int code;
    QString title;
    Tab tab;
};
// Every field a rule can test, in the order the editor lists them.
const QList<SelectorInfo> &selectors();
std::optional<SelectorInfo> selectorInfo(int code);

// "selectionDictionary": title to selector code.
QVariantMap selectionDictionary();
// A title's selector code; none for a title not in the table.
std::optional<int> convertSelectionToEnum(const QString &title);
// A title's modifier code; -1 for a title not in the table.
int convertModifierToEnum(const QString &title);
QString modifierTitle(int code);

// The comparisons the editor offers on a tab, in order.
QList<int> modifiersForTab(Tab tab);

// The values of a Date Added rule, and of Cooked and Downloaded rules.
QStringList periods();
inline const QString Yes = QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "Yes"));
inline const QString No = QStringLiteral(QT_TRANSLATE_NOOP("SmartRules", "No"));

} // namespace SmartRules
