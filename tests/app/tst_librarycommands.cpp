// SPDX-License-Identifier: GPL-3.0-or-later
// marjolen-cli's library commands, run as a user would run them.
#include "../library/LibraryFixtures.h"
#include "CliProcess.h"
#include "library/RecipeIndex.h"
#include "library/RecipePackage.h"
#include "platform/DataDirectoryLock.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/PropertyList.h"
#include "TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

// Each test starts from a library of three recipes with IDs 0 to 2, rebuilt in init and removed in
// cleanup.
class TestLibraryCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { m_env.reset(); }

    void listsRecipes();
    void showsOneRecipe();
    void deletesToTheTrash();
    void refusesToWriteALibraryInUse();
    void rebuildsTheIndex();
    void aCopiedLibraryIsALibraryOfItsOwn();
    void aTrashThatRefusesIsReportedAsAFailure();
    void badArguments_data();
    void badArguments();

private:
    Run cli(const QStringList &arguments);
    std::unique_ptr<TestEnvironment> m_env;
    QString m_library;
};

void TestLibraryCommands::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_library = m_env->path() + QStringLiteral("/library");
    Paths::setDataDirectoryOverride(m_library);
    QHash<qint64, QString> index;
    for (int id = 0; id < 3; ++id) {
        // "Crêpes & Co" brings a non-ASCII letter and an XML-special character, which the show
        // formats below must carry through.
        MJRecipe recipe =
            fixtureRecipe(QStringList{QStringLiteral("Apple Pie"), QStringLiteral("Borscht"),
                                      QStringLiteral("Crêpes & Co")}
                              .at(id),
                          id);
        // Ratings are ID plus one: Apple Pie 1, Borscht 2, Crêpes & Co 3.
        recipe.setRating(id + 1);
        // writeToFile is called without a path, so where the package lands follows the data
        // directory override set above.
        QVERIFY(RecipePackage::writeToFile(recipe));
        index.insert(id, recipe.storedPackagePath());
    }
    QVERIFY(RecipeIndex::write(Paths::recipesIndexFile(), index));
    Paths::setDataDirectoryOverride(QString());
}

Run TestLibraryCommands::cli(const QStringList &arguments)
{
    return runCli(*m_env, m_library, arguments);
}

void TestLibraryCommands::listsRecipes()
{
    const Run plain = cli({QStringLiteral("list")});
    QCOMPARE(plain.status, 0);
    // Plain output is one line per recipe, ID and name separated by a tab, in ID order.
    QCOMPARE(plain.out, QStringLiteral("0\tApple Pie\n1\tBorscht\n2\tCrêpes & Co\n"));

    const Run json = cli({QStringLiteral("list"), QStringLiteral("--json")});
    QCOMPARE(json.status, 0);
    const QJsonArray array = QJsonDocument::fromJson(json.out.toUtf8()).array();
    QCOMPARE(array.size(), 3);
    const QJsonObject first = array.first().toObject();
    QCOMPARE(first.value(QStringLiteral("name")).toString(), QStringLiteral("Apple Pie"));
    QCOMPARE(first.value(QStringLiteral("rating")).toInt(), 1);
    // Categories, course and yield are not set in init, so these values come from fixtureRecipe.
    QCOMPARE(first.value(QStringLiteral("categories")).toArray().first().toString(),
             QStringLiteral("Soups"));
    QCOMPARE(first.value(QStringLiteral("course")).toString(), QStringLiteral("Dinner"));
    QCOMPARE(first.value(QStringLiteral("yield")).toString(), QStringLiteral("4 servings"));
    // Only the presence of these two keys is checked, not their values.
    QVERIFY(first.contains(QStringLiteral("added")));
    QVERIFY(first.contains(QStringLiteral("difficulty")));
}

void TestLibraryCommands::showsOneRecipe()
{
    // Readable text unless another format is asked for.
    const Run text = cli({QStringLiteral("show"), QStringLiteral("2")});
    QCOMPARE(text.status, 0);
    // QVERIFY2 prints the whole output when the start does not match.
    QVERIFY2(text.out.startsWith(QStringLiteral("Name: Crêpes & Co\n\nCourse: Dinner\n\n")),
             qPrintable(text.out));
    // The ingredient line is indented by two spaces and keeps the space left after an empty part.
    QVERIFY(text.out.contains(QStringLiteral("Ingredients:\n  1 1/2 cup stock \n")));
    const Run xml = cli({QStringLiteral("show"), QStringLiteral("2"), QStringLiteral("--format"),
                         QStringLiteral("recipeml")});
    QCOMPARE(xml.status, 0);
    // RecipeML escapes the ampersand in the title as &amp;.
    QVERIFY(xml.out.contains(QStringLiteral("<title>Crêpes &amp; Co</title>")));
    const Run json = cli({QStringLiteral("show"), QStringLiteral("1"), QStringLiteral("--format"),
                          QStringLiteral("json")});
    QCOMPARE(json.status, 0);
    const QJsonObject recipe = QJsonDocument::fromJson(json.out.toUtf8()).object();
    QCOMPARE(recipe.value(QStringLiteral("name")).toString(), QStringLiteral("Borscht"));
    QCOMPARE(recipe.value(QStringLiteral("ingredients"))
                 .toArray()
                 .first()
                 .toObject()
                 .value(QStringLiteral("amount"))
                 .toString(),
             QStringLiteral("1 1/2"));
    const Run missing = cli({QStringLiteral("show"), QStringLiteral("99")});
    // A missing ID is a runtime failure with status 1, not the usage status 2.
    QCOMPARE(missing.status, 1);
    QVERIFY(missing.err.contains(QStringLiteral("no recipe with ID 99")));
}

void TestLibraryCommands::deletesToTheTrash()
{
    // One unknown ID among several fails the whole command, and Borscht stays on disk, so nothing
    // is deleted.
    const Run unknown = cli({QStringLiteral("delete"), QStringLiteral("1"), QStringLiteral("42")});
    QCOMPARE(unknown.status, 1);
    QVERIFY(QFileInfo::exists(m_library + QStringLiteral("/Recipes/Borscht.recipe")));

    const Run run = cli({QStringLiteral("delete"), QStringLiteral("1")});
    QCOMPARE(run.status, 0);
    QVERIFY(!QFileInfo::exists(m_library + QStringLiteral("/Recipes/Borscht.recipe")));
    // The package folder is moved whole into the Trash under the environment's data home, Info.xml
    // included.
    QVERIFY(QFileInfo::exists(m_env->dataHome() +
                              QStringLiteral("/Trash/files/Borscht.recipe/Info.xml")));
    // The other recipes keep their IDs; the list just skips 1.
    QCOMPARE(cli({QStringLiteral("list")}).out, QStringLiteral("0\tApple Pie\n2\tCrêpes & Co\n"));
}

void TestLibraryCommands::refusesToWriteALibraryInUse()
{
    // Another process (the application) holds the library.
    QProcess holder;
    // A sleeping process supplies a live process ID for the lock file to name.
    holder.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(holder.waitForStarted());
    // The lock file holds a process ID, a process name and the host name, one per line; with a
    // running process on this host the library counts as in use.
    QVERIFY(Files::writeAtomically(m_library + QStringLiteral("/.lock"),
                                   QByteArray::number(holder.processId()) + "\nsleep\n" +
                                       QSysInfo::machineHostName().toUtf8() + "\n"));
    const Run run = cli({QStringLiteral("delete"), QStringLiteral("0")});
    // The holder is stopped before any check, so a failing comparison cannot leave it running.
    holder.kill();
    holder.waitForFinished();
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QStringLiteral("is in use by another Marjolen")),
             qPrintable(run.err));
    // The refused delete left Apple Pie's package in place.
    QVERIFY(QFileInfo::exists(m_library + QStringLiteral("/Recipes/Apple Pie.recipe")));
    // Reading is always allowed.
    QCOMPARE(cli({QStringLiteral("list")}).status, 0);
    // A lock whose process is gone is taken over.
    QCOMPARE(cli({QStringLiteral("delete"), QStringLiteral("0")}).status, 0);
}

void TestLibraryCommands::rebuildsTheIndex()
{
    // Removing Recipes.plist leaves only the packages in the Recipes folder to rebuild the index
    // from.
    QVERIFY(QFile::remove(m_library + QStringLiteral("/Recipes.plist")));
    const Run run = cli({QStringLiteral("rebuild-index")});
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.startsWith(QStringLiteral("Indexed 3 recipes")));
    QHash<qint64, QString> index;
    // The rebuilt index keeps ID 1 for Borscht and stores the package's file name, not a full
    // path.
    QCOMPARE(RecipeIndex::read(m_library + QStringLiteral("/Recipes.plist"), &index),
             RecipeIndex::LoadResult::Read);
    QCOMPARE(index.value(1), QStringLiteral("Borscht.recipe"));
}

void TestLibraryCommands::aCopiedLibraryIsALibraryOfItsOwn()
{
    // Scaled in the original, then copied (a backup restored elsewhere).
    QCOMPARE(cli({QStringLiteral("scale"), QStringLiteral("1"), QStringLiteral("2")}).status, 0);
    // cp -a copies the library, including Library.plist with recipe 1 scaled by 2 and the index
    // with its IDs.
    const QString copy = m_env->path() + QStringLiteral("/copy");
    QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), m_library, copy}), 0);
    // The copy is opened as its own library and finds recipe 1 through its own index.
    const Run copyRun = runCli(*m_env, copy,
                               {QStringLiteral("show"), QStringLiteral("1"),
                                QStringLiteral("--format"), QStringLiteral("json")});
    QCOMPARE(copyRun.status, 0);

    // The copy reads and trashes its own packages, never the original's.
    MJRecipe edited =
        *RecipePackage::readFromFile(copy + QStringLiteral("/Recipes/Apple Pie.recipe"));
    edited.setNote(QStringLiteral("only in the copy"));
    QVERIFY(RecipePackage::writeToFile(edited, copy + QStringLiteral("/Recipes/Apple Pie.recipe")));
    // The copy reads the package edited inside the copy, so the note shows up there.
    QVERIFY(runCli(*m_env, copy, {QStringLiteral("show"), QStringLiteral("0")})
                .out.contains(QStringLiteral("only in the copy")));
    QCOMPARE(runCli(*m_env, copy, {QStringLiteral("delete"), QStringLiteral("1")}).status, 0);
    QVERIFY(!QFileInfo::exists(copy + QStringLiteral("/Recipes/Borscht.recipe")));
    // Deleting in the copy removed only the copy's package; the original keeps Borscht and its
    // full listing.
    QVERIFY(QFileInfo::exists(m_library + QStringLiteral("/Recipes/Borscht.recipe/Info.xml")));
    QCOMPARE(cli({QStringLiteral("list")}).out,
             QStringLiteral("0\tApple Pie\n1\tBorscht\n2\tCrêpes & Co\n"));

    // Each keeps its own scale factors: scaling in one is not scaling in the
    // other, and deleting in the copy left the original's factor alone.
    QCOMPARE(
        runCli(*m_env, copy, {QStringLiteral("scale"), QStringLiteral("0"), QStringLiteral("3")})
            .status,
        0);
    // Reads the ScaledRecipes map from a library's Library.plist: keys are recipe IDs as strings,
    // values are factors as doubles.
    const auto factors = [](const QString &library) {
        return PropertyList::readFile(library + QStringLiteral("/Library.plist"))
            ->toMap()
            .value(QStringLiteral("ScaledRecipes"))
            .toMap();
    };
    // The original still holds only recipe 1 at 2; the copy lost recipe 1's factor with its delete
    // and gained recipe 0 at 3.
    QCOMPARE(factors(m_library), (QVariantMap{{QStringLiteral("1"), 2.0}}));
    QCOMPARE(factors(copy), (QVariantMap{{QStringLiteral("0"), 3.0}}));
}

void TestLibraryCommands::aTrashThatRefusesIsReportedAsAFailure()
{
    QVERIFY(QDir().mkpath(m_env->dataHome()));
    // A plain file named Trash stands where the trash folder must be created, so the move into the
    // trash fails.
    QVERIFY(Files::writeAtomically(m_env->dataHome() + QStringLiteral("/Trash"), "not a folder"));
    const Run run = cli({QStringLiteral("delete"), QStringLiteral("1")});
    // The failed move gives status 1 and no "Moved to the trash" line on standard output.
    QCOMPARE(run.status, 1);
    QVERIFY(!run.out.contains(QStringLiteral("Moved to the trash")));
    QVERIFY2(run.err.contains(QStringLiteral("could not be moved to the trash")),
             qPrintable(run.err));
    // Deleted all the same, and it stays so.
    QCOMPARE(cli({QStringLiteral("list")}).out, QStringLiteral("0\tApple Pie\n2\tCrêpes & Co\n"));
    // rebuild-index does not bring ID 1 back either, so the delete holds beyond the index.
    QCOMPARE(cli({QStringLiteral("rebuild-index")}).status, 0);
    QCOMPARE(cli({QStringLiteral("list")}).out, QStringLiteral("0\tApple Pie\n2\tCrêpes & Co\n"));
}

void TestLibraryCommands::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    // list takes --json but not --xml.
    QTest::newRow("list extra") << QStringList{QStringLiteral("list"), QStringLiteral("--xml")};
    QTest::newRow("show without id") << QStringList{QStringLiteral("show")};
    QTest::newRow("show bad format")
        << QStringList{QStringLiteral("show"), QStringLiteral("1"), QStringLiteral("--format"),
                       QStringLiteral("pdf")};
    QTest::newRow("delete without id") << QStringList{QStringLiteral("delete")};
    QTest::newRow("delete not a number")
        << QStringList{QStringLiteral("delete"), QStringLiteral("soup")};
}

void TestLibraryCommands::badArguments()
{
    QFETCH(QStringList, arguments);
    const Run run = cli(arguments);
    // Each misuse gives status 2 and exactly one line on standard error.
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
}

QTEST_GUILESS_MAIN(TestLibraryCommands)
#include "tst_librarycommands.moc"
