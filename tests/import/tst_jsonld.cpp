// SPDX-License-Identifier: GPL-3.0-or-later
// schema.org recipes: written and read back, and read from web pages.
#include "../export/ExportFixtures.h"
#include "export/JsonLdOutput.h"
#include "import/ImportReaders.h"
#include "import/JsonLdRecipeReader.h"
#include "import/MJURLImport.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "support/IsoDuration.h"
#include "TestEnvironment.h"
#include "units/KitchenRounding.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <QtTest>

namespace {

// Folder of the saved web pages that the page tests read. MARJOLEN_TEST_DATA is joined to the
// suffix as adjacent string literals, so the result ends in a slash and a test only appends a file
// name.
const QString Pages = QStringLiteral(MARJOLEN_TEST_DATA "/import/jsonld/");

// Flattens each ingredient into "amount|unit|name|note" so that whole lists compare with one
// QCOMPARE and a mismatch prints as readable text. The amount is the improper-fraction text, so
// 1.5 cups appears as "1 1/2|cups|...". A missing field leaves its bars in place, as in
// "4||eggs|".
QStringList lines(const QList<MJIngredient> &ingredients)
{
    QStringList out;
    for (const MJIngredient &i : ingredients)
        out.append(QStringList{i.improperFractionAmount(), i.unit(), i.name(), i.note()}.join(
            QLatin1Char('|')));
    return out;
}

// Same four-field form for the ingredients as the export shows them. This lets roundTrip compare a
// list read back with the shown list line by line.
QStringList lines(const QList<ShownIngredient> &ingredients)
{
    QStringList out;
    for (const ShownIngredient &i : ingredients)
        out.append(QStringList{i.amount, i.unit, i.name, i.note}.join(QLatin1Char('|')));
    return out;
}

} // namespace

class TestJsonLd : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void pictureTravelsInTheData();
    void plainObjectPage();
    void graphPageWithSections();
    void listOfRecipes();
    void importerTakesPagesAndJson();
    void downloadedPageIsReadAsAPage();
    void badDataGivesNothing_data();
    void badDataGivesNothing();
    void durations_data();
    void durations();
    void fuzzFindings();

private:
    // Built anew for every test in init and released in cleanup, so no unit table or temporary
    // folder outlives one test.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MJMeasurementController> m_units;
};

// The environment must exist first, because the unit table is built under its path. storeFactors
// runs only after that table is in place.
void TestJsonLd::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_units = ExportFixtures::defaultUnitTable(m_env->path());
    ExportFixtures::storeFactors();
}

// Teardown runs in the reverse order of init. The shared controller is cleared before m_units
// deletes the controller, and the environment goes last because the table was built in its folder.
void TestJsonLd::cleanup()
{
    MJMeasurementController::setSharedInstance(nullptr);
    m_units.reset();
    m_env.reset();
}

// One row per awkward fixture recipe. The row tag and its single column are both the fixture name,
// which roundTrip passes back to recipeNamed.
void TestJsonLd::roundTrip_data()
{
    QTest::addColumn<QString>("name");
    for (const ExportFixtures::Row &row : ExportFixtures::awkwardRecipes())
        QTest::newRow(row.name) << QString::fromLatin1(row.name);
}

// What is exported reads back as the same recipe: the ingredients as they
// were shown (scaled ones at their scaled amounts).
void TestJsonLd::roundTrip()
{
    QFETCH(QString, name);
    const MJRecipe original = ExportFixtures::recipeNamed(name);
    // The recipe goes out as a JSON-LD document and comes back through the same byte reader that
    // downloads use, so exactly one recipe is expected.
    const QList<MJRecipe> read =
        JsonLdRecipeReader::recipesWithData(JsonLdOutput::documentForRecipe(original));
    QCOMPARE(read.size(), 1);
    const MJRecipe &back = read.first();
    QCOMPARE(back.name(), original.name());
    QCOMPARE(back.subtitle(), original.subtitle());
    QCOMPARE(back.recipeDescription(), original.recipeDescription());
    QCOMPARE(back.course(), original.course());
    QCOMPARE(back.categories(), original.categories());
    QCOMPARE(back.source(), original.source());
    QCOMPARE(back.note(), original.note());
    QCOMPARE(back.rating(), original.rating());
    QCOMPARE(back.yield(), original.yield());
    QCOMPARE(back.addedDate(), original.addedDate());
    QCOMPARE(back.directions(), original.directions());
    // The ingredients read back are compared with what ShownIngredients makes of the original, not
    // with its stored ingredients, because the export writes the shown, possibly scaled amounts.
    QCOMPARE(lines(back.baseIngredients()), lines(ShownIngredients::forRecipe(original)));
    // Prep and cook time are checked pairwise. The unit matters only when a time is set, so an
    // empty time may come back with any unit.
    for (const auto &[time, backTime] : {std::pair{original.prepTime(), back.prepTime()},
                                         std::pair{original.cookTime(), back.cookTime()}}) {
        QCOMPARE(backTime.time, time.time);
        if (!time.time.isEmpty())
            QCOMPARE(backTime.unit, time.unit);
    }
}

void TestJsonLd::pictureTravelsInTheData()
{
    MJRecipe recipe = ExportFixtures::pancakes();
    // The image is filled with a single colour, so any pixel can be sampled. PNG is lossless, so
    // the colour must match exactly after the base64 data URI is decoded.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(200, 100, 50));
    recipe.setImage(picture);
    const QJsonObject object = JsonLdOutput::objectForRecipe(recipe);
    QVERIFY(object.value(QStringLiteral("image"))
                .toString()
                .startsWith(QLatin1String("data:image/png;base64,")));
    // The object is read directly, with no document or page around it, so only the image handling
    // is tested.
    const MJRecipe back = JsonLdRecipeReader::recipeFromObject(object);
    QCOMPARE(back.image().size(), QSize(40, 20));
    QCOMPARE(back.image().pixelColor(5, 5), QColor(200, 100, 50));
}

void TestJsonLd::plainObjectPage()
{
    // Fixture page with a single recipe object. Every field of the schema that the reader maps is
    // checked, including the rating, the UTC date it was added and the source address.
    const QList<MJRecipe> recipes =
        JsonLdRecipeReader::recipesWithContentsOfFile(Pages + QStringLiteral("plain-object.html"));
    QCOMPARE(recipes.size(), 1);
    const MJRecipe &cake = recipes.first();
    QCOMPARE(cake.name(), QStringLiteral("Lemon Drizzle Cake"));
    QCOMPARE(cake.recipeDescription(),
             QStringLiteral("A moist sponge soaked in lemon syrup & topped with a crunchy glaze."));
    QCOMPARE(cake.author(), QStringLiteral("Jo Baker"));
    QCOMPARE(cake.course(), QStringLiteral("Dessert"));
    QCOMPARE(cake.categories(), QStringList{QStringLiteral("British")});
    QCOMPARE(cake.yield(),
             MJYield::yieldWithAmount(QStringLiteral("12"), QStringLiteral("servings")));
    QCOMPARE(cake.prepTime(), (RecipeTime{QStringLiteral("20"), QStringLiteral("minutes")}));
    QCOMPARE(cake.cookTime(), (RecipeTime{QStringLiteral("45"), QStringLiteral("minutes")}));
    QCOMPARE(cake.rating(), 5);
    QCOMPARE(cake.source(), QStringLiteral("https://bakes.example/lemon-drizzle-cake/"));
    QCOMPARE(cake.addedDate(), QDateTime(QDate(2023, 5, 14), QTime(9, 30), QTimeZone::utc()));
    // Each ingredient text is split into amount, unit, name and note. A count with no unit keeps
    // an empty unit ("4||eggs|"), and a half comes back as "1/2".
    QCOMPARE(
        lines(cake.baseIngredients()),
        (QStringList{QStringLiteral("225|grams|unsalted butter|softened"),
                     QStringLiteral("1 1/2|cups|caster sugar|"), QStringLiteral("4||eggs|"),
                     QStringLiteral("2||lemons|zested"), QStringLiteral("1/2|teaspoon|salt|")}));
    QCOMPARE(cake.directions(),
             (QStringList{QStringLiteral("Heat the oven to 180\u00B0C."),
                          QStringLiteral("Beat the butter and sugar until pale."),
                          QStringLiteral("Fold in the eggs & zest, then bake for 45 minutes.")}));
}

void TestJsonLd::graphPageWithSections()
{
    // Fixture page where the recipe sits in a graph among other nodes. Its directions are grouped
    // into named sections.
    const QList<MJRecipe> recipes =
        JsonLdRecipeReader::recipesWithContentsOfFile(Pages + QStringLiteral("graph.html"));
    QCOMPARE(recipes.size(), 1);
    const MJRecipe &curry = recipes.first();
    QCOMPARE(curry.name(), QStringLiteral("Weeknight Chicken Curry"));
    // A line break inside a JSON text, as pages write them, is kept.
    QCOMPARE(curry.recipeDescription(),
             QStringLiteral("Quick, warming and made from the store cupboard.\nServes a crowd."));
    QCOMPARE(curry.categories(), (QStringList{QStringLiteral("Indian"), QStringLiteral("Curry")}));
    QCOMPARE(curry.course(), QStringLiteral("Main Course"));
    QCOMPARE(curry.yield().amount(), QStringLiteral("4"));
    QCOMPARE(curry.cookTime(), (RecipeTime{QStringLiteral("90"), QStringLiteral("minutes")}));
    QCOMPARE(curry.rating(), 5);
    // Section names come out as plain entries in the directions, each ahead of its own steps, all
    // in page order.
    QCOMPARE(
        curry.directions(),
        (QStringList{QStringLiteral("For the paste:"),
                     QStringLiteral("Blend the spices with a little oil."),
                     QStringLiteral("For the curry:"), QStringLiteral("Fry the onion until soft."),
                     QStringLiteral("Add the chicken and the paste, then the coconut milk."),
                     QStringLiteral("Simmer for 90 minutes.")}));
    // An ingredient line with no number and no unit, here salt, still yields an entry with an
    // empty amount and unit.
    QCOMPARE(lines(curry.baseIngredients()),
             (QStringList{QStringLiteral("2|tablespoons|oil|"),
                          QStringLiteral("1||onion|finely chopped"),
                          QStringLiteral("500|grams|chicken thighs|"),
                          QStringLiteral("400|ml|coconut milk|"), QStringLiteral("||salt|")}));
}

void TestJsonLd::listOfRecipes()
{
    // A page that lists two recipes yields both, in page order. Each is checked on different
    // fields.
    const QList<MJRecipe> recipes =
        JsonLdRecipeReader::recipesWithContentsOfFile(Pages + QStringLiteral("list.html"));
    QCOMPARE(recipes.size(), 2);
    QCOMPARE(recipes.at(0).name(), QStringLiteral("Tomato Soup"));
    QCOMPARE(recipes.at(0).yield(),
             MJYield::yieldWithAmount(QStringLiteral("4"), QStringLiteral("bowls")));
    QCOMPARE(recipes.at(0).directions(), (QStringList{QStringLiteral("Roast the tomatoes."),
                                                      QStringLiteral("Blend with the stock."),
                                                      QStringLiteral("Season to taste.")}));
    QCOMPARE(recipes.at(1).name(), QStringLiteral("Pea & Mint Soup"));
    QCOMPARE(recipes.at(1).cookTime(),
             (RecipeTime{QStringLiteral("15"), QStringLiteral("minutes")}));
    QCOMPARE(recipes.at(1).baseIngredients().size(), 2);
}

void TestJsonLd::importerTakesPagesAndJson()
{
    // The extension test ignores case, since ".HTML" is accepted.
    QVERIFY(ImportReaders::isImportType(QStringLiteral("/x/saved.HTML")));
    QVERIFY(ImportReaders::isImportType(QStringLiteral("/x/recipe.json")));
    // The exported pancakes are written once as ".json" and once as ".jsonld". ImportReaders::read
    // must choose the JSON-LD reader for each, and the extension is the failure message.
    for (const char *extension : {"json", "jsonld"}) {
        const QString json =
            m_env->path() + QStringLiteral("/pancakes.") + QLatin1String(extension);
        QFile file(json);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(JsonLdOutput::documentForRecipe(ExportFixtures::pancakes()));
        file.close();
        const std::optional<ImportReaders::FileResult> result = ImportReaders::read(json);
        QVERIFY2(result, extension);
        QCOMPARE(result->recipes.size(), 1);
        QCOMPARE(result->recipes.first().name(), QStringLiteral("Pancakes"));
    }
    // Downloads are told apart by their content.
    QVERIFY(JsonLdRecipeReader::isWebPageOrJson("\n<!DOCTYPE html><html>"));
    QVERIFY(JsonLdRecipeReader::isWebPageOrJson("[{\"@type\":\"Recipe\"}]"));
    // Content that starts with '<' is not enough: an XML property list is refused, while a page
    // with a leading newline before its doctype counts.
    QVERIFY(!JsonLdRecipeReader::isWebPageOrJson(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"));
}

// "Import a recipe from a web page": the download queue hands the page on
// as a page, and the importer reads its recipe.
void TestJsonLd::downloadedPageIsReadAsAPage()
{
    NotificationCenter center;
    QStringList handedOver;
    // Collects every path posted as an ImportFileLocation notification while the download runs.
    center.addObserver(this, Notifications::ImportFileLocation,
                       [&](const Notification &n) { handedOver.append(n.object.toString()); });
    MJURLImport downloads(center);
    downloads.importURL(QUrl::fromLocalFile(Pages + QStringLiteral("graph.html")).toString());
    // QTRY_COMPARE spins the event loop until the download hands over its file or the wait times
    // out.
    QTRY_COMPARE(handedOver.size(), 1);
    // The observer goes before the checks, so a later notification cannot change handedOver.
    center.removeObserver(this);
    // The saved download must keep an .html ending, or ImportReaders::read would not take it as a
    // page.
    QVERIFY2(handedOver.first().endsWith(QLatin1String(".html")), qPrintable(handedOver.first()));
    const std::optional<ImportReaders::FileResult> result = ImportReaders::read(handedOver.first());
    QVERIFY(result);
    QCOMPARE(result->recipes.size(), 1);
    QCOMPARE(result->recipes.first().name(), QStringLiteral("Weeknight Chicken Curry"));
}

void TestJsonLd::badDataGivesNothing_data()
{
    // Every row lists the names expected back. An empty list means that no recipe may come out.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("empty") << QByteArray() << QStringList();
    QTest::newRow("not json") << QByteArray("{\"@type\": \"Recipe\", \"name\": ") << QStringList();
    QTest::newRow("no recipe") << QByteArray("{\"@type\": \"Person\", \"name\": \"Jo\"}")
                               << QStringList();
    QTest::newRow("a recipe without a name")
        << QByteArray("{\"@type\": \"Recipe\", \"recipeIngredient\": [\"1 egg\"]}")
        << QStringList();
    QTest::newRow("unclosed script")
        << QByteArray("<html><script type=\"application/ld+json\">{\"@type\":\"Recipe\"")
        << QStringList();
    // The recipe is wrapped in 200 nested objects, and the reader must return nothing here.
    QTest::newRow("nesting past the limit")
        << (QByteArray("{\"a\":").repeated(200) + "{\"@type\":\"Recipe\",\"name\":\"Deep\"}" +
            QByteArray("}").repeated(200))
        << QStringList();
    // Values of the wrong type are passed over; the recipe still reads.
    QTest::newRow("wrong value types")
        << QByteArray(
               "{\"@type\":\"Recipe\",\"name\":[[[\"Deep\"]]],\"recipeIngredient\":{\"a\":1},"
               "\"recipeInstructions\":42,\"prepTime\":\"PT\",\"aggregateRating\":\"five\"}")
        << QStringList{QStringLiteral("Deep")};
}

void TestJsonLd::badDataGivesNothing()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, names);
    QStringList read;
    // Names are collected rather than counted, so a failing row shows which recipe was read.
    for (const MJRecipe &recipe : JsonLdRecipeReader::recipesWithData(data))
        read.append(recipe.name());
    QCOMPARE(read, names);
}

void TestJsonLd::durations_data()
{
    // Each row gives an ISO 8601 duration and the amount and unit expected. Empty strings mean no
    // cooking time.
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("unit");
    QTest::newRow("minutes") << "PT20M"
                             << "20"
                             << "minutes";
    QTest::newRow("hours keep their unit") << "PT2H"
                                           << "2"
                                           << "hours";
    // One hour and thirty minutes become 60 + 30 = 90 minutes, while a single hour part keeps
    // "hours".
    QTest::newRow("parts add up") << "PT1H30M"
                                  << "90"
                                  << "minutes";
    QTest::newRow("days with zero parts") << "P1DT0H0M"
                                          << "1"
                                          << "days";
    QTest::newRow("a fraction") << "PT1.5H"
                                << "1.5"
                                << "hours";
    // 90 seconds are 1.5 minutes, and the expected amount shows that this rounds up to 2.
    QTest::newRow("seconds round to minutes") << "PT90S"
                                              << "2"
                                              << "minutes";
    QTest::newRow("lower case") << "pt45m"
                                << "45"
                                << "minutes";
    QTest::newRow("zero is no time") << "PT0M"
                                     << ""
                                     << "";
    QTest::newRow("years are no cooking time") << "P1Y"
                                               << ""
                                               << "";
    QTest::newRow("a designator without a number") << "PTM"
                                                   << ""
                                                   << "";
}

void TestJsonLd::durations()
{
    QFETCH(QString, duration);
    QFETCH(QString, amount);
    QFETCH(QString, unit);
    // No result and a result with empty fields both compare as empty strings. Either passes as no
    // time.
    const std::optional<IsoDuration::Time> time = IsoDuration::toTime(duration);
    QCOMPARE(time ? time->amount : QString(), amount);
    QCOMPARE(time ? time->unit : QString(), unit);
}

// Inputs the fuzzer found once; each must read without a crash.
void TestJsonLd::fuzzFindings()
{
    // Only files in that folder whose names match "jsonld-*" are read; subfolders are skipped. The
    // result is thrown away, because the test passes as long as every read returns.
    QDirIterator findings(QStringLiteral(MARJOLEN_TEST_DATA "/import/fuzz"),
                          {QStringLiteral("jsonld-*")}, QDir::Files);
    // Keeps the warnings that these inputs log out of the test output.
    LogCapture quiet;
    quiet.setQuiet(true);
    while (findings.hasNext()) {
        QFile file(findings.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        JsonLdRecipeReader::recipesWithData(file.readAll());
    }
}

// Runs the slots in declaration order under a QCoreApplication, with init and cleanup around each.
QTEST_GUILESS_MAIN(TestJsonLd)
#include "tst_jsonld.moc"
