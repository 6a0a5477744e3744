// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJIngredient.h"

#include <memory>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTextLayout>

class MJRecipe;

// What a print draws, computed before any painting: runs of text and
// pictures at their places on one tall surface, in points (origin top left,
// y downwards). The painter turns it into pages of any device.
enum class FontRole {
    Value,   // recipe values: the system font at 18 points
    Label,   // recipe labels and headings: bold, 18 points
    Cell,    // shopping-list cells: 12 points
    Heading, // shopping-list column headings: bold, 13 points
    Header,  // the page header: 10 points
};
QFont fontForRole(FontRole role);

struct DisplayItem
{
    // A text run, wrapped inside its rectangle, or a picture filling it.
    QRectF rect;
    QString text;
    FontRole role = FontRole::Value;
    QImage picture;
    bool isPicture() const { return !picture.isNull(); }
};

struct DisplayList
{
    QSizeF size;
    QList<DisplayItem> items;
};

namespace PrintLayout {

// The surface of the printed recipe is this wide; pages show it scaled to
// their width.
constexpr double RecipeWidth = 1000;

// The recipe as printed: label and value rows, the ingredient table, the
// scale note and the numbered directions. The caller passes the recipe as
// it is shown (converted); ingredients appear at its scale factor.
DisplayList recipe(const MJRecipe &recipe);
// The shopping list as a table of amount, unit and name.
DisplayList shoppingList(const QList<MJIngredient> &ingredients);

// A text laid out in lines: wrapped to the width between words (and inside a
// word longer than a line), or only at its line breaks when the width is 0.
// Measuring and painting use the same lines.
std::unique_ptr<QTextLayout> textLines(const QString &text, FontRole role, double width);
// The height of the lines (at least one line's), and the widest line unwrapped.
double textHeight(const QString &text, FontRole role, double width);
double textWidth(const QString &text, FontRole role);

} // namespace PrintLayout
