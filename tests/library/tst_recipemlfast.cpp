// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/MJRecipeMLOutput.h"
#include "library/MJRecipeMLParser.h"
#include "library/RecipeMLFastReader.h"
#include "library/RecipePackage.h"
#include "LibraryFixtures.h"

#include <QtTest>

// The quick reader of our own documents must agree with the general reader
// on every document the writer can produce, and step aside for any other.
class TestRecipeMLFast : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each data row supplies a change applied to the fixture recipe before it is written, so every
    // row is a document the writer itself produced.
    void agreesWithTheGeneralReader_data();
    void agreesWithTheGeneralReader();
    void leavesOtherDocumentsToTheGeneralReader_data();
    void leavesOtherDocumentsToTheGeneralReader();
    void agreesOnFuzzFindings();
    void carriageReturnsSurviveARoundTrip();
};

void TestRecipeMLFast::agreesWithTheGeneralReader_data()
{
    QTest::addColumn<std::function<void(MJRecipe &)>>("change");
    using Change = std::function<void(MJRecipe &)>;
    QTest::newRow("plain") << Change([](MJRecipe &) {});
    QTest::newRow("markup characters everywhere") << Change([](MJRecipe &r) {
        // Holds each XML markup character, both quote kinds, the sequence that closes a CDATA
        // section and text that already looks like an entity, so the writer's escaping is
        // exercised in every text field at once.
        const QString nasty = QStringLiteral("a & b < c > d \"e\" 'f' ]]> &amp;");
        r.setName(nasty);
        r.setSubtitle(nasty);
        r.setSource(nasty);
        r.setCategories({nasty, nasty});
        r.setPrepTime({nasty, nasty});
        r.setDirections({nasty});
        r.setRecipeDescription(nasty);
        r.setNote(nasty);
        QList<MJIngredient> list = r.baseIngredients();
        list[0].setName(nasty);
        list[0].setNote(nasty);
        list[0].setUnit(nasty);
        r.setBaseIngredients(list);
    });
    QTest::newRow("escapes of older files")
        << Change([](MJRecipe &r) { r.setName(QStringLiteral("Fish @amp@ Chips @lt@3@gt@")); });
    QTest::newRow("other scripts") << Change([](MJRecipe &r) {
        r.setName(QStringLiteral("Żurek — Σούπα — 味噌汁 🍲"));
        r.setDirections({QStringLiteral("Gotować 10 minut."), QStringLiteral("加熱する。")});
    });
    QTest::newRow("line ends and blanks") << Change([](MJRecipe &r) {
        // Mixes CRLF, a lone CR and LF inside one step, then a blank step, an empty step and a
        // padded step, so both readers' handling of line ends and trimming is compared.
        r.setDirections({QStringLiteral("one\r\ntwo\rthree\nfour"), QStringLiteral("   "),
                         QString(), QStringLiteral("  padded  ")});
        r.setNote(QStringLiteral("\t\n"));
        // The middle character is a non-breaking space.
        r.setRecipeDescription(QStringLiteral(" \u00a0 "));
    });
    QTest::newRow("empty parts") << Change([](MJRecipe &r) {
        r.setCategories({});
        r.setBaseIngredients({});
        r.setDirections({});
        r.setYield(MJYield());
        r.setPrepTime({});
        r.setSource(QString());
    });
    QTest::newRow("control characters")
        << Change([](MJRecipe &r) { r.setName(QStringLiteral("Bell\x07 and \x14 mark")); });
    QTest::newRow("awkward amounts") << Change([](MJRecipe &r) {
        // Touches the first two ingredients, so this row needs the fixture to hold at least two;
        // the markup row needs at least one.
        QList<MJIngredient> list = r.baseIngredients();
        list[0].setAmount(QStringLiteral("473.2"));
        // A third has no finite decimal form, so the written number and its reading must agree
        // across both readers.
        list[1].setAmount(1.0 / 3.0);
        r.setBaseIngredients(list);
    });
}

void TestRecipeMLFast::agreesWithTheGeneralReader()
{
    QFETCH(std::function<void(MJRecipe &)>, change);
    MJRecipe recipe = fixtureRecipe(QStringLiteral("Soup"), 1);
    change(recipe);
    const QByteArray document = MJRecipeMLOutput::getXMLFromRecipe(recipe).toUtf8();
    const std::optional<QVariantMap> quick = RecipeMLFastReader::read(document);
    const std::optional<QVariantMap> general =
        MJRecipeMLParser::recipeWithData(document, QStringLiteral("Soup.recipe/Info.xml"));
    QVERIFY(general.has_value());
    // A recipe whose name is empty or only whitespace must be declined by the quick reader even
    // though the general reader accepts the document.
    if (recipe.name().isEmpty() || recipe.name().trimmed().isEmpty()) {
        QVERIFY(!quick.has_value());
        return;
    }
    QVERIFY(quick.has_value());
    // Compares the whole map, so every key and value must match, not just the ones the row
    // changed.
    QCOMPARE(*quick, *general);
}

void TestRecipeMLFast::leavesOtherDocumentsToTheGeneralReader_data()
{
    QTest::addColumn<QByteArray>("document");
    const QByteArray ours =
        MJRecipeMLOutput::getXMLFromRecipe(fixtureRecipe(QStringLiteral("Soup"), 1)).toUtf8();
    // Each row makes one change to a document the writer produced, and the quick reader must
    // decline every one.
    QTest::newRow("another generator") << QByteArray(ours).replace("Marjolen v1.0", "Other 2.0");
    // Only the whitespace before a step changes, so the quick reader must decline a layout that
    // differs from the writer's.
    QTest::newRow("reindented") << QByteArray(ours).replace("\t\t\t<step>", "  <step>");
    QTest::newRow("character reference")
        << QByteArray(ours).replace("Soup</title>", "So&#117;p</title>");
    // Even one newline after the document is enough to decline.
    QTest::newRow("trailing text") << ours + "\n";
    // Half the bytes leave the document unterminated.
    QTest::newRow("cut short") << ours.left(ours.size() / 2);
    // Removes the title element altogether.
    QTest::newRow("no title") << QByteArray(ours).replace("\t\t\t<title>Soup</title>\n", "");
}

void TestRecipeMLFast::leavesOtherDocumentsToTheGeneralReader()
{
    QFETCH(QByteArray, document);
    QVERIFY(!RecipeMLFastReader::read(document).has_value());
}

void TestRecipeMLFast::agreesOnFuzzFindings()
{
    // Fuzz inputs from the test data directory; a file the quick reader declines passes without
    // comparison, and any it accepts must match the general reader.
    const QDir dir(QStringLiteral(MARJOLEN_TEST_DATA "/library/fuzz"));
    for (const QString &name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (const auto quick = RecipeMLFastReader::read(bytes))
            QCOMPARE(*quick, *MJRecipeMLParser::recipeWithData(bytes, name));
    }
}

void TestRecipeMLFast::carriageReturnsSurviveARoundTrip()
{
    // Written raw, a carriage return would come back as a line feed.
    MJRecipe recipe = fixtureRecipe(QStringLiteral("Soup"), 1);
    recipe.setDirections({QStringLiteral("one\r\ntwo\rthree")});
    const QByteArray document = MJRecipeMLOutput::getXMLFromRecipe(recipe).toUtf8();
    const std::optional<QVariantMap> general =
        MJRecipeMLParser::recipeWithData(document, QStringLiteral("Info.xml"));
    const std::optional<QVariantMap> quick = RecipeMLFastReader::read(document);
    QVERIFY(general.has_value() && quick.has_value());
    QCOMPARE(*quick, *general);
    // Turning the general reader's map back into a recipe must yield the original steps, CR and
    // CRLF included.
    QCOMPARE(RecipePackage::recipeFromDictionary(*general).directions(), recipe.directions());
}

QTEST_GUILESS_MAIN(TestRecipeMLFast)
#include "tst_recipemlfast.moc"
