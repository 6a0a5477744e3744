// SPDX-License-Identifier: GPL-3.0-or-later
// marjolen-cli's unit commands, and recipes shown converted, run as a user
// would run them.
#include "../library/LibraryFixtures.h"
#include "../units/UnitFixtures.h"
#include "CliProcess.h"
#include "library/RecipeIndex.h"
#include "library/RecipePackage.h"
#include "platform/Paths.h"
#include "TestEnvironment.h"
#include "units/UnitTableFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {
// Returns the whole file's bytes, or an empty array if it cannot be opened. The tests use it to
// show that a command left a file untouched.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestUnitCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // init and cleanup run around every test function and data row, so each row gets a fresh
    // environment and library on disk.
    void init();
    void cleanup() { m_env.reset(); }

    void listsTheUnitTable();
    void convert_data();
    void convert();
    void showConverted_data();
    void showConverted();
    void badArguments_data();
    void badArguments();

private:
    // Runs the command-line tool in this test's environment, pointed at m_library, and returns its
    // exit status, stdout and stderr.
    Run cli(const QStringList &arguments);
    std::unique_ptr<TestEnvironment> m_env;
    QString m_library;
};

// Writes a library for the CLI to read: one recipe, an index that files it under ID 0, and a units
// file with two user units.
void TestUnitCommands::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_library = m_env->path() + QStringLiteral("/library");
    // Paths resolve into the test library only while these files are written.
    Paths::setDataDirectoryOverride(m_library);
    MJRecipe soup = fixtureRecipe(QStringLiteral("Soup"), 0); // 1 1/2 cup stock, 1/4 tsp salt
    QVERIFY(RecipePackage::writeToFile(soup));
    // The index maps ID 0 to the recipe's package path, which is what "show 0" in later tests
    // looks up.
    QVERIFY(RecipeIndex::write(Paths::recipesIndexFile(), {{0, soup.storedPackagePath()}}));
    // The user's own cup holds 250 ml; the default units join it.
    QVERIFY(UnitTableFile::write(
        Paths::unitsFile(),
        {fixtureUnit(QStringLiteral("cup"), QStringLiteral("cups"), MeasurementSystem::Imperial, {},
                     {QStringLiteral("c")}, FractionNumber(250, 0, 1),
                     QStringLiteral("millilitre")),
         fixtureUnit(QStringLiteral("smidgen"), QString(), MeasurementSystem::NoSystem,
                     {QStringLiteral("smidge")})}));
    // Clearing the override leaves later Paths lookups in this process unaffected. The CLI is
    // handed the library path explicitly by cli().
    Paths::setDataDirectoryOverride(QString());
}

Run TestUnitCommands::cli(const QStringList &arguments)
{
    return runCli(*m_env, m_library, arguments);
}

void TestUnitCommands::listsTheUnitTable()
{
    // The units file as it sits in the library. Its bytes are compared again at the end.
    const QString unitsFile = m_library + QStringLiteral("/Units.plist");
    const QByteArray before = contents(unitsFile);

    const Run text = cli({QStringLiteral("units")});
    QCOMPARE(text.status, 0);
    // One unit per line; empty lines are dropped so that the count matches the JSON array below.
    const QStringList lines = text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The user's cup lists its own 250 millilitre conversion from the file written in init.
    QVERIFY(lines.contains(
        QStringLiteral("cup; plural: cups; Imperial; abbreviations: c; 1 = 250 millilitre")));
    QVERIFY(lines.contains(QStringLiteral("smidgen; None; synonyms: smidge")));
    // The leading newline and trailing comma require tablespoon to start a line and to have more
    // abbreviations after T. Tablespoon is not in the user's file, so it comes from the default
    // units.
    QVERIFY(text.out.contains(QStringLiteral(
        "\ntablespoon; plural: tablespoons; Imperial; abbreviations: tbsp, Tbsp, T,")));

    const Run json = cli({QStringLiteral("units"), QStringLiteral("--json")});
    QCOMPARE(json.status, 0);
    const QJsonArray units = QJsonDocument::fromJson(json.out.toUtf8()).array();
    // One JSON object per text line, so both formats list the same set of units.
    QCOMPARE(units.size(), lines.size());
    QJsonObject gram;
    // If no unit is named gram, gram stays an empty object and every check below fails.
    for (const QJsonValue &unit : units) {
        if (unit.toObject().value(QStringLiteral("name")).toString() == QLatin1String("gram"))
            gram = unit.toObject();
    }
    QCOMPARE(gram.value(QStringLiteral("plural")).toString(), QStringLiteral("grams"));
    QCOMPARE(gram.value(QStringLiteral("system")).toString(), QStringLiteral("Metric"));
    QVERIFY(gram.value(QStringLiteral("abbreviations")).toArray().contains(QStringLiteral("g")));
    QVERIFY(gram.value(QStringLiteral("synonyms")).toArray().contains(QStringLiteral("gramme")));
    QCOMPARE(gram.value(QStringLiteral("convertsTo"))
                 .toObject()
                 .value(QStringLiteral("unit"))
                 .toString(),
             QStringLiteral("ounce"));

    // Reading the table changes nothing on disk.
    QCOMPARE(contents(unitsFile), before);
}

void TestUnitCommands::convert_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");

    // Each row is amount, from-unit and to-unit. out is the exact stdout, including its newline.
    QTest::newRow("British pint") << QStringList{"1", "Pints (British)", "Millilitres"}
                                  << "568.2612\n";
    // 237 here, not the 250 of the user's cup written in init.
    QTest::newRow("names are case-blind") << QStringList{"1", "cups", "millilitres"} << "237\n";
    // Half of 237 gives 118.5.
    QTest::newRow("a fraction") << QStringList{"1/2", "Cups", "Millilitres"} << "118.5\n";
    // 2 pounds print as 908, which is 454 grams per pound.
    QTest::newRow("pounds") << QStringList{"2", "Pounds", "Grams"} << "908\n";
    // Converting to the same unit prints the amount text as given, so the trailing zero of 2.50
    // survives.
    QTest::newRow("same unit keeps the text")
        << QStringList{"2.50", "Litres", "Litres"} << "2.50\n";
}

void TestUnitCommands::convert()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, out);
    const Run run = cli(QStringList{QStringLiteral("convert")} + arguments);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, out);
}

// stockAmount and stock are the first ingredient's amount and unit, and salt is the second's unit,
// all as printed by show in JSON.
void TestUnitCommands::showConverted_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("stockAmount");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("salt");

    QTest::newRow("as stored") << QStringList{} << "1 1/2"
                               << "cup"
                               << "tsp";
    // 1 1/2 × 250 ml = 375, which uses the user's cup from init.
    QTest::newRow("metric, through the user's cup") << QStringList{"--system", "metric"} << "375"
                                                    << "millilitres"
                                                    << "millilitres";
    QTest::newRow("metric, abbreviated")
        << QStringList{"--system", "metric", "--abbreviate"} << "375"
        << "ml"
        << "ml";
    // The amount is unchanged. cup becomes cups for 1 1/2, and tsp is written out as teaspoon.
    QTest::newRow("imperial: words re-spelled") << QStringList{"--system", "imperial"} << "1 1/2"
                                                << "cups"
                                                << "teaspoon";
    // Option order does not matter. The cup is shown as c, the abbreviation given to the user's
    // cup in init.
    QTest::newRow("imperial, abbreviated")
        << QStringList{"--abbreviate", "--system", "imperial"} << "1 1/2"
        << "c"
        << "tsp";
}

void TestUnitCommands::showConverted()
{
    QFETCH(QStringList, options);
    QFETCH(QString, stockAmount);
    QFETCH(QString, stock);
    QFETCH(QString, salt);
    const Run run = cli(QStringList{QStringLiteral("show"), QStringLiteral("0"),
                                    QStringLiteral("--format"), QStringLiteral("json")} +
                        options);
    QCOMPARE(run.status, 0);
    const QJsonArray ingredients = QJsonDocument::fromJson(run.out.toUtf8())
                                       .object()
                                       .value(QStringLiteral("ingredients"))
                                       .toArray();
    // at(0) and at(1) follow the order of the fixture recipe's ingredients: stock, then salt.
    QCOMPARE(ingredients.at(0).toObject().value(QStringLiteral("amount")).toString(), stockAmount);
    QCOMPARE(ingredients.at(0).toObject().value(QStringLiteral("unit")).toString(), stock);
    QCOMPARE(ingredients.at(1).toObject().value(QStringLiteral("unit")).toString(), salt);

    // The stored recipe is not changed by showing it converted.
    const Run xml = cli(QStringList{QStringLiteral("show"), QStringLiteral("0")} + options);
    QCOMPARE(xml.status, 0);
    QVERIFY(contents(m_library + QStringLiteral("/Recipes/Soup.recipe/Info.xml"))
                .contains("<unit>cup</unit>"));
}

// Each row is a usage error that badArguments runs on its own.
void TestUnitCommands::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("units extra") << QStringList{"units", "--xml"};
    QTest::newRow("convert volume to weight") << QStringList{"convert", "1", "Cups", "Grams"};
    QTest::newRow("convert unknown unit") << QStringList{"convert", "1", "Bushels", "Litres"};
    QTest::newRow("convert not a number") << QStringList{"convert", "lots", "Cups", "Litres"};
    QTest::newRow("convert too few") << QStringList{"convert", "1", "Cups"};
    QTest::newRow("show unknown system") << QStringList{"show", "0", "--system", "nautical"};
    QTest::newRow("show system missing") << QStringList{"show", "0", "--system"};
    // --abbreviate is rejected unless --system is given too.
    QTest::newRow("show abbreviate alone") << QStringList{"show", "0", "--abbreviate"};
}

void TestUnitCommands::badArguments()
{
    QFETCH(QStringList, arguments);
    const Run run = cli(arguments);
    // Every row must exit with status 2, print nothing on stdout, and write exactly one
    // newline-terminated line on stderr.
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
}

QTEST_GUILESS_MAIN(TestUnitCommands)
#include "tst_unitcommands.moc"
