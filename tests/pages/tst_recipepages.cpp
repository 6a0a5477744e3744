// SPDX-License-Identifier: GPL-3.0-or-later
// The recipe view's and the cooking view's pages, and the step badges.
#include "../export/ExportFixtures.h"
#include "pages/NumberedImages.h"
#include "pages/RecipePage.h"
#include "platform/Paths.h"
#include "TestEnvironment.h"

#include <QTextDocument>
#include <QtTest>

namespace {

// Templates of our own, so the test sees every placeholder.
PageTemplates testTemplates()
{
    // Holds the page, ingredient and direction templates and the base URL, in that order. Every
    // placeholder sits between markers, so each substitution can be read off the result. %UNKNOWN%
    // is no placeholder and passes through as it is.
    return PageTemplates{
        QStringLiteral("[%NAME_HEADING%:%NAME%|%CUISINE_HEADING%:%CUISINE%|%COURSE%|%YIELD%|"
                       "%PREPTIME%|%COOKTIME%|%DESCRIPTION%|%PICTURE%]"
                       "<%INSERT_INGREDIENT%>%SCALE_WARNING%<%INSERT_DIRECTION%>%UNKNOWN%"),
        QStringLiteral("(%QUANTITY%;%UNIT%;%NAME%;%NOTE%)"),
        QStringLiteral("(%NUMBERPATH%:%DIRECTION%)"),
        QUrl(QStringLiteral("qrc:/test/Template.html"))};
}

} // namespace

class TestRecipePages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void recipePage_data();
    void recipePage();
    void valuesNeverBecomeMarkupOrPlaceholders();
    void cookingPage();
    void shippedTemplatesRender();
    void badgesAreDrawnOnceAndReused();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MJMeasurementController> m_units;
};

void TestRecipePages::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_units = ExportFixtures::defaultUnitTable(m_env->path());
    ExportFixtures::storeFactors();
}

void TestRecipePages::cleanup()
{
    MJMeasurementController::setSharedInstance(nullptr);
    m_units.reset();
    m_env.reset();
}

void TestRecipePages::recipePage_data()
{
    QTest::addColumn<QString>("fixture");
    // fixture names an ExportFixtures recipe, and page is the exact HTML expected. For pancakes, a
    // cook time without an amount fills in as two spaces, and the missing description leaves its
    // field empty.
    QTest::addColumn<QString>("page");
    // The recipe view has no picture: that placeholder is not its own.
    QTest::newRow("pancakes: cook time without amount, no description")
        << "pancakes"
        << "[Name:Pancakes|Cuisine:French|Breakfast|4 servings|10 minutes|  ||%PICTURE%]"
           "<(1 1/2;cup;flour;)(2;;eggs;)><(Mix.)(Fry.)>%UNKNOWN%";
    // The scale note takes the place of %SCALE_WARNING%, between the ingredients and the
    // directions.
    QTest::newRow("scaled: rounded amounts and the scale note")
        << "scaled"
        << "[Name:Shortbread|Cuisine:Scottish|Dessert|16 fingers|20 minutes|1 hours|Crisp and "
           "pale.|%PICTURE%]"
           "<(1/2;cup;sugar;)(375;grams;butter;soft)(1/4;teaspoon;salt;)(4 1/2;;egg yolks;)>"
           "<br />\n<strong>Note:</strong> Recipe ingredients have been scaled by 1.5"
           "<(Cream the butter and sugar.)(Bake until pale.)>%UNKNOWN%";
    // Without a category, the cuisine reads N/A. The recipe is scaled by 2, so it still gets the
    // note even with no ingredients.
    QTest::newRow("bare: no category is N/A")
        << "bare"
        << "[Name:Water|Cuisine:N/A|||  minutes|  ||%PICTURE%]<><br />\n<strong>Note:</strong> "
           "Recipe "
           "ingredients have been scaled by 2<>%UNKNOWN%";
}

void TestRecipePages::recipePage()
{
    QFETCH(QString, fixture);
    QFETCH(QString, page);
    PageTemplates templates = testTemplates();
    // This direction template has no %NUMBERPATH%, so the expected pages carry no badge paths.
    templates.direction = QStringLiteral("(%DIRECTION%)");
    const PageDocument document =
        RecipePage::build(ExportFixtures::recipeNamed(fixture), templates);
    QCOMPARE(document.html, page);
    // The base URL passes through from the templates.
    QCOMPARE(document.baseUrl, templates.baseUrl);
}

void TestRecipePages::valuesNeverBecomeMarkupOrPlaceholders()
{
    MJRecipe recipe = ExportFixtures::markup();
    // A course made of placeholder names must come out literally: inserted values are not scanned
    // for placeholders again.
    recipe.setCourse(QStringLiteral("%DESCRIPTION% and %INSERT_INGREDIENT%"));
    const QString html = RecipePage::build(recipe, testTemplates()).html;
    // Ampersands, angle brackets and double quotes in values become entities.
    QVERIFY2(
        html.contains(QStringLiteral("Name:Fish &amp; Chips &lt;Deluxe&gt; &quot;Special&quot;|")),
        qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("|%DESCRIPTION% and %INSERT_INGREDIENT%|")));
    // The description's tags are escaped, while a real <br /> tag stands between its two
    // sentences.
    QVERIFY(html.contains(
        QStringLiteral("Crisp &lt;b&gt;batter&lt;/b&gt; &amp; soft fish.<br />Serve hot.")));
    QVERIFY(html.contains(QStringLiteral("(2;pounds;cod &amp; haddock;&lt;skinned&gt;)")));
    QVERIFY(!html.contains(QStringLiteral("<b>")));
    QVERIFY(!html.contains(QStringLiteral("<paper>")));
}

void TestRecipePages::cookingPage()
{
    MJRecipe recipe = ExportFixtures::scaled();
    // The picture is saved as image.tiff inside a package folder; that is the file the page should
    // link to.
    const QString package = m_env->path() + QStringLiteral("/Shortbread.recipe");
    QVERIFY(QDir().mkpath(package));
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(package + QStringLiteral("/image.tiff"), "TIFF"));
    recipe.setImage(picture);

    CookingPage::Options options;
    options.packagePath = package;
    options.screenWidth = 1600;
    options.badgePath = [](int n) { return QStringLiteral("/badges/%1.tif").arg(n); };
    const QString html = CookingPage::build(recipe, options, testTemplates()).html;
    const QString image =
        QUrl::fromLocalFile(package + QStringLiteral("/image.tiff")).toString(QUrl::FullyEncoded);
    // Width 800 is half the 1600 screen width here, and height 400 keeps the picture's 2:1 ratio.
    // Both numbers are written with six decimals.
    QVERIFY2(
        html.contains(QStringLiteral("<center><img src=\"") + image +
                      QStringLiteral("\" height=\"400.000000\" width=\"800.000000\"></center>")),
        qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("Cuisine:Scottish|")));
    // The cooking page's scale note carries no strong tags.
    QVERIFY(
        html.contains(QStringLiteral("<br />\nNote: Recipe ingredients have been scaled by 1.5")));
    // badgePath maps a step number to a badge file, and the page links it as a file URL.
    QVERIFY(html.contains(QStringLiteral(
        "(file:///badges/1.tif:Cream the butter and sugar.)(file:///badges/2.tif:")));

    // No picture: an empty placeholder.
    options.packagePath.clear();
    // With no package path, the description runs straight into the closing marker.
    QVERIFY(CookingPage::build(recipe, options, testTemplates())
                .html.contains(QStringLiteral("Crisp and pale.|]")));
}

// The templates shipped with Marjolen fill every placeholder and lay out.
void TestRecipePages::shippedTemplatesRender()
{
    // Both builds below use the default templates.
    const MJRecipe recipe = ExportFixtures::scaled();
    CookingPage::Options options;
    options.badgePath = [](int n) { return QStringLiteral("/badges/%1.tif").arg(n); };
    for (const PageDocument &page :
         {RecipePage::build(recipe), CookingPage::build(recipe, options)}) {
        QVERIFY(!page.html.isEmpty());
        // Any leftover placeholder fails the test and prints the page.
        QVERIFY2(!page.html.contains(QRegularExpression(QStringLiteral("%[A-Z_]+%"))),
                 qPrintable(page.html));
        QCOMPARE(page.baseUrl.scheme(), QStringLiteral("qrc"));
        QTextDocument document;
        document.setBaseUrl(page.baseUrl);
        // QTextDocument must parse the page, and its plain text must hold a direction and a scaled
        // amount.
        document.setHtml(page.html);
        QVERIFY(document.toPlainText().contains(QStringLiteral("Cream the butter and sugar.")));
        QVERIFY(document.toPlainText().contains(QStringLiteral("375")));
    }
}

void TestRecipePages::badgesAreDrawnOnceAndReused()
{
    // The badge for 7 is drawn on a 32 × 32 image.
    const QImage badge = NumberedImages::drawBadge(7);
    QCOMPARE(badge.size(), QSize(32, 32));
    QCOMPARE(badge.pixelColor(3, 16).red(), 255); // the orange disc
    QCOMPARE(badge.pixelColor(0, 0).alpha(), 0);  // outside it
    bool white = false;
    // Some pixel on the middle row, between x 10 and 21, must be pure white.
    for (int x = 10; x < 22 && !white; ++x)
        white = badge.pixelColor(x, 16) == QColor(Qt::white);
    QVERIFY(white); // the number

    const QString path = NumberedImages::pathForNumberedImage(3);
    // The file is N.tif in the numbered images folder and is written on the first request.
    QCOMPARE(path, Paths::numberedImagesFolder() + QStringLiteral("/3.tif"));
    QCOMPARE(QImage(path).size(), QSize(32, 32));
    // An existing file is used as it is.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("kept");
    file.close();
    // The second call leaves the file as written, so each badge is drawn once.
    QCOMPARE(NumberedImages::pathForNumberedImage(3), path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("kept"));
}

QTEST_MAIN(TestRecipePages)
#include "tst_recipepages.moc"
