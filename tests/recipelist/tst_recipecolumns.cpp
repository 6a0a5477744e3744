// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DefaultSettings.h"
#include "platform/Errors.h"
#include "recipelist/RatingCell.h"
#include "recipelist/RecipeColumnLayout.h"
#include "TestEnvironment.h"

#include <QtTest>

// init replaces m_env, which destroys the previous environment, so each test starts from a new one
// with registered defaults even though there is no cleanup slot.
class TestRecipeColumns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        DefaultSettings::registerWith(m_env->defaults());
    }

    // With only the registered defaults, eight columns are shown in this order. The menu lists all
    // twelve columns alphabetically, and four of them are unchecked.
    void registeredLayout()
    {
        RecipeColumnLayout layout(m_env->defaults());
        QStringList shown;
        for (const RecipeColumnLayout::Shown &column : layout.columns())
            shown.append(column.column.identifier);
        QCOMPARE(shown, (QStringList{"icon", "name", "category", "course", "recipeDescription",
                                     "rating", "difficulty", "servings"}));
        QStringList menu;
        QStringList unchecked;
        for (const RecipeColumnLayout::MenuEntry &entry : layout.menu()) {
            menu.append(entry.identifier);
            if (!entry.checked)
                unchecked.append(entry.identifier);
        }
        QCOMPARE(menu, (QStringList{"category", "cook", "course", "dateAdded", "difficulty", "icon",
                                    "name", "prep", "rating", "recipeDescription", "servings",
                                    "source"}));
        QCOMPARE(unchecked, (QStringList{"cook", "dateAdded", "prep", "source"}));
    }

    // Shown, hidden, resized, reset: what the settings hold at each step.
    void showHideResizeAndReset()
    {
        Defaults &defaults = m_env->defaults();
        RecipeColumnLayout layout(defaults);
        // toggle returns whether the column is now shown. source is appended at width 200 and
        // marked 1 in Columns1, while name is hidden.
        QVERIFY(layout.toggle("source"));
        QCOMPARE(layout.columns().last().column.identifier, QStringLiteral("source"));
        QCOMPARE(layout.columns().last().width, 200);
        QCOMPARE(defaults.dictionaryForKey("Columns1").value("source").toInt(), 1);
        QVERIFY(!layout.toggle("name"));

        QStringList order;
        for (const RecipeColumnLayout::Shown &column : layout.columns())
            order.append(column.column.identifier);
        // The rating column stays 83 wide, whatever the view reported.
        layout.save(order, {{"source", 250}, {"rating", 120}});
        // Clearing and re-registering the defaults before building a new layout means the new
        // layout sees only what save wrote.
        m_env->resetDefaults();
        DefaultSettings::registerWith(m_env->defaults());
        RecipeColumnLayout again(m_env->defaults());
        // source keeps the 250 the view reported. rating reads 83 even though 120 was reported,
        // and name stays hidden.
        QCOMPARE(again.columns().last().width, 250);
        for (const RecipeColumnLayout::Shown &column : again.columns()) {
            QVERIFY(column.column.identifier != QLatin1String("name"));
            if (column.column.identifier == QLatin1String("rating"))
                QCOMPARE(column.width, 83);
        }

        // reset restores the eight registered columns with name second, and ColumnSizes still
        // holds source's entry.
        again.reset();
        QCOMPARE(again.columns().size(), 8);
        QCOMPARE(again.columns().at(1).column.identifier, QStringLiteral("name"));
        QVERIFY(m_env->defaults().dictionaryForKey("ColumnSizes").contains("source"));
    }

    void olderIdentifiersAndUnknownOnes()
    {
        Defaults &defaults = m_env->defaults();
        // The stored identifiers description and dateadded are read as recipeDescription and
        // dateAdded.
        defaults.setValue("ColumnOrder1", QStringList{"name", "description", "dateadded"});
        defaults.setValue("Columns1",
                          QVariantMap{{"name", 1}, {"description", 1}, {"dateadded", 1}});
        RecipeColumnLayout layout(defaults);
        QCOMPARE(layout.columns().size(), 3);
        QCOMPARE(layout.columns().at(1).column.identifier, QStringLiteral("recipeDescription"));
        QCOMPARE(layout.columns().at(2).column.identifier, QStringLiteral("dateAdded"));

        // columns() reads the settings on each call, so the layout built earlier sees calories,
        // and an unknown identifier throws InternalInconsistencyError.
        defaults.setValue("ColumnOrder1", QStringList{"name", "calories"});
        defaults.setValue("Columns1", QVariantMap{{"name", 1}, {"calories", 1}});
        QVERIFY_THROWS_EXCEPTION(InternalInconsistencyError, layout.columns());
    }

    // With an 83-wide frame and 15-wide pictures, slotRect(2) starts at 34, which is 4 + 2 × 15,
    // so the first slot covers 4 to 19. Tracing the rows: x 3 gives 0, x 19 gives 1, and x 24,
    // inside the second slot, gives 2. Left of the field the value is 0, and far right it is 5.
    void ratingCellGeometry_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("value");
        // A form field's 83-point frame: each picture gets 15 points.
        QTest::newRow("first 4 points") << 3.0 << 0;
        QTest::newRow("24 points in") << 24.0 << 2;
        QTest::newRow("end of the first slot") << 19.0 << 1;
        QTest::newRow("far right") << 400.0 << 5;
        QTest::newRow("left of the field") << -50.0 << 0;
    }
    void ratingCellGeometry()
    {
        QFETCH(double, x);
        QFETCH(int, value);
        const QRectF frame(0, 0, 83, 17);
        QCOMPARE(RatingCell::iconWidth(frame), 15.0);
        QCOMPARE(RatingCell::valueAt(x, frame), value);
        QCOMPARE(RatingCell::slotRect(2, frame), QRectF(34, 0, 15, 17));
    }

    // Rating 3 shows three star1 pictures and difficulty 3 shows three YellowDot pictures.
    // Difficulty 0 or 7 and rating 0 show none.
    void ratingCellPictures()
    {
        using RatingCell::Kind;
        QCOMPARE(RatingCell::pictureName(Kind::Rating, 3), QStringLiteral("star1"));
        QCOMPARE(RatingCell::pictureCount(Kind::Rating, 3), 3);
        QCOMPARE(RatingCell::pictureName(Kind::Difficulty, 3), QStringLiteral("YellowDot"));
        QCOMPARE(RatingCell::pictureCount(Kind::Difficulty, 3), 3);
        QCOMPARE(RatingCell::pictureCount(Kind::Difficulty, 0), 0);
        QCOMPARE(RatingCell::pictureCount(Kind::Difficulty, 7), 0);
        QCOMPARE(RatingCell::pictureCount(Kind::Rating, 0), 0);
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_GUILESS_MAIN(TestRecipeColumns)
#include "tst_recipecolumns.moc"
