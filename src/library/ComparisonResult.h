// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The outcome of comparing a receiver with another value: the receiver sorts
// first, the two are the same, or the other sorts first.
enum class ComparisonResult : int {
    Ascending = -1,
    Same = 0,
    Descending = 1,
};

template<typename T> constexpr ComparisonResult compareValues(const T &a, const T &b)
{
    if (a < b)
        return ComparisonResult::Ascending;
    if (b < a)
        return ComparisonResult::Descending;
    return ComparisonResult::Same;
}
