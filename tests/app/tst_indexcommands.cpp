// SPDX-License-Identifier: GPL-3.0-or-later
// marjolen-cli's sorted listing and its cuisine and course commands.
#include "../library/LibraryFixtures.h"
#include "CliProcess.h"
#include "library/RecipeIndex.h"
#include "library/RecipePackage.h"
#include "platform/Paths.h"
#include "TestEnvironment.h"

#include <QProcess>
#include <QtTest>

// Each test runs against a library of four recipes built afresh in init and dropped in cleanup.
class TestIndexCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { m_env.reset(); }

    void sortedListing_data();
    void sortedListing();
    void cuisinesAndCourses();
    void badArguments_data();
    void badArguments();

private:
    Run cli(const QStringList &arguments);
    std::unique_ptr<TestEnvironment> m_env;
    QString m_library;
};

// Points Paths at a library folder inside the test environment, writes one package per row and an
// index from IDs 0 to 3 to those package paths, then clears the override again; the CLI is given
// the library folder through runCli.
void TestIndexCommands::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_library = m_env->path() + QStringLiteral("/library");
    Paths::setDataDirectoryOverride(m_library);
    struct Row
    {
        const char *name;
        QStringList categories;
        const char *course;
        const char *yield;
        int rating;
    };
    // The rows are chosen so that each sort differs: names mix upper and lower case, Bread has no
    // categories and an empty course, one category carries a trailing space, and the yields "10",
    // "4", "4", "6" sort differently as numbers than as text.
    const QList<Row> rows{
        {"borscht", {QStringLiteral("Soups"), QStringLiteral("Russian")}, "Dinner", "10", 3},
        {"Apple Pie", {QStringLiteral("Desserts")}, "dessert", "4", 5},
        {"Bread", {}, "", "4", 3},
        {"apple crumble", {QStringLiteral("desserts ")}, "dessert", "6", 1},
    };
    QHash<qint64, QString> index;
    for (int id = 0; id < rows.size(); ++id) {
        MJRecipe recipe = fixtureRecipe(QString::fromUtf8(rows.at(id).name), id);
        recipe.setCategories(rows.at(id).categories);
        recipe.setCourse(QString::fromUtf8(rows.at(id).course));
        recipe.setYield(MJYield::yieldWithAmount(QString::fromUtf8(rows.at(id).yield),
                                                 QStringLiteral("servings")));
        recipe.setRating(rows.at(id).rating);
        QVERIFY(RecipePackage::writeRecipeToFolder(recipe,
                                                   Paths::recipesFolder() + QLatin1Char('/') +
                                                       recipe.safeName() +
                                                       QStringLiteral(".recipe"),
                                                   false));
        index.insert(id, Paths::recipesFolder() + QLatin1Char('/') + recipe.safeName() +
                             QStringLiteral(".recipe"));
    }
    QVERIFY(RecipeIndex::write(Paths::recipesIndexFile(), index));
    Paths::setDataDirectoryOverride(QString());
}

Run TestIndexCommands::cli(const QStringList &arguments)
{
    return runCli(*m_env, m_library, arguments);
}

void TestIndexCommands::sortedListing_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("ids");
    // Recipes that sort the same keep their ID order, whichever the direction.
    QTest::newRow("by ID") << QStringList{} << QStringLiteral("0 1 2 3");
    QTest::newRow("by ID descending")
        << QStringList{QStringLiteral("--descending")} << QStringLiteral("3 2 1 0");
    // Ignoring case, the names run apple crumble (3), Apple Pie (1), borscht (0), Bread (2).
    QTest::newRow("name ignoring case")
        << QStringList{QStringLiteral("--sort"), QStringLiteral("name")}
        << QStringLiteral("3 1 0 2");
    // Servings as numbers are 4 (1), 4 (2), 6 (3), 10 (0); the tie of 1 and 2 stays in ID order,
    // and as text "10" would have come first.
    QTest::newRow("yield by number")
        << QStringList{QStringLiteral("--sort"), QStringLiteral("servings")}
        << QStringLiteral("1 2 3 0");
    // Ratings are 3, 5, 3, 1 for IDs 0 to 3, so descending gives 1, then the tied 0 and 2 still in
    // ascending ID order, then 3.
    QTest::newRow("rating descending, ties in ID order")
        << QStringList{QStringLiteral("--descending"), QStringLiteral("--sort"),
                       QStringLiteral("rating")}
        << QStringLiteral("1 0 2 3");
    // A recipe stored without categories reads back as "Unfiled".
    QTest::newRow("first category ignoring case")
        << QStringList{QStringLiteral("--sort"), QStringLiteral("category")}
        << QStringLiteral("1 3 0 2");
}

void TestIndexCommands::sortedListing()
{
    QFETCH(QStringList, options);
    QFETCH(QString, ids);
    const Run run = cli(QStringList{QStringLiteral("list")} + options);
    QCOMPARE(run.status, 0);
    QStringList listed;
    // Only the ID before the first tab is kept from each line, and the IDs are joined with spaces
    // to match the expected column.
    for (const QString &line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        listed.append(line.section(QLatin1Char('\t'), 0, 0));
    QCOMPARE(listed.join(QLatin1Char(' ')), ids);
}

void TestIndexCommands::cuisinesAndCourses()
{
    const Run cuisines = cli({QStringLiteral("cuisines")});
    QCOMPARE(cuisines.status, 0);
    // Every category of every recipe is counted, so borscht counts under both Soups and Russian;
    // "desserts " is listed without its trailing space yet apart from "Desserts", and the names
    // are ordered ignoring case.
    QCOMPARE(cuisines.out,
             QStringLiteral("Desserts\t1\ndesserts\t1\nRussian\t1\nSoups\t1\nUnfiled\t1\n"));
    const Run courses = cli({QStringLiteral("courses")});
    QCOMPARE(courses.status, 0);
    // Bread's empty course is not listed; the two "dessert" recipes count together, sorted before
    // Dinner ignoring case.
    QCOMPARE(courses.out, QStringLiteral("dessert\t2\nDinner\t1\n"));
}

void TestIndexCommands::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown column")
        << QStringList{QStringLiteral("list"), QStringLiteral("--sort"), QStringLiteral("colour")};
    // Sort column names are matched exactly: "Name" is refused though "name" works in the listing
    // tests.
    QTest::newRow("column in the wrong case")
        << QStringList{QStringLiteral("list"), QStringLiteral("--sort"), QStringLiteral("Name")};
    QTest::newRow("sort without column")
        << QStringList{QStringLiteral("list"), QStringLiteral("--sort")};
    QTest::newRow("cuisines with an argument")
        << QStringList{QStringLiteral("cuisines"), QStringLiteral("Thai")};
    QTest::newRow("courses with an argument")
        << QStringList{QStringLiteral("courses"), QStringLiteral("--json")};
}

void TestIndexCommands::badArguments()
{
    QFETCH(QStringList, arguments);
    const Run run = cli(arguments);
    // A usage error exits with status 2, writes exactly one line to standard error and nothing to
    // standard output.
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    QVERIFY(run.out.isEmpty());
}

QTEST_GUILESS_MAIN(TestIndexCommands)
#include "tst_indexcommands.moc"
