// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <QRectF>
#include <QString>

// The five pictures of a rating (stars) or a difficulty (coloured dots), as
// the recipe table and the editor draw them and turn a click into a value.
namespace RatingCell {

enum class Kind { Rating, Difficulty };

constexpr int Slots = 5;
constexpr double PictureSize = 14;

// The kind of cell a recipe table column shows: "rating" and "difficulty";
// nullopt for every other column.
std::optional<Kind> kindOfColumn(const QString &identifier);

// The picture drawn value times: "star1" for a rating; "GreenDot",
// "LightGreenDot", "YellowDot", "OrangeDot" or "RedDot" for a difficulty of
// 1 to 5; empty when nothing is drawn.
QString pictureName(Kind kind, int value);
// How many pictures a value draws (0 for a difficulty outside 1 to 5).
int pictureCount(Kind kind, int value);
// The width each picture gets in a frame: (width - 8) / 5.
double iconWidth(const QRectF &frame);
// Slot index of the frame: inset by 4 at both sides, cut into five.
QRectF slotRect(int index, const QRectF &frame);
// The value a click or drag at x sets: 0 left of the first slot, else the
// slot under it, 5 beyond the last.
int valueAt(double x, const QRectF &frame);

} // namespace RatingCell
