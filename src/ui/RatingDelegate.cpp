// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RatingDelegate.h"

#include "recipelist/RatingCell.h"
#include "recipelist/RecipeTableModel.h"

#include <cmath>
#include <QPainter>
#include <QPainterPath>

namespace {

// The column's kind comes from the header's identifier string; a column that is neither rating nor
// difficulty gives nullopt.
std::optional<RatingCell::Kind> kindOf(const QModelIndex &index)
{
    return RatingCell::kindOfColumn(
        index.model()
            ->headerData(index.column(), Qt::Horizontal, RecipeTableModel::IdentifierRole)
            .toString());
}

// Values 1 to 4 each have their own colour; any other value, 5 included, falls to the last one.
QColor dotColour(int value)
{
    switch (value) {
    case 1:
        return QColor(0x2e, 0x9d, 0x3a);
    case 2:
        return QColor(0x8b, 0xc3, 0x4a);
    case 3:
        return QColor(0xf2, 0xc0, 0x1e);
    case 4:
        return QColor(0xf0, 0x8a, 0x24);
    default:
        return QColor(0xd9, 0x3b, 0x2f);
    }
}

// Ten vertices alternate between the outer radius and an inner radius of 45% of it. They start
// straight up (−π/2) and step π/5 (36°), so the even-numbered vertices are the five tips. For
// example, i = 2 lies at −18°.
QPainterPath star(const QRectF &box)
{
    QPainterPath path;
    const QPointF centre = box.center();
    const double outer = std::min(box.width(), box.height()) / 2;
    const double inner = outer * 0.45;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(centre.x() + radius * std::cos(angle),
                            centre.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

} // namespace

void RatingDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const
{
    const std::optional<RatingCell::Kind> kind = kindOf(index);
    if (!kind) {
        // Other columns are drawn unchanged by the base delegate.
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The base delegate still draws the background and selection, but with the text cleared, so
    // the number is not drawn under the pictures.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    QStyledItemDelegate::paint(painter, background, index);

    const int value = index.data(RecipeTableModel::ValueRole).toInt();
    const int count = RatingCell::pictureCount(*kind, value);
    const QRectF frame = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The picture size is capped at the row height minus 4, which leaves at least 2 px above and
    // below.
    const double size = std::min(RatingCell::PictureSize, frame.height() - 4);
    for (int i = 0; i < RatingCell::Slots; ++i) {
        const QRectF slot = RatingCell::slotRect(i, frame);
        // Each picture is a square of that size centred in its slot.
        const QRectF box(slot.center().x() - size / 2, slot.center().y() - size / 2, size, size);
        // The first count slots are filled. Ratings are drawn as gold stars; difficulty is drawn
        // as a dot in the value's colour, inset 2 px.
        if (i < count) {
            painter->setPen(Qt::NoPen);
            if (*kind == RatingCell::Kind::Rating) {
                painter->setBrush(QColor(0xf5, 0xb3, 0x01));
                painter->drawPath(star(box));
            } else {
                painter->setBrush(dotColour(value));
                painter->drawEllipse(box.adjusted(2, 2, -2, -2));
            }
        } else if (selected) {
            // Empty places show where a click would set the value.
            painter->setPen(Qt::NoPen);
            // The hint dots use the highlighted-text colour at 35% opacity, inset 5 px, so they
            // are smaller and fainter than the filled dots.
            QColor grey = option.palette.color(QPalette::HighlightedText);
            grey.setAlphaF(0.35);
            painter->setBrush(grey);
            painter->drawEllipse(box.adjusted(5, 5, -5, -5));
        }
    }
    // Restores the pen, brush and antialiasing hint changed above.
    painter->restore();
}
