// SPDX-License-Identifier: GPL-3.0-or-later
// marjolen-cli's export and print commands, run as a user would run them.
#include "../export/ExportFixtures.h"
#include "CliProcess.h"
#include "library/RecipeIndex.h"
#include "library/RecipePackage.h"
#include "platform/Paths.h"
#include "TestEnvironment.h"
#include "units/MJShoppingList.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Returns "(missing)" when the file cannot be opened, so a failure message shows that the file is
// absent rather than an empty string.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

// Each test gets a fresh environment whose library holds three fixture recipes, a metric unit
// setting and stored scale factors. The tests then run marjolen-cli against that library.
class TestExportCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    // The environment is dropped after each test, so the next init starts again from nothing.
    void cleanup() { m_env.reset(); }

    void exportsIntoAFolder_data();
    void exportsIntoAFolder();
    void packagesAreNeverReplaced();
    void printsARecipeIntoAPdf();
    void shoppingListExportsAndPrints();
    void showsEveryFormat();
    void badArguments_data();
    void badArguments();

private:
    // Runs the tool with this test's environment and library folder.
    Run cli(const QStringList &arguments) { return runCli(*m_env, m_library, arguments); }
    QString pdfText(const QString &pdf);
    std::unique_ptr<TestEnvironment> m_env;
    QString m_library;
    QString m_out;
};

// Writes the fixture recipes as packages into m_library, then writes an index that maps each
// recipe's ID to its package path.
void TestExportCommands::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_library = m_env->path() + QStringLiteral("/library");
    m_out = m_env->path() + QStringLiteral("/out");
    // The override points RecipePackage and Paths at m_library only while the packages and the
    // index are written. It is cleared afterwards, and the tool receives the library through cli.
    Paths::setDataDirectoryOverride(m_library);
    QHash<qint64, QString> index;
    for (MJRecipe recipe :
         {ExportFixtures::pancakes(), ExportFixtures::scaled(), ExportFixtures::markup()}) {
        QVERIFY(RecipePackage::writeToFile(recipe));
        index.insert(recipe.recipeID(), recipe.storedPackagePath());
    }
    QVERIFY(RecipeIndex::write(Paths::recipesIndexFile(), index));
    Paths::setDataDirectoryOverride(QString());
    // The user wants metric; the shortbread is made one and a half times.
    m_env->defaults().setValue(QStringLiteral("MEASURE"), 1);
    ExportFixtures::storeFactors();
}

// Runs pdftotext with -layout and sends the text to standard output ("-"). It returns an empty
// string on a timeout or a non-zero exit, so every later search fails.
QString TestExportCommands::pdfText(const QString &pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return QString();
    // Ligatures ("fi") come out as one character: compare their letters.
    return QString::fromUtf8(pdftotext.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC);
}

// Each row gives the --format value, the file expected in the output folder, and bytes that file
// must contain.
void TestExportCommands::exportsIntoAFolder_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("expected");
    // Converted to the user's system and rounded; shown at the scale factor.
    QTest::newRow("text") << "text"
                          << "Shortbread.txt" << QByteArray("  118 millilitres sugar \n");
    QTest::newRow("html") << "html"
                          << "Shortbread.html"
                          << QByteArray("<span class=\"normal\">118 millilitres</span>");
    QTest::newRow("recipeml") << "recipeml"
                              << "Shortbread.xml"
                              << QByteArray("<qty>118</qty>\n\t\t\t\t\t<unit>millilitres</unit>");
    QTest::newRow("schema.org") << "jsonld"
                                << "Shortbread.json" << QByteArray("\"118 millilitres sugar\"");
    // Ampersand, angle brackets and quotes stay as they are in both the file name and the text
    // output.
    QTest::newRow("markup in a name")
        << "text"
        << "Fish & Chips <Deluxe> \"Special\".txt" << QByteArray("Name: Fish & Chips");
}

void TestExportCommands::exportsIntoAFolder()
{
    QFETCH(QString, format);
    QFETCH(QString, file);
    QFETCH(QByteArray, expected);
    // Recipes 42 and 44 are exported together into a folder that init did not create.
    const Run run = cli({QStringLiteral("export"), QStringLiteral("42"), QStringLiteral("44"),
                         QStringLiteral("--format"), format, QStringLiteral("--to"), m_out});
    QCOMPARE(run.status, 0);
    // Exactly two lines are printed for the two recipes asked for.
    QCOMPARE(run.out.count(QLatin1Char('\n')), 2);
    QVERIFY2(contents(m_out + QLatin1Char('/') + file).contains(expected),
             contents(m_out + QLatin1Char('/') + file).constData());
    // The stored recipe keeps its own amounts.
    QVERIFY(contents(m_library + QStringLiteral("/Recipes/Shortbread.recipe/Info.xml"))
                .contains("<unit>cup</unit>"));
}

void TestExportCommands::packagesAreNeverReplaced()
{
    // Recipe 1 is the one titled Pancakes, as the check below shows.
    const QStringList arguments{QStringLiteral("export"),   QStringLiteral("1"),
                                QStringLiteral("--format"), QStringLiteral("package"),
                                QStringLiteral("--to"),     m_out};
    QCOMPARE(cli(arguments).status, 0);
    QVERIFY(contents(m_out + QStringLiteral("/Pancakes.recipe/Info.xml"))
                .contains("<title>Pancakes</title>"));
    // A second export into the same folder finds the package already there and fails with 1, not
    // with the argument error code 2.
    const Run again = cli(arguments);
    QCOMPARE(again.status, 1);
    QVERIFY2(again.err.contains(QStringLiteral("a package is never replaced")),
             qPrintable(again.err));
}

void TestExportCommands::printsARecipeIntoAPdf()
{
    // Without pdftotext the PDF cannot be read back, so the test is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QString pdf = m_out + QStringLiteral("/shortbread.pdf");
    QVERIFY(QDir().mkpath(m_out));
    const Run run =
        cli({QStringLiteral("print"), QStringLiteral("42"), QStringLiteral("--pdf"), pdf});
    QCOMPARE(run.status, 0);
    const QString text = pdfText(pdf);
    // The recipe's text, in order.
    qsizetype at = 0;
    for (const char *expected : {"Printed by Marjolen",
                                 "Name:",
                                 "Shortbread",
                                 "Cuisine:",
                                 "Scottish",
                                 "Source:",
                                 "Grandmother",
                                 "Yield:",
                                 "16 fingers",
                                 "Description:",
                                 "Crisp and pale.",
                                 "Ingredients",
                                 "118",
                                 "millilitres",
                                 "sugar",
                                 "375",
                                 "grams",
                                 "butter",
                                 "soft",
                                 "Note: Recipe ingredients have been scaled by 1.5",
                                 "Directions",
                                 "1.",
                                 "Cream the butter and sugar.",
                                 "2.",
                                 "Bake until pale."}) {
        const qsizetype found = text.indexOf(QString::fromUtf8(expected), at);
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("'%1' after %2 in:\n%3")
                                            .arg(QString::fromUtf8(expected))
                                            .arg(at)
                                            .arg(text)));
        at = found;
    }
    // An unknown recipe ID is a failure (1), not a misuse of arguments (2).
    const Run missing =
        cli({QStringLiteral("print"), QStringLiteral("99"), QStringLiteral("--pdf"), pdf});
    QCOMPARE(missing.status, 1);
}

void TestExportCommands::shoppingListExportsAndPrints()
{
    // With an empty shopping list, the export fails and writes no file.
    QCOMPARE(cli({QStringLiteral("shopping"), QStringLiteral("export"), QStringLiteral("--format"),
                  QStringLiteral("handyshopper"), QStringLiteral("--to"),
                  m_out + QStringLiteral("/empty.txt")})
                 .status,
             1);
    QVERIFY(!QFileInfo::exists(m_out + QStringLiteral("/empty.txt")));
    // Adding recipe 1 fills the list. The expected output below shows flour and eggs.
    QCOMPARE(cli({QStringLiteral("shopping"), QStringLiteral("add"), QStringLiteral("1")}).status,
             0);
    QVERIFY(QDir().mkpath(m_out));
    // Each tuple gives the format, the file name and the bytes the file must start with.
    for (const auto &[format, file, expected] :
         {std::tuple{"text", "list.txt", QByteArray("1 1/2 cup flour\n2  eggs\n")},
          std::tuple{"handyshopper", "list-handy.txt",
                     QByteArray("- 1.5@ u:cup flour\n- 2@ eggs\n")},
          std::tuple{"splashshopper", "list.csv",
                     QByteArray("SplashShopper Export File\n\"\",\"flour\",")}}) {
        const QString path = m_out + QLatin1Char('/') + QLatin1String(file);
        const Run run =
            cli({QStringLiteral("shopping"), QStringLiteral("export"), QStringLiteral("--format"),
                 QLatin1String(format), QStringLiteral("--to"), path});
        QCOMPARE(run.status, 0);
        QVERIFY2(contents(path).startsWith(expected), contents(path).constData());
    }
    // This skip comes after the file exports have already been checked.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QString pdf = m_out + QStringLiteral("/list.pdf");
    QCOMPARE(
        cli({QStringLiteral("shopping"), QStringLiteral("print"), QStringLiteral("--pdf"), pdf})
            .status,
        0);
    const QString text = pdfText(pdf);
    // \s+ is used because -layout pads the columns with a varying number of spaces.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Amount\\s+Unit\\s+Name"))),
             qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("1 1/2\\s+cup\\s+flour"))),
             qPrintable(text));
}

void TestExportCommands::showsEveryFormat()
{
    // show prints the recipe to standard output instead of writing a file.
    const Run jsonld = cli({QStringLiteral("show"), QStringLiteral("44"),
                            QStringLiteral("--format"), QStringLiteral("jsonld")});
    QCOMPARE(jsonld.status, 0);
    const QJsonObject object = QJsonDocument::fromJson(jsonld.out.toUtf8()).object();
    QCOMPARE(object.value(QStringLiteral("@type")).toString(), QStringLiteral("Recipe"));
    // The JSON-LD name is the raw name, while the HTML title below is escaped.
    QCOMPARE(object.value(QStringLiteral("name")).toString(),
             QStringLiteral("Fish & Chips <Deluxe> \"Special\""));
    const Run html = cli({QStringLiteral("show"), QStringLiteral("44"), QStringLiteral("--format"),
                          QStringLiteral("html")});
    QCOMPARE(html.status, 0);
    QVERIFY(html.out.contains(QStringLiteral(
        "<title>Fish &amp; Chips &lt;Deluxe&gt; &quot;Special&quot; - Marjolen</title>")));
    // Scaled amounts are rounded even unconverted.
    const Run text = cli({QStringLiteral("show"), QStringLiteral("42")});
    QVERIFY2(text.out.contains(QStringLiteral("  1/2 cup sugar \n  375 grams butter soft\n")),
             qPrintable(text.out));
}

// Each row is a command line that the tool must refuse as a misuse.
void TestExportCommands::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("export without a folder") << QStringList{"export", "1", "--format", "text"};
    QTest::newRow("export without a format") << QStringList{"export", "1", "--to", "/tmp"};
    QTest::newRow("export unknown format")
        << QStringList{"export", "1", "--format", "pdf", "--to", "/tmp"};
    QTest::newRow("export without recipes")
        << QStringList{"export", "--format", "text", "--to", "/tmp"};
    QTest::newRow("print two recipes") << QStringList{"print", "1", "42", "--pdf", "/tmp/x.pdf"};
    QTest::newRow("print without a file") << QStringList{"print", "1", "--pdf"};
    QTest::newRow("shopping export unknown format")
        << QStringList{"shopping", "export", "--format", "palm", "--to", "/tmp/x"};
    QTest::newRow("shopping print extra")
        << QStringList{"shopping", "print", "--pdf", "/tmp/x.pdf", "--colour"};
}

void TestExportCommands::badArguments()
{
    QFETCH(QStringList, arguments);
    const Run run = cli(arguments);
    // Argument errors exit with 2, which is distinct from the 1 used for failures in the tests
    // above.
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(QStringLiteral("marjolen-cli: ")), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(TestExportCommands)
#include "tst_exportcommands.moc"
