// SPDX-License-Identifier: GPL-3.0-or-later
// The text, HTML and shopping-list writers against golden files, and the
// copied table rows.
#include "export/CopiedRows.h"
#include "export/MJHandyShopperOutput.h"
#include "export/MJHTMLOutput.h"
#include "export/MJSplashShopperOutput.h"
#include "export/MJTextOutput.h"
#include "ExportFixtures.h"
#include "TestEnvironment.h"
#include "units/MJShoppingList.h"

#include <QtTest>

namespace {

// The path ends in a slash, so compareWithGolden appends bare file names to it, and
// MARJOLEN_TEST_DATA must be a string literal for the concatenation to compile.
const QString GoldenFolder = QStringLiteral(MARJOLEN_TEST_DATA "/export/");

// Compares bytes with a golden file; MARJOLEN_UPDATE_GOLDEN=1 writes the
// file instead (then read every changed file before committing it).
void compareWithGolden(const QByteArray &actual, const QString &name)
{
    const QString path = GoldenFolder + name;
    // Only the value 1 switches to writing, because qEnvironmentVariableIntValue gives 0 when the
    // variable is unset or not a number. A run in this mode passes without comparing anything.
    if (qEnvironmentVariableIntValue("MARJOLEN_UPDATE_GOLDEN") == 1) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(actual);
        return;
    }
    QFile in(path);
    QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray expected = in.readAll();
    if (actual != expected) {
        // Comparing line by line makes the first differing line the failure message instead of two
        // whole files. QList::value gives an empty array past the end, so a missing line shows as
        // empty.
        const QList<QByteArray> got = actual.split('\n');
        const QList<QByteArray> want = expected.split('\n');
        for (qsizetype i = 0; i < std::max(got.size(), want.size()); ++i) {
            QCOMPARE(got.value(i), want.value(i));
        }
        // This catches what the line walk cannot see: a\n against a splits into ["a", ""] and
        // ["a"], and value(1) is empty on both sides, so every line matches while the bytes still
        // differ.
        QCOMPARE(actual, expected);
    }
}

// Every HTML writer call here gets this one fixed site value, so the .html golden files are
// produced against these three strings.
const MJHTMLOutput::Site TestSite{QStringLiteral("https://marjolen.example/"),
                                  QStringLiteral("Linux"),
                                  QStringLiteral("https://www.kernel.org/")};

// These lines cover edge cases for the shopping writers: a fraction with a note, no unit, a zero
// amount, a unit with many decimals, and a name with quotes and a comma beside a note holding a
// pipe.
QList<MJIngredient> shoppingLines()
{
    using ExportFixtures::ingredient;
    return {
        ingredient(1.5, QStringLiteral("cup"), QStringLiteral("flour"), QStringLiteral("sifted")),
        ingredient(2, QString(), QStringLiteral("eggs")),
        ingredient(0, QString(), QStringLiteral("salt")),
        ingredient(473.176, QStringLiteral("millilitres"), QStringLiteral("milk")),
        ingredient(1, QStringLiteral("bottle"),
                   QStringLiteral("\"Extra\" virgin oil, cold-pressed"), QStringLiteral("a | b"))};
}

} // namespace

// Each test gets its own environment and unit table from init, and cleanup tears both down again.
class TestWriters : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void pancakesAsText();
    void recipes_data();
    void recipes();
    void shoppingLists();
    void emptyShoppingLists();
    void copiedRows();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MJMeasurementController> m_units;
};

void TestWriters::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // The unit table is made inside the environment's path, so the environment must come first.
    // storeFactors runs only once the table exists.
    m_units = ExportFixtures::defaultUnitTable(m_env->path());
    ExportFixtures::storeFactors();
}

void TestWriters::cleanup()
{
    // The shared controller is cleared before m_units is destroyed, so no shared pointer is left
    // to a deleted table. The environment goes last because the table lives in its folder.
    MJMeasurementController::setSharedInstance(nullptr);
    m_units.reset();
    m_env.reset();
}

void TestWriters::pancakesAsText()
{
    // The expected text shows the layout. Each field is followed by a blank line. Each ingredient
    // line has a two-space indent, then amount, unit, name and a trailing space, so an empty unit
    // leaves two spaces, as in 2  eggs.
    QCOMPARE(MJTextOutput::stringOutputWithRecipe(ExportFixtures::pancakes()),
             QStringLiteral("Name: Pancakes\n\n"
                            "Course: Breakfast\n\n"
                            "Category: French\n\n"
                            "Rating: 4\n\n"
                            "Difficulty: 2\n\n"
                            "Prep Time: 10 minutes\n\n"
                            "Yield: 4 servings\n\n"
                            "Ingredients:\n"
                            "  1 1/2 cup flour \n"
                            "  2  eggs \n"
                            "\n"
                            "Directions:\n\n"
                            "1: Mix.\n\n"
                            "2: Fry.\n\n"));
}

void TestWriters::recipes_data()
{
    QTest::addColumn<QString>("name");
    // Each fixture name serves as both the row name and the golden file's base name, because
    // recipes() appends .txt and .html to it.
    for (const ExportFixtures::Row &row : ExportFixtures::awkwardRecipes())
        QTest::newRow(row.name) << QString::fromLatin1(row.name);
}

// Text and HTML, byte for byte: scaled amounts rounded with the scale note,
// "&" and "<" escaped in HTML only, UTF-8 throughout.
void TestWriters::recipes()
{
    QFETCH(QString, name);
    const MJRecipe recipe = ExportFixtures::recipeNamed(name);
    compareWithGolden(MJTextOutput::stringOutputWithRecipe(recipe).toUtf8(),
                      name + QStringLiteral(".txt"));
    compareWithGolden(MJHTMLOutput::dataOutputWithRecipe(recipe, TestSite),
                      name + QStringLiteral(".html"));
}

void TestWriters::shoppingLists()
{
    const QList<MJIngredient> lines = shoppingLines();
    // A HandyShopper line has the form "- amount@ u:unit name | note". The amount is written as
    // the decimal 1.5, the unit follows the u: prefix and the note follows a pipe.
    QCOMPARE(MJHandyShopperOutput::stringOutputWithIngredient(lines.first()),
             QStringLiteral("- 1.5@ u:cup flour | sifted\n"));
    compareWithGolden(MJHandyShopperOutput::stringOutputWithArray(lines).toUtf8(),
                      QStringLiteral("handyshopper.txt"));
    compareWithGolden(MJSplashShopperOutput::stringOutputWithArray(lines).toUtf8(),
                      QStringLiteral("splashshopper.csv"));
    compareWithGolden(MJShoppingList::shoppingListText(lines).toUtf8(),
                      QStringLiteral("shopping-list.txt"));
    // Thirteen quoted fields, whatever is empty.
    const QString line = MJSplashShopperOutput::stringOutputWithIngredient(lines.at(1));
    // The amount lands in the seventh field and the name in the second. The line ends with a comma
    // before the newline.
    QCOMPARE(line, QStringLiteral(
                       "\"\",\"eggs\",\"\",\"\",\"\",\"\",\"2\",\"\",\"\",\"\",\"\",\"\",\"\",\n"));
}

void TestWriters::emptyShoppingLists()
{
    QCOMPARE(MJHandyShopperOutput::stringOutputWithArray({}), QString());
    // With no lines, SplashShopper still writes its header line, while the other two writers
    // return an empty string.
    QCOMPARE(MJSplashShopperOutput::stringOutputWithArray({}),
             QStringLiteral("SplashShopper Export File\n"));
    QCOMPARE(MJShoppingList::shoppingListText({}), QString());
}

void TestWriters::copiedRows()
{
    const QStringList headers{QStringLiteral(""), QStringLiteral("Name"), QStringLiteral("Rating")};
    // An image cell and a null QVariant both come out as empty cells. The int and the double print
    // as 4 and 2.5.
    const QList<QVariantList> rows{
        {QImage(4, 4, QImage::Format_RGB32), QStringLiteral("Fish & <Chips>"), 4},
        {QVariant(), QStringLiteral("Soup"), 2.5}};
    const CopiedRows::Texts texts = CopiedRows::texts(headers, rows);
    // The tab-separated text keeps & and < exactly as written; only the HTML form escapes them.
    QCOMPARE(texts.tabSeparated,
             QStringLiteral("\tName\tRating\n\tFish & <Chips>\t4\n\tSoup\t2.5\n"));
    QCOMPARE(
        texts.html,
        QStringLiteral("<table>\n\t<tr>\n\t\t<th></th>\n\t\t<th>Name</th>\n\t\t<th>Rating</th>\n"
                       "\t</tr>\n\t<tbody>\n"
                       "\t\t<tr>\n\t\t\t<td></td>\n\t\t\t<td>Fish &amp; &lt;Chips&gt;</td>\n"
                       "\t\t\t<td>4</td>\n\t\t</tr>\n"
                       "\t\t<tr>\n\t\t\t<td></td>\n\t\t\t<td>Soup</td>\n\t\t\t<td>2.5</td>\n"
                       "\t\t</tr>\n\t</tbody>\n</table>\n"));

    const std::unique_ptr<QMimeData> data =
        CopiedRows::mimeData(headers, rows, [](QMimeData &mime) {
            mime.setData(QStringLiteral("application/x-marjolen-MJDrag"), "ids");
        });
    // The order is checked: the tabular type comes first, then text/plain, then text/html.
    QCOMPARE(data->formats().mid(0, 3),
             (QStringList{CopiedRows::TabularTextType, QStringLiteral("text/plain"),
                          QStringLiteral("text/html")}));
    QCOMPARE(data->text(), texts.tabSeparated);
    QCOMPARE(data->html(), texts.html);
    QCOMPARE(data->data(QStringLiteral("application/x-marjolen-MJDrag")), QByteArray("ids"));
    // Rows are required: headers alone give a null pointer. The callback argument can be left out.
    QVERIFY(!CopiedRows::mimeData(headers, {}));
}

QTEST_GUILESS_MAIN(TestWriters)
#include "tst_writers.moc"
