// SPDX-License-Identifier: GPL-3.0-or-later
#include "recipelist/RatingCell.h"

#include <algorithm>
#include <cmath>

namespace RatingCell {

std::optional<Kind> kindOfColumn(const QString &identifier)
{
    // Identifiers are compared exactly; "Rating" would get no picture cell.
    if (identifier == QLatin1String("rating"))
        return Kind::Rating;
    if (identifier == QLatin1String("difficulty"))
        return Kind::Difficulty;
    return std::nullopt;
}

QString pictureName(Kind kind, int value)
{
    // A rating always uses "star1", whatever its value, even 0; pictureCount decides how many are
    // drawn.
    if (kind == Kind::Rating)
        return QStringLiteral("star1");
    switch (value) {
    case 1:
        return QStringLiteral("GreenDot");
    case 2:
        return QStringLiteral("LightGreenDot");
    case 3:
        return QStringLiteral("YellowDot");
    case 4:
        return QStringLiteral("OrangeDot");
    case 5:
        return QStringLiteral("RedDot");
    default:
        return QString();
    }
}

int pictureCount(Kind kind, int value)
{
    // A difficulty outside 1 to 5 has no picture and draws none; a rating is clamped: 7 draws 5
    // and -1 draws 0.
    if (pictureName(kind, value).isEmpty())
        return 0;
    return std::clamp(value, 0, Slots);
}

double iconWidth(const QRectF &frame)
{
    // The 8 is the two 4-wide insets of slotRect: a frame 78 wide gives 14 per picture.
    return (frame.width() - 8) / Slots;
}

QRectF slotRect(int index, const QRectF &frame)
{
    const QRectF inset = frame.adjusted(4, 0, -4, 0);
    const double width = inset.width() / Slots;
    return QRectF(inset.x() + index * width, inset.y(), width, inset.height());
}

int valueAt(double x, const QRectF &frame)
{
    const double offset = x - frame.x();
    const double width = iconWidth(frame);
    // With a frame at x 0 and 78 wide: x 3 gives 0, x 4 gives ceil(0) = 0, x 10 gives ceil(6/14) =
    // 1, x 30 gives 2, and x 80 gives 6, clamped to 5. A zero or negative width always gives 0.
    if (offset < 4 || width <= 0)
        return 0;
    const double slot = std::ceil((offset - 4) / width);
    return int(std::clamp(slot, 0.0, double(Slots)));
}

} // namespace RatingCell
