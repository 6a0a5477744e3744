// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/CopiedRows.h"

#include "support/TextHelpers.h"

namespace {

// A text or a number as the table shows it; nothing for anything else.
QString cellText(const QVariant &value)
{
    // Only text and the integer and floating-point types give text. A bool, a picture, a check
    // state or an invalid value falls to the default, so its cell is empty but its column stays in
    // place.
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toString();
    default:
        return QString();
    }
}

// Each call adds one line to the plain form and one element per cell to the HTML form, so the two
// forms stay row for row alike. The tag ("th" or "td") and the indent let the header row and the
// body rows share this code.
void appendRow(CopiedRows::Texts &texts, const QStringList &cells, const QString &tag,
               const QString &indent)
{
    texts.tabSeparated += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const QString &cell : cells) {
        texts.html += indent + QLatin1Char('<') + tag + QLatin1Char('>') +
                      Text::replaceCharactersForHTML(cell) + QStringLiteral("</") + tag +
                      QStringLiteral(">\n");
    }
}

} // namespace

namespace CopiedRows {

Texts texts(const QStringList &headers, const QList<QVariantList> &rows)
{
    // The HTML starts with the table and the header row already open, and the header call below
    // fills that row. Example: headers {Name, Time} and one row {"Soup", 20} give the plain text
    // "Name\tTime\nSoup\t20\n".
    Texts texts{QString(), QStringLiteral("<table>\n\t<tr>\n")};
    appendRow(texts, headers, QStringLiteral("th"), QStringLiteral("\t\t"));
    texts.html += QStringLiteral("\t</tr>\n\t<tbody>\n");
    for (const QVariantList &row : rows) {
        QStringList cells;
        for (const QVariant &value : row)
            cells.append(cellText(value));
        texts.html += QStringLiteral("\t\t<tr>\n");
        appendRow(texts, cells, QStringLiteral("td"), QStringLiteral("\t\t\t"));
        texts.html += QStringLiteral("\t\t</tr>\n");
    }
    texts.html += QStringLiteral("\t</tbody>\n</table>\n");
    return texts;
}

std::unique_ptr<QMimeData> mimeData(const QStringList &headers, const QList<QVariantList> &rows,
                                    const std::function<void(QMimeData &)> &dragPayload)
{
    // An empty selection gives no payload, even when there are headers.
    if (rows.isEmpty())
        return nullptr;
    const Texts copied = texts(headers, rows);
    auto data = std::make_unique<QMimeData>();
    data->setData(TabularTextType, copied.tabSeparated.toUtf8());
    data->setText(copied.tabSeparated);
    data->setHtml(copied.html);
    // The drag payload runs last, so it can add formats beside the three forms or overwrite one of
    // them.
    if (dragPayload)
        dragPayload(*data);
    return data;
}

} // namespace CopiedRows
