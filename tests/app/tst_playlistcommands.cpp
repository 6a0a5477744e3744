// SPDX-License-Identifier: GPL-3.0-or-later
// marjolen-cli's playlist, smart playlist, search and browse commands.
#include "../library/LibraryFixtures.h"
#include "CliProcess.h"
#include "library/RecipeIndex.h"
#include "library/RecipePackage.h"
#include "platform/DataDirectoryLock.h"
#include "platform/Paths.h"
#include "TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// Each test starts from four recipes with IDs 0 to 3, each with one cuisine stored as its only
// category, a course and a rating.
class TestPlaylistCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { m_env.reset(); }

    void plainPlaylists();
    void smartPlaylists();
    void searchAndBrowse();
    void mistakes_data();
    void mistakes();
    void writingNeedsTheLock();

private:
    Run cli(const QStringList &arguments) { return runCli(*m_env, m_library, arguments); }
    std::unique_ptr<TestEnvironment> m_env;
    QString m_library;
};

void TestPlaylistCommands::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_library = m_env->path() + QStringLiteral("/library");
    Paths::setDataDirectoryOverride(m_library);
    struct Row
    {
        const char *name;
        const char *cuisine;
        const char *course;
        int rating;
    };
    // Three recipes are French, two are Dinner, two are rated 5, and three names contain "Soup",
    // so the filters below each pick a different subset.
    const QList<Row> rows{{"Leek Soup", "French", "Dinner", 4},
                          {"Onion Soup", "French", "Lunch", 2},
                          {"Miso Soup", "Japanese", "Dinner", 5},
                          {"Crème Caramel", "French", "Dessert", 5}};
    QHash<qint64, QString> index;
    for (int id = 0; id < rows.size(); ++id) {
        MJRecipe recipe = fixtureRecipe(QString::fromUtf8(rows.at(id).name), id);
        recipe.setCategories({QString::fromUtf8(rows.at(id).cuisine)});
        recipe.setCourse(QString::fromUtf8(rows.at(id).course));
        recipe.setRating(rows.at(id).rating);
        const QString path = Paths::recipesFolder() + QLatin1Char('/') + recipe.safeName() +
                             QStringLiteral(".recipe");
        QVERIFY(RecipePackage::writeRecipeToFolder(recipe, path, false));
        index.insert(id, path);
    }
    QVERIFY(RecipeIndex::write(Paths::recipesIndexFile(), index));
    Paths::setDataDirectoryOverride(QString());
}

void TestPlaylistCommands::plainPlaylists()
{
    // With no playlists, the output is empty rather than a header.
    QCOMPARE(cli({QStringLiteral("playlists")}).out, QString());
    QCOMPARE(
        cli({QStringLiteral("playlist"), QStringLiteral("new"), QStringLiteral("Soups")}).status,
        0);
    // Recipe 2 is given twice; the later show lists it once, in its first position.
    const Run added =
        cli({QStringLiteral("playlist"), QStringLiteral("add"), QStringLiteral("Soups"),
             QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    QCOMPARE(added.status, 0);
    QCOMPARE(cli({QStringLiteral("playlist"), QStringLiteral("remove"), QStringLiteral("Soups"),
                  QStringLiteral("1")})
                 .status,
             0);
    // In the playlist's order.
    QCOMPARE(cli({QStringLiteral("playlist"), QStringLiteral("show"), QStringLiteral("Soups")}).out,
             QStringLiteral("2\tMiso Soup\n0\tLeek Soup\n"));
    // The JSON form keeps the same playlist order.
    const QJsonArray json =
        QJsonDocument::fromJson(cli({QStringLiteral("playlist"), QStringLiteral("show"),
                                     QStringLiteral("Soups"), QStringLiteral("--json")})
                                    .out.toUtf8())
            .array();
    QCOMPARE(json.size(), 2);
    QCOMPARE(json.at(0).toObject().value(QStringLiteral("name")).toString(),
             QStringLiteral("Miso Soup"));
    QCOMPARE(cli({QStringLiteral("playlist"), QStringLiteral("rename"), QStringLiteral("Soups"),
                  QStringLiteral("Broths")})
                 .status,
             0);
    // Each playlist line is name, kind and recipe count, separated by tabs.
    QCOMPARE(cli({QStringLiteral("playlists")}).out, QStringLiteral("Broths\tplain\t2\n"));
    QCOMPARE(cli({QStringLiteral("playlist"), QStringLiteral("delete"), QStringLiteral("Broths")})
                 .status,
             0);
    QCOMPARE(cli({QStringLiteral("playlists")}).out, QString());
}

void TestPlaylistCommands::smartPlaylists()
{
    // Two rules joined by --any: rating greater than 3, or cook time under 30 minutes.
    const Run made =
        cli({QStringLiteral("smart"), QStringLiteral("new"), QStringLiteral("Loved"),
             QStringLiteral("--rule"), QStringLiteral("Rating"), QStringLiteral("is greater than"),
             QStringLiteral("3"), QStringLiteral("--rule"), QStringLiteral("Cook Time"),
             QStringLiteral("is less than"), QStringLiteral("30"), QStringLiteral("minutes"),
             QStringLiteral("--any")});
    QCOMPARE(made.status, 0);
    const QJsonObject shown =
        QJsonDocument::fromJson(
            cli({QStringLiteral("smart"), QStringLiteral("show"), QStringLiteral("Loved")})
                .out.toUtf8())
            .object();
    // --any is stored as mode 1; the rules come back in the order given, the rating value as a
    // number and the time rule with its unit.
    QCOMPARE(shown.value(QStringLiteral("mode")).toInt(), 1);
    const QJsonArray rules = shown.value(QStringLiteral("conditions")).toArray();
    QCOMPARE(rules.size(), 2);
    QCOMPARE(rules.at(0).toObject().value(QStringLiteral("SELECTOR")).toInt(), 15);
    QCOMPARE(rules.at(0).toObject().value(QStringLiteral("VALUE")).toInt(), 3);
    QCOMPARE(rules.at(1).toObject().value(QStringLiteral("UNIT")).toString(),
             QStringLiteral("minutes"));
    // Showing a smart playlist evaluates its rules: ratings 4, 5 and 5 give 0, 2 and 3, and Onion
    // Soup, rated 2, is out, so it did not match the cook time rule either.
    QCOMPARE(cli({QStringLiteral("playlist"), QStringLiteral("show"), QStringLiteral("Loved")}).out,
             QStringLiteral("0\tLeek Soup\n2\tMiso Soup\n3\tCrème Caramel\n"));

    // No rules: the whole library with "all", nothing with "any".
    QCOMPARE(
        cli({QStringLiteral("smart"), QStringLiteral("new"), QStringLiteral("Everything")}).status,
        0);
    QCOMPARE(cli({QStringLiteral("smart"), QStringLiteral("new"), QStringLiteral("Nothing"),
                  QStringLiteral("--any")})
                 .status,
             0);
    // Without rules, "all" matches all 4 recipes and "any" none; playlists are listed by name.
    QCOMPARE(cli({QStringLiteral("playlists")}).out,
             QStringLiteral("Everything\tsmart\t4\nLoved\tsmart\t3\nNothing\tsmart\t0\n"));
}

void TestPlaylistCommands::searchAndBrowse()
{
    // Search ignores case, so "SOUP" finds every name containing "Soup".
    QCOMPARE(cli({QStringLiteral("search"), QStringLiteral("SOUP")}).out,
             QStringLiteral("0\tLeek Soup\n1\tOnion Soup\n2\tMiso Soup\n"));
    // With several words, each must appear in the name, and a part such as "car" is enough.
    QCOMPARE(cli({QStringLiteral("search"), QStringLiteral("crème"), QStringLiteral("car")}).out,
             QStringLiteral("3\tCrème Caramel\n"));
    // browse applies the cuisine, course and search filters together, which leaves only Leek Soup.
    const QJsonObject browsed =
        QJsonDocument::fromJson(
            cli({QStringLiteral("browse"), QStringLiteral("--cuisine"), QStringLiteral("French"),
                 QStringLiteral("--course"), QStringLiteral("Dinner"), QStringLiteral("--search"),
                 QStringLiteral("soup")})
                .out.toUtf8())
            .object();
    const QJsonArray recipes = browsed.value(QStringLiteral("RecipesToDisplay")).toArray();
    QCOMPARE(recipes.size(), 1);
    QCOMPARE(recipes.at(0).toObject().value(QStringLiteral("name")).toString(),
             QStringLiteral("Leek Soup"));
    // The cuisines and courses offered come from the recipes matching the search alone: Japanese
    // and Lunch stay though the filters exclude them, while Dessert is absent because Crème
    // Caramel lacks "soup".
    QCOMPARE(browsed.value(QStringLiteral("CuisinesToDisplay")).toArray(),
             (QJsonArray{QStringLiteral("French"), QStringLiteral("Japanese")}));
    QCOMPARE(browsed.value(QStringLiteral("CoursesToDisplay")).toArray(),
             (QJsonArray{QStringLiteral("Dinner"), QStringLiteral("Lunch")}));
    // The ingredients offered are salt and stock, from the fixture recipes, in sorted order.
    QCOMPARE(browsed.value(QStringLiteral("IngredientsToDisplay")).toArray(),
             (QJsonArray{QStringLiteral("salt"), QStringLiteral("stock")}));
}

void TestPlaylistCommands::mistakes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // Adds one data row from a name, the CLI arguments, the expected status and a text the error
    // must contain.
    auto row = [](const char *name, const QStringList &arguments, int status, const char *message) {
        QTest::newRow(name) << arguments << status << QString::fromUtf8(message);
    };
    row("unknown playlist",
        {QStringLiteral("playlist"), QStringLiteral("show"), QStringLiteral("Nope")}, 1,
        "no playlist named 'Nope'");
    // "Taken" is the plain playlist that mistakes creates before running each row.
    row("duplicate name",
        {QStringLiteral("playlist"), QStringLiteral("new"), QStringLiteral("Taken")}, 1,
        "a playlist named 'Taken' already exists");
    // One unknown ID fails the whole add with status 1, and the message says nothing was added.
    row("no such recipe",
        {QStringLiteral("playlist"), QStringLiteral("add"), QStringLiteral("Taken"),
         QStringLiteral("9")},
        1, "no recipe with ID 9; nothing was added");
    // A value that is not a number is a usage error with status 2, unlike an unknown ID.
    row("not an ID",
        {QStringLiteral("playlist"), QStringLiteral("add"), QStringLiteral("Taken"),
         QStringLiteral("x")},
        2, "'x' is not a recipe ID");
    // "Clever" is the smart playlist made before each row; recipes cannot be added to it by hand.
    row("adding to a smart playlist",
        {QStringLiteral("playlist"), QStringLiteral("add"), QStringLiteral("Clever"),
         QStringLiteral("1")},
        1, "'Clever' is a smart playlist");
    row("rule with an unknown field",
        {QStringLiteral("smart"), QStringLiteral("new"), QStringLiteral("X"),
         QStringLiteral("--rule"), QStringLiteral("Taste"), QStringLiteral("is"),
         QStringLiteral("sweet")},
        2, "unknown field 'Taste'");
    row("rule with a comparison the field lacks",
        {QStringLiteral("smart"), QStringLiteral("new"), QStringLiteral("X"),
         QStringLiteral("--rule"), QStringLiteral("Rating"), QStringLiteral("contains"),
         QStringLiteral("3")},
        2, "'Rating' cannot be compared with 'contains'");
    row("rule without a value",
        {QStringLiteral("smart"), QStringLiteral("new"), QStringLiteral("X"),
         QStringLiteral("--rule"), QStringLiteral("Name"), QStringLiteral("is")},
        2, "--rule needs a field, a comparison and a value");
    // The value for a date field must be one the CLI knows; "yesterday" is refused as a usage
    // error.
    row("rule with a period that is none",
        {QStringLiteral("smart"), QStringLiteral("new"), QStringLiteral("X"),
         QStringLiteral("--rule"), QStringLiteral("Date Added"), QStringLiteral("is"),
         QStringLiteral("yesterday")},
        2, "'yesterday' is not a value for Date Added");
    row("smart show of a plain playlist",
        {QStringLiteral("smart"), QStringLiteral("show"), QStringLiteral("Taken")}, 1,
        "'Taken' is not a smart playlist");
}

void TestPlaylistCommands::mistakes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    // Both playlists are made before each row; init and cleanup run for every row, so the names
    // never clash with an earlier row.
    QCOMPARE(
        cli({QStringLiteral("playlist"), QStringLiteral("new"), QStringLiteral("Taken")}).status,
        0);
    QCOMPARE(cli({QStringLiteral("smart"), QStringLiteral("new"), QStringLiteral("Clever")}).status,
             0);
    const Run run = cli(arguments);
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // Each mistake is reported on exactly one line of standard error.
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    // Nothing changed.
    QCOMPARE(cli({QStringLiteral("playlists")}).out,
             QStringLiteral("Clever\tsmart\t4\nTaken\tplain\t0\n"));
}

void TestPlaylistCommands::writingNeedsTheLock()
{
    // This test process takes the library lock itself, as the application would.
    DataDirectoryLock lock(m_library);
    QVERIFY(lock.tryLock());
    const Run run =
        cli({QStringLiteral("playlist"), QStringLiteral("new"), QStringLiteral("Soups")});
    // Creating a playlist writes to the library, so it is refused with status 1 while the lock is
    // held.
    QCOMPARE(run.status, 1);
    QVERIFY(run.err.contains(QStringLiteral("in use")));
    // Listing playlists only reads, so it still succeeds under the lock.
    QCOMPARE(cli({QStringLiteral("playlists")}).status, 0);
}

QTEST_GUILESS_MAIN(TestPlaylistCommands)
#include "tst_playlistcommands.moc"
