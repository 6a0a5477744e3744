// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/CatalogueList.h"
#include "online/MJShare.h"
#include "online/SharePayload.h"
#include "online/ZipAdditions.h"
#include "platform/OpenStepPropertyList.h"
#include "platform/PropertyList.h"
#include "TestEnvironment.h"

#include <QtTest>

// The forms the catalogue's data travels in: the compressed list, the shared
// recipes' property-list text and the form body around it.
class TestTransferForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zipRoundTripAndPrefix()
    {
        // "hello" is five bytes, so the four-byte prefix that zipCompress puts before the stream
        // reads 0, 0, 0, 5: the uncompressed size, most significant byte first.
        const QByteArray text = QByteArrayLiteral("hello");
        const std::optional<QByteArray> packed = ZipAdditions::zipCompress(text);
        QVERIFY(packed);
        QCOMPARE(packed->left(4), QByteArray("\x00\x00\x00\x05", 4));
        QCOMPARE(ZipAdditions::zipDecompress(*packed), std::optional<QByteArray>(text));
        // Zero bytes must survive too: compressing an empty array and decompressing it gives an
        // empty array, not nullopt.
        QCOMPARE(ZipAdditions::zipDecompress(*ZipAdditions::zipCompress(QByteArray())),
                 std::optional<QByteArray>(QByteArray()));
    }

    void zipRefusesBadInput_data()
    {
        // Each row is a buffer zipDecompress must refuse. Most rows start from one good result so
        // that only the part the row names is wrong.
        QTest::addColumn<QByteArray>("input");
        // 1,000 is 0x3E8, so the good prefix ends in the bytes 0x03 and 0xE8. The rows below
        // rewrite that last byte to move the stated size by one.
        const QByteArray good = *ZipAdditions::zipCompress(QByteArray(1000, 'x'));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("shorter than its prefix") << QByteArray("\x00\x00", 2);
        // All four prefix bytes set states 4,294,967,295 bytes, placed ahead of an otherwise
        // intact stream.
        QTest::newRow("prefix of 4 GiB") << QByteArray("\xff\xff\xff\xff", 4) + good.mid(4);
        // The prefix 0x04000001 states 67,108,865 bytes ahead of a stream that inflates to 1,000.
        // The row names this as above the cap.
        QTest::newRow("prefix above the cap") << QByteArray("\x04\x00\x00\x01", 4) + good.mid(4);
        QTest::newRow("garbage stream")
            << QByteArray("\x00\x00\x00\x10", 4) + QByteArray("not zlib at all");
        // Half of the good buffer keeps a valid prefix but cuts the compressed stream short.
        QTest::newRow("truncated stream") << good.left(good.size() / 2);
        QByteArray longer = good;
        longer[3] = char(0xe9); // says 1001 bytes, holds 1000
        QTest::newRow("prefix longer than the data") << longer;
        QByteArray shorter = good;
        // 0xE7 makes the stated size 999 while the stream still inflates to 1,000 bytes. A size
        // off by one in either direction is therefore refused.
        shorter[3] = char(0xe7);
        QTest::newRow("prefix shorter than the data") << shorter;
    }
    void zipRefusesBadInput()
    {
        QFETCH(QByteArray, input);
        // Every row must give nullopt rather than a partial or empty result.
        QCOMPARE(ZipAdditions::zipDecompress(input), std::nullopt);
    }

    void catalogueListReadsOnlyALists_data()
    {
        QTest::addColumn<QByteArray>("body");
        // readable says whether fromTransferData returns a value for the body.
        QTest::addColumn<bool>("readable");
        const QVariantList entries{QVariantMap{{QStringLiteral("ID"), 1},
                                               {QStringLiteral("NAME"), QStringLiteral("Soup")}}};
        // Only the compressed list that toTransferData makes reads back. Each refused row changes
        // one thing: a dictionary as the root, text that is no property list, or a list left
        // uncompressed.
        QTest::newRow("list") << CatalogueList::toTransferData(entries) << true;
        QTest::newRow("dictionary")
            << *ZipAdditions::zipCompress(PropertyList::toXml(entries.first())) << false;
        QTest::newRow("text that is no property list")
            << *ZipAdditions::zipCompress("<html>oops</html>") << false;
        QTest::newRow("uncompressed list") << PropertyList::toXml(entries) << false;
    }
    void catalogueListReadsOnlyALists()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, readable);
        QCOMPARE(CatalogueList::fromTransferData(body).has_value(), readable);
    }

    void newRecipesAreTheTrailingEntries()
    {
        // old holds IDs 1 to 100, and grown holds the same hundred followed by 101 to 120. Each
        // entry is a map with only an ID.
        QVariantList old, grown;
        for (int id = 1; id <= 120; ++id) {
            const QVariantMap entry{{QStringLiteral("ID"), id}};
            if (id <= 100)
                old.append(entry);
            grown.append(entry);
        }
        // The result holds the IDs themselves rather than entries, which is why its items are read
        // with toInt.
        const QVariantList fresh = CatalogueList::newIdentifiers(old, grown);
        QCOMPARE(fresh.size(), 20);
        QCOMPARE(fresh.first().toInt(), 101);
        QCOMPARE(fresh.last().toInt(), 120);
        // With the lists swapped, the second list holds nothing the first lacks, so the result is
        // empty.
        QVERIFY(CatalogueList::newIdentifiers(grown, old).isEmpty());
    }

    void entryConvertsBackToTheRecipe()
    {
        MJRecipe recipe;
        recipe.setName(QStringLiteral("Risotto"));
        recipe.setCategories({QStringLiteral("Italian")});
        recipe.setYield(MJYield::yieldWithAmount(QStringLiteral("4"), QStringLiteral("servings")));
        recipe.setPrepTime(RecipeTime{QStringLiteral("1 1/2"), QStringLiteral("hours")});
        MJIngredient rice;
        rice.setAmount(1.5);
        rice.setUnit(QStringLiteral("cups"));
        rice.setName(QStringLiteral("arborio rice"));
        recipe.setIngredients({rice});
        // entryForRecipe builds one catalogue entry under ID 7, and recipes turns the list back
        // into recipe pointers whose fields are compared below.
        const QList<MJRecipePtr> listed =
            CatalogueList::recipes({CatalogueList::entryForRecipe(recipe, 7)});
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first()->recipeID(), 7);
        QCOMPARE(listed.first()->name(), QStringLiteral("Risotto"));
        QCOMPARE(listed.first()->categories(), QStringList{QStringLiteral("Italian")});
        QCOMPARE(listed.first()->prepTime(),
                 (RecipeTime{QStringLiteral("1 1/2"), QStringLiteral("hours")}));
        // Listed by name, as the browse column shows ingredients.
        QCOMPARE(listed.first()->ingredients().first().name(), QStringLiteral("arborio rice"));
        // A recipe read from the catalogue list is marked as online.
        QVERIFY(listed.first()->online());
    }

    void openStepTextRoundTrips()
    {
        // The values cover text that needs quoting, an empty string, a string that begins like a
        // comment, nested empty containers, raw bytes, and two scalars that are not text.
        const QVariantMap tree{
            {QStringLiteral("plain"), QStringLiteral("word")},
            {QStringLiteral("quoted"),
             QStringLiteral("two words; \"quoted\" \\ back\nline\ttab \u00e9\u4e2d")},
            {QStringLiteral("empty"), QString()},
            {QStringLiteral("comment-like"), QStringLiteral("//not a comment")},
            {QStringLiteral("list"),
             QVariantList{QStringLiteral("a"), QVariantList{}, QVariantMap{}}},
            {QStringLiteral("data"), QByteArray("\x00\x01\xff", 3)},
            {QStringLiteral("number"), 42},
            {QStringLiteral("flag"), true},
        };
        const std::optional<QVariant> read =
            OpenStepPropertyList::fromText(OpenStepPropertyList::toText(tree));
        QVERIFY(read);
        // OpenStep text has no number or boolean type, so 42 reads back as the string "42" and
        // true as "1". Every other value must come back unchanged.
        QVariantMap expected = tree;
        expected[QStringLiteral("number")] = QStringLiteral("42");
        expected[QStringLiteral("flag")] = QStringLiteral("1");
        QCOMPARE(read->toMap(), expected);
    }

    // Inputs the fuzzers once found at fault read as they should now.
    void fuzzFindingsReadBack()
    {
        // MARJOLEN_TEST_DATA is a string literal, joined to the folder path at compile time.
        const QDir folder(QStringLiteral(MARJOLEN_TEST_DATA "/online/fuzz"));
        const QStringList findings = folder.entryList(QDir::Files);
        // An empty folder would let the loop pass without reading anything.
        QVERIFY(!findings.isEmpty());
        for (const QString &name : findings) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Each finding goes to the share parser and the catalogue reader with the results
            // discarded, so those calls only have to return. The OpenStep reader gets the bytes as
            // UTF-8 text.
            const QByteArray bytes = file.readAll();
            (void)SharePayload::parse(bytes);
            (void)CatalogueList::fromTransferData(bytes);
            const QString text = QString::fromUtf8(bytes);
            // Text that parses must reach a fixed point: written out and read again, it equals
            // what was first read.
            if (const std::optional<QVariant> read = OpenStepPropertyList::fromText(text))
                QCOMPARE(OpenStepPropertyList::fromText(OpenStepPropertyList::toText(*read)), read);
        }
    }

    void openStepRefusesMalformedText_data()
    {
        // Each row must make fromText return nullopt.
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("unclosed list") << QStringLiteral("(a, b");
        // A dictionary pair must end with a semicolon, even when it is the last pair.
        QTest::newRow("missing semicolon") << QStringLiteral("{a = b}");
        // Dictionary keys must be strings, so a list in that place fails.
        QTest::newRow("list as key") << QStringLiteral("{(a) = b;}");
        QTest::newRow("unclosed string") << QStringLiteral("\"abc");
        // abc is three hex digits, an odd count, so the digits cannot be paired into bytes.
        QTest::newRow("odd data") << QStringLiteral("<abc>");
        // A complete root value followed by more text fails, because the whole text must be one
        // value.
        QTest::newRow("text after the list") << QStringLiteral("(a) b");
        QTest::newRow("unclosed comment") << QStringLiteral("(a) /* b");
        // MaximumDepth + 2 opening parentheses followed by as many closing ones is balanced, so
        // only the nesting depth makes it fail.
        QTest::newRow("too deep") << QString(OpenStepPropertyList::MaximumDepth + 2, u'(') +
                                         QString(OpenStepPropertyList::MaximumDepth + 2, u')');
    }
    void openStepRefusesMalformedText()
    {
        QFETCH(QString, text);
        QCOMPARE(OpenStepPropertyList::fromText(text), std::nullopt);
    }

    void sharedRecipesSurviveTheTrip()
    {
        MJRecipe recipe;
        // The name and description hold characters that HTML and form encoding both treat
        // specially: ampersand, plus, equals, percent, quotes and angle brackets.
        recipe.setName(QStringLiteral("Fish & Chips"));
        recipe.setRecipeDescription(QStringLiteral("1+1=2, 50% \"crisp\" <b>"));
        recipe.setCategories({QStringLiteral("British")});
        recipe.setYield(MJYield::yieldWithAmount(QStringLiteral("2"), QStringLiteral("plates")));
        MJIngredient fish;
        fish.setAmount(0.5);
        fish.setUnit(QStringLiteral("kg"));
        fish.setName(QStringLiteral("cod"));
        recipe.setIngredients({fish});
        recipe.setDirections({QStringLiteral("Fry.")});

        // The same recipe is passed twice, with an empty sender.
        const QByteArray body = SharePayload::body(QString(), {recipe, recipe});
        // The body is a single form field, Recipe, whose value is a list in parentheses.
        QVERIFY(body.startsWith("Recipe=("));
        // Characters a web address may hold stay as they are; the HTML
        // escaping of the text itself puts the ampersand there.
        QVERIFY(body.contains("Fish%20&amp;%20Chips"));
        QVERIFY(body.contains("1+1=2"));
        // Spaces never appear raw; they travel as %20.
        QVERIFY(!body.contains(' '));
        // With no address, the e-mail line carries the fixed text Email not set, which parse below
        // gives back as the sender.
        QVERIFY(SharePayload::payloadText(QString(), {})
                    .contains(QStringLiteral("EMAIL: Email not set")));

        const std::optional<SharePayload::Share> share = SharePayload::parse(body);
        QVERIFY(share);
        QCOMPARE(share->sender, QStringLiteral("Email not set"));
        // The two copies come back as two separate recipes.
        QCOMPARE(share->recipes.size(), 2);
        const MJRecipe &received = share->recipes.first();
        QCOMPARE(received.name(), recipe.name());
        QCOMPARE(received.recipeDescription(), recipe.recipeDescription());
        QCOMPARE(received.categories(), recipe.categories());
        QCOMPARE(received.yield(), recipe.yield());
        QCOMPARE(received.directions(), recipe.directions());
        QCOMPARE(received.baseIngredients(), recipe.baseIngredients());
        // A given address comes back unchanged as the sender.
        QCOMPARE(
            SharePayload::parse(SharePayload::body(QStringLiteral("cook@example.org"), {recipe}))
                ->sender,
            QStringLiteral("cook@example.org"));
    }

    void malformedSharesAreRefused_data()
    {
        // Bodies are percent-encoded as they travel: %22 is a double quote, %7B and %7D are
        // braces, and %20 is a space.
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << QByteArray();
        // The field must be named Recipe.
        QTest::newRow("another field") << QByteArray("Other=(\"EMAIL: a\")");
        // A list holding the e-mail line but no recipe is refused.
        QTest::newRow("no recipes") << QByteArray("Recipe=(%22EMAIL:%20a%22)");
        // A recipe without the leading e-mail line is refused.
        QTest::newRow("no e-mail line") << QByteArray("Recipe=(%7BNAME=a;YIELD=%7B%7D;%7D)");
        // A recipe needs both NAME and YIELD.
        QTest::newRow("recipe without a yield")
            << QByteArray("Recipe=(%22EMAIL:%20a%22,%7BNAME=a;%7D)");
        QTest::newRow("recipe without a name")
            << QByteArray("Recipe=(%22EMAIL:%20a%22,%7BYIELD=%7B%7D;%7D)");
        QTest::newRow("text as a recipe") << QByteArray("Recipe=(%22EMAIL:%20a%22,soup)");
        // INGREDIENTS must be a list of dictionaries, and an ingredient's AMOUNT must not be a
        // list.
        QTest::newRow("ingredients as text")
            << QByteArray("Recipe=(%22EMAIL:%20a%22,%7BNAME=a;YIELD=%7B%7D;INGREDIENTS=flour;%7D)");
        QTest::newRow("amount that is a list") << QByteArray(
            "Recipe=(%22EMAIL:%20a%22,%7BNAME=a;YIELD=%7B%7D;INGREDIENTS=(%7BAMOUNT=(1);%7D);%7D)");
        // Invalid percent escapes and unbalanced parentheses.
        QTest::newRow("garbage") << QByteArray("Recipe=%ff%00((((");
    }
    void malformedSharesAreRefused()
    {
        QFETCH(QByteArray, body);
        // Every refusal is an empty optional.
        QVERIFY(!SharePayload::parse(body));
    }

    void confirmationTexts()
    {
        // These are the texts of the confirmation dialog; the count chooses between singular and
        // plural.
        const MJShare::Confirmation one = MJShare::confirmationFor(1);
        QCOMPARE(one.messageText, QStringLiteral("Share 1 recipe"));
        QCOMPARE(one.informativeText,
                 QStringLiteral("Your recipe will be checked to ensure quality so it may not "
                                "appear in the database immediately."));
        QCOMPARE(one.defaultButton, QStringLiteral("Submit"));
        QCOMPARE(one.alternateButton, QStringLiteral("Cancel"));
        QCOMPARE(MJShare::confirmationFor(2).messageText, QStringLiteral("Share 2 recipes"));
        // From two recipes on, the wording switches to the plural.
        QVERIFY(MJShare::confirmationFor(2).informativeText.startsWith(
            QStringLiteral("Your recipes ")));
        // The progress text also follows the count: 1 is singular and 3 is plural.
        QCOMPARE(MJShare::sendingText(1), QStringLiteral("Sending recipe..."));
        QCOMPARE(MJShare::sendingText(3), QStringLiteral("Sending recipes..."));
    }

private:
    // Constructed with the test object, so it lives for all of its test functions.
    TestEnvironment m_environment;
};

// Runs the tests on a core application, with no GUI.
QTEST_GUILESS_MAIN(TestTransferForms)
#include "tst_transferforms.moc"
