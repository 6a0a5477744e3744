// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Operations on lists used throughout Marjolen.
namespace Lists {

// True when some element contains the term, ignoring case (so "ital" finds
// "Italian"). An empty term is contained in nothing.
bool containsString(const QStringList &list, const QString &term);
// True when an element equals the term exactly.
bool containsStringEqualTo(const QStringList &list, const QString &term);

// Each element trimmed of outer blanks and line breaks.
QStringList arrayWithStrippedStrings(const QStringList &list);
// True when no element holds anything but blanks (so also for no elements).
bool isEmpty(const QStringList &list);
// The texts joined for a message: "a", "a and b", "a, b and c".
QString smartString(const QStringList &list);
// One text, an element per line, without a final line break.
QString flattenedStringDescription(const QStringList &list);

// Sorted case-blind in the user's locale (numbers in numeric order), stable
// for texts that compare equal.
QStringList sortArray(const QStringList &list);
void sortMutableArray(QStringList &list);

// The element at from moved so that it ends at index to (clamped to the list).
template<typename T> void moveObject(QList<T> &list, qsizetype from, qsizetype to)
{
    if (from < 0 || from >= list.size())
        return;
    to = qBound<qsizetype>(0, to, list.size() - 1);
    list.move(from, to);
}

} // namespace Lists
