// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/PrintLayout.h"

#include <QDateTime>

class QPaintDevice;
class QPainter;

// Paints display lists: the one routine behind printing (a QPrinter), PDF
// files (a QPdfWriter) and pictures (a QImage).
namespace DisplayListPainter {

// Margins of a printed page, in points.
constexpr double LeftMargin = 10;
constexpr double RightMargin = 10;
constexpr double TopMargin = 50;
constexpr double BottomMargin = 10;

// The surface at its own size, in points, on a white ground.
void paintSurface(const DisplayList &list, QPainter &painter);

// The surface on pages of the device: scaled down to the page width between
// the margins, cut into pages between rows, and each page headed "Printed by
// Marjolen" with the time of printing. A device that has no further pages
// (a picture) shows the first. Returns the number of pages painted; 0 when
// the device could not be painted on.
int print(const DisplayList &list, QPaintDevice &device, const QDateTime &printedAt);

// Where the pages break, in surface points: the top of each page's slice.
QList<double> pageBreaks(const DisplayList &list, double sliceHeight);

} // namespace DisplayListPainter
