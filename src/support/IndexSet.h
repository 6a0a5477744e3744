// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Errors.h"

#include <optional>
#include <QList>
#include <set>

// A set of row indexes, such as a table's selection. Kept ordered, so the
// rows come out top to bottom.
using IndexSet = std::set<qsizetype>;

namespace Lists {

// The elements at the given indexes, in increasing index order. Indexes
// outside the list (a selection of rows that have since gone) are skipped.
// No index set at all is an InvalidArgumentError.
template<typename T>
QList<T> arrayWithIndexSet(const QList<T> &list, const std::optional<IndexSet> &indexes)
{
    if (!indexes)
        throw InvalidArgumentError(QStringLiteral("A nil index set was passed in."));
    QList<T> out;
    out.reserve(qsizetype(indexes->size()));
    for (qsizetype index : *indexes) {
        if (index >= 0 && index < list.size())
            out.append(list.at(index));
    }
    return out;
}

// The indexes as a list, in increasing order.
inline QList<qsizetype> returnItems(const IndexSet &indexes)
{
    return QList<qsizetype>(indexes.cbegin(), indexes.cend());
}

} // namespace Lists
