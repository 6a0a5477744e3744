// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DefaultSettings.h"
#include "library/MJRecipeController.h"
#include "library/RecipeIndex.h"
#include "library/RecipePackage.h"
#include "library/RemovalJournal.h"
#include "LibraryFixtures.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/Paths.h"
#include "platform/PropertyList.h"
#include "TestEnvironment.h"

#include <QtTest>

// Each test function gets a fresh environment, settings and quiet log from init, which cleanup
// destroys again; the notification center is shared by every test function of the object.
class TestLibrary : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void firstStartWritesAnEmptyIndex();
    void loadingDropsMissingEntriesAndNumbersUnnumberedPackages();
    void loadingReportsProgress();
    void packagesTheIndexDoesNotKnowAreFound();
    void aCopiedLibraryReadsItsOwnPackages();
    void damagedIndexIsKeptAsideAndRebuilt();
    void damagedPackagesAreSkipped();
    void aDamagedDataFileCostsOnlyWhatCannotBeRead_data();
    void aDamagedDataFileCostsOnlyWhatCannotBeRead();
    void copiedPackageWithATakenIDBecomesARecipeOfItsOwn();
    void readOnlyLoadingChangesNothing();
    void newSaveAndLookups();
    void importKeepsKnownIDs();
    void deletingMovesPackagesToTheTrashAndForgetsSettings();
    void renamingAUnitTouchesOnlyRecipesUsingIt();
    void delayedSavesCollapseIntoOne();
    void editDuringABackgroundSaveIsNotLost();
    void versionStamp();

private:
    // Each call builds an independent controller on the current environment, so a test can make a
    // second one to reload what the first wrote.
    std::unique_ptr<MJRecipeController> makeLibrary();
    // Writes packages and an index as a previous run would have left them.
    void storeRecipes(const QList<MJRecipe> &recipes);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<LogCapture> m_log;
    NotificationCenter m_center;
};

void TestLibrary::init()
{
    // The app's settings are registered on the fresh defaults before any controller reads them.
    m_env = std::make_unique<TestEnvironment>();
    DefaultSettings::registerWith(m_env->defaults());
    m_log = std::make_unique<LogCapture>();
    m_log->setQuiet(true);
}

void TestLibrary::cleanup()
{
    // The log is destroyed before the environment, the reverse of the order in which init made
    // them.
    m_log.reset();
    m_env.reset();
}

std::unique_ptr<MJRecipeController> TestLibrary::makeLibrary()
{
    return std::make_unique<MJRecipeController>(m_env->defaults(), m_center);
}

void TestLibrary::storeRecipes(const QList<MJRecipe> &recipes)
{
    QHash<qint64, QString> index;
    // Takes each recipe by value because writeToFile gets a non-const recipe; its
    // storedPackagePath is then read for the index entry.
    for (MJRecipe recipe : recipes) {
        QVERIFY(RecipePackage::writeToFile(recipe));
        index.insert(recipe.recipeID(), recipe.storedPackagePath());
    }
    QVERIFY(RecipeIndex::write(Paths::recipesIndexFile(), index));
}

// Constructing the controller is enough to write an empty index file, before readRecipes is
// called.
void TestLibrary::firstStartWritesAnEmptyIndex()
{
    auto library = makeLibrary();
    const auto index = PropertyList::readFile(Paths::recipesIndexFile());
    QVERIFY(index.has_value());
    QCOMPARE(index->toMap(), QVariantMap());
    library->readRecipes();
    QVERIFY(library->isLoaded());
    QCOMPARE(library->count(), 0);
}

void TestLibrary::loadingDropsMissingEntriesAndNumbersUnnumberedPackages()
{
    // MaxID starts at 41, below both stored IDs.
    m_env->defaults().setValue(QStringLiteral("MaxID"), 41);
    storeRecipes(
        {fixtureRecipe(QStringLiteral("Kept"), 57), fixtureRecipe(QStringLiteral("Gone"), 3)});
    // Removes the package for ID 3 so that only its index entry is left.
    QVERIFY(QDir(Paths::recipesFolder() + QStringLiteral("/Gone.recipe")).removeRecursively());
    MJRecipe unnumbered = fixtureRecipe(QStringLiteral("Unnumbered"), -1);
    QVERIFY(RecipePackage::writeToFile(unnumbered));

    auto library = makeLibrary();
    library->readRecipes();
    QCOMPARE(library->count(), 2);
    QVERIFY(library->getRecipe(57));
    QVERIFY(!library->getRecipe(3));
    // The unnumbered package gets the next ID after every ID seen, on disk too.
    QCOMPARE(library->getRecipeByName(QStringLiteral("Unnumbered"))->recipeID(), 58);
    QCOMPARE(RecipePackage::storedID(Paths::recipesFolder() + QStringLiteral("/Unnumbered.recipe")),
             58);
    // The highest ID seen was 57, the unnumbered recipe took 58, MaxID follows to 58, and the next
    // allocation gives 59.
    QCOMPARE(m_env->defaults().integerForKey(QStringLiteral("MaxID")), 58);
    QCOMPARE(library->allocateID(), 59);

    QHash<qint64, QString> index;
    RecipeIndex::read(Paths::recipesIndexFile(), &index);
    // The index drops 3, whose package was gone, and gains 58.
    QCOMPARE(QSet<qint64>(index.keyBegin(), index.keyEnd()), (QSet<qint64>{57, 58}));
}

// Expects a Loading message first, a Loaded 2 of 2 message along the way, a ChangeStatus with
// empty text last and exactly one ReloadOutline.
void TestLibrary::loadingReportsProgress()
{
    storeRecipes(
        {fixtureRecipe(QStringLiteral("One"), 0), fixtureRecipe(QStringLiteral("Two"), 1)});
    QObject observer;
    QStringList texts;
    int reloads = 0;
    // Each notification is recorded as name:text, so order and kind can be checked in one list.
    for (const QString &name : {Notifications::UpdateStatusBarNoClear,
                                Notifications::UpdateStatusBar, Notifications::ChangeStatus})
        m_center.addObserver(&observer, name, [&texts](const Notification &n) {
            texts.append(n.name + QLatin1Char(':') + n.object.toString());
        });
    m_center.addObserver(&observer, Notifications::ReloadOutline,
                         [&reloads](const Notification &) { ++reloads; });
    auto library = makeLibrary();
    QSignalSpy finished(library.get(), &MJRecipeController::loadingFinished);
    library->startLoading();
    // startLoading runs asynchronously; QTRY_COMPARE runs the event loop until loadingFinished and
    // the reload notification have both arrived.
    QTRY_COMPARE(finished.count(), 1);
    QTRY_COMPARE(reloads, 1);
    QCOMPARE(texts.first(),
             Notifications::UpdateStatusBarNoClear + QStringLiteral(":Loading 2 recipes..."));
    QVERIFY(
        texts.contains(Notifications::UpdateStatusBar + QStringLiteral(":Loaded 2 of 2 recipes")));
    QCOMPARE(texts.last(), Notifications::ChangeStatus + QLatin1Char(':'));
}

void TestLibrary::packagesTheIndexDoesNotKnowAreFound()
{
    // Three packages: one the index knows, one only on disk, and one written only under a
    // .recipe.new name.
    storeRecipes({fixtureRecipe(QStringLiteral("Indexed"), 0)});
    MJRecipe copiedIn = fixtureRecipe(QStringLiteral("Copied In"), 9);
    QVERIFY(RecipePackage::writeToFile(copiedIn));
    // A crash between writing the new copy and moving it in, on a first save.
    MJRecipe halfSaved = fixtureRecipe(QStringLiteral("Half Saved"), 10);
    QVERIFY(RecipePackage::writeRecipeToFolder(
        halfSaved, Paths::recipesFolder() + QStringLiteral("/Half Saved.recipe.new")));

    auto library = makeLibrary();
    library->readRecipes();
    QCOMPARE(library->count(), 3);
    QVERIFY(library->getRecipe(9));
    QVERIFY(library->getRecipe(10));
    // The half-saved recipe is indexed under its name without the .new suffix.
    QCOMPARE(library->index().value(10),
             Paths::recipesFolder() + QStringLiteral("/Half Saved.recipe"));
}

void TestLibrary::aCopiedLibraryReadsItsOwnPackages()
{
    // The library was copied here from a folder that still exists: its index
    // names the old folder, which holds a different version of the recipe.
    QTemporaryDir old;
    MJRecipe recipe = fixtureRecipe(QStringLiteral("Stew"), 4);
    recipe.setRating(5);
    QVERIFY(RecipePackage::writeToFile(recipe));
    MJRecipe outside = fixtureRecipe(QStringLiteral("Stew"), 4);
    outside.setRating(1);
    const QString oldPath = old.filePath(QStringLiteral("Stew.recipe"));
    QVERIFY(RecipePackage::writeRecipeToFolder(outside, oldPath));
    // The index names the package at the old path, outside the library folder.
    QVERIFY(RecipeIndex::write(Paths::recipesIndexFile(), {{4, oldPath}}));

    auto library = makeLibrary();
    library->readRecipes();
    QCOMPARE(library->count(), 1);
    // Rating 5 shows that the package inside the library was read, not the one at the old path
    // with rating 1.
    QCOMPARE(library->getRecipe(4)->rating(), recipe.rating());
    QCOMPARE(library->index().value(4), Paths::recipesFolder() + QStringLiteral("/Stew.recipe"));
}

void TestLibrary::damagedIndexIsKeptAsideAndRebuilt()
{
    storeRecipes({fixtureRecipe(QStringLiteral("A"), 0), fixtureRecipe(QStringLiteral("B"), 1)});
    // Overwrites the index with a plist cut short; constructing the controller moves it aside to a
    // .corrupt name, and readRecipes rebuilds it from the packages.
    QVERIFY(Files::writeAtomically(Paths::recipesIndexFile(), "<plist><dict><key>0</key>"));
    auto library = makeLibrary();
    QVERIFY(QFileInfo::exists(Paths::recipesIndexFile() + QStringLiteral(".corrupt")));
    library->readRecipes();
    QCOMPARE(library->count(), 2);
    QHash<qint64, QString> index;
    QCOMPARE(RecipeIndex::read(Paths::recipesIndexFile(), &index), RecipeIndex::LoadResult::Read);
    QCOMPARE(index.size(), 2);

    // With no index file at all, a new controller still finds both packages.
    QVERIFY(QFile::remove(Paths::recipesIndexFile()));
    auto again = makeLibrary();
    again->readRecipes();
    QCOMPARE(again->count(), 2);
}

// Three kinds of damage: an Info.xml cut to a third of its size, an empty .recipe folder and a
// plain file named .recipe; only the good package loads, and the truncated one is logged by path.
void TestLibrary::damagedPackagesAreSkipped()
{
    storeRecipes(
        {fixtureRecipe(QStringLiteral("Good"), 0), fixtureRecipe(QStringLiteral("Truncated"), 1)});
    const QString folder = Paths::recipesFolder();
    QFile info(folder + QStringLiteral("/Truncated.recipe/Info.xml"));
    QVERIFY(info.open(QIODevice::ReadWrite));
    info.resize(info.size() / 3);
    info.close();
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/Empty.recipe")));
    QVERIFY(
        Files::writeAtomically(folder + QStringLiteral("/File.recipe"), "a file, not a folder"));

    auto library = makeLibrary();
    library->readRecipes();
    QVERIFY(library->getRecipe(0));
    QVERIFY(!library->getRecipe(1));
    QCOMPARE(library->count(), 1);
    QVERIFY(m_log->contains(
        QStringLiteral("Could not read the recipe package at '%1/Truncated.recipe'; it was "
                       "skipped.")
            .arg(folder)));
    // Nothing unreadable is deleted, and its ID is never handed out again.
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/Truncated.recipe/Info.xml")));
    // IDs 0 and 1 both count as taken even though 1 was skipped, so allocation gives 2.
    QCOMPARE(library->allocateID(), 2);
}

void TestLibrary::aDamagedDataFileCostsOnlyWhatCannotBeRead_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("rating");
    // Bytes that do not parse at all lose the rating, which reads back as 0.
    QTest::newRow("garbage") << QByteArray("\x01\x02 nonsense") << 0;
    // Cut short after its rating: the rating survives.
    QTest::newRow("cut short")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n"
                      "<dict>\n\t<key>RATING</key>\n\t<integer>4</integer>\n\t<key>COU")
        << 4;
}

// Replaces the Data.plist of recipe 7 with each row's bytes and gives ID 7 a scale factor, then
// checks what still loads.
void TestLibrary::aDamagedDataFileCostsOnlyWhatCannotBeRead()
{
    QFETCH(QByteArray, data);
    QFETCH(int, rating);
    MJRecipe recipe = fixtureRecipe(QStringLiteral("Garbage Data"), 7);
    recipe.setRating(4);
    storeRecipes({fixtureRecipe(QStringLiteral("Good"), 0), recipe});
    m_env->defaults().setValue(QStringLiteral("ScaledRecipes"),
                               QVariantMap{{QStringLiteral("7"), 2.0}});
    const QString package = Paths::recipesFolder() + QStringLiteral("/Garbage Data.recipe");
    QVERIFY(Files::writeAtomically(package + QStringLiteral("/Data.plist"), data));

    auto library = makeLibrary();
    library->readRecipes();
    // The ID the index files it under, so its scale factor and playlists
    // still find it; everything Info.xml holds; the damaged file kept aside.
    const MJRecipePtr loaded = library->getRecipe(7);
    QVERIFY(loaded);
    QCOMPARE(loaded->name(), QStringLiteral("Garbage Data"));
    QCOMPARE(loaded->note(), recipe.note());
    QCOMPARE(loaded->rating(), rating);
    // The base amount stored is 1.5 and the scale factor for ID 7 is 2.0, so the scaled amount is
    // 1.5 × 2 = 3.0.
    QCOMPARE(loaded->ingredients().at(0).amount(), 3.0);
    QFile aside(package + QStringLiteral("/Data.plist.corrupt"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    // The damaged file is kept byte for byte as Data.plist.corrupt.
    QCOMPARE(aside.readAll(), data);
    QCOMPARE(RecipePackage::storedID(package), 7);

    // A second controller reading the same folder gets the same rating.
    auto again = makeLibrary();
    again->readRecipes();
    QCOMPARE(again->getRecipe(7)->rating(), rating);
}

// Builds a second package whose Info.xml is a copy of the original's, so both carry stored ID 4.
void TestLibrary::copiedPackageWithATakenIDBecomesARecipeOfItsOwn()
{
    storeRecipes({fixtureRecipe(QStringLiteral("Original"), 4)});
    const QString folder = Paths::recipesFolder();
    QVERIFY(QFile::copy(folder + QStringLiteral("/Original.recipe/Info.xml"),
                        folder + QStringLiteral("/Info.xml")));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/Original copy.recipe")));
    QVERIFY(QFile::rename(folder + QStringLiteral("/Info.xml"),
                          folder + QStringLiteral("/Original copy.recipe/Info.xml")));
    QVERIFY(QFile::copy(folder + QStringLiteral("/Original.recipe/Data.plist"),
                        folder + QStringLiteral("/Original copy.recipe/Data.plist")));
    auto library = makeLibrary();
    library->readRecipes();
    QCOMPARE(library->count(), 2);
    QCOMPARE(library->index().value(4), folder + QStringLiteral("/Original.recipe"));
    // The original keeps ID 4, and the copy gets the next free ID, 5.
    QCOMPARE(library->recipeWithPath(folder + QStringLiteral("/Original copy.recipe")), 5);
}

void TestLibrary::readOnlyLoadingChangesNothing()
{
    // Moves the package to the .recipe.old name and adds an unnumbered package, leaving work that
    // a normal load would carry out.
    storeRecipes({fixtureRecipe(QStringLiteral("Mid Save"), 0)});
    const QString folder = Paths::recipesFolder();
    QVERIFY(QDir().rename(folder + QStringLiteral("/Mid Save.recipe"),
                          folder + QStringLiteral("/Mid Save.recipe.old")));
    MJRecipe unnumbered = fixtureRecipe(QStringLiteral("Unnumbered"), -1);
    QVERIFY(RecipePackage::writeToFile(unnumbered));
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QFile index(Paths::recipesIndexFile());
    QVERIFY(index.open(QIODevice::ReadOnly));
    const QByteArray indexBefore = index.readAll();
    index.close();

    auto library = makeLibrary();
    library->readRecipes(true);
    QVERIFY(library->getRecipe(0)); // read from the copy a save had moved aside
    // A read-only load must leave the folder listing and the index bytes exactly as they were, so
    // it writes neither a rename nor a new ID.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QVERIFY(index.open(QIODevice::ReadOnly));
    QCOMPARE(index.readAll(), indexBefore);
}

void TestLibrary::newSaveAndLookups()
{
    auto library = makeLibrary();
    library->readRecipes();
    MJRecipePtr edited;
    LibraryHooks hooks;
    // newRecipe must call the editRecipe hook with isNew set; a failing QVERIFY inside the lambda
    // only returns from the lambda, but the failure is still recorded.
    hooks.editRecipe = [&edited](const MJRecipePtr &recipe, bool isNew) {
        QVERIFY(isNew);
        edited = recipe;
    };
    library->setHooks(hooks);
    const MJRecipePtr recipe = library->newRecipe();
    QCOMPARE(edited, recipe);
    // The first ID in an empty library is 0.
    QCOMPARE(recipe->recipeID(), 0);
    recipe->setName(QStringLiteral("Fresh Bread"));
    QVERIFY(library->saveRecipe(recipe));
    // Waits for the background part of the save before the version stamp and the package path are
    // checked.
    library->waitForBackgroundWork();
    // The version stamp contains today's date in ISO form.
    QVERIFY(recipe->version().contains(QDate::currentDate().toString(Qt::ISODate)));
    QCOMPARE(
        library->recipeWithPath(Paths::recipesFolder() + QStringLiteral("/Fresh Bread.recipe")), 0);
    // A path outside the index gives MJRecipeController::NotFound.
    QCOMPARE(library->recipeWithPath(QStringLiteral("/nowhere")), MJRecipeController::NotFound);
    // isDupe compares names case-sensitively.
    QVERIFY(library->isDupe(QStringLiteral("Fresh Bread")));
    QVERIFY(!library->isDupe(QStringLiteral("fresh bread")));
    // A null recipe to save and an ID with no recipe to edit both throw InvalidArgumentError.
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, library->saveRecipe(nullptr));
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, library->editRecipe(99));

    auto reloaded = makeLibrary();
    reloaded->readRecipes();
    QCOMPARE(reloaded->getRecipe(0)->name(), QStringLiteral("Fresh Bread"));
}

void TestLibrary::importKeepsKnownIDs()
{
    auto library = makeLibrary();
    library->readRecipes();
    // ID 500 is unknown to the empty library, so importing it gives it 0, the first free ID, and
    // leaves it saved and clean.
    auto imported = std::make_shared<MJRecipe>(fixtureRecipe(QStringLiteral("Imported"), 500));
    m_center.post(Notifications::ImportRecipe, QVariant::fromValue(imported));
    library->waitForBackgroundWork();
    QCOMPARE(imported->recipeID(), 0); // unknown IDs are replaced
    QVERIFY(!imported->isChanged());
    // A recipe from elsewhere that carries a known ID never takes it over.
    auto foreign = std::make_shared<MJRecipe>(fixtureRecipe(QStringLiteral("Foreign"), 0));
    library->importRecipe(foreign);
    library->waitForBackgroundWork();
    // The foreign recipe carried ID 0, which is taken, so it gets 1, and ID 0 still maps to the
    // first imported recipe.
    QCOMPARE(foreign->recipeID(), 1);
    QCOMPARE(library->getRecipe(0), imported);
    // The library's own package imported again keeps its ID.
    auto again =
        std::make_shared<MJRecipe>(*RecipePackage::readFromFile(imported->storedPackagePath()));
    again->setNote(QStringLiteral("changed"));
    // importRecipes gets the paths the recipes came from; a recipe read from a package whose path
    // the index knows keeps that ID and replaces the loaded recipe under it.
    library->importRecipes({again}, {imported->storedPackagePath()});
    library->finishImport();
    library->waitForBackgroundWork();
    QCOMPARE(again->recipeID(), 0);
    QCOMPARE(library->getRecipe(0), again);
    QHash<qint64, QString> index;
    RecipeIndex::read(Paths::recipesIndexFile(), &index);
    // Read straight from the file, the entries are names relative to the recipes folder, unlike
    // the full paths that index() returns in other tests.
    QCOMPARE(index.value(0), QStringLiteral("Imported.recipe"));
    QCOMPARE(index.value(1), QStringLiteral("Foreign.recipe"));
}

void TestLibrary::deletingMovesPackagesToTheTrashAndForgetsSettings()
{
    // Both recipes have a ScaledRecipes entry, and IMPORTEDIDS lists 2 and an ID with no recipe,
    // 7.
    storeRecipes(
        {fixtureRecipe(QStringLiteral("Keep"), 1), fixtureRecipe(QStringLiteral("Drop"), 2)});
    m_env->defaults().setValue(QStringLiteral("ScaledRecipes"),
                               QVariantMap{{QStringLiteral("1"), 2.0}, {QStringLiteral("2"), 3.0}});
    m_env->defaults().setValue(QStringLiteral("IMPORTEDIDS"), QVariantList{2, 7});
    auto library = makeLibrary();
    library->readRecipes();
    // Deleting 2 moves its package into Trash/files under the data home and removes 2 from the
    // settings and the index; the removal journal is left with nothing pending.
    library->deleteRecipeForID(2);
    library->waitForBackgroundWork();
    QVERIFY(!library->getRecipe(2));
    QVERIFY(!QFileInfo::exists(Paths::recipesFolder() + QStringLiteral("/Drop.recipe")));
    QVERIFY(
        QFileInfo::exists(m_env->dataHome() + QStringLiteral("/Trash/files/Drop.recipe/Info.xml")));
    QCOMPARE(m_env->defaults().dictionaryForKey(QStringLiteral("ScaledRecipes")).keys(),
             QStringList{QStringLiteral("1")});
    QCOMPARE(m_env->defaults().listForKey(QStringLiteral("IMPORTEDIDS")),
             QVariantList{qlonglong(7)});
    QHash<qint64, QString> index;
    RecipeIndex::read(Paths::recipesIndexFile(), &index);
    QCOMPARE(index.keys(), QList<qint64>{1});
    QVERIFY(RemovalJournal::pending().isEmpty());
}

void TestLibrary::renamingAUnitTouchesOnlyRecipesUsingIt()
{
    MJRecipe other = fixtureRecipe(QStringLiteral("Other"), 2);
    QList<MJIngredient> ingredients = other.baseIngredients();
    ingredients[0].setUnit(QStringLiteral("cups"));
    ingredients[1].setUnit(QStringLiteral("pinch"));
    other.setBaseIngredients(ingredients);
    // Recipe 1 uses cup, while recipe 2 uses cups and pinch, so renaming cup must match whole
    // units only.
    storeRecipes({fixtureRecipe(QStringLiteral("Uses cup"), 1), other});
    m_env->defaults().setValue(QStringLiteral("ScaledRecipes"),
                               QVariantMap{{QStringLiteral("1"), 3.0}});
    auto library = makeLibrary();
    library->readRecipes();
    // A missing old unit (nullopt) throws, while an empty one is accepted and changes no recipe.
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError,
                             library->renameUnit(std::nullopt, QStringLiteral("x")));
    library->renameUnit(QString(), QStringLiteral("x"));
    QVERIFY(!library->getRecipe(1)->isChanged());

    library->renameUnit(QStringLiteral("cup"), QStringLiteral("mug"));
    library->waitForBackgroundWork();
    const MJRecipePtr changed = library->getRecipe(1);
    QCOMPARE(changed->baseIngredients().at(0).unit(), QStringLiteral("mug"));
    QCOMPARE(changed->baseIngredients().at(0).amount(), 1.5); // untouched by its scale factor
    // renameUnit saves the changed recipe itself, so it reads back clean and its package already
    // holds mug.
    QVERIFY(!changed->isChanged());
    QCOMPARE(
        RecipePackage::readFromFile(changed->storedPackagePath())->baseIngredients().at(0).unit(),
        QStringLiteral("mug"));
    // Recipe 2, whose unit is cups, is left alone.
    QCOMPARE(library->getRecipe(2)->baseIngredients().at(0).unit(), QStringLiteral("cups"));
}

void TestLibrary::delayedSavesCollapseIntoOne()
{
    storeRecipes({fixtureRecipe(QStringLiteral("Soup"), 1)});
    auto library = makeLibrary();
    library->readRecipes();
    // A 300 ms delay lets later save requests join a save that is already pending.
    library->setSaveDelay(300);
    QSignalSpy saves(library.get(), &MJRecipeController::recipesChanged);
    const MJRecipePtr recipe = library->getRecipe(1);
    recipe->setNote(QStringLiteral("first"));
    m_center.post(Notifications::SaveAllRecipes);
    // Waits until the first post has scheduled a save, so the second edit and post land while that
    // save is pending.
    QTRY_VERIFY(library->savePending());
    recipe->setNote(QStringLiteral("second"));
    m_center.post(Notifications::SaveAllRecipes);
    QTRY_VERIFY(!recipe->isChanged());
    // recipesChanged fires once for the joined save, and the package holds the second note.
    QCOMPARE(saves.count(), 1);
    QCOMPARE(RecipePackage::readFromFile(recipe->storedPackagePath())->note(),
             QStringLiteral("second"));
}

// Marks all 200 recipes changed and asks for an immediate save of all, then edits one after the
// post; that edit must survive the background save.
void TestLibrary::editDuringABackgroundSaveIsNotLost()
{
    QList<MJRecipe> recipes;
    for (int i = 0; i < 200; ++i)
        recipes.append(fixtureRecipe(QStringLiteral("Recipe %1").arg(i), i));
    storeRecipes(recipes);
    auto library = makeLibrary();
    library->readRecipes();
    for (const MJRecipePtr &recipe : library->getAllRecipes())
        recipe->setRating(3);
    const MJRecipePtr edited = library->getRecipe(199);
    m_center.post(Notifications::SaveAllRecipesImmediately);
    edited->setNote(QStringLiteral("edited while saving"));
    library->waitForBackgroundWork();
    // Recipe 0 was written by the background save and is clean.
    QVERIFY(!library->getRecipe(0)->isChanged());
    // The recipe edited after the post stays marked changed, so the next saveAllChangedRecipes
    // writes both its rating 3 and the new note.
    QVERIFY(edited->isChanged());
    QVERIFY(library->saveAllChangedRecipes());
    QCOMPARE(RecipePackage::readFromFile(edited->storedPackagePath())->note(),
             QStringLiteral("edited while saving"));
    QCOMPARE(RecipePackage::readFromFile(edited->storedPackagePath())->rating(), 3);
}

// The stamp is the date, the time, then the UTC offset as sign, hours and minutes: 3600 s gives
// +0100, and -(5 × 3600 + 1800) = -19800 s gives -0530.
void TestLibrary::versionStamp()
{
    const QDateTime when(QDate(2026, 12, 12), QTime(14, 5, 7), QTimeZone(3600));
    QCOMPARE(MJRecipeController::versionStamp(when), QStringLiteral("2026-12-12 14:05:07 +0100"));
    const QDateTime west(QDate(2026, 1, 2), QTime(3, 4, 5), QTimeZone(-(5 * 3600 + 1800)));
    QCOMPARE(MJRecipeController::versionStamp(west), QStringLiteral("2026-01-02 03:04:05 -0530"));
}

QTEST_GUILESS_MAIN(TestLibrary)
#include "tst_library.moc"
