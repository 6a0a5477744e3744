// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/DisplayListPainter.h"

#include <algorithm>
#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

// Draws in the page's points: the left text starts 20 points from the left, and the right text
// ends 20 points from the page's right edge.
void paintHeader(QPainter &painter, double pageWidth, const QDateTime &printedAt)
{
    const QFont font = fontForRole(FontRole::Header);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QString left = QCoreApplication::translate("DisplayListPainter", "Printed by Marjolen");
    const QString right = printedAt.toString(QStringLiteral("HH:mm dd/MM/yyyy"));
    const double width = PrintLayout::textWidth(right, FontRole::Header);
    PrintLayout::textLines(left, FontRole::Header, 0)->draw(&painter, QPointF(20, 20));
    PrintLayout::textLines(right, FontRole::Header, 0)
        ->draw(&painter, QPointF(pageWidth - 20 - width, 20));
}

} // namespace

namespace DisplayListPainter {

// Pictures are stretched into their rectangles, and texts are laid out at their rectangle's width
// from its top left. Items with empty text draw nothing.
void paintSurface(const DisplayList &list, QPainter &painter)
{
    painter.fillRect(QRectF(QPointF(0, 0), list.size), Qt::white);
    painter.setPen(Qt::black);
    for (const DisplayItem &item : list.items) {
        if (item.isPicture()) {
            painter.drawImage(item.rect, item.picture);
            continue;
        }
        if (item.text.isEmpty())
            continue;
        PrintLayout::textLines(item.text, item.role, item.rect.width())
            ->draw(&painter, item.rect.topLeft());
    }
}

// The first top is always 0, and a non-positive slice height gives that one page. Each further top
// is where the previous page's content ends.
QList<double> pageBreaks(const DisplayList &list, double sliceHeight)
{
    QList<double> tops{0};
    if (sliceHeight <= 0)
        return tops;
    while (tops.last() + sliceHeight < list.size.height()) {
        const double top = tops.last();
        double bottom = top + sliceHeight;
        // A row the cut would run through starts the next page instead.
        bool moved = true;
        // Moving the bottom up can make another item cross the new cut, so the scan repeats until
        // nothing moves. Example: slice 700, item from 650 to 720: the page ends at 650.
        while (moved) {
            moved = false;
            for (const DisplayItem &item : list.items) {
                // Only items starting strictly below the page top move the cut, so the bottom
                // always ends above the top. An item taller than a slice is then cut across pages.
                if (item.rect.top() > top && item.rect.top() < bottom &&
                    item.rect.bottom() > bottom) {
                    bottom = item.rect.top();
                    moved = true;
                }
            }
        }
        tops.append(bottom);
    }
    return tops;
}

int print(const DisplayList &list, QPaintDevice &device, const QDateTime &printedAt)
{
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Everything below is in points.
    const double pointsPerPixel = 72.0 / device.logicalDpiX();
    const double pageWidth = device.width() * pointsPerPixel;
    const double pageHeight = device.height() * pointsPerPixel;
    const double contentWidth = pageWidth - LeftMargin - RightMargin;
    const double contentHeight = pageHeight - TopMargin - BottomMargin;
    if (list.size.width() <= 0 || contentWidth <= 0 || contentHeight <= 0)
        return 0;
    // The surface is shrunk to fit the content width but never enlarged, so the slice height in
    // surface points is contentHeight divided by scale.
    const double scale = std::min(1.0, contentWidth / list.size.width());
    const QList<double> tops = pageBreaks(list, contentHeight / scale);
    auto *pages = dynamic_cast<QPagedPaintDevice *>(&device);

    int painted = 0;
    for (qsizetype i = 0; i < tops.size(); ++i) {
        // A device without pages, or a failed newPage, ends painting, so the count returned is
        // what was actually painted.
        if (i > 0 && (!pages || !pages->newPage()))
            break;
        const double bottom = i + 1 < tops.size() ? tops.at(i + 1) : list.size.height();
        painter.resetTransform();
        // From here on the painter works in points.
        painter.scale(1 / pointsPerPixel, 1 / pointsPerPixel);
        painter.fillRect(QRectF(0, 0, pageWidth, pageHeight), Qt::white);
        paintHeader(painter, pageWidth, printedAt);
        painter.save();
        painter.translate(LeftMargin, TopMargin);
        painter.scale(scale, scale);
        // The shift puts this page's slice at the top margin. The clip hides rows above it and
        // rows that belong to the next page.
        painter.translate(0, -tops.at(i));
        painter.setClipRect(QRectF(0, tops.at(i), list.size.width(), bottom - tops.at(i)));
        paintSurface(list, painter);
        painter.restore();
        ++painted;
    }
    painter.end();
    return painted;
}

} // namespace DisplayListPainter
