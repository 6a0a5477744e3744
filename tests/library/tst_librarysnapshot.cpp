// SPDX-License-Identifier: GPL-3.0-or-later
// The snapshot of the records opens a library without reading its packages,
// and never stands in for a package that changed: the folder is the truth.
#include "app/DefaultSettings.h"
#include "library/LibrarySnapshot.h"
#include "library/MJIngredientRecipeMappingController.h"
#include "library/MJRecipeController.h"
#include "library/MJRecipeMLOutput.h"
#include "library/RecipeIndex.h"
#include "library/RecipePackage.h"
#include "LibraryFixtures.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "TestEnvironment.h"

#include <functional>
#include <QtEndian>
#include <QtTest>

using FolderChange = std::function<void()>;
Q_DECLARE_METATYPE(FolderChange)

namespace {

// The snapshot's path is derived from the index file's path, so it follows whatever folder the
// test environment sets up.
QString snapshotFile()
{
    return LibrarySnapshot::pathFor(Paths::recipesIndexFile());
}

// A package is a folder named after the recipe with a ".recipe" suffix, e.g. "Recipe 2" gives
// <recipes folder>/Recipe 2.recipe.
QString packagePath(const QString &name)
{
    return Paths::recipesFolder() + QLatin1Char('/') + name + QStringLiteral(".recipe");
}

// Everything a record holds, as text.
QString fingerprint(const MJRecipe &recipe)
{
    // Beside the XML export, each field the comparison must cover is added on its own: id, rating,
    // difficulty, course, author, flags, added date with its time spec, stored path, former name
    // and dirty flag. Two records match only if all of them agree. The three flags are packed into
    // one number as cooked 1, online 2 and dontConvert 4, so cooked together with dontConvert
    // gives 5.
    QStringList parts{MJRecipeMLOutput::getXMLFromRecipe(recipe),
                      QString::number(recipe.recipeID()),
                      QString::number(recipe.rating()),
                      QString::number(recipe.difficulty()),
                      recipe.course(),
                      recipe.author(),
                      QString::number(int(recipe.cooked()) + 2 * int(recipe.online()) +
                                      4 * int(recipe.dontConvert())),
                      recipe.addedDate().toString(Qt::ISODateWithMs),
                      QString::number(recipe.addedDate().timeSpec()),
                      recipe.storedPackagePath(),
                      recipe.oldName(),
                      QString::number(recipe.isChanged())};
    // Amounts are printed with 17 significant digits, so any difference in the double shows in the
    // text instead of being rounded away.
    for (const MJIngredient &ingredient : recipe.baseIngredients())
        parts << QString::number(ingredient.amount(), 'g', 17) << ingredient.unit()
              << ingredient.name() << ingredient.note();
    return parts.join(QLatin1Char('|'));
}

} // namespace

// init writes six packages and an index but no snapshot, so the first load in each test reads the
// packages and writes the snapshot.
class TestLibrarySnapshot : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void aMatchingSnapshotIsUsedAndHoldsWhatThePackagesHold();
    void theFolderWinsOverTheSnapshot_data();
    void theFolderWinsOverTheSnapshot();
    void savedRecordsJoinTheSnapshotUnsavedOnesDoNot();
    void theApplicationHasItsRecordsBeforeTheirDetails();

private:
    // Builds a controller on the environment's defaults and the shared notification center without
    // loading anything, so each caller picks how to load.
    std::unique_ptr<MJRecipeController> makeLibrary();
    // Loads the library and waits for the snapshot it writes.
    std::unique_ptr<MJRecipeController> load();
    // The records as the packages alone give them.
    QHash<qint64, QString> truth();
    // Compares the count first, so an extra record fails even when every expected id is found,
    // then compares each expected id's fingerprint.
    void compareWithTruth(const MJRecipeController &library, const QHash<qint64, QString> &truth);

    // Replaced in each init and released in cleanup, so the files of one test never reach the
    // next.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<LogCapture> m_log;
    // Outlives every controller, since each controller of the test is built on it.
    NotificationCenter m_center;
};

void TestLibrarySnapshot::init()
{
    m_env = std::make_unique<TestEnvironment>();
    DefaultSettings::registerWith(m_env->defaults());
    m_log = std::make_unique<LogCapture>();
    m_log->setQuiet(true);
    QHash<qint64, QString> index;
    // Builds six recipes with ids 0 to 5 whose fields vary with i, so each flag takes both values
    // across the set: cooked on even ids, online only on id 3, dontConvert only on id 4, and no
    // author only on id 5.
    for (int i = 0; i < 6; ++i) {
        MJRecipe recipe = fixtureRecipe(QStringLiteral("Recipe %1").arg(i), i);
        // The non-ASCII letter here and the newline, ampersand and angle brackets in the
        // description test that text survives both the packages and the snapshot.
        recipe.setSubtitle(QStringLiteral("Subtitle ü %1").arg(i));
        recipe.setSource(QStringLiteral("Source"));
        recipe.setPrepTime({QStringLiteral("1-2"), QStringLiteral("hours")});
        recipe.setCookTime({QStringLiteral("%1").arg(i * 5), QStringLiteral("minutes")});
        recipe.setRating(i % 6);
        recipe.setDifficulty(i % 3);
        recipe.setCooked(i % 2 == 0);
        recipe.setOnline(i == 3);
        recipe.setDontConvert(i == 4);
        recipe.setAuthor(i == 5 ? QString() : QStringLiteral("Ann"));
        recipe.setRecipeDescription(QStringLiteral("Line one\nLine two & <three>"));
        // Each date is distinct and in UTC; the fingerprint includes the time spec, so a record
        // that comes back in local time fails.
        recipe.setAddedDate(QDateTime(QDate(2024, 3, i + 1), QTime(10, i, 7), Qt::UTC));
        QVERIFY(RecipePackage::writeToFile(recipe));
        // The index maps each id to its package's file name.
        index.insert(i, QFileInfo(recipe.storedPackagePath()).fileName());
    }
    QVERIFY(RecipeIndex::write(Paths::recipesIndexFile(), index));
    // MaxID is set to the highest id written above.
    m_env->defaults().setValue(QStringLiteral("MaxID"), 5);
}

void TestLibrarySnapshot::cleanup()
{
    // Released in the reverse order of creation.
    m_log.reset();
    m_env.reset();
}

std::unique_ptr<MJRecipeController> TestLibrarySnapshot::makeLibrary()
{
    return std::make_unique<MJRecipeController>(m_env->defaults(), m_center);
}

std::unique_ptr<MJRecipeController> TestLibrarySnapshot::load()
{
    auto library = makeLibrary();
    library->readRecipes();
    // Waiting makes sure the snapshot file is on disk before the next load or the controller's
    // release.
    library->waitForSnapshot();
    return library;
}

QHash<qint64, QString> TestLibrarySnapshot::truth()
{
    // The snapshot is moved aside so this load has to read the packages; kept is false when there
    // was no snapshot to move.
    const QString aside = snapshotFile() + QStringLiteral(".aside");
    const bool kept = QFile::rename(snapshotFile(), aside);
    auto library = makeLibrary();
    // This is the read-only loading, which the first test shows takes a snapshot when one exists,
    // hence the move above.
    library->readRecipes(true);
    QHash<qint64, QString> records;
    for (const MJRecipePtr &record : library->getAllRecipes())
        records.insert(record->recipeID(), fingerprint(*record));
    library.reset();
    // When no snapshot existed, nothing is put back and the folder is left as it was found.
    if (kept)
        QFile::rename(aside, snapshotFile());
    return records;
}

void TestLibrarySnapshot::compareWithTruth(const MJRecipeController &library,
                                           const QHash<qint64, QString> &expected)
{
    QCOMPARE(library.count(), int(expected.size()));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const MJRecipePtr record = library.getRecipe(it.key());
        QVERIFY2(record, qPrintable(QStringLiteral("recipe %1 is missing").arg(it.key())));
        QCOMPARE(fingerprint(*record), it.value());
    }
}

void TestLibrarySnapshot::aMatchingSnapshotIsUsedAndHoldsWhatThePackagesHold()
{
    // The truth is taken before any load, while no snapshot exists yet.
    const QHash<qint64, QString> expected = truth();
    auto cold = load();
    QCOMPARE(cold->loadFigures().fromPackages, 6);
    QCOMPARE(cold->loadFigures().fromSnapshot, 0);
    QVERIFY(QFileInfo::exists(snapshotFile()));
    compareWithTruth(*cold, expected);
    cold.reset();

    // No package is read: the records come whole from the snapshot.
    auto warm = load();
    QCOMPARE(warm->loadFigures().fromPackages, 0);
    QCOMPARE(warm->loadFigures().fromSnapshot, 6);
    compareWithTruth(*warm, expected);
    // The command-line tool's read-only loading takes it too; there the
    // details are read when first asked for, and that changes nothing.
    auto reader = makeLibrary();
    reader->readRecipes(true);
    QCOMPARE(reader->loadFigures().fromSnapshot, 6);
    // Recipe 2's details are still pending after the read-only load, and compareWithTruth is the
    // only call before the next check, so it is what clears them.
    QVERIFY(reader->getRecipe(2)->pendingDetails());
    compareWithTruth(*reader, expected);
    QVERIFY(!reader->getRecipe(2)->pendingDetails());
}

void TestLibrarySnapshot::theFolderWinsOverTheSnapshot_data()
{
    QTest::addColumn<FolderChange>("change");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("readsPackages"); // the snapshot cannot stand in for every package
    // An edited package must be read again, though the count stays 6.
    QTest::newRow("a package edited behind our back") << FolderChange([] {
        std::optional<MJRecipe> recipe =
            RecipePackage::readFromFile(packagePath(QStringLiteral("Recipe 2")));
        QVERIFY(recipe);
        recipe->setNote(QStringLiteral("Edited elsewhere"));
        QVERIFY(
            RecipePackage::writeRecipeToFolder(*recipe, packagePath(QStringLiteral("Recipe 2"))));
    }) << 6 << true;
    // The copied package adds a seventh record that only its package can supply.
    QTest::newRow("a package copied in by hand") << FolderChange([] {
        MJRecipe copied = fixtureRecipe(QStringLiteral("Copied"), 40);
        QVERIFY(RecipePackage::writeToFile(copied));
    }) << 7 << true;
    // Removing the package leaves five records that the snapshot still supplies, so no package is
    // read.
    QTest::newRow("a package deleted by hand") << FolderChange([] {
        QVERIFY(QDir(packagePath(QStringLiteral("Recipe 4"))).removeRecursively());
    }) << 5 << false;
    // Keeping only the first half of the snapshot makes the load read the packages.
    QTest::newRow("the snapshot cut short") << FolderChange([] {
        changeFile(snapshotFile(), [](QByteArray &bytes) { bytes.truncate(bytes.size() / 2); });
    }) << 6 << true;
    QTest::newRow("a snapshot of another version") << FolderChange([] {
        // Raising byte 4 by one is expected to make the load read the packages.
        changeFile(snapshotFile(), [](QByteArray &bytes) { bytes[4] = char(bytes[4] + 1); });
    }) << 6 << true;
    QTest::newRow("the number of records damaged") << FolderChange([] {
        // Setting byte 11 to 0xFF is still expected to give all six records without reading a
        // package.
        changeFile(snapshotFile(), [](QByteArray &bytes) { bytes[11] = char(0xFF); });
    }) << 6 << false;
    QTest::newRow("the snapshot's bytes damaged") << FolderChange([] {
        changeFile(snapshotFile(), [](QByteArray &bytes) {
            // Flips bits by XOR with 0x5A in every 97th byte from a third of the file onward.
            for (qsizetype i = bytes.size() / 3; i < bytes.size(); i += 97)
                bytes[i] = char(bytes[i] ^ 0x5A);
        });
    }) << 6 << true;
    // Details are read later than the records: damaged ones come from the
    // package when asked for.
    QTest::newRow("the details' bytes damaged") << FolderChange([] {
        changeFile(snapshotFile(), [](QByteArray &bytes) {
            // Reads the little-endian 64-bit value at offset 12, which the code names recordsAt,
            // then flips every 7th byte from offset 20 up to it.
            const qint64 recordsAt = qFromLittleEndian<qint64>(bytes.constData() + 12);
            for (qsizetype i = 20; i < recordsAt; i += 7)
                bytes[i] = char(bytes[i] ^ 0x5A);
        });
    }) << 6 << false;
    QTest::newRow("no snapshot at all") << FolderChange([] {
        // Replaces the whole file with plain text.
        changeFile(snapshotFile(), [](QByteArray &bytes) { bytes = "not a snapshot"; });
    }) << 6 << true;
}

void TestLibrarySnapshot::theFolderWinsOverTheSnapshot()
{
    QFETCH(FolderChange, change);
    QFETCH(int, count);
    QFETCH(bool, readsPackages);
    // The first load writes the snapshot; the controller is dropped at once.
    load().reset();
    QVERIFY(QFileInfo::exists(snapshotFile()));
    change();
    // Taken after the change, so the expected records reflect the folder as changed.
    const QHash<qint64, QString> expected = truth();
    QCOMPARE(expected.size(), count);

    auto library = load();
    compareWithTruth(*library, expected);
    // Only whether any package was read is compared, not how many.
    QCOMPARE(library->loadFigures().fromPackages > 0, readsPackages);
    library.reset();
    // The snapshot was written anew: the next start reads no package.
    library = load();
    QCOMPARE(library->loadFigures().fromPackages, 0);
    compareWithTruth(*library, expected);
}

void TestLibrarySnapshot::savedRecordsJoinTheSnapshotUnsavedOnesDoNot()
{
    auto library = load();
    // Recipe 1 is renamed and saved; recipe 3 is only changed in memory.
    const MJRecipePtr saved = library->getRecipe(1);
    saved->setName(QStringLiteral("Renamed"));
    saved->setNote(QStringLiteral("Saved note"));
    QVERIFY(library->saveRecipe(saved));
    library->getRecipe(3)->setNote(QStringLiteral("Never saved"));
    // Background work is awaited before the snapshot is written, and the snapshot is awaited
    // before the controller is released.
    library->waitForBackgroundWork();
    library->writeSnapshot();
    library->waitForSnapshot();
    library.reset();

    const QHash<qint64, QString> expected = truth();
    library = load();
    QCOMPARE(library->loadFigures().fromPackages, 1); // the unsaved one
    compareWithTruth(*library, expected);
    QCOMPARE(library->getRecipe(1)->note(), QStringLiteral("Saved note"));
    // Recipe 3's edit was never saved, so it comes back with the fixture's note.
    QCOMPARE(library->getRecipe(3)->note(), QStringLiteral("Note of Recipe 3"));
}

// The macro needs only the class declaration, so it can stand ahead of the last slot's definition.
QTEST_GUILESS_MAIN(TestLibrarySnapshot)
void TestLibrarySnapshot::theApplicationHasItsRecordsBeforeTheirDetails()
{
    // Writes the snapshot this test's controller then loads from.
    load().reset();
    auto library = makeLibrary();
    bool pendingAtLoad = false;
    int detailsRead = 0;
    // The handlers capture locals by reference; the QTRY waits below keep this function running
    // while they can fire.
    connect(library.get(), &MJRecipeController::loadingFinished, this, [&] {
        // Usable at once: the list fields are there, the details still wait.
        QCOMPARE(library->count(), 6);
        QCOMPARE(library->getRecipe(2)->name(), QStringLiteral("Recipe 2"));
        // The ingredient names come with the list fields.
        QStringList names =
            MJIngredientRecipeMappingController::ingredientsForRecipes(library->getAllRecipes());
        names.sort();
        QCOMPARE(names, QStringList({QStringLiteral("salt"), QStringLiteral("stock")}));
        // Recorded inside the handler because by the end of the test the details have been read.
        pendingAtLoad = library->getRecipe(2)->pendingDetails() != nullptr;
        // A recipe deleted before its details come is not filed with them.
        library->deleteRecipesInArray({3});
    });
    connect(library.get(), &MJRecipeController::detailsRead, this, [&] {
        QVERIFY(!library->getRecipe(2)->pendingDetails());
        ++detailsRead;
    });
    // QTRY_COMPARE spins the event loop until detailsRead reaches 1 or the wait times out.
    library->startLoading();
    QTRY_COMPARE(detailsRead, 1);
    QVERIFY(pendingAtLoad);
    QCOMPARE(library->loadFigures().fromSnapshot, 6);
    QCOMPARE(library->getRecipe(2)->note(), QStringLiteral("Note of Recipe 2"));
    // Waits until this call returns 0.
    QTRY_COMPARE(library->ingredientController().fileDeferredRecipes(0), 0);
    // Six records loaded, minus recipe 3 deleted in the handler, give 5 recipes filed under salt.
    QCOMPARE(library->ingredientController().recipeCount(QStringLiteral("salt")), 5);
    library->waitForBackgroundWork();
    // Once all background work is done, the details signal has still fired only once.
    QCOMPARE(detailsRead, 1);
}

#include "tst_librarysnapshot.moc"
