// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ListHelpers.h"

#include "support/TextHelpers.h"

#include <algorithm>
#include <QCollator>
#include <QCoreApplication>
#include <QLocale>

namespace Lists {

namespace {

// Built anew for every sort from the default QLocale, so a change of locale shows in the next
// sort.
QCollator userCollator()
{
    QLocale locale;
    // Qt's collator falls back to plain code-point comparison for the C
    // locale (a bare environment) and ignores numeric mode there; English
    // rules stand in so "Recipe 2" still sorts before "Recipe 10".
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    return collator;
}

} // namespace

// Searches each element with QString::contains, case-blind, stopping at the first hit.
bool containsString(const QStringList &list, const QString &term)
{
    if (term.isEmpty())
        return false;
    return std::any_of(list.cbegin(), list.cend(), [&term](const QString &element) {
        return element.contains(term, Qt::CaseInsensitive);
    });
}

// A whole element must match, case included: "italian" does not match "Italian".
bool containsStringEqualTo(const QStringList &list, const QString &term)
{
    return list.contains(term, Qt::CaseSensitive);
}

QStringList arrayWithStrippedStrings(const QStringList &list)
{
    QStringList stripped;
    stripped.reserve(list.size());
    for (const QString &element : list)
        stripped.append(Text::trimWhitespaceAndNewlines(element));
    return stripped;
}

bool isEmpty(const QStringList &list)
{
    return std::all_of(list.cbegin(), list.cend(), [](const QString &element) {
        return Text::trimWhitespaceAndNewlines(element).isEmpty();
    });
}

QString smartString(const QStringList &list)
{
    // No elements give an empty text through value(0); one element comes back as it is.
    if (list.size() < 2)
        return list.value(0);
    // For ["a", "b", "c"] the leading part joins to "a, b", which fills "%1 and %2" along with
    // "c". The pattern goes through translate so that a language can word it its own way.
    const QString leading = list.first(list.size() - 1).join(QStringLiteral(", "));
    return QCoreApplication::translate("Lists", "%1 and %2").arg(leading, list.last());
}

QString flattenedStringDescription(const QStringList &list)
{
    return list.join(u'\n');
}

QStringList sortArray(const QStringList &list)
{
    QStringList sorted = list;
    sortMutableArray(sorted);
    return sorted;
}

void sortMutableArray(QStringList &list)
{
    // The collator is made once per sort, not once per comparison. stable_sort keeps texts the
    // collator calls equal ("apple", "Apple") in their first order.
    const QCollator collator = userCollator();
    std::stable_sort(list.begin(), list.end(), [&collator](const QString &a, const QString &b) {
        return collator.compare(a, b) < 0;
    });
}

} // namespace Lists
