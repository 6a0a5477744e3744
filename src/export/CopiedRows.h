// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <QList>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QVariant>

// Table rows copied as data: tab-separated text (also as plain text) and an
// HTML table, with the column titles as the first row. A cell that is text
// or a number gives its text; anything else (a picture, a check state) an
// empty cell. HTML values are escaped.
namespace CopiedRows {

inline const QString TabularTextType = QStringLiteral("text/tab-separated-values");

struct Texts
{
    QString tabSeparated;
    QString html;
};

// rows: the selected rows in increasing order, each the cells of the columns
// in display order.
Texts texts(const QStringList &headers, const QList<QVariantList> &rows);

// The three forms in one clipboard payload, then whatever the table writes
// for a drag of the same rows. Null when no row is selected.
std::unique_ptr<QMimeData> mimeData(const QStringList &headers, const QList<QVariantList> &rows,
                                    const std::function<void(QMimeData &)> &dragPayload = {});

} // namespace CopiedRows
