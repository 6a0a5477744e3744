// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariantList>

// Type-to-select in a sorted table: which row the characters typed so far
// choose.
namespace TypeToSelect {

// Time allowed between two key presses of one typed text.
constexpr int KeyTimeoutMilliseconds = 500;

// Of the rows from the first to the last but one, the first whose value
// (the searched column's; values that are not text are passed over) is,
// ignoring case, equal to or after the typed text; the last row when none
// is. -1 when there are no rows or nothing was typed.
int rowForTypedText(const QVariantList &columnValues, const QString &typed);

} // namespace TypeToSelect
