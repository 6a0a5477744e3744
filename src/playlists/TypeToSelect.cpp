// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlists/TypeToSelect.h"

namespace TypeToSelect {

int rowForTypedText(const QVariantList &columnValues, const QString &typed)
{
    if (typed.isEmpty() || columnValues.isEmpty())
        return -1;
    const int last = int(columnValues.size()) - 1;
    // The loop stops before the last row, so the last row is returned whether or not it matches.
    // For rows "Apple", "Bread" and typed "b", row 0 compares below and row 1 is the last, so row
    // 1 is returned.
    for (int row = 0; row < last; ++row) {
        const QVariant &value = columnValues.at(row);
        if (value.typeId() != QMetaType::QString)
            continue;
        if (QString::compare(value.toString(), typed, Qt::CaseInsensitive) >= 0)
            return row;
    }
    return last;
}

} // namespace TypeToSelect
