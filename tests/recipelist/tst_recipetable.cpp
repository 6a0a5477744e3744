// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DefaultSettings.h"
#include "library/DragPayloads.h"
#include "library/RecipeSorting.h"
#include "recipelist/RecipeListCommands.h"
#include "recipelist/RecipeTableModel.h"
#include "TestEnvironment.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds a recipe with the given ID, name and rating; every recipe gets the same two categories,
// "Italian" then "Thai", and a cook time of "20" "minutes", which cellTexts relies on for its
// expected texts.
MJRecipePtr recipe(qint64 id, const QString &name, int rating = 0)
{
    auto r = std::make_shared<MJRecipe>();
    r->setRecipeID(id);
    r->setName(name);
    r->setRating(rating);
    r->setCategories({QStringLiteral("Italian"), QStringLiteral("Thai")});
    r->setCookTime({QStringLiteral("20"), QStringLiteral("minutes")});
    return r;
}

// Collects column 1 of every row in display order, so it reads names only when "name" is the
// second column given to setColumns, as in sortingAndDescendingReversal where "icon" comes first.
QStringList names(const RecipeTableModel &model)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list.append(model.index(row, 1).data().toString());
    return list;
}

} // namespace

class TestRecipeTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function, so each test gets fresh defaults: sort choices and mark
    // lists written by one test never reach the next, and every new model starts from the
    // registered sort.
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        DefaultSettings::registerWith(m_env->defaults());
    }

    // Header clicks: ascending, then the same rows reversed, then another
    // column ascending again.
    void sortingAndDescendingReversal()
    {
        // Under the registered ascending name sort, "apple pie" comes before "Congee", so names
        // are compared without regard to case.
        RecipeTableModel model(m_env->defaults());
        model.setColumns({"icon", "name", "rating"});
        model.displayRecipes(
            {recipe(1, "Pesto", 4), recipe(2, "apple pie", 2), recipe(3, "Congee", 4)},
            RecipeTableModel::Library);
        // The registered sort is by name, ascending.
        QCOMPARE(names(model), (QStringList{"apple pie", "Congee", "Pesto"}));
        // Sorting again by the column already sorted returns true and flips the direction, as a
        // second header click would.
        QVERIFY(model.sortByColumn("name"));
        QVERIFY(model.sortDescending());
        QCOMPARE(names(model), (QStringList{"Pesto", "Congee", "apple pie"}));
        // rowOf maps a recipe ID to its current row: ID 2, "apple pie", is last once the order is
        // reversed.
        QCOMPARE(model.rowOf(2), 2);
        // IDs 1 and 2 are "Pesto" at row 0 and "apple pie" at row 2 in the reversed order.
        QCOMPARE(model.rowsOf({1, 2}), (QList<int>{0, 2}));
        // A different column starts ascending again, whatever the direction of the previous one.
        QVERIFY(model.sortByColumn("rating"));
        QVERIFY(!model.sortDescending());
        // In ascending rating order, "apple pie" (2) comes before the two recipes rated 4.
        QCOMPARE(model.recipeAt(0)->name(), QStringLiteral("apple pie"));
        // "source" was not passed to setColumns, and sortByColumn returns false for it.
        QVERIFY(!model.sortByColumn("source"));

        // A new list is sorted by the last sorted column at once.
        model.displayRecipes({recipe(4, "B", 5), recipe(5, "A", 1)}, RecipeTableModel::Playlist);
        // The new list is put in rating order at once: "A" (1) before "B" (5), in playlist mode as
        // in the library.
        QCOMPARE(names(model), (QStringList{"A", "B"}));
        // The next start sorts as the user left it.
        RecipeTableModel next(m_env->defaults());
        // Built from the same defaults, the second model reads back the column and direction the
        // first one left there.
        QCOMPARE(next.sortColumn(), QStringLiteral("rating"));
        QVERIFY(!next.sortDescending());
    }

    // A narrowed list sorts as the full sort would, also after an edit.
    void narrowedListsKeepTheFullOrder()
    {
        RecipeTableModel model(m_env->defaults());
        model.setColumns({"name", "rating"});
        QList<MJRecipePtr> all;
        // Mixed-case names with ratings i % 3 give ties on every rating, so tie-breaking has to
        // agree with RecipeSorting, not just the ratings.
        const QStringList names{"b", "A", "c", "a", "B", "d", "C", "e"};
        for (int i = 0; i < names.size(); ++i)
            all.append(recipe(i + 1, names.at(i), i % 3));
        // The sort is chosen before the first display, so the full list is shown already in rating
        // order.
        model.sortByColumn("rating");
        model.displayRecipes(all, RecipeTableModel::Library);
        QList<MJRecipePtr> subset;
        // Keeps indices 0, 2, 4, 6: "b" (0), "c" (2), "B" (1), "C" (0), two of them tied at rating
        // 0.
        for (int i = 0; i < all.size(); i += 2)
            subset.append(all.at(i));
        // Takes the list by value and sorts the copy with RecipeSorting, giving the order the
        // model must reproduce for the same recipes.
        auto expected = [](QList<MJRecipePtr> list) {
            RecipeSorting::sortRecipes(list, RecipeSorting::Column::Rating);
            return list;
        };
        model.displayRecipes(subset, RecipeTableModel::Library);
        QCOMPARE(model.recipes(), expected(subset));
        // Column 1 is the rating here; row 0 holds a rating-0 recipe, and raising it to 5 must
        // move it to the end once the list is shown again, as the next checks confirm.
        QVERIFY(model.setData(model.index(0, 1), 5));
        model.displayRecipes(subset, RecipeTableModel::Library);
        QCOMPARE(model.recipes(), expected(subset));
        QCOMPARE(model.recipes().last()->rating(), 5);
        // A record changed elsewhere (renamed, re-rated) is sorted anew once
        // the change is announced.
        subset.first()->setRating(4);
        // The rating was changed on the object, not through setData, so the model is told
        // explicitly before the list is shown again.
        model.invalidateOrder();
        model.displayRecipes(subset, RecipeTableModel::Library);
        QCOMPARE(model.recipes(), expected(subset));
    }

    void cellTexts()
    {
        // text() is static and takes a recipe and a column key, so no model is needed here.
        const MJRecipePtr r = recipe(1, "Pad Thai");
        r->setYield(MJYield::yieldWithAmount(QStringLiteral("4"), QStringLiteral("servings")));
        // Only the first of the two categories is shown.
        QCOMPARE(RecipeTableModel::text(*r, "category"), QStringLiteral("Italian"));
        // Amount and unit are joined by one space.
        QCOMPARE(RecipeTableModel::text(*r, "cook"), QStringLiteral("20 minutes"));
        QCOMPARE(RecipeTableModel::text(*r, "servings"), QStringLiteral("4 servings"));
        r->setCategories({});
        // With no categories the cell text is a null QString.
        QCOMPARE(RecipeTableModel::text(*r, "category"), QString());
    }

    void statusPictures()
    {
        Defaults &defaults = m_env->defaults();
        // IDs 2 and 3 count as new, ID 4 as imported; the model reads these lists from the
        // defaults it is given.
        defaults.setValue("NEWRECIPES", QVariantList{2, 3});
        defaults.setValue("IMPORTEDIDS", QVariantList{4});
        // Recipe 2 is both new and cooked, and picture(2) shows the cooked mark, so cooked takes
        // precedence over new.
        const MJRecipePtr cookedNew = recipe(2, "a");
        cookedNew->setCooked(true);
        const MJRecipePtr online = recipe(5, "e");
        online->setOnline(true);
        RecipeTableModel model(defaults);
        model.setColumns({"icon", "name"});
        model.displayRecipes(
            {recipe(1, "plain"), cookedNew, recipe(3, "new"), recipe(4, "imported"), online},
            RecipeTableModel::Library);
        model.sortByColumn("name");
        // Looks each recipe up by ID, so the checks hold whatever row the name sort puts it on.
        auto picture = [&model](qint64 id) {
            return model.index(model.rowOf(id), 0)
                .data(RecipeTableModel::PictureNameRole)
                .toString();
        };
        QCOMPARE(picture(1), QString());
        QCOMPARE(picture(2), QStringLiteral("cooked_small"));
        QCOMPARE(picture(3), QStringLiteral("new_small"));
        QCOMPARE(picture(4), QStringLiteral("download_small2"));
        // An online recipe gets the same picture as an imported one, with no entry in IMPORTEDIDS.
        QCOMPARE(picture(5), QStringLiteral("download_small2"));
        // Marks follow the settings when the list is shown again.
        defaults.setValue("IMPORTEDIDS", QVariantList{1, 4});
        // Rereads the mark lists from the defaults without a new displayRecipes call.
        model.refreshMarks();
        QCOMPARE(picture(1), QStringLiteral("download_small2"));
        // Imported recipes are marked in the library only.
        model.displayRecipes(model.recipes(), RecipeTableModel::Playlist);
        // ID 4 is still in IMPORTEDIDS but loses its mark in a playlist.
        QCOMPARE(picture(4), QString());
    }

    void ratingsAreSetInTheListOnly()
    {
        RecipeTableModel model(m_env->defaults());
        model.setColumns({"name", "rating", "difficulty"});
        const MJRecipePtr r = recipe(1, "Soup", 1);
        model.displayRecipes({r}, RecipeTableModel::Library);
        // Counts each edit the model announces; both accepted edits below must emit exactly one
        // signal each.
        QSignalSpy edited(&model, &RecipeTableModel::recipeEdited);
        QVERIFY(model.setData(model.index(0, 1), 4));
        QVERIFY(model.setData(model.index(0, 2), 3));
        // setData writes through to the recipe object the caller still holds, not to a copy.
        QCOMPARE(r->rating(), 4);
        QCOMPARE(r->difficulty(), 3);
        QCOMPARE(edited.count(), 2);
        // 5 is accepted elsewhere, so 6 is past the upper bound of a rating.
        QVERIFY(!model.setData(model.index(0, 1), 6));
        // The name column (column 0) takes no edits.
        QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("New name")));
        QCOMPARE(r->name(), QStringLiteral("Soup"));
        model.displayRecipes({r}, RecipeTableModel::Catalogue);
        // In catalogue mode even a valid rating is refused and the recipe keeps 4.
        QVERIFY(!model.setData(model.index(0, 1), 2));
        QCOMPARE(r->rating(), 4);
    }

    void dragPayloadsInRowOrder()
    {
        RecipeTableModel model(m_env->defaults());
        model.setColumns({"name"});
        model.displayRecipes({recipe(7, "b"), recipe(3, "a"), recipe(9, "c")},
                             RecipeTableModel::Library);
        // Recipes whose package is on disk carry it for a file manager, and
        // never as a move that would take it out of the library.
        const QString package = model.recipeAt(0)->recipePath();
        QVERIFY(QDir().mkpath(package));
        // The indexes are given as row 2 then row 0, yet the IDs come out as 3 and 9, so the
        // payload follows row order, not selection order.
        std::unique_ptr<QMimeData> data(model.mimeData({model.index(2, 0), model.index(0, 0)}));
        QVERIFY(data);
        QCOMPARE(DragPayloads::readRecipeIDs(data->data(DragPayloads::RecipesType)),
                 (QList<qint64>{3, 9}));
        // One URL only: the packages of IDs 7 and 9 were never created on disk.
        QCOMPARE(data->urls(), QList<QUrl>{QUrl::fromLocalFile(package)});
        // A copy only, so dropping on a file manager never moves a package out of the library.
        QCOMPARE(model.supportedDragActions(), Qt::CopyAction);
        model.displayRecipes(model.recipes(), RecipeTableModel::Catalogue);
        data.reset(model.mimeData({model.index(0, 0), model.index(1, 0)}));
        // Catalogue rows carry neither library IDs nor file URLs, only online IDs, again in row
        // order: rows 0 and 1 are IDs 3 and 7.
        QVERIFY(!data->hasFormat(DragPayloads::RecipesType));
        QVERIFY(!data->hasUrls());
        QCOMPARE(DragPayloads::readRecipeIDs(data->data(DragPayloads::OnlineRecipesType)),
                 (QList<qint64>{3, 7}));
    }

    // A double click or Return: catalogue recipes are downloaded or refused,
    // library recipes displayed or edited, as the setting says.
    void openCommand_data()
    {
        // Mode and setting are passed as plain ints; each row's name gives the mode and setting it
        // stands for.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("command");
        using C = RecipeListCommands::OpenCommand;
        QTest::newRow("library, display") << 0 << 1 << int(C::Display);
        QTest::newRow("library, edit") << 0 << 0 << int(C::Edit);
        QTest::newRow("smart playlist, display") << 3 << 2 << int(C::Display);
        QTest::newRow("catalogue, display") << 1 << 1 << int(C::ImportFromCatalogue);
        // Editing is refused for catalogue recipes, while the display setting turns into a
        // download.
        QTest::newRow("catalogue, edit") << 1 << 0 << int(C::Refused);
    }
    void openCommand()
    {
        QFETCH(int, mode);
        QFETCH(int, setting);
        QTEST(int(RecipeListCommands::openCommand(mode, setting)), "command");
    }

    void menuValidation_data()
    {
        // The tag, mode and listed numbers are passed to validateMenuItem unchanged; each row's
        // name tells the case it checks.
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("listed");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("catalogue display") << 10 << 1 << 5 << true;
        QTest::newRow("catalogue other") << 3 << 1 << 5 << false;
        // The same tag is refused in a smart playlist but allowed in an empty playlist, so it does
        // not depend on there being recipes listed.
        QTest::newRow("new in smart") << 9 << 3 << 5 << false;
        QTest::newRow("new in empty playlist") << 9 << 2 << 0 << true;
        QTest::newRow("other with recipes") << 4 << 0 << 1 << true;
        // With no recipes listed, the tag enabled with one recipe is disabled.
        QTest::newRow("other without") << 4 << 0 << 0 << false;
    }
    void menuValidation()
    {
        QFETCH(int, tag);
        QFETCH(int, mode);
        QFETCH(int, listed);
        QFETCH(bool, enabled);
        QCOMPARE(RecipeListCommands::validateMenuItem(tag, mode, listed), enabled);
    }

    void deleting()
    {
        using RecipeListCommands::deleteRequest;
        // Two recipes give the plural "recipes" in the message; the playlist case below passes one
        // and gets "recipe".
        const auto library = deleteRequest(RecipeTableModel::Library, 2, false);
        QVERIFY(library.fromLibrary);
        QCOMPARE(library.silencingKey, QStringLiteral("DontConfirmDeleteRecipe"));
        QCOMPARE(library.okTitle, QStringLiteral("Move to Trash"));
        QCOMPARE(library.message,
                 QStringLiteral("Are you sure you want to delete the selected recipes?"));
        const auto playlist = deleteRequest(RecipeTableModel::Playlist, 1, false);
        QVERIFY(!playlist.fromLibrary);
        QCOMPARE(playlist.silencingKey, QStringLiteral("DontConfirmDeleteRecipeFromPlaylist"));
        QCOMPARE(
            playlist.message,
            QStringLiteral("Are you sure you want to remove the selected recipe from the group?"));
        // The third argument makes a playlist delete from the library itself instead of removing
        // from the group.
        QVERIFY(deleteRequest(RecipeTableModel::Playlist, 1, true).fromLibrary);
        // Deleting is refused in a smart playlist; the catalogue gives only a log line.
        QVERIFY(deleteRequest(RecipeTableModel::SmartPlaylist, 1, false).refused);
        QCOMPARE(deleteRequest(RecipeTableModel::Catalogue, 1, false).logLine,
                 QStringLiteral("Cannot delete recipes from the online catalogue."));
    }

    void ratingMarksAndDrops()
    {
        // A common rating exists only when every recipe has the same one; differing ratings and an
        // empty list both give nullopt.
        QCOMPARE(RecipeListCommands::commonRating({recipe(1, "a", 3), recipe(2, "b", 3)}), 3);
        QCOMPARE(RecipeListCommands::commonRating({recipe(1, "a", 3), recipe(2, "b", 4)}),
                 std::nullopt);
        QCOMPARE(RecipeListCommands::commonRating({}), std::nullopt);
        const QStringList types{"mmf", "xml", "txt"};
        // Extensions are compared without regard to case ("TXT" matches "txt"); when all are
        // supported the result is an empty QString.
        QCOMPARE(RecipeListCommands::unsupportedExtension({"/a/x.mmf", "/a/y.TXT"}, types),
                 QString());
        // Only the first unsupported extension is reported: "doc", not "pdf".
        QCOMPARE(
            RecipeListCommands::unsupportedExtension({"/a/x.mmf", "/a/y.doc", "/a/z.pdf"}, types),
            QStringLiteral("doc"));
    }

private:
    // Replaced in init before each test function.
    std::unique_ptr<TestEnvironment> m_env;
};

// Runs under a QCoreApplication with no GUI, which is enough since only models and helpers are
// tested.
QTEST_GUILESS_MAIN(TestRecipeTable)
#include "tst_recipetable.moc"
