// SPDX-License-Identifier: GPL-3.0-or-later
#include "../library/LibraryFixtures.h"
#include "app/DefaultSettings.h"
#include "HostileFiles.h"
#include "import/ImportProgress.h"
#include "import/ImportReaders.h"
#include "import/MJImportRecipeController.h"
#include "library/MJRecipeController.h"
#include "library/RecipePackage.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/Paths.h"
#include "TestEnvironment.h"

#include <QDirIterator>
#include <QtTest>

namespace {

// Builds one Meal-Master record around the given title, with a fixed body of two ingredients and
// one direction. Joining several of these gives a file with several recipes, as
// aBatchOfFilesGoesToTheLibrary does with three titles.
QByteArray mealMasterRecipe(const char *title)
{
    return QByteArray("MMMMM----- Recipe via Meal-Master (tm) v8.05\n\n      Title: ") + title +
           "\n Categories: Soups\n      Yield: 4 servings\n\n      1 c  Water\n      2 ts Salt\n\n"
           "  Boil the water and season it.\n\nMMMMM\n\n";
}

// A progress sink that records calls instead of drawing anything. Each setText call is appended to
// texts in order, while showResults keeps only the last message and text. The animation and sheet
// calls do nothing, so the importer can run with no user interface.
class RecordingProgress : public ImportProgress
{
public:
    QStringList texts;
    QString resultsMessage;
    QString resultsText;
    void setText(const QString &text) override { texts.append(text); }
    void startIndeterminateAnimation() override {}
    void startDeterminateAnimation(double, double) override {}
    void setValue(double) override {}
    void stopAnimation() override {}
    void closeSheet() override {}
    void showResults(const QString &message, const QString &text) override
    {
        resultsMessage = message;
        resultsText = text;
    }
};

} // namespace

// init builds a fresh environment, log capture, library and importer for each test, and cleanup
// tears them down. A test can therefore compare library counts against only what it imported
// itself.
class TestImportPipeline : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void aBatchOfFilesGoesToTheLibrary();
    void everySampleFileImports();
    void downloadFoldersGoOnceImported();
    void richTextPackagesAreRead();
    void batchesRunOneAfterAnother();
    void packagesKeepTheirIDOnlyWhenTheyAreThatRecipe();
    void hostileFilesFailAtOnce_data();
    void hostileFilesFailAtOnce();
    void aPackageWithAPipeForAPictureImportsWithoutIt();
    void resultsText_data();
    void resultsText();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<LogCapture> m_log;
    // The library and importer built in init share this center. Unlike the other members it is not
    // recreated for each test, so it outlives every library and importer that holds it.
    NotificationCenter m_center;
    std::unique_ptr<MJRecipeController> m_library;
    std::unique_ptr<MJImportRecipeController> m_importer;
};

void TestImportPipeline::everySampleFileImports()
{
    // Files other programs wrote, where they are present: each one reads
    // without a crash, and the whole lot goes into the library.
    const QString root =
        qEnvironmentVariable("MARJOLEN_CORPUS_DIR", QStringLiteral("/work/shared/corpus"));
    // Skips rather than fails when the sample directory is absent, so the suite still runs without
    // it. The directory comes from MARJOLEN_CORPUS_DIR, with a fixed path as the fallback.
    if (!QFileInfo(root).isDir())
        QSKIP("sample files not present");
    QStringList paths;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Only paths the readers accept as an import type are collected, so other files in the
        // directory are neither read nor counted.
        if (ImportReaders::isImportType(path))
            paths.append(path);
    }
    // Directory iteration order is not fixed, so sorting makes the import order the same on every
    // run.
    paths.sort();
    QVERIFY(paths.size() > 50);
    // read totals the recipes the readers find, file by file. The importer must account for every
    // one of them as either imported or a duplicate.
    int read = 0;
    for (const QString &path : std::as_const(paths)) {
        const std::optional<ImportReaders::FileResult> result = ImportReaders::read(path);
        QVERIFY2(result.has_value(), qPrintable(path));
        // QVERIFY2 returns from the test on failure, so an empty optional never gets dereferenced
        // here.
        read += int(result->recipes.size());
    }
    const MJImportRecipeController::Summary summary = m_importer->importRecipesNow(paths);
    // Some sample files hold the same recipes as others: each goes in once.
    QCOMPARE(summary.imported + summary.duplicates, read);
    QVERIFY(summary.unsaved == 0 && summary.failed.isEmpty());
    QCOMPARE(m_library->count(), summary.imported);
    // The lower bounds catch the sample set shrinking or the readers dropping recipes. On failure
    // the message prints the read count.
    QVERIFY2(read >= 1400 && summary.imported >= 1200, qPrintable(QString::number(read)));
    // Running it again adds nothing.
    const MJImportRecipeController::Summary again = m_importer->importRecipesNow(paths);
    QCOMPARE(again.imported, 0);
    // On the second pass every recipe found is a duplicate. For example, 1400 read gives imported
    // 0 and duplicates 1400, and the results text is only "1400 duplicates ignored".
    QCOMPARE(again.duplicates, read);
    QCOMPARE(MJImportRecipeController::resultsText(again),
             QStringLiteral("%1 duplicates ignored\n").arg(read));
}

void TestImportPipeline::downloadFoldersGoOnceImported()
{
    // A catalogue recipe unpacked into a folder of its own inside our data
    // directory: the folder goes once the recipe is in. One lying straight
    // in the data directory must never take the data directory with it.
    MJRecipe downloaded = fixtureRecipe(QStringLiteral("Downloaded"));
    downloaded.setOnline(true);
    // A folder under Temp in the data directory: this is the one case whose folder must be gone
    // after the import.
    const QString unpacked = Paths::dataDirectory() + QStringLiteral("/Temp/download-1");
    QVERIFY(RecipePackage::writeRecipeToFolder(downloaded,
                                               unpacked + QStringLiteral("/Downloaded.recipe")));
    MJRecipe loose = fixtureRecipe(QStringLiteral("Loose"));
    loose.setOnline(true);
    QVERIFY(RecipePackage::writeRecipeToFolder(loose, Paths::dataDirectory() +
                                                          QStringLiteral("/Loose.recipe")));

    // With the home folder as data directory, "~/Downloads" is a folder
    // inside it that is none of ours.
    MJRecipe saved = fixtureRecipe(QStringLiteral("Saved From Mail"));
    saved.setOnline(true);
    const QString downloads = Paths::dataDirectory() + QStringLiteral("/Downloads");
    QVERIFY(RecipePackage::writeRecipeToFolder(
        saved, downloads + QStringLiteral("/Saved From Mail.recipe")));
    // A file that is not a recipe, placed beside the saved package. It must survive, which shows
    // the importer leaves alone a folder it did not unpack.
    QVERIFY(Files::writeAtomically(downloads + QStringLiteral("/letter.txt"), "keep me"));

    QSignalSpy finished(m_importer.get(), &MJImportRecipeController::batchFinished);
    // Three packages go in one asynchronous batch. importRecipesFromDisk returns before the work
    // is done, so the spy waits for batchFinished.
    m_importer->importRecipesFromDisk({unpacked + QStringLiteral("/Downloaded.recipe"),
                                       Paths::dataDirectory() + QStringLiteral("/Loose.recipe"),
                                       downloads + QStringLiteral("/Saved From Mail.recipe")});
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(m_library->count(), 3);
    // Only the Temp download folder is removed. The loose package, the Downloads contents and the
    // index file all remain, which shows the data directory itself was not removed.
    QVERIFY(!QFileInfo::exists(unpacked));
    QVERIFY(QFileInfo::exists(Paths::recipesIndexFile()));
    QVERIFY(QFileInfo::exists(Paths::dataDirectory() + QStringLiteral("/Loose.recipe")));
    QVERIFY(QFileInfo::exists(downloads + QStringLiteral("/letter.txt")));
    QVERIFY(QFileInfo::exists(downloads + QStringLiteral("/Saved From Mail.recipe/Info.xml")));
    // Each recipe is stored as a copy in the recipes folder, so three .recipe folders appear
    // there, separate from the source locations.
    QCOMPARE(
        QDir(Paths::recipesFolder()).entryList({QStringLiteral("*.recipe")}, QDir::Dirs).size(), 3);
}

void TestImportPipeline::richTextPackagesAreRead()
{
    const QString package = m_env->path() + QStringLiteral("/Soup.rtfd");
    QVERIFY(QDir().mkpath(package));
    QFile text(package + QStringLiteral("/TXT.rtf"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0 Leek Soup\\par\\par 2 leeks\\par 1 l "
               "water\\par\\par "
               "Simmer the leeks in the water.\\par}");
    text.close();
    // The reader is given the package folder, not TXT.rtf inside it. The recipe name comes from
    // the first paragraph of the rich text.
    const std::optional<ImportReaders::FileResult> result = ImportReaders::read(package);
    QVERIFY(result.has_value());
    QCOMPARE(result->recipes.size(), 1);
    QCOMPARE(result->recipes.first().name(), QStringLiteral("Leek Soup"));
}

void TestImportPipeline::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // Defaults are registered before the library and importer are built on them.
    DefaultSettings::registerWith(m_env->defaults());
    m_log = std::make_unique<LogCapture>();
    m_log->setQuiet(true);
    m_library = std::make_unique<MJRecipeController>(m_env->defaults(), m_center);
    // The library reads its existing recipes before the importer is created. The importer is given
    // *m_library, so the library has to exist first.
    m_library->readRecipes();
    m_importer =
        std::make_unique<MJImportRecipeController>(*m_library, m_env->defaults(), m_center);
}

void TestImportPipeline::cleanup()
{
    // Resets in the reverse order of init. The importer goes before the library it was given, and
    // the environment goes last because the others were built on its defaults.
    m_importer.reset();
    m_library.reset();
    m_log.reset();
    m_env.reset();
}

QString TestImportPipeline::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_env->path() + QStringLiteral("/incoming/") + name;
    // QVERIFY returns from the function it sits in. Wrapping it in a lambda returning void lets
    // writeFile, which returns a QString, use it.
    [&] { QVERIFY(Files::writeAtomically(path, bytes)); }();
    return path;
}

void TestImportPipeline::aBatchOfFilesGoesToTheLibrary()
{
    // Three records in one file, one with an all-upper-case title, so a single file yields three
    // recipes and title-casing can be checked.
    const QString mmf = writeFile(QStringLiteral("three.mmf"), mealMasterRecipe("CHICKEN SOUP") +
                                                                   mealMasterRecipe("Leek Soup") +
                                                                   mealMasterRecipe("Pea Soup"));
    MJRecipe packaged = fixtureRecipe(QStringLiteral("Packaged"), 77);
    const QString package = m_env->path() + QStringLiteral("/incoming/Packaged.recipe");
    QVERIFY(RecipePackage::writeRecipeToFolder(packaged, package));
    // A .svn/entries file inside the package; the checks below expect the stored package to keep
    // it.
    QVERIFY(Files::writeAtomically(package + QStringLiteral("/.svn/entries"), "history"));
    // Well-formed XML that is still no recipe file. The results text expects this path in its
    // error list.
    const QString notRecipeML =
        writeFile(QStringLiteral("other.xml"), "<?xml version=\"1.0\"?><catalog/>");
    // Counted in "Parsing 4 files", yet absent from the expected results text.
    const QString skipped = writeFile(QStringLiteral("notes.doc"), "not a recipe");

    // A stale playlist choice. Once the queue empties, the assertions below expect it to be empty.
    m_env->defaults().setValue(QStringLiteral("CURRENTPLAYLISTIMPORT"), QStringLiteral("Old"));
    m_importer->setSelectedPlainPlaylist([] { return QStringLiteral("Soups to try"); });
    QStringList playlistAdds;
    LibraryHooks hooks;
    // Records each playlist add as "name:id", so the test can check both the count and the
    // playlist chosen.
    hooks.addToPlaylistNamed = [&playlistAdds](const QString &playlist, qint64 id) {
        playlistAdds.append(QStringLiteral("%1:%2").arg(playlist).arg(id));
    };
    m_library->setHooks(hooks);
    RecordingProgress progress;
    m_importer->setProgress(&progress);
    QObject observer;
    QVariantList selected;
    // The notification carries the imported recipes to select. Four are expected: three from the
    // .mmf file plus the package.
    m_center.addObserver(&observer, Notifications::RecipesToSelectAfterImport,
                         [&selected](const Notification &n) { selected = n.object.toList(); });

    QSignalSpy finished(m_importer.get(), &MJImportRecipeController::batchFinished);
    m_importer->importRecipesFromDisk({mmf, package, notRecipeML, skipped});
    QTRY_COMPARE(finished.count(), 1);

    QCOMPARE(m_library->count(), 4);
    QCOMPARE(selected.size(), 4);
    QCOMPARE(progress.texts.first(), QStringLiteral("Parsing 4 files"));
    QCOMPARE(progress.resultsMessage, QStringLiteral("Import Results"));
    QCOMPARE(progress.resultsText,
             QStringLiteral("4 recipes imported successfully\n"
                            "Errors were encountered with the following files:\n") +
                 notRecipeML);
    // Titles are title-cased; only the package keeps its history.
    const MJRecipePtr chicken = m_library->getRecipeByName(QStringLiteral("Chicken Soup"));
    QVERIFY(chicken);
    QVERIFY(!QFileInfo::exists(chicken->storedPackagePath() + QStringLiteral("/.svn")));
    const MJRecipePtr fromPackage = m_library->getRecipeByName(QStringLiteral("Packaged"));
    QVERIFY(fromPackage);
    QVERIFY(QFileInfo::exists(fromPackage->storedPackagePath() + QStringLiteral("/.svn/entries")));
    QCOMPARE(playlistAdds.size(), 4);
    QVERIFY(playlistAdds.first().startsWith(QStringLiteral("Soups to try:")));
    // The queue is empty again: the playlist choice is forgotten.
    QCOMPARE(m_env->defaults().stringForKey(QStringLiteral("CURRENTPLAYLISTIMPORT")), QString());
    // Written and indexed (the index is written on the library's queue).
    m_library->waitForBackgroundWork();
    auto reloaded = std::make_unique<MJRecipeController>(m_env->defaults(), m_center);
    QCOMPARE(reloaded->index().size(), 4);
    // The source files are untouched.
    QVERIFY(QFileInfo::exists(package + QStringLiteral("/Info.xml")));
}

void TestImportPipeline::batchesRunOneAfterAnother()
{
    const QString first = writeFile(QStringLiteral("a.mmf"), mealMasterRecipe("First"));
    const QString second = writeFile(QStringLiteral("b.mmf"), mealMasterRecipe("Second"));
    QSignalSpy finished(m_importer.get(), &MJImportRecipeController::batchFinished);
    m_importer->importRecipesFromDisk({first}, false);
    m_importer->importRecipesFromDisk({second});
    // Both batches are queued before the event loop runs, so two are pending here. Comparing IDs
    // then shows the first batch's recipe was stored before the second's.
    QCOMPARE(m_importer->queuedBatches(), 2);
    QTRY_COMPARE(finished.count(), 2);
    QCOMPARE(m_importer->queuedBatches(), 0);
    QVERIFY(!m_importer->isRunning());
    QVERIFY(m_library->getRecipeByName(QStringLiteral("First"))->recipeID() <
            m_library->getRecipeByName(QStringLiteral("Second"))->recipeID());
}

void TestImportPipeline::packagesKeepTheirIDOnlyWhenTheyAreThatRecipe()
{
    // Saves a library recipe first, so its ID is already taken.
    m_library->newRecipe()->setName(QStringLiteral("Mine"));
    QVERIFY(m_library->saveAllChangedRecipes());
    const qint64 mine = m_library->getRecipeByName(QStringLiteral("Mine"))->recipeID();
    // Someone else's package that happens to carry the same ID.
    const QString foreign = m_env->path() + QStringLiteral("/incoming/Theirs.recipe");
    // A package with a different name that carries the same ID.
    QVERIFY(
        RecipePackage::writeRecipeToFolder(fixtureRecipe(QStringLiteral("Theirs"), mine), foreign));
    const MJImportRecipeController::Summary summary = m_importer->importRecipesNow({foreign});
    QCOMPARE(summary.imported, 1);
    // The imported recipe gets a new ID and the library recipe keeps its name, so a matching ID
    // does not replace an existing recipe.
    QVERIFY(summary.recipeIDs.first() != mine);
    QCOMPARE(m_library->getRecipe(mine)->name(), QStringLiteral("Mine"));
}

void TestImportPipeline::hostileFilesFailAtOnce_data()
{
    // kind picks how the file is made. name is the path below incoming, and a slash means the
    // entry sits inside a package. reason is a substring the failure must contain; an empty reason
    // matches any message, because contains of an empty string is true.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    // Once read whole: 4.3 GB of memory, and "1 recipe imported successfully"
    // with nothing stored.
    QTest::newRow("300 MB MealMaster file without line breaks")
        << QStringLiteral("large") << QStringLiteral("big.mmf") << QStringLiteral("too large");
    // Every extension gets both a named pipe and a link to /dev/zero. The importer must report
    // each of these as not a regular file instead of reading from it.
    for (const char *extension : {"txt", "xml", "rtf", "rtfd", "mmf", "vurevudi"}) {
        const QString name = QStringLiteral("recipes.") + QLatin1String(extension);
        QTest::addRow("pipe named .%s", extension)
            << QStringLiteral("pipe") << name << QStringLiteral("not a regular file");
        QTest::addRow("link to /dev/zero named .%s", extension)
            << QStringLiteral("zero") << name << QStringLiteral("not a regular file");
    }
    // Entries inside a package leave reason empty, so any failure message passes, as long as it
    // begins with the package path.
    QTest::newRow("package whose Info.xml is a pipe")
        << QStringLiteral("pipe") << QStringLiteral("Soup.recipe/Info.xml") << QString();
    QTest::newRow("rich-text package whose text is a pipe")
        << QStringLiteral("pipe") << QStringLiteral("Soup.rtfd/TXT.rtf") << QString();
    QTest::newRow("rich-text package whose text links to /dev/zero")
        << QStringLiteral("zero") << QStringLiteral("Soup.rtfd/TXT.rtf") << QString();
    QTest::newRow("MacGourmet list of shared references")
        << QStringLiteral("shared") << QStringLiteral("shared.vurevudi")
        << QStringLiteral("too large");
}

void TestImportPipeline::hostileFilesFailAtOnce()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    const QString path = m_env->path() + QStringLiteral("/incoming/") + name;
    if (kind == QLatin1String("large")) {
        const QByteArray head = "MMMMM----- Recipe via Meal-Master (tm) v8.05\n      Title: ";
        // Writes the Meal-Master header and extends the file to 300 MB as a sparse file, so the
        // test needs little disk space. The expected failure says "too large".
        QVERIFY(HostileFiles::makeSparseFile(path, head, qint64(300) * 1000 * 1000));
    } else if (kind == QLatin1String("pipe") && !HostileFiles::makePipe(path)) {
        // Skips when the platform cannot create named pipes, instead of failing the row.
        QSKIP("no named pipes here");
    } else if (kind == QLatin1String("zero") && !HostileFiles::makeEndlessLink(path)) {
        QSKIP("no /dev/zero here");
    } else if (kind == QLatin1String("shared")) {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(QFile::copy(QStringLiteral(MARJOLEN_TEST_DATA "/platform/shared-references.bplist"),
                            path));
    }
    // The file handed to the importer: the package, when the entry is in one.
    const QString item = name.contains(u'/') ? QFileInfo(path).absolutePath() : path;

    const MJImportRecipeController::Summary summary = m_importer->importRecipesNow({item});
    QCOMPARE(summary.imported, 0);
    QCOMPARE(m_library->count(), 0);
    QCOMPARE(summary.failed.size(), 1);
    // Each failure entry must begin with the item handed in and contain the expected reason; on
    // mismatch the full entry is printed.
    QVERIFY2(summary.failed.first().startsWith(item), qPrintable(summary.failed.first()));
    QVERIFY2(summary.failed.first().contains(reason), qPrintable(summary.failed.first()));
}

void TestImportPipeline::aPackageWithAPipeForAPictureImportsWithoutIt()
{
    const QString package = m_env->path() + QStringLiteral("/incoming/Pictured.recipe");
    QVERIFY(RecipePackage::writeRecipeToFolder(fixtureRecipe(QStringLiteral("Pictured")), package));
    // A named pipe stands where the package's picture file would be.
    if (!HostileFiles::makePipe(package + QStringLiteral("/image.tiff")))
        QSKIP("no named pipes here");
    const MJImportRecipeController::Summary summary = m_importer->importRecipesNow({package});
    QCOMPARE(summary.imported, 1);
    const MJRecipePtr recipe = m_library->getRecipe(summary.recipeIDs.first());
    QVERIFY(recipe);
    // The recipe imports without a picture, and the stored copy has Info.xml but no image.tiff.
    QVERIFY(recipe->image().isNull());
    QVERIFY(QFileInfo::exists(recipe->storedPackagePath() + QStringLiteral("/Info.xml")));
    QVERIFY(!QFileInfo::exists(recipe->storedPackagePath() + QStringLiteral("/image.tiff")));
}

void TestImportPipeline::resultsText_data()
{
    QTest::addColumn<int>("imported");
    QTest::addColumn<QStringList>("failed");
    QTest::addColumn<QString>("text");
    // Rows: nothing imported and nothing failed gives an empty string. One recipe uses the
    // singular "recipe". Failures alone give the header followed by each path on its own line.
    QTest::newRow("nothing") << 0 << QStringList() << QString();
    QTest::newRow("one") << 1 << QStringList()
                         << QStringLiteral("1 recipe imported successfully\n");
    QTest::newRow("failures only")
        << 0 << QStringList{QStringLiteral("/a"), QStringLiteral("/b")}
        << QStringLiteral("Errors were encountered with the following files:\n/a\n/b");
}

void TestImportPipeline::resultsText()
{
    QFETCH(int, imported);
    QFETCH(QStringList, failed);
    // QTEST compares the result against the current row's "text" column.
    QTEST(MJImportRecipeController::resultsText(imported, failed), "text");
}

QTEST_GUILESS_MAIN(TestImportPipeline)
#include "tst_importpipeline.moc"
