// SPDX-License-Identifier: GPL-3.0-or-later
// The printed recipe and shopping list as display lists, and their painting.
#include "../export/ExportFixtures.h"
#include "pages/DisplayListPainter.h"
#include "pages/PrintLayout.h"
#include "TestEnvironment.h"

#include <cmath>
#include <QPainter>
#include <QPdfWriter>
#include <QtTest>

namespace {

// Returns the first item whose text equals the given one, or nullptr. The pointer points into
// list.items and is valid only while the list lives.
const DisplayItem *itemWithText(const DisplayList &list, const QString &text)
{
    for (const DisplayItem &item : list.items) {
        if (item.text == text)
            return &item;
    }
    return nullptr;
}

// The labels of the label column (x = 20), top to bottom.
QStringList labels(const DisplayList &list)
{
    QStringList out;
    for (const DisplayItem &item : list.items) {
        // Only Label items count, so values or cells that also start at x 20 are skipped.
        if (item.rect.x() == 20 && item.role == FontRole::Label)
            out.append(item.text);
    }
    return out;
}

// A value row: its label at (20, y) and the value at (160, y), the value
// wrapped to `width`; the next row starts its height + 8 further down.
void checkRow(const DisplayList &list, const QString &label, const QString &value, double width)
{
    // Each text is matched by its first occurrence, so a value that also appears earlier in the
    // list would be checked at the wrong place.
    const DisplayItem *labelItem = itemWithText(list, label);
    const DisplayItem *valueItem = itemWithText(list, value);
    // QVERIFY2 and QCOMPARE return from this helper only: a failed row stops the helper and marks
    // the test failed, while the caller's later checks still run.
    QVERIFY2(labelItem && valueItem, qPrintable(label));
    QCOMPARE(labelItem->rect.y(), valueItem->rect.y());
    QCOMPARE(valueItem->rect.x(), 160.0);
    QCOMPARE(valueItem->rect.width(), width);
    // The height must equal the measured height of the value in the Value font, wrapped at the
    // same width.
    QCOMPARE(valueItem->rect.height(), PrintLayout::textHeight(value, FontRole::Value, width));
}

bool inked(const QImage &image, const QRectF &rect)
{
    // Scans whole pixels from the top-left corner up to, but not including, the bottom and right
    // edges. An empty rectangle holds no ink.
    for (int y = int(rect.top()); y < int(rect.bottom()); ++y) {
        for (int x = int(rect.left()); x < int(rect.right()); ++x) {
            // A pixel counts as ink when its lightness is below 128, the darker half of the range.
            if (image.pixelColor(x, y).lightness() < 128)
                return true;
        }
    }
    return false;
}

} // namespace

class TestPrintLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void recipeRows();
    void longValuesWrapAndPushTheRowsDown();
    void pictureNarrowsTheSource();
    void ingredientTable();
    void shoppingList();
    void paintsOntoAnImage();
    void pagesBreakBetweenRows();

private:
    // Both are recreated for each test function by init and dropped by cleanup.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MJMeasurementController> m_units;
};

void TestPrintLayout::init()
{
    // Each test function gets a fresh environment, a unit table made in its folder and stored
    // factors, so no test sees another's changes.
    m_env = std::make_unique<TestEnvironment>();
    m_units = ExportFixtures::defaultUnitTable(m_env->path());
    ExportFixtures::storeFactors();
}

void TestPrintLayout::cleanup()
{
    // Teardown runs in reverse order: the shared controller is cleared first, then the table is
    // dropped, then the environment.
    MJMeasurementController::setSharedInstance(nullptr);
    m_units.reset();
    m_env.reset();
}

void TestPrintLayout::recipeRows()
{
    const DisplayList list = PrintLayout::recipe(ExportFixtures::scaled());
    // After the row labels come the two headings and the step numbers, all in the label column.
    QCOMPARE(labels(list), (QStringList{"Name:", "Cuisine:", "Course:", "Source:", "Yield:",
                                        "Cook Time:", "Prep Time:", "Description:", "Note:",
                                        "Ingredients", "Directions", "1.", "2."}));
    // The first row starts at y 20.
    QCOMPARE(itemWithText(list, QStringLiteral("Name:"))->rect.y(), 20.0);
    // Values start at x 160 and are 840 wide, so they reach 1000, the surface width.
    checkRow(list, QStringLiteral("Name:"), QStringLiteral("Shortbread"), 840);
    checkRow(list, QStringLiteral("Cook Time:"), QStringLiteral("1 hours"), 840);
    checkRow(list, QStringLiteral("Source:"), QStringLiteral("Grandmother"), 840);
    checkRow(list, QStringLiteral("1."), QStringLiteral("Cream the butter and sugar."), 840);
    // Each row starts where the one above ended, plus 8, in whole points.
    const DisplayItem *name = itemWithText(list, QStringLiteral("Shortbread"));
    // If Shortbread's value were 19.6 high, Cuisine would start at 20 + trunc(27.6) = 47.
    QCOMPARE(itemWithText(list, QStringLiteral("Cuisine:"))->rect.y(),
             20 + std::trunc(name->rect.height() + 8));
    // The scale note is a value row after the table; the surface is 1,000
    // points wide and ends 20 below the last row.
    const DisplayItem *note =
        itemWithText(list, QStringLiteral("Note: Recipe ingredients have been scaled by 1.5"));
    QVERIFY(note);
    QCOMPARE(note->rect.x(), 160.0);
    const DisplayItem *last = itemWithText(list, QStringLiteral("Bake until pale."));
    // The height is the last row's truncated end plus 25, plus a bottom margin of 20.
    QCOMPARE(list.size,
             QSizeF(1000, last->rect.y() + std::trunc(last->rect.height() + 8) + 25 + 20));

    // Without a category there is no cuisine row; a cook time of -999 is none.
    MJRecipe bare = ExportFixtures::bare();
    bare.setCookTime(RecipeTime{QStringLiteral("-999"), QStringLiteral("minutes")});
    // bare also leaves out Course, Source, Description and Note, so five labels remain.
    QCOMPARE(labels(PrintLayout::recipe(bare)),
             (QStringList{"Name:", "Yield:", "Prep Time:", "Ingredients", "Directions"}));
}

void TestPrintLayout::longValuesWrapAndPushTheRowsDown()
{
    MJRecipe recipe = ExportFixtures::scaled();
    // Twelve repetitions give 444 characters.
    const QString description =
        QStringLiteral("A long description that keeps going. ").repeated(12);
    recipe.setRecipeDescription(description);
    const DisplayList list = PrintLayout::recipe(recipe);
    const DisplayItem *value = itemWithText(list, description);
    // The height of "A" at width 0 is one line, and the wrapped value must be taller than three of
    // them.
    QVERIFY(value->rect.height() >
            3 * PrintLayout::textHeight(QStringLiteral("A"), FontRole::Value, 0));
    // The Note row follows directly below, pushed down by the taller value.
    QCOMPARE(itemWithText(list, QStringLiteral("Note:"))->rect.y(),
             value->rect.y() + std::trunc(value->rect.height() + 8));
}

void TestPrintLayout::pictureNarrowsTheSource()
{
    MJRecipe recipe = ExportFixtures::scaled();
    QImage picture(300, 150, QImage::Format_RGB32);
    picture.fill(Qt::red);
    recipe.setImage(picture);
    const DisplayList list = PrintLayout::recipe(recipe);
    // Rows beside the picture narrow from 840 to 580, which is 260 less. Note lies below the
    // picture and keeps the full width.
    checkRow(list, QStringLiteral("Source:"), QStringLiteral("Grandmother"), 580);
    checkRow(list, QStringLiteral("Note:"), QStringLiteral("Keeps a week."), 840);
    const auto shown = std::find_if(list.items.cbegin(), list.items.cend(),
                                    [](const DisplayItem &i) { return i.isPicture(); });
    QVERIFY(shown != list.items.cend());
    // Its lower left corner at (1000 - 260, 260), within 120 × 120.
    QCOMPARE(shown->rect.bottomLeft(), QPointF(740, 260));
    // The 300 × 150 picture is scaled into 120 × 120 keeping its 2:1 ratio, giving 120 × 60, so
    // its top is at y 200.
    QCOMPARE(shown->rect.size(), QSizeF(120, 60));
}

void TestPrintLayout::ingredientTable()
{
    const DisplayList list = PrintLayout::recipe(ExportFixtures::scaled());
    const DisplayItem *heading = itemWithText(list, QStringLiteral("Ingredients"));
    const DisplayItem *amount = itemWithText(list, QStringLiteral("1/2"));
    const DisplayItem *unit = itemWithText(list, QStringLiteral("cup"));
    const DisplayItem *name = itemWithText(list, QStringLiteral("sugar"));
    const DisplayItem *butter = itemWithText(list, QStringLiteral("375"));
    QVERIFY(heading && amount && unit && name && butter);
    // The first ingredient row lies 34 below the heading, and the next lies 28 further down.
    QCOMPARE(amount->rect.y(), heading->rect.y() + 34);
    QCOMPARE(butter->rect.y(), amount->rect.y() + 28);
    // Columns are sized by their widest entries: "4 1/2" among the amounts and "teaspoon" among
    // the units.
    const double amountWidth = PrintLayout::textWidth(QStringLiteral("4 1/2"), FontRole::Value);
    const double unitWidth = PrintLayout::textWidth(QStringLiteral("teaspoon"), FontRole::Value);
    QCOMPARE(amount->rect.x(), 160.0);
    QCOMPARE(amount->rect.width(), amountWidth + 8);
    // The amount cell is amountWidth + 8 wide, and the unit cell starts 4 past its end. The name
    // starts 4 past the end of the unit cell, which is unitWidth + 4 wide.
    QCOMPARE(unit->rect.x(), 160 + amountWidth + 4 + 8);
    QCOMPARE(name->rect.x(), unit->rect.x() + unitWidth + 8);
    QCOMPARE(unit->rect.width(), unitWidth + 4);

    // A note too long for the page wraps at its right edge and makes its row taller.
    MJRecipe recipe = ExportFixtures::scaled();
    QList<MJIngredient> ingredients = recipe.baseIngredients();
    const QString longNote =
        QStringLiteral("cut into small cubes and kept cold until the very last moment ")
            .repeated(3);
    ingredients[0].setNote(longNote);
    recipe.setBaseIngredients(ingredients);
    const DisplayList wrapped = PrintLayout::recipe(recipe);
    const DisplayItem *note = itemWithText(wrapped, longNote);
    // The right margin is at 980, 20 inside the 1000-wide surface.
    QVERIFY(note->rect.right() <= 980);
    // The butter row starts no higher than where the wrapped note ends.
    QVERIFY(itemWithText(wrapped, QStringLiteral("375"))->rect.y() >= note->rect.bottom());
}

void TestPrintLayout::shoppingList()
{
    using ExportFixtures::ingredient;
    const DisplayList list = PrintLayout::shoppingList(
        {ingredient(1.5, QStringLiteral("cup"), QStringLiteral("flour")),
         ingredient(473.176, QStringLiteral("millilitres"), QStringLiteral("milk"))});
    const double amountWidth = PrintLayout::textWidth(QStringLiteral("1 1/2"), FontRole::Cell);
    const double unitWidth = PrintLayout::textWidth(QStringLiteral("millilitres"), FontRole::Cell);
    const double nameWidth = PrintLayout::textWidth(QStringLiteral("flour"), FontRole::Cell);
    // a and u are the widths of the amount and unit columns: the widest entry plus 24, and the
    // widest entry plus 10. Each column starts 8 after the previous one ends.
    const double a = amountWidth + 24;
    const double u = unitWidth + 10;
    // Headers sit at y 0 and the rows at 20 and 40, one every 20.
    QCOMPARE(itemWithText(list, QStringLiteral("Amount"))->rect.topLeft(), QPointF(20, 0));
    QCOMPARE(itemWithText(list, QStringLiteral("Unit"))->rect.topLeft(), QPointF(20 + a + 8, 0));
    QCOMPARE(itemWithText(list, QStringLiteral("Name"))->rect.topLeft(),
             QPointF(20 + a + 8 + u + 8, 0));
    QCOMPARE(itemWithText(list, QStringLiteral("1 1/2"))->rect.topLeft(), QPointF(20, 20));
    // Rounded as a cook writes it.
    QCOMPARE(itemWithText(list, QStringLiteral("473"))->rect.topLeft(), QPointF(20, 40));
    QCOMPARE(itemWithText(list, QStringLiteral("milk"))->rect.topLeft(),
             QPointF(20 + a + 8 + u + 8, 40));
    // Two rows of 20 each, plus 40.
    QCOMPARE(list.size.height(), 2 * 20.0 + 40);
    // The width is the larger of two sums; which one wins depends on the measured widths.
    QCOMPARE(list.size.width(),
             std::max(amountWidth + nameWidth + 164, 20 + a + 8 + u + 8 + nameWidth + 4 + 20));

    const DisplayList empty = PrintLayout::shoppingList({});
    QCOMPARE(labels(empty), QStringList());
    // An empty list still holds the three headers and is 40 high.
    QCOMPARE(empty.items.size(), 3);
    QCOMPARE(empty.size.height(), 40.0);
}

void TestPrintLayout::paintsOntoAnImage()
{
    MJRecipe recipe = ExportFixtures::scaled();
    QImage picture(120, 120, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    recipe.setImage(picture);
    const DisplayList list = PrintLayout::recipe(recipe);
    QImage surface(list.size.toSize(), QImage::Format_RGB32);
    // The surface is filled black, so white at (500, 5) proves the painter laid down its own white
    // background.
    surface.fill(Qt::black);
    {
        QPainter painter(&surface);
        DisplayListPainter::paintSurface(list, painter);
    }
    QCOMPARE(surface.pixelColor(500, 5), QColor(Qt::white));
    // The 120 × 120 picture has its bottom-left corner at (740, 260), so it covers x 740 to 860
    // and y 140 to 260, and (800, 200) falls inside it.
    QCOMPARE(surface.pixelColor(800, 200), QColor(Qt::blue));
    QVERIFY(inked(surface, itemWithText(list, QStringLiteral("Name:"))->rect));
    QVERIFY(inked(surface, itemWithText(list, QStringLiteral("Shortbread"))->rect));
    // A band 10 high, 5 above the bottom, lies in the 20 bottom margin and must stay blank.
    QVERIFY(!inked(surface, QRectF(20, list.size.height() - 15, 900, 10)));

    // A picture device gets the first page, headed and scaled to its width.
    QImage page(595, 842, QImage::Format_RGB32);
    // 2835 dots per metre is about 72 dots per inch, so the 595 × 842 image gives one point per
    // pixel.
    page.setDotsPerMeterX(2835);
    page.setDotsPerMeterY(2835);
    // print returns the page count, and this list fits on one page.
    QCOMPARE(DisplayListPainter::print(list, page, QDateTime(QDate(2024, 3, 1), QTime(18, 5))), 1);
    QVERIFY(inked(page, QRectF(20, 18, 120, 14))); // "Printed by Marjolen"
    QVERIFY(inked(page, QRectF(480, 18, 95, 14))); // the time, at the right
    // The strip between the heading and the content stays blank.
    QVERIFY(!inked(page, QRectF(0, 36, 595, 12))); // the top margin
    QVERIFY(inked(page, QRectF(20, 50, 100, 20))); // "Name:", scaled down
}

void TestPrintLayout::pagesBreakBetweenRows()
{
    MJRecipe recipe = ExportFixtures::scaled();
    // Sixty steps push the list across several pages 700 high.
    QStringList directions;
    for (int i = 1; i <= 60; ++i)
        directions.append(
            QStringLiteral("Step %1 of a long method that needs a line or two to say.").arg(i));
    recipe.setDirections(directions);
    const DisplayList list = PrintLayout::recipe(recipe);
    // pageBreaks gives the top of each page.
    const QList<double> tops = DisplayListPainter::pageBreaks(list, 700);
    QVERIFY(tops.size() > 3);
    for (qsizetype i = 1; i < tops.size(); ++i) {
        // No page is taller than 700, and no item crosses a page top.
        QVERIFY(tops.at(i) - tops.at(i - 1) <= 700);
        for (const DisplayItem &item : list.items)
            QVERIFY(!(item.rect.top() < tops.at(i) && item.rect.bottom() > tops.at(i)));
    }

    QTemporaryFile pdf;
    QVERIFY(pdf.open());
    QPdfWriter writer(&pdf);
    // Printed to a PDF at 300 dpi, the same list takes more than one page.
    writer.setResolution(300);
    QVERIFY(DisplayListPainter::print(list, writer, QDateTime::currentDateTime()) > 1);
}

QTEST_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
