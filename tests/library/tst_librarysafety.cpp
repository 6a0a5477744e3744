// SPDX-License-Identifier: GPL-3.0-or-later
// What the library promises when the disk, the trash or the settings let it
// down: no recipe is lost, none comes back after it was deleted, none is
// stored twice.
#include "app/DefaultSettings.h"
#include "library/IndexJournal.h"
#include "library/MJRecipeController.h"
#include "library/RecipeIndex.h"
#include "library/RecipePackage.h"
#include "library/RemovalJournal.h"
#include "LibraryFixtures.h"
#include "MountedFolder.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/Paths.h"
#include "platform/PropertyList.h"
#include "TestEnvironment.h"

#include <QtTest>

// Each slot starts from a fresh TestEnvironment with default settings registered. Several tests
// build libraries one after another to check what a restart finds on disk.
class TestLibrarySafety : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void longAndOddNamesAreStoredWhole_data();
    void longAndOddNamesAreStoredWhole();
    void recipesThatCannotBeWrittenAreReportedNotDropped();
    void aSaveThatFailsKeepsTheRecipeDirtyAndSaysSo();
    void aDeletedRecipeStaysGoneWhenTheTrashRefusesIt();
    void aRenameLeavesNoSecondCopyWhenTheTrashRefuses();
    void savingDuringLoadingReturnsAtOnce();
    void recipesMadeWhileLoadingNeverShareAnID();
    void identifiersStayAboveEverythingTheLibraryHolds();
    void importingTheSameRecipesAgainAddsNone();
    void aLargeImportFindsDuplicatesFarApartAndTakesFreeNames();
    void aNewPackageNeverReplacesAnotherRecipes();
    void aSaveKeepsItsIndexChangeInTheJournalUntilFolded();

private:
    std::unique_ptr<MJRecipeController> makeLibrary();
    QList<MJRecipePtr> importNow(MJRecipeController &library, const QList<MJRecipe> &recipes,
                                 MJRecipeController::ImportOutcome *outcome = nullptr);
    void breakTheTrash();

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<LogCapture> m_log;
    NotificationCenter m_center;
};

void TestLibrarySafety::init()
{
    m_env = std::make_unique<TestEnvironment>();
    DefaultSettings::registerWith(m_env->defaults());
    m_log = std::make_unique<LogCapture>();
    m_log->setQuiet(true);
}

void TestLibrarySafety::cleanup()
{
    m_log.reset();
    m_env.reset();
}

// Returns a library that has read nothing yet. Each test chooses readRecipes, startLoading, or an
// import before any read.
std::unique_ptr<MJRecipeController> TestLibrarySafety::makeLibrary()
{
    return std::make_unique<MJRecipeController>(m_env->defaults(), m_center);
}

// Runs an import to its end. Each recipe becomes a shared record, and the callback copies the
// outcome. Waiting for background work lets that callback run before the result is read. The
// imported list is returned whether or not the caller asked for the whole outcome, and it stays
// empty if the callback never ran.
QList<MJRecipePtr> TestLibrarySafety::importNow(MJRecipeController &library,
                                                const QList<MJRecipe> &recipes,
                                                MJRecipeController::ImportOutcome *outcome)
{
    QList<MJRecipePtr> records;
    for (const MJRecipe &recipe : recipes)
        records.append(std::make_shared<MJRecipe>(recipe));
    MJRecipeController::ImportOutcome result;
    library.importRecipes(
        records, {}, {},
        [&result](const MJRecipeController::ImportOutcome &done) { result = done; });
    library.waitForBackgroundWork();
    if (outcome)
        *outcome = result;
    return result.imported;
}

// Makes the trash unusable by writing a file where the trash folder would go. The data folder is
// created first so that the file can be written into it.
void TestLibrarySafety::breakTheTrash()
{
    // As a new user's account can be: "Trash" is not a folder.
    QVERIFY(QDir().mkpath(m_env->dataHome()));
    QVERIFY(Files::writeAtomically(m_env->dataHome() + QStringLiteral("/Trash"), "not a folder"));
}

void TestLibrarySafety::longAndOddNamesAreStoredWhole_data()
{
    QTest::addColumn<QString>("name");
    // Builds 82 characters, from 0x4E00 upward in steps of 7, with the last at 0x5037. Each takes
    // three UTF-8 bytes, 246 in all. Adding ".recipe" and the 10 bytes kept for the trash passes
    // 255, so the folder name has to be cut.
    QString chinese;
    for (int i = 0; i < 82; ++i)
        chinese += QChar(0x4E00 + i * 7);
    QTest::newRow("82 Chinese characters") << chinese;
    // 300 single-byte letters pass 255 bytes on their own.
    QTest::newRow("300 Latin letters") << QString(300, QLatin1Char('a'));
    // The emoji follow 198 letters, so a cut counted in bytes lands inside them.
    QTest::newRow("emoji across the cut")
        << QString(198, QLatin1Char('b')) + QString::fromUtf8("\xF0\x9F\x8D\xB0\xF0\x9F\x8D\xB0");
    // A slash cannot stand inside one folder name, and the check below rejects a line feed.
    QTest::newRow("line feed and slash") << QStringLiteral("Bread\nand/or butter");
}

void TestLibrarySafety::longAndOddNamesAreStoredWhole()
{
    QFETCH(QString, name);
    {
        auto library = makeLibrary();
        library->readRecipes();
        MJRecipeController::ImportOutcome outcome;
        // The second name contains the whole first name, so two names cut to the same length could
        // collide. Both imports must still succeed.
        importNow(*library, {fixtureRecipe(name), fixtureRecipe(name + QStringLiteral(" again"))},
                  &outcome);
        QCOMPARE(outcome.imported.size(), 2);
        QVERIFY(outcome.failed.isEmpty());
    }
    for (const QString &entry :
         QDir(Paths::recipesFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Every package folder must fit within 255 bytes with room to spare, whatever name it came
        // from.
        QVERIFY2(entry.toUtf8().size() + 10 <= 255,
                 qPrintable(entry)); // room for the trash's ".trashinfo"
        QVERIFY(!entry.contains(QLatin1Char('\n')));
    }
    auto reopened = makeLibrary();
    reopened->readRecipes();
    QCOMPARE(reopened->count(), 2);
    // Both names come back whole after a restart, even where their folder names were cut.
    QVERIFY(reopened->getRecipeByName(name));
    QVERIFY(reopened->getRecipeByName(name + QStringLiteral(" again")));
    // Deleting works on the cut names too.
    reopened->deleteRecipesInArray(reopened->getAllRecipeIDs());
    // After deleting every recipe, the recipes folder must hold no entries at all, including
    // folders with cut names.
    reopened->waitForBackgroundWork();
    QVERIFY(QDir(Paths::recipesFolder()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
}

void TestLibrarySafety::recipesThatCannotBeWrittenAreReportedNotDropped()
{
    // A disk of a few hundred kilobytes fills up part way through a batch.
    MountedFolder disk(Paths::recipesFolder(), QStringLiteral("400k"));
    if (!disk.mounted())
        QSKIP("mounting a small file system needs privileges this run does not have");
    auto library = makeLibrary();
    library->readRecipes();
    QSignalSpy problems(library.get(), &MJRecipeController::problem);
    QList<MJRecipe> recipes;
    const QString longNote(20000, QLatin1Char('x'));
    // 40 recipes each carry a 20000-character note, about 800 kilobytes of notes. That cannot fit
    // on a 400k disk, so some writes succeed and some fail.
    for (int i = 0; i < 40; ++i) {
        MJRecipe recipe = fixtureRecipe(QStringLiteral("Recipe %1").arg(i));
        recipe.setNote(longNote);
        recipes.append(recipe);
    }
    MJRecipeController::ImportOutcome outcome;
    importNow(*library, recipes, &outcome);
    QVERIFY(!outcome.failed.isEmpty());
    QVERIFY(!outcome.imported.isEmpty());
    // Every recipe ends up either imported or failed; none is dropped without being counted.
    QCOMPARE(outcome.imported.size() + outcome.failed.size(), 40);
    // The whole batch produces one problem, not one per failed recipe.
    QCOMPARE(problems.count(), 1);
    QCOMPARE(library->count(), int(outcome.imported.size()));
    // Nothing in the index points at a package that is not there.
    QHash<qint64, QString> index;
    // The index must list exactly the imported recipes. Each of its names, joined to the recipes
    // folder, must be a complete package.
    RecipeIndex::read(Paths::recipesIndexFile(), &index);
    QCOMPARE(index.size(), outcome.imported.size());
    for (const QString &name : std::as_const(index))
        QVERIFY2(RecipePackage::isComplete(Paths::recipesFolder() + QLatin1Char('/') + name),
                 qPrintable(name));
    auto reopened = makeLibrary();
    reopened->readRecipes();
    // A restart finds the same count, so nothing half-written is read back as a recipe.
    QCOMPARE(reopened->count(), int(outcome.imported.size()));
}

void TestLibrarySafety::aSaveThatFailsKeepsTheRecipeDirtyAndSaysSo()
{
    MountedFolder disk(Paths::recipesFolder(), QStringLiteral("1m"));
    if (!disk.mounted())
        QSKIP("mounting a small file system needs privileges this run does not have");
    auto library = makeLibrary();
    library->readRecipes();
    const QList<MJRecipePtr> imported =
        importNow(*library, {fixtureRecipe(QStringLiteral("Soup"))});
    QCOMPARE(imported.size(), 1);
    // The disk is made read-only only after the import, so the first write succeeded and only the
    // save below fails.
    QVERIFY(disk.makeReadOnly());
    QSignalSpy problems(library.get(), &MJRecipeController::problem);
    QSignalSpy notified(library.get(), &MJRecipeController::problem);
    const MJRecipePtr recipe = imported.first();
    recipe->setNote(QStringLiteral("edited"));
    // saveRecipe returns true because the save is only queued. The failure shows up afterwards as
    // a problem naming the recipe. The recipe stays changed, so the edit is not lost.
    QVERIFY(library->saveRecipe(recipe));
    library->waitForBackgroundWork();
    QVERIFY(recipe->isChanged());
    QCOMPARE(problems.count(), 1);
    QVERIFY(problems.first().first().toString().contains(QStringLiteral("Soup")));
    // The package on disk still holds the note the fixture wrote, not the edit that failed.
    QCOMPARE(RecipePackage::readFromFile(recipe->storedPackagePath())->note(),
             QStringLiteral("Note of Soup"));
}

void TestLibrarySafety::aDeletedRecipeStaysGoneWhenTheTrashRefusesIt()
{
    {
        auto library = makeLibrary();
        library->readRecipes();
        importNow(*library,
                  {fixtureRecipe(QStringLiteral("Keep")), fixtureRecipe(QStringLiteral("Drop"))});
    }
    breakTheTrash();
    // The working directory moves to an empty folder. The check after the restarts then shows
    // nothing was written relative to it, hidden files included.
    const QString working = m_env->path() + QStringLiteral("/working");
    QVERIFY(QDir().mkpath(working));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(working));
    {
        auto library = makeLibrary();
        library->readRecipes();
        QSignalSpy problems(library.get(), &MJRecipeController::problem);
        QList<RemovalJournal::Failure> refused;
        // The failure callback gets one entry for Drop and one problem is reported, yet Drop still
        // leaves the library.
        library->deleteRecipesInArray(
            {library->getRecipeByName(QStringLiteral("Drop"))->recipeID()},
            [&refused](const QList<RemovalJournal::Failure> &failures) { refused = failures; });
        library->waitForBackgroundWork();
        QCOMPARE(refused.size(), 1);
        QCOMPARE(problems.count(), 1);
        QCOMPARE(library->count(), 1);
    }
    // Drop must stay gone through two restarts in a row, even though its package could not be
    // trashed.
    for (int restart = 0; restart < 2; ++restart) {
        auto library = makeLibrary();
        library->readRecipes();
        QCOMPARE(library->count(), 1);
        QVERIFY(!library->getRecipeByName(QStringLiteral("Drop")));
    }
    QDir::setCurrent(previous);
    QVERIFY(QDir(working).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    // Once the trash can be reached, the package goes there.
    QVERIFY(QFile::remove(m_env->dataHome() + QStringLiteral("/Trash")));
    // With the blocking file removed, the next read moves Drop's package into Trash/files and
    // empties the removal journal.
    auto library = makeLibrary();
    library->readRecipes();
    QCOMPARE(library->count(), 1);
    QVERIFY(!QFileInfo::exists(Paths::recipesFolder() + QStringLiteral("/Drop.recipe")));
    QVERIFY(QFileInfo::exists(m_env->dataHome() + QStringLiteral("/Trash/files/Drop.recipe")));
    QVERIFY(RemovalJournal::pending().isEmpty());
}

void TestLibrarySafety::aRenameLeavesNoSecondCopyWhenTheTrashRefuses()
{
    qint64 id = -1;
    {
        auto library = makeLibrary();
        library->readRecipes();
        // The ID is kept so that later libraries can find the same recipe after its name changes.
        id = importNow(*library, {fixtureRecipe(QStringLiteral("Stew"))}).first()->recipeID();
    }
    breakTheTrash();
    {
        auto library = makeLibrary();
        library->readRecipes();
        const MJRecipePtr recipe = library->getRecipe(id);
        recipe->setName(QStringLiteral("Winter Stew"));
        // Saving under the new name succeeds even though the package at the old name cannot go to
        // the trash.
        QVERIFY(library->saveRecipe(recipe));
        library->waitForBackgroundWork();
        QVERIFY(!recipe->isChanged());
    }
    // Each restart sees one recipe, named Winter Stew, and no second recipe read from the old
    // name.
    for (int restart = 0; restart < 2; ++restart) {
        auto library = makeLibrary();
        library->readRecipes();
        QCOMPARE(library->count(), 1);
        QCOMPARE(library->getRecipe(id)->name(), QStringLiteral("Winter Stew"));
    }
    // Renamed back: the package at the old name is the recipe's own again.
    {
        auto library = makeLibrary();
        library->readRecipes();
        const MJRecipePtr recipe = library->getRecipe(id);
        // Renaming back to Stew saves to the old name, and that path must count as this recipe's
        // own.
        recipe->setName(QStringLiteral("Stew"));
        QVERIFY(library->saveRecipe(recipe));
        library->waitForBackgroundWork();
    }
    auto library = makeLibrary();
    library->readRecipes();
    QCOMPARE(library->count(), 1);
    QCOMPARE(library->getRecipe(id)->name(), QStringLiteral("Stew"));
}

void TestLibrarySafety::savingDuringLoadingReturnsAtOnce()
{
    QList<MJRecipe> recipes;
    // 1000 recipes make the load long enough that the save below is issued before loading is done.
    for (int i = 0; i < 1000; ++i)
        recipes.append(fixtureRecipe(QStringLiteral("Recipe %1").arg(i)));
    {
        auto library = makeLibrary();
        library->readRecipes();
        importNow(*library, recipes);
    }
    auto library = makeLibrary();
    // startLoading returns before loading is done, and neither newRecipe nor saveRecipe may wait
    // for it.
    library->startLoading();
    const MJRecipePtr fresh = library->newRecipe();
    fresh->setName(QStringLiteral("Made While Loading"));
    QVERIFY(library->saveRecipe(fresh));
    // Nothing was waited for: the load has not even been handed over yet.
    QVERIFY(!library->isLoaded());
    // The save is still pending, so the recipe stays changed until the background work runs.
    QVERIFY(fresh->isChanged());
    library->waitForBackgroundWork();
    QVERIFY(library->isLoaded());
    QVERIFY(!fresh->isChanged());
    // 1000 loaded recipes plus the new one make 1001.
    QCOMPARE(library->count(), 1001);
}

void TestLibrarySafety::recipesMadeWhileLoadingNeverShareAnID()
{
    // Packages the index does not know, numbered above "MaxID" (copied in,
    // or written by an import that was killed).
    for (int i = 0; i < 5; ++i) {
        MJRecipe recipe = fixtureRecipe(QStringLiteral("Found %1").arg(i), i);
        QVERIFY(RecipePackage::writeToFile(recipe));
    }
    // With MaxID at -1 the settings know none of the found IDs, so loading has to keep new IDs
    // apart from the five found packages.
    m_env->defaults().setValue(QStringLiteral("MaxID"), -1);
    auto library = makeLibrary();
    library->startLoading();
    QList<MJRecipePtr> made;
    for (int i = 0; i < 3; ++i)
        made.append(library->newRecipe());
    library->waitForBackgroundWork();
    // 5 found packages plus 3 new recipes make 8. Having 8 distinct IDs shows no two share one.
    QCOMPARE(library->count(), 8);
    QSet<qint64> ids;
    for (const MJRecipePtr &recipe : library->getAllRecipes())
        ids.insert(recipe->recipeID());
    QCOMPARE(ids.size(), 8);
    for (const MJRecipePtr &recipe : made)
        QCOMPARE(library->getRecipe(recipe->recipeID()), recipe);
    // The found packages' stored IDs agree with the library.
    for (const MJRecipePtr &recipe : library->getAllRecipes()) {
        // New recipes that were never saved have no package path, so they are skipped.
        if (!recipe->storedPackagePath().isEmpty())
            QCOMPARE(RecipePackage::storedID(recipe->storedPackagePath()), recipe->recipeID());
    }
}

void TestLibrarySafety::identifiersStayAboveEverythingTheLibraryHolds()
{
    {
        auto library = makeLibrary();
        library->readRecipes();
        importNow(*library,
                  {fixtureRecipe(QStringLiteral("A")), fixtureRecipe(QStringLiteral("B"))});
    }
    // A package the index lost, carrying a higher ID than any other.
    MJRecipe lost = fixtureRecipe(QStringLiteral("Lost"), 40);
    QVERIFY(RecipePackage::writeToFile(lost));
    // The settings were reset (a new account, a damaged file).
    QVERIFY(QFile::remove(Paths::defaultsFile()));
    // The settings are rebuilt and registered again, so any highest ID they held is gone.
    m_env->resetDefaults();
    DefaultSettings::registerWith(m_env->defaults());
    {
        auto library = makeLibrary();
        // The import runs before any read, and the check only needs its ID to be above 1.
        const QList<MJRecipePtr> imported =
            importNow(*library, {fixtureRecipe(QStringLiteral("C"))});
        QCOMPARE(imported.size(), 1);
        QVERIFY(imported.first()->recipeID() > 1);
        library->readRecipes();
        QCOMPARE(library->count(), 4);
        // After reading, Lost's ID 40 is known, so the next ID handed out is above it.
        QVERIFY(library->allocateID() > 40);
    }
    auto library = makeLibrary();
    library->readRecipes();
    QCOMPARE(library->count(), 4);
    for (const char *name : {"A", "B", "C", "Lost"})
        QVERIFY2(library->getRecipeByName(QString::fromLatin1(name)), name);
}

void TestLibrarySafety::importingTheSameRecipesAgainAddsNone()
{
    auto library = makeLibrary();
    library->readRecipes();
    MJRecipe other = fixtureRecipe(QStringLiteral("Soup"));
    // Same name as the first Soup but a different note, so it counts as a recipe of its own.
    other.setNote(QStringLiteral("another soup"));
    const QList<MJRecipe> batch{fixtureRecipe(QStringLiteral("Soup")),
                                fixtureRecipe(QStringLiteral("Bread")), other,
                                fixtureRecipe(QStringLiteral("Bread"))};
    MJRecipeController::ImportOutcome first;
    // Of the four, only the second Bread matches an earlier one exactly: 3 are imported and 1 is a
    // duplicate.
    importNow(*library, batch, &first);
    // The same recipe twice in one file is one recipe; another of the same
    // name is a recipe of its own.
    QCOMPARE(first.imported.size(), 3);
    QCOMPARE(first.duplicates, 1);
    MJRecipeController::ImportOutcome second;
    // Importing the same four again finds every one already held: 0 imported, 4 duplicates, and
    // still 3 recipes.
    importNow(*library, batch, &second);
    QCOMPARE(second.imported.size(), 0);
    QCOMPARE(second.duplicates, 4);
    QCOMPARE(library->count(), 3);
}

void TestLibrarySafety::aLargeImportFindsDuplicatesFarApartAndTakesFreeNames()
{
    // What the folder holds already: a package, and (appearing after the
    // library was read) a copy of another one being written under the next name.
    MJRecipe owner = fixtureRecipe(QStringLiteral("Soup"), 7);
    owner.setNote(QStringLiteral("the first soup"));
    // Soup.recipe holds ID 7 before the library reads anything.
    QVERIFY(RecipePackage::writeToFile(owner));
    auto library = makeLibrary();
    library->readRecipes();
    // Made after readRecipes, so the import can learn of it only from the folder itself.
    QVERIFY(QDir().mkpath(Paths::recipesFolder() + QStringLiteral("/Soup 2.recipe.new")));
    // More recipes than the import takes at once: the last is the first again.
    QList<MJRecipe> batch;
    for (int i = 0; i < 2500; ++i) {
        MJRecipe soup = fixtureRecipe(QStringLiteral("Soup"));
        // Notes repeat every 2499 recipes. Recipe 2499 gets "soup 0", the same as recipe 0, giving
        // exactly 1 duplicate and 2499 imports from recipes far apart in the batch.
        soup.setNote(QStringLiteral("soup %1").arg(i % 2499));
        batch.append(soup);
    }
    MJRecipeController::ImportOutcome outcome;
    const QList<MJRecipePtr> imported = importNow(*library, batch, &outcome);
    QCOMPARE(outcome.duplicates, 1);
    QCOMPARE(imported.size(), 2499);
    QSet<QString> paths;
    for (const MJRecipePtr &recipe : imported)
        paths.insert(recipe->storedPackagePath());
    QCOMPARE(paths.size(), 2499);
    const QString folder = Paths::recipesFolder() + QLatin1Char('/');
    QVERIFY(!paths.contains(folder + QStringLiteral("Soup.recipe")));
    QVERIFY(!paths.contains(folder + QStringLiteral("Soup 2.recipe")));
    // Soup.recipe belongs to the owner and Soup 2 is taken by the half-written copy, so the first
    // import goes to Soup 3.recipe.
    QCOMPARE(imported.first()->storedPackagePath(), folder + QStringLiteral("Soup 3.recipe"));
    // The owner's package keeps its own note.
    QCOMPARE(RecipePackage::readFromFile(folder + QStringLiteral("Soup.recipe"))->note(),
             QStringLiteral("the first soup"));
}

void TestLibrarySafety::aNewPackageNeverReplacesAnotherRecipes()
{
    MJRecipe owner = fixtureRecipe(QStringLiteral("Soup"), 7);
    QVERIFY(RecipePackage::writeToFile(owner));
    MJRecipe newcomer = fixtureRecipe(QStringLiteral("Soup"), 8);
    newcomer.setNote(QStringLiteral("the newcomer"));
    // The batch settled its path before the other package appeared there.
    QVERIFY(RecipePackage::writeNewPackage(
        newcomer, Paths::recipesFolder() + QStringLiteral("/Soup.recipe"), false));
    // writeNewPackage was aimed at Soup.recipe, already held by ID 7. It wrote to the next free
    // name, Soup 2.recipe, and recorded that path on the recipe.
    QCOMPARE(newcomer.storedPackagePath(),
             Paths::recipesFolder() + QStringLiteral("/Soup 2.recipe"));
    QCOMPARE(RecipePackage::readFromFile(Paths::recipesFolder() + QStringLiteral("/Soup.recipe"))
                 ->recipeID(),
             7);
    QCOMPARE(RecipePackage::readFromFile(newcomer.storedPackagePath())->note(),
             QStringLiteral("the newcomer"));
}

void TestLibrarySafety::aSaveKeepsItsIndexChangeInTheJournalUntilFolded()
{
    auto library = makeLibrary();
    library->readRecipes();
    const QList<MJRecipePtr> records = importNow(
        *library, {fixtureRecipe(QStringLiteral("Soup")), fixtureRecipe(QStringLiteral("Stew"))});
    QCOMPARE(records.size(), 2);
    // Waiting for updatePlist makes the index file hold both recipes before the rename.
    library->updatePlist();
    library->waitForBackgroundWork();
    const MJRecipePtr soup = library->getRecipeByName(QStringLiteral("Soup"));
    const qint64 id = soup->recipeID();
    soup->setName(QStringLiteral("Broth"));
    QVERIFY(library->saveRecipe(soup));
    library->waitForBackgroundWork();

    // The rename went to the journal; the index file was not rewritten.
    const QString journal = IndexJournal::pathFor(Paths::recipesIndexFile());
    QVERIFY(QFileInfo::exists(journal));
    // The index file is a property list keyed by each ID as a decimal string, with package names
    // relative to the recipes folder. It still says Soup.recipe.
    const QVariantMap file = PropertyList::readFile(Paths::recipesIndexFile())->toMap();
    QCOMPARE(file.value(QString::number(id)).toString(), QStringLiteral("Soup.recipe"));

    // Ended before the journal was folded (as by a crash): nothing is lost,
    // nothing is there twice.
    library.reset();
    // Reading after the first library is gone applies the journal on top of the index file, so the
    // recipe shows as Broth with its full path.
    library = makeLibrary();
    library->readRecipes();
    QCOMPARE(library->count(), 2);
    QCOMPARE(library->getRecipe(id)->name(), QStringLiteral("Broth"));
    QCOMPARE(library->index().value(id), Paths::recipesFolder() + QStringLiteral("/Broth.recipe"));

    // Folded: the file holds the change, the journal is spent. A journal a
    // crash left beside a folded index changes nothing.
    QFile::copy(journal, journal + QStringLiteral(".kept"));
    // Folding writes the change into the index file and removes the journal.
    library->updatePlist();
    library->waitForBackgroundWork();
    QVERIFY(!QFileInfo::exists(journal));
    QCOMPARE(PropertyList::readFile(Paths::recipesIndexFile())
                 ->toMap()
                 .value(QString::number(id))
                 .toString(),
             QStringLiteral("Broth.recipe"));
    library.reset();
    // Putting the copied journal back beside the folded index and reopening still gives 2 recipes,
    // with the recipe named Broth.
    QVERIFY(QFile::rename(journal + QStringLiteral(".kept"), journal));
    library = makeLibrary();
    library->readRecipes();
    QCOMPARE(library->count(), 2);
    QCOMPARE(library->getRecipe(id)->name(), QStringLiteral("Broth"));
}

QTEST_GUILESS_MAIN(TestLibrarySafety)
#include "tst_librarysafety.moc"
