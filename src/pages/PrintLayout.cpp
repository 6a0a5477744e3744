// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/PrintLayout.h"

#include "library/MJRecipe.h"
#include "units/KitchenRounding.h"
#include "units/Scaling.h"

#include <algorithm>
#include <cmath>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>

namespace {

// Labels start at x = 20 and values at x = 160, so each label box is 140 wide.
constexpr double LabelX = 20;
constexpr double ValueX = 160;
constexpr double RowGap = 8;
constexpr double PictureSide = 120;
// A printed time of -999 means there is none.
const QString NoTime = QStringLiteral("-999");

// The context our translations of this file's texts are filed under.
struct Texts
{
    // This gives Texts::tr the context "PrintLayout", the same context RecipeSurface::row passes
    // to translate.
    Q_DECLARE_TR_FUNCTIONS(PrintLayout)
};

// Builds the recipe surface from the top down; p is the current line.
class RecipeSurface
{
public:
    DisplayList list;
    // The current line starts 20 below the top. label() leaves it where it is, and value() moves
    // it down, so a row places its label first.
    double p = 20;

    void label(const QString &text, double y)
    {
        list.items.append(
            DisplayItem{QRectF(LabelX, y, ValueX - LabelX, lineHeight(FontRole::Label)),
                        text,
                        FontRole::Label,
                        {}});
    }

    // A value at x = 160, wrapped to the width; p moves past it.
    void value(const QString &text, double width)
    {
        const double height = PrintLayout::textHeight(text, FontRole::Value, width);
        list.items.append(DisplayItem{QRectF(ValueX, p, width, height), text, FontRole::Value, {}});
        // The step is truncated to whole units: a value 21.3 high moves p by trunc(29.3) = 29.
        p += std::trunc(height + RowGap);
    }

    // name is an untranslated source text marked with QT_TRANSLATE_NOOP by the caller, and it is
    // translated here in context "PrintLayout" before the colon is added.
    void row(const char *name, const QString &text, double width)
    {
        label(QCoreApplication::translate("PrintLayout", name) + QLatin1Char(':'), p);
        value(text, width);
    }

    static double lineHeight(FontRole role) { return QFontMetricsF(fontForRole(role)).height(); }
};

// Column boxes of the ingredient table. Each column is as wide as its
// widest text; when the table would run off the surface, the name and note
// columns share what is left and wrap.
struct IngredientColumns
{
    // x holds each column's left edge and box its width: amount, unit, name and note, in that
    // order.
    double x[4];
    double box[4];
};

IngredientColumns ingredientColumns(const QList<ShownIngredient> &lines, double surfaceWidth)
{
    // Widths are measured unwrapped, so each column starts as wide as its longest line.
    double widths[4] = {0, 0, 0, 0};
    for (const ShownIngredient &line : lines) {
        const QString cells[4] = {line.amount, line.unit, line.name, line.note};
        for (int i = 0; i < 4; ++i)
            widths[i] = std::max(widths[i], PrintLayout::textWidth(cells[i], FontRole::Value));
    }
    IngredientColumns columns;
    columns.box[0] = widths[0] + 4 + 4;
    columns.box[1] = widths[1] + 4;
    columns.box[2] = widths[2] + 4;
    columns.box[3] = widths[3] + 4;
    columns.x[0] = ValueX;
    // Worked example: widths of 30, 20, 500 and 400 give x[1] = 160 + 34 + 8 = 202 and x[2] = 202
    // + 20 + 8 = 230. On a surface 1000 wide, available is 1000 − 20 − 230 − 8 = 742.
    columns.x[1] = ValueX + (widths[0] + 4) + 8;
    columns.x[2] = columns.x[1] + widths[1] + 8;
    const double available = surfaceWidth - LabelX - columns.x[2] - 8;
    // Continuing the example, 504 + 404 = 908 exceeds 742 and half is 371. Both boxes are larger
    // than half, so each becomes 371. With a name box of 204 instead, the note column would get
    // 742 − 204 = 538. Because of the 40 floors, the boxes can still overrun when available is
    // under 80.
    if (columns.box[2] + columns.box[3] > available) {
        const double half = std::max(40.0, available / 2);
        if (columns.box[2] <= half)
            columns.box[3] = std::max(40.0, available - columns.box[2]);
        else if (columns.box[3] <= half)
            columns.box[2] = std::max(40.0, available - columns.box[3]);
        else
            columns.box[2] = columns.box[3] = half;
    }
    // The note column is placed only after the name box may have shrunk, so it starts just past
    // the name box as finally sized.
    columns.x[3] = columns.x[2] + columns.box[2] - 4 + 8;
    return columns;
}

void addIngredients(RecipeSurface &surface, const MJRecipe &recipe)
{
    surface.label(Texts::tr("Ingredients"), surface.p);
    // A fixed 34 separates the heading from the first row.
    surface.p += 34;
    const QList<ShownIngredient> lines = ShownIngredients::forRecipe(recipe);
    const IngredientColumns columns = ingredientColumns(lines, PrintLayout::RecipeWidth);
    // rowHeight is the tallest unwrapped cell of all lines. Each row is at least this high, so
    // single-line rows line up evenly.
    double rowHeight = 0;
    for (const ShownIngredient &line : lines) {
        for (const QString &cell : {line.amount, line.unit, line.name, line.note})
            rowHeight = std::max(rowHeight, PrintLayout::textHeight(cell, FontRole::Value, 0));
    }
    for (const ShownIngredient &line : lines) {
        const QString cells[4] = {line.amount, line.unit, line.name, line.note};
        double tallest = rowHeight;
        for (int i = 0; i < 4; ++i) {
            // Each cell is measured wrapped to its own box. A note squeezed into 371 can take
            // several lines, and its rectangle grows by 4.
            const double height = std::max(
                rowHeight, PrintLayout::textHeight(cells[i], FontRole::Value, columns.box[i]));
            tallest = std::max(tallest, height);
            surface.list.items.append(
                DisplayItem{QRectF(columns.x[i], surface.p, columns.box[i], height + 4),
                            cells[i],
                            FontRole::Value,
                            {}});
        }
        // A cell that had to wrap makes its row taller.
        surface.p += tallest > rowHeight ? std::trunc(tallest + RowGap) : 28;
    }
}

} // namespace

QFont fontForRole(FontRole role)
{
    // Every role starts from the system's general font and differs only in size and weight. A
    // change here moves every measurement made through textHeight and textWidth, and so the whole
    // layout.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    switch (role) {
    case FontRole::Value:
        font.setPixelSize(18);
        break;
    case FontRole::Label:
        font.setPixelSize(18);
        font.setBold(true);
        break;
    case FontRole::Cell:
        font.setPixelSize(12);
        break;
    case FontRole::Heading:
        font.setPixelSize(13);
        font.setBold(true);
        break;
    case FontRole::Header:
        font.setPixelSize(10);
        break;
    }
    return font;
}

namespace PrintLayout {

std::unique_ptr<QTextLayout> textLines(const QString &text, FontRole role, double width)
{
    QString lines = text;
    // QTextLayout lays out a single paragraph and breaks lines at U+2028, so each newline becomes
    // that separator to force its own line.
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = std::make_unique<QTextLayout>(lines, fontForRole(role));
    QTextOption option;
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                 : QTextOption::ManualWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    double y = 0;
    while (true) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        // With width 0, each line is given a width of 1e6 under ManualWrap, so lines end only at
        // the separators.
        line.setLineWidth(width > 0 ? width : 1e6);
        line.setPosition(QPointF(0, y));
        // The lines are stacked one below another, so the bounding rectangle's height is the sum
        // of their heights.
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

double textHeight(const QString &text, FontRole role, double width)
{
    const double lineHeight = QFontMetricsF(fontForRole(role)).height();
    // An empty text still counts as one line, so an empty value or cell keeps its row's height.
    if (text.isEmpty())
        return lineHeight;
    return std::max(lineHeight, textLines(text, role, width)->boundingRect().height());
}

double textWidth(const QString &text, FontRole role)
{
    if (text.isEmpty())
        return 0;
    // A width of 0 breaks only at newlines, so the result is the natural width of the longest
    // line, e.g. the longer of "2 cups" and "sifted" in "2 cups\nsifted".
    const std::unique_ptr<QTextLayout> layout = textLines(text, role, 0);
    double widest = 0;
    for (int i = 0; i < layout->lineCount(); ++i)
        widest = std::max(widest, layout->lineAt(i).naturalTextWidth());
    return widest;
}

DisplayList recipe(const MJRecipe &recipe)
{
    RecipeSurface surface;
    // The value column is 1000 − 160 = 840 wide.
    const double valueWidth = RecipeWidth - ValueX;
    const QImage picture = recipe.image();
    if (!picture.isNull()) {
        // Its lower left corner at (width - 260, 260).
        QRectF box(RecipeWidth - 260, 260 - PictureSide, PictureSide, PictureSide);
        // The picture is fitted inside the 120 square keeping its aspect, then set on the box's
        // left and bottom edges: a 240 × 120 picture becomes 120 × 60 at (740, 200). Its item has
        // no text.
        QSizeF size = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
        surface.list.items.append(DisplayItem{
            QRectF(box.left(), box.bottom() - size.height(), size.width(), size.height()),
            QString(), FontRole::Value, picture});
    }
    auto timeText = [](const RecipeTime &time) -> QString {
        return time.time + QLatin1Char(' ') + time.unit;
    };
    if (!recipe.name().isEmpty())
        surface.row(QT_TRANSLATE_NOOP("PrintLayout", "Name"), recipe.name(), valueWidth);
    if (!recipe.subtitle().isEmpty())
        surface.row(QT_TRANSLATE_NOOP("PrintLayout", "Subtitle"), recipe.subtitle(), valueWidth);
    // Only the first category is printed, under the "Cuisine" label.
    if (!recipe.categories().isEmpty())
        surface.row(QT_TRANSLATE_NOOP("PrintLayout", "Cuisine"), recipe.categories().first(),
                    valueWidth);
    if (!recipe.course().isEmpty())
        surface.row(QT_TRANSLATE_NOOP("PrintLayout", "Course"), recipe.course(), valueWidth);
    if (!recipe.source().isEmpty())
        surface.row(QT_TRANSLATE_NOOP("PrintLayout", "Source"), recipe.source(),
                    picture.isNull() ? valueWidth : valueWidth - 260);
    // Yield is printed even when its description is empty.
    surface.row(QT_TRANSLATE_NOOP("PrintLayout", "Yield"), recipe.yield().description(),
                valueWidth);
    // A time is left out only when its text is exactly "-999".
    if (recipe.cookTime().time != NoTime)
        surface.row(QT_TRANSLATE_NOOP("PrintLayout", "Cook Time"), timeText(recipe.cookTime()),
                    valueWidth);
    if (recipe.prepTime().time != NoTime)
        surface.row(QT_TRANSLATE_NOOP("PrintLayout", "Prep Time"), timeText(recipe.prepTime()),
                    valueWidth);
    if (!recipe.recipeDescription().isEmpty())
        surface.row(QT_TRANSLATE_NOOP("PrintLayout", "Description"), recipe.recipeDescription(),
                    valueWidth);
    if (!recipe.note().isEmpty())
        surface.row(QT_TRANSLATE_NOOP("PrintLayout", "Note"), recipe.note(), valueWidth);

    addIngredients(surface, recipe);
    const QString note =
        Scaling::note(Scaling::Display::Print, Scaling::storedFactor(recipe.recipeID()));
    // The scale note is printed as a value under the ingredients, with no label, and takes room
    // only when it is not empty.
    if (!note.isEmpty())
        surface.value(note, valueWidth);
    surface.p += 25;

    surface.label(Texts::tr("Directions"), surface.p);
    surface.p += 34;
    int number = 1;
    for (const QString &direction : recipe.directions()) {
        // Directions are numbered from 1. The number is a label on the current line, and the
        // direction's value then moves p past it.
        surface.label(QString::number(number++) + QLatin1Char('.'), surface.p);
        surface.value(direction, valueWidth);
    }
    surface.p += 25;
    // The surface is as tall as the content plus a 20 bottom margin.
    surface.list.size = QSizeF(RecipeWidth, surface.p + 20);
    return surface.list;
}

DisplayList shoppingList(const QList<MJIngredient> &ingredients)
{
    const QList<ShownIngredient> lines = ShownIngredients::forList(ingredients);
    double amountWidth = 0;
    double unitWidth = 0;
    double nameWidth = 0;
    double height = QFontMetricsF(fontForRole(FontRole::Cell)).height();
    for (const ShownIngredient &line : lines) {
        amountWidth = std::max(amountWidth, textWidth(line.amount, FontRole::Cell));
        unitWidth = std::max(unitWidth, textWidth(line.unit, FontRole::Cell));
        nameWidth = std::max(nameWidth, textWidth(line.name, FontRole::Cell));
        for (const QString &cell : {line.amount, line.unit, line.name})
            height = std::max(height, textHeight(cell, FontRole::Cell, 0));
    }
    // The amount column gets 24 of padding and the unit column 10, while the name column gets
    // none. With widths of 40 and 30, x comes to {20, 92, 140}.
    const double a = amountWidth + 24;
    const double u = unitWidth + 10;
    const double x[3] = {20, 20 + a + 8, 20 + a + 8 + u + 8};
    const double measures[3] = {a, u, nameWidth};

    DisplayList list;
    const QString headings[3] = {Texts::tr("Amount"), Texts::tr("Unit"), Texts::tr("Name")};
    // Headings sit at y = 0, each box at least as wide as its heading's text.
    const double headingHeight = QFontMetricsF(fontForRole(FontRole::Heading)).height();
    for (int i = 0; i < 3; ++i) {
        list.items.append(DisplayItem{
            QRectF(x[i], 0, std::max(measures[i] + 4, textWidth(headings[i], FontRole::Heading)),
                   headingHeight),
            headings[i],
            FontRole::Heading,
            {}});
    }
    for (qsizetype row = 0; row < lines.size(); ++row) {
        const QString cells[3] = {lines.at(row).amount, lines.at(row).unit, lines.at(row).name};
        for (int i = 0; i < 3; ++i) {
            // Rows are spaced a fixed 20 apart from y = 20, whatever their height. Every cell's
            // box is as high as the tallest unwrapped cell plus 4.
            list.items.append(
                DisplayItem{QRectF(x[i], 20 + 20 * double(row), measures[i] + 4, height + 4),
                            cells[i],
                            FontRole::Cell,
                            {}});
        }
    }
    // Wide enough for the name column also when the units are long.
    list.size = QSizeF(std::max(amountWidth + nameWidth + 164, x[2] + nameWidth + 4 + 20),
                       20 * double(lines.size()) + 40);
    return list;
}

} // namespace PrintLayout
