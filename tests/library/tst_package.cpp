// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/RecipePackage.h"
#include "LibraryFixtures.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/PropertyList.h"
#include "TestEnvironment.h"

#include <QtTest>

namespace {
// Lists files and folders except "." and "..", sorted by name so comparisons with a fixed list do
// not depend on disk order.
QStringList recipesFolderEntries()
{
    return QDir(Paths::recipesFolder())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}
// The trash lives under the environment's data home, in the freedesktop.org trash layout.
QString trashFiles(const TestEnvironment &env)
{
    return env.dataHome() + QStringLiteral("/Trash/files");
}
} // namespace

class TestPackage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each test gets a fresh environment and a quiet log capture whose messages can be checked
    // with contains.
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_log = std::make_unique<LogCapture>();
        m_log->setQuiet(true);
    }
    void cleanup()
    {
        m_log.reset();
        m_env.reset();
    }

    void writesAndReadsBack();
    void cleanOrNamelessRecipesAreNotWritten();
    void overwritingLeavesOnePackage();
    void renameMovesTheFormerPackageToTheTrash();
    void caseOnlyRenameKeepsOnePackage();
    void anotherRecipesNameGetsANumberedPackage();
    void formerNameOfAnotherRecipeIsNotTrashed();
    void readingAppliesDefaults();
    void pictureIsKeptOrRemoved();
    void pictureSurvivesARename();
    void failedSaveKeepsThePreviousPackageAndTheDirtyFlag();
    void recoveryAfterAnInterruptedSave_data();
    void recoveryAfterAnInterruptedSave();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<LogCapture> m_log;
};

void TestPackage::writesAndReadsBack()
{
    MJRecipe recipe = fixtureRecipe(QStringLiteral("Soup"), 3);
    recipe.setRating(4);
    recipe.setCooked(true);
    recipe.setAuthor(QStringLiteral("Ann"));
    QVERIFY(RecipePackage::writeToFile(recipe));
    // A successful write clears the dirty flag.
    QVERIFY(!recipe.isChanged());
    QCOMPARE(recipesFolderEntries(), QStringList{QStringLiteral("Soup.recipe")});
    QCOMPARE(recipe.storedPackagePath(), Paths::recipesFolder() + QStringLiteral("/Soup.recipe"));

    // Reading back from the stored path must give a clean record with no former name.
    const std::optional<MJRecipe> back = RecipePackage::readFromFile(recipe.storedPackagePath());
    QVERIFY(back.has_value());
    QVERIFY(!back->isChanged());
    QVERIFY(back->oldName().isEmpty());
    QCOMPARE(back->recipeID(), 3);
    QCOMPARE(back->name(), QStringLiteral("Soup"));
    QCOMPARE(back->rating(), 4);
    QVERIFY(back->cooked());
    QCOMPARE(back->author(), QStringLiteral("Ann"));
    QCOMPARE(back->course(), QStringLiteral("Dinner"));
    QCOMPARE(back->baseIngredients(), recipe.baseIngredients());
    QCOMPARE(back->directions(), recipe.directions());
    // The added date is compared in whole seconds only.
    QCOMPARE(back->addedDate().toSecsSinceEpoch(), recipe.addedDate().toSecsSinceEpoch());
}

void TestPackage::cleanOrNamelessRecipesAreNotWritten()
{
    MJRecipe clean = fixtureRecipe(QStringLiteral("Clean"), 1);
    // A clean recipe writes successfully, yet the check at the end shows no package was created
    // for it.
    clean.setChanged(false);
    QVERIFY(RecipePackage::writeToFile(clean));
    MJRecipe nameless = fixtureRecipe(QString(), 2);
    // A nameless recipe fails, is logged and stays dirty, so nothing is lost silently.
    QVERIFY(!RecipePackage::writeToFile(nameless));
    QVERIFY(m_log->contains(
        QStringLiteral("Not writing the recipe to disk, because the name is empty.")));
    QVERIFY(nameless.isChanged());
    QVERIFY(recipesFolderEntries().isEmpty());
}

void TestPackage::overwritingLeavesOnePackage()
{
    MJRecipe recipe = fixtureRecipe(QStringLiteral("Stew"), 1);
    QVERIFY(RecipePackage::writeToFile(recipe));
    recipe.setNote(QStringLiteral("second"));
    // A second write of the same recipe replaces its package instead of adding another.
    QVERIFY(RecipePackage::writeToFile(recipe));
    QCOMPARE(recipesFolderEntries(), QStringList{QStringLiteral("Stew.recipe")});
    QCOMPARE(RecipePackage::readFromFile(recipe.storedPackagePath())->note(),
             QStringLiteral("second"));
}

void TestPackage::renameMovesTheFormerPackageToTheTrash()
{
    MJRecipe recipe = fixtureRecipe(QStringLiteral("A"), 1);
    QVERIFY(RecipePackage::writeToFile(recipe));
    recipe.setName(QStringLiteral("B"));
    // After the rename only B.recipe remains in the folder, and A.recipe is found whole in the
    // trash.
    QVERIFY(RecipePackage::writeToFile(recipe));
    QCOMPARE(recipesFolderEntries(), QStringList{QStringLiteral("B.recipe")});
    QVERIFY(QFileInfo::exists(trashFiles(*m_env) + QStringLiteral("/A.recipe/Info.xml")));
}

void TestPackage::caseOnlyRenameKeepsOnePackage()
{
    MJRecipe recipe = fixtureRecipe(QStringLiteral("soup"), 1);
    QVERIFY(RecipePackage::writeToFile(recipe));
    recipe.setName(QStringLiteral("Soup"));
    QVERIFY(RecipePackage::writeToFile(recipe));
    // On a case-sensitive disk the old spelling would otherwise stay behind
    // as a second copy of the same recipe.
    QCOMPARE(recipesFolderEntries(), QStringList{QStringLiteral("Soup.recipe")});
}

void TestPackage::anotherRecipesNameGetsANumberedPackage()
{
    // Two recipes share a name but not an id; the second gets a numbered package, and the expected
    // sorted order lists "Cookies 2.recipe" first.
    MJRecipe first = fixtureRecipe(QStringLiteral("Cookies"), 1);
    MJRecipe second = fixtureRecipe(QStringLiteral("Cookies"), 2);
    second.setNote(QStringLiteral("the other one"));
    QVERIFY(RecipePackage::writeToFile(first));
    QVERIFY(RecipePackage::writeToFile(second));
    QCOMPARE(recipesFolderEntries(),
             (QStringList{QStringLiteral("Cookies 2.recipe"), QStringLiteral("Cookies.recipe")}));
    // The first package still holds id 1, so the second write did not overwrite it.
    QCOMPARE(RecipePackage::readFromFile(first.storedPackagePath())->recipeID(), 1);
    // Saving again keeps each recipe in its own package.
    second.setNote(QStringLiteral("changed"));
    QVERIFY(RecipePackage::writeToFile(second));
    QCOMPARE(second.storedPackagePath(),
             Paths::recipesFolder() + QStringLiteral("/Cookies 2.recipe"));
    // Saving the second recipe again must leave the first package's note as it was.
    QCOMPARE(RecipePackage::readFromFile(first.storedPackagePath())->note(), first.note());
}

void TestPackage::formerNameOfAnotherRecipeIsNotTrashed()
{
    MJRecipe soup = fixtureRecipe(QStringLiteral("New Recipe"), 1);
    QVERIFY(RecipePackage::writeToFile(soup));
    MJRecipe fresh; // a new recipe is called "New Recipe" until renamed
    fresh.setRecipeID(2);
    fresh.setName(QStringLiteral("Stew"));
    // The fresh recipe's former name matches the first recipe's package, which must not be trashed
    // when the fresh one is saved as Stew.
    QCOMPARE(fresh.oldName(), QStringLiteral("New Recipe"));
    QVERIFY(RecipePackage::writeToFile(fresh));
    QCOMPARE(recipesFolderEntries(),
             (QStringList{QStringLiteral("New Recipe.recipe"), QStringLiteral("Stew.recipe")}));
}

void TestPackage::readingAppliesDefaults()
{
    MJRecipe recipe = fixtureRecipe(QStringLiteral("Plain"), 5);
    QVERIFY(RecipePackage::writeToFile(recipe));
    const QString package = recipe.storedPackagePath();

    // Data.plist is replaced by one holding only the id, as text; the id is still parsed as 42,
    // and the rating falls back to 0.
    QVERIFY(PropertyList::writeFile(package + QStringLiteral("/Data.plist"),
                                    QVariantMap{{QStringLiteral("ID"), QStringLiteral("42")}}));
    std::optional<MJRecipe> withTextID = RecipePackage::readFromFile(package);
    QCOMPARE(withTextID->recipeID(), 42);
    QCOMPARE(withTextID->rating(), 0);

    // Without Data.plist the id is -1, course and author are empty, and the added date is within 5
    // seconds of now.
    QVERIFY(QFile::remove(package + QStringLiteral("/Data.plist")));
    const std::optional<MJRecipe> bare = RecipePackage::readFromFile(package);
    QVERIFY(bare.has_value());
    QCOMPARE(bare->recipeID(), -1);
    QCOMPARE(bare->course(), QString());
    QCOMPARE(bare->author(), QString());
    QVERIFY(qAbs(bare->addedDate().secsTo(QDateTime::currentDateTime())) < 5);

    // Without Info.xml there is no recipe to read.
    QVERIFY(QFile::remove(package + QStringLiteral("/Info.xml")));
    QVERIFY(!RecipePackage::readFromFile(package).has_value());
}

void TestPackage::pictureIsKeptOrRemoved()
{
    MJRecipe recipe = fixtureRecipe(QStringLiteral("Cake"), 1);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    recipe.setImage(picture);
    QVERIFY(RecipePackage::writeToFile(recipe));
    const QString image = recipe.storedPackagePath() + QStringLiteral("/image.tiff");
    QVERIFY(QFileInfo::exists(image));

    // Read back: the picture is never looked at, yet survives a save.
    std::optional<MJRecipe> back = RecipePackage::readFromFile(recipe.storedPackagePath());
    // The record read back is changed and saved again; the picture file must still be there
    // afterwards.
    back->setNote(QStringLiteral("changed"));
    QVERIFY(RecipePackage::writeToFile(*back));
    QVERIFY(QFileInfo::exists(image));
    QCOMPARE(back->image().pixelColor(2, 2), QColor(Qt::darkGreen));

    // A null image removes the picture file on the next save.
    back->setImage(QImage());
    QVERIFY(RecipePackage::writeToFile(*back));
    QVERIFY(!QFileInfo::exists(image));
}

void TestPackage::pictureSurvivesARename()
{
    MJRecipe recipe = fixtureRecipe(QStringLiteral("Tart"), 1);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    recipe.setImage(picture);
    QVERIFY(RecipePackage::writeToFile(recipe));
    std::optional<MJRecipe> back = RecipePackage::readFromFile(recipe.storedPackagePath());
    back->setName(QStringLiteral("Lemon Tart"));
    // The rename moves the package, and the picture has to move with it.
    QVERIFY(RecipePackage::writeToFile(*back));
    QVERIFY(QFileInfo::exists(back->storedPackagePath() + QStringLiteral("/image.tiff")));
}

void TestPackage::failedSaveKeepsThePreviousPackageAndTheDirtyFlag()
{
    MJRecipe recipe = fixtureRecipe(QStringLiteral("Pie"), 1);
    QVERIFY(RecipePackage::writeToFile(recipe));
    const QString package = recipe.storedPackagePath();
    // Something in the way of the new copy, as a full or broken disk would be.
    QVERIFY(Files::writeAtomically(package + QStringLiteral(".new"), "in the way"));
    recipe.setNote(QStringLiteral("lost?"));
    QVERIFY(!RecipePackage::writeToFile(recipe));
    // The failed save keeps the dirty flag and logs an error, and the package on disk still holds
    // the fixture note.
    QVERIFY(recipe.isChanged());
    QVERIFY(m_log->contains(
        QStringLiteral("There was an error writing recipe 'Pie' to disk. See previous errors.")));
    QCOMPARE(RecipePackage::readFromFile(package)->note(), QStringLiteral("Note of Pie"));
}

void TestPackage::recoveryAfterAnInterruptedSave_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("expectedNote");
    // Which copies exist when the process died: P the package, N the new copy
    // (complete or cut short), O the previous copy moved aside.
    QTest::newRow("after the move aside: N, O") << QStringLiteral("N O") << QStringLiteral("new");
    QTest::newRow("N cut short, O") << QStringLiteral("n O") << QStringLiteral("old");
    QTest::newRow("before the old copy was deleted: P, O")
        << QStringLiteral("P O") << QStringLiteral("new");
    QTest::newRow("while writing N: P, n") << QStringLiteral("Pold n") << QStringLiteral("old");
    QTest::newRow("first save, N only") << QStringLiteral("N") << QStringLiteral("new");
}

void TestPackage::recoveryAfterAnInterruptedSave()
{
    QFETCH(QString, state);
    QFETCH(QString, expectedNote);
    const QString package = Paths::recipesFolder() + QStringLiteral("/Soup.recipe");
    // Writes the same fixture recipe, id 7, to any path with the given note, so only the note
    // tells the copies apart.
    auto writeCopy = [](const QString &path, const QString &note) {
        MJRecipe recipe = fixtureRecipe(QStringLiteral("Soup"), 7);
        recipe.setNote(note);
        QVERIFY(RecipePackage::writeRecipeToFolder(recipe, path));
    };
    const QStringList parts = state.split(QLatin1Char(' '));
    for (const QString &part : parts) {
        if (part == QLatin1String("P"))
            writeCopy(package, QStringLiteral("new"));
        else if (part == QLatin1String("Pold"))
            writeCopy(package, QStringLiteral("old"));
        else if (part == QLatin1String("O"))
            writeCopy(package + QStringLiteral(".old"), QStringLiteral("old"));
        else if (part == QLatin1String("N"))
            writeCopy(package + QStringLiteral(".new"), QStringLiteral("new"));
        else if (part == QLatin1String("n")) {
            writeCopy(package + QStringLiteral(".new"), QStringLiteral("new"));
            QFile data(package + QStringLiteral(".new/Data.plist"));
            QVERIFY(data.open(QIODevice::ReadWrite));
            // Halving Data.plist leaves the new copy cut short.
            data.resize(data.size() / 2);
        }
    }
    // Recovery must leave exactly one package holding the note of the copy that wins.
    QVERIFY(RecipePackage::recover(package));
    QCOMPARE(recipesFolderEntries(), QStringList{QStringLiteral("Soup.recipe")});
    QCOMPARE(RecipePackage::readFromFile(package)->note(), expectedNote);
}

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
