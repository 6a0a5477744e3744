// SPDX-License-Identifier: GPL-3.0-or-later
// The cuisine, course and ingredient indexes on their own.
#include "library/MJCourseController.h"
#include "library/MJCuisineController.h"
#include "library/MJIngredientRecipeMappingController.h"
#include "LibraryFixtures.h"
#include "platform/Errors.h"

#include <functional>
#include <QtTest>
#include <thread>

namespace {

MJRecipePtr recipeWith(const QString &name, const QStringList &categories,
                       const QString &course = QString(), const QStringList &ingredientNames = {})
{
    // The recipe is shared, and the groups below hold these pointers, so a group member is this
    // exact object and not an equal copy. Every ingredient gets the amount 1.25 and no unit.
    auto recipe = std::make_shared<MJRecipe>(fixtureRecipe(name));
    recipe->setCategories(categories);
    recipe->setCourse(course);
    QList<MJIngredient> ingredients;
    for (const QString &ingredientName : ingredientNames) {
        MJIngredient ingredient;
        ingredient.setAmount(1.25);
        ingredient.setName(ingredientName);
        ingredients.append(ingredient);
    }
    recipe->setBaseIngredients(ingredients);
    // The recipe is cleared last, so a test can tell whether a controller call marked it changed.
    recipe->setChanged(false);
    return recipe;
}

QStringList namesOf(const QList<MJRecipePtr> &recipes)
{
    // Recipe names in list order make failed comparisons readable.
    QStringList names;
    for (const MJRecipePtr &recipe : recipes)
        names.append(recipe->name());
    return names;
}

// The error a call raises: its name and reason; empty when it raises none.
QString errorOf(const std::function<void()> &call)
{
    // Only MarjolenError and its subclasses are caught. Any other exception escapes and fails the
    // test as a crash.
    try {
        call();
    } catch (const MarjolenError &error) {
        return error.name() + QStringLiteral(": ") + error.reason();
    }
    return QString();
}

// Every absent-argument failure has this prefix, so each row only needs its reason.
const QString Invalid = QStringLiteral("InvalidArgumentError: ");

} // namespace

class TestRecipeGroups : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void groupRecords();
    void absentArguments_data();
    void absentArguments();
    void cuisinesFromCategories();
    void fileAndSyncCuisines();
    void renameCuisineAcrossRecipes();
    void renameAndRemoveCuisineEdges();
    void courses();
    void ingredients();
    void classLevelOperations();
    void deferredFiling();
    void oneLargeGroupFillsInLinearTime();
    void fillingWhileReading();
};

void TestRecipeGroups::groupRecords()
{
    MJCuisine cuisine;
    // A default cuisine has an empty name and no recipes.
    QCOMPARE(cuisine.name(), QString());
    QVERIFY(cuisine.recipes().isEmpty());
    // Constructors and setters refuse absent values with InvalidArgumentError. Each gives its own
    // reason, such as "nil cuisine" or "nil recipes".
    QCOMPARE(errorOf([] { MJCuisine(std::nullopt); }), Invalid + QStringLiteral("nil cuisine"));
    QCOMPARE(errorOf([] { MJCourse(std::nullopt); }), Invalid + QStringLiteral("nil course"));
    QCOMPARE(errorOf([] { MJIngredientRecipeMapping(std::nullopt); }),
             Invalid + QStringLiteral("nil ingredient"));
    QCOMPARE(errorOf([&] { cuisine.setName(std::nullopt); }), Invalid + QStringLiteral("nil name"));
    QCOMPARE(errorOf([&] { cuisine.setRecipes(std::nullopt); }),
             Invalid + QStringLiteral("nil recipes"));
    QCOMPARE(errorOf([&] { cuisine.addRecipe(nullptr); }), Invalid + QStringLiteral("nil recipe"));

    const MJRecipePtr a = recipeWith(QStringLiteral("A"), {});
    const MJRecipePtr b = recipeWith(QStringLiteral("B"), {});
    // An equal copy is another record: filed on its own.
    const auto copyOfA = std::make_shared<MJRecipe>(*a);
    // setRecipes drops null pointers and repeated pointers and keeps first-seen order, so {a, b,
    // a, null} becomes {a, b}.
    cuisine.setRecipes(QList<MJRecipePtr>{a, b, a, nullptr});
    QCOMPARE(cuisine.recipes(), (QList<MJRecipePtr>{a, b}));
    // addRecipe returns false for a pointer already in the group. It accepts copyOfA even though
    // it equals a, because membership goes by pointer.
    QVERIFY(!cuisine.addRecipe(b));
    QVERIFY(cuisine.addRecipe(copyOfA));
    cuisine.removeRecipe(a);
    // Removing a takes out only that pointer. The equal copy stays, so b and copyOfA are left in
    // that order.
    QCOMPARE(cuisine.recipes(), (QList<MJRecipePtr>{b, copyOfA}));
    QVERIFY(cuisine.addRecipe(a)); // back at the end
    QCOMPARE(cuisine.recipes().last(), a);
}

void TestRecipeGroups::absentArguments_data()
{
    QTest::addColumn<std::function<void()>>("call");
    QTest::addColumn<QString>("reason");
    // The rows' lambdas run after this data function has returned. So the controllers are static,
    // and the recipe and name are captured by value.
    static MJCuisineController cuisines;
    static MJCourseController courses;
    static MJIngredientRecipeMappingController ingredients;
    const MJRecipePtr recipe = recipeWith(QStringLiteral("R"), {});
    const QString name = QStringLiteral("x");
    auto row = [](const char *tag, std::function<void()> call, const char *reason) {
        QTest::newRow(tag) << call << QString::fromLatin1(reason);
    };
    row(
        "addCuisine", [] { cuisines.addCuisine(std::nullopt); }, "nil cuisine");
    row(
        "addCuisinesForRecipe", [] { cuisines.addCuisinesForRecipe(nullptr); }, "nil recipe");
    row(
        "addRecipe to no cuisine", [=] { cuisines.addRecipe(recipe, std::nullopt); },
        "nil cuisine");
    row(
        "addRecipe no recipe to cuisine", [=] { cuisines.addRecipe(nullptr, name); }, "nil recipe");
    // Both syncRecipe variants report a missing recipe as "Recipe cannot be nil", not "nil
    // recipe".
    row(
        "syncRecipe cuisines", [] { cuisines.syncRecipe(nullptr, {}); }, "Recipe cannot be nil");
    row(
        "renameCuisine old", [=] { cuisines.renameCuisine(std::nullopt, name); }, "nil oldCuisine");
    row(
        "renameCuisine new", [=] { cuisines.renameCuisine(name, std::nullopt); }, "nil newCuisine");
    row(
        "removeCuisine", [] { cuisines.removeCuisine(std::nullopt); }, "nil cuisine");
    row(
        "recipesForCuisine", [] { cuisines.recipesForCuisine(std::nullopt); }, "nil cuisine");
    // The class-level helpers take optional lists, and an absent list is reported by naming the
    // argument.
    row(
        "cuisinesForRecipes", [] { MJCuisineController::cuisinesForRecipes(std::nullopt); },
        "The recipesArray was nil");
    row(
        "recipesForCuisines names",
        [] { MJCuisineController::recipesForCuisines(std::nullopt, QList<MJRecipePtr>{}); },
        "The cuisinesArray was nil");
    row(
        "recipesForCuisines recipes",
        [] { MJCuisineController::recipesForCuisines(QStringList{}, std::nullopt); },
        "The recipesArray was nil");
    row(
        "addCourse", [] { courses.addCourse(std::nullopt); }, "nil course");
    row(
        "addCoursesForRecipe", [] { courses.addCoursesForRecipe(nullptr); }, "nil recipe");
    row(
        "addRecipe to no course", [=] { courses.addRecipe(recipe, std::nullopt); }, "nil course");
    row(
        "syncRecipe course", [=] { courses.syncRecipe(nullptr, name); }, "Recipe cannot be nil");
    row(
        "renameCourse old", [=] { courses.renameCourse(std::nullopt, name); }, "nil oldCourse");
    row(
        "renameCourse new", [=] { courses.renameCourse(name, std::nullopt); }, "nil newCourse");
    row(
        "removeCourse", [] { courses.removeCourse(std::nullopt); }, "nil course");
    row(
        "removeRecipe from courses", [] { courses.removeRecipe(nullptr); }, "nil recipe");
    row(
        "recipesForCourses names",
        [] { MJCourseController::recipesForCourses(std::nullopt, QList<MJRecipePtr>{}); },
        "The coursesArray was nil");
    row(
        "addIngredient none", [] { ingredients.addIngredient(std::nullopt); }, "nil ingredient");
    // An empty string is refused like an absent one. A name of only spaces is accepted without
    // error, as the ingredients test shows.
    row(
        "addIngredient empty", [] { ingredients.addIngredient(QString()); }, "nil ingredient");
    row(
        "recipesForIngredient", [] { ingredients.recipesForIngredient(std::nullopt); },
        "nil ingredient");
    row(
        "removeIngredient", [] { ingredients.removeIngredient(std::nullopt); }, "nil ingredient");
    row(
        "recipesForIngredients names",
        [] {
            MJIngredientRecipeMappingController::recipesForIngredients(std::nullopt,
                                                                       QList<MJRecipePtr>{});
        },
        "The ingredientsArray was nil");
    row(
        "ingredientsForRecipes",
        [] { MJIngredientRecipeMappingController::ingredientsForRecipes(std::nullopt); },
        "The recipesArray was nil");
}

void TestRecipeGroups::absentArguments()
{
    QFETCH(std::function<void()>, call);
    QFETCH(QString, reason);
    // A call that throws nothing gives an empty string, so the comparison also fails when no error
    // is raised.
    QCOMPARE(errorOf(call), Invalid + reason);
}

void TestRecipeGroups::cuisinesFromCategories()
{
    MJCuisineController cuisines;
    // "Thai" and " Thai" are trimmed to the same cuisine. The empty category and the tab-only one
    // are skipped, which leaves one cuisine.
    const MJRecipePtr thai =
        recipeWith(QStringLiteral("Green Curry"), {QStringLiteral("Thai"), QStringLiteral(" Thai"),
                                                   QString(), QStringLiteral("\t")});
    cuisines.addCuisinesForRecipe(thai);
    QCOMPARE(cuisines.cuisines(), QStringList{QStringLiteral("Thai")});
    QCOMPARE(cuisines.recipesForCuisine(QStringLiteral("Thai")), QList<MJRecipePtr>{thai});
    // Lookups trim the query too, so " Thai " finds the same group. An unknown cuisine gives an
    // empty list, not an error.
    QCOMPARE(cuisines.recipesForCuisine(QStringLiteral(" Thai ")), QList<MJRecipePtr>{thai});
    QVERIFY(cuisines.recipesForCuisine(QStringLiteral("Nordic")).isEmpty());

    // Empty and blank names create no cuisine. " Recipe 10 " is stored trimmed.
    cuisines.addCuisine(QString());
    cuisines.addCuisine(QStringLiteral("  "));
    cuisines.addCuisine(QStringLiteral(" Recipe 10 "));
    cuisines.addCuisine(QStringLiteral("recipe 2"));
    cuisines.addCuisine(QStringLiteral("asian"));
    // Sorted for people: case-blind, numbers by value.
    QCOMPARE(cuisines.cuisines(),
             (QStringList{QStringLiteral("asian"), QStringLiteral("recipe 2"),
                          QStringLiteral("Recipe 10"), QStringLiteral("Thai")}));
    // The dictionary of cuisine objects is keyed by the trimmed name.
    QCOMPARE(cuisines.cuisineObjectsDictionary().value(QStringLiteral("Recipe 10")).name(),
             QStringLiteral("Recipe 10"));
    QCOMPARE(cuisines.recipeCount(QStringLiteral("Thai")), 1);
}

void TestRecipeGroups::fileAndSyncCuisines()
{
    MJCuisineController cuisines;
    const MJRecipePtr recipe = recipeWith(QStringLiteral("Soup"), {QStringLiteral(" Thai")});
    cuisines.addCuisinesForRecipe(recipe);

    cuisines.addRecipe(recipe, QStringLiteral("Thai ")); // has it already, untrimmed
    QCOMPARE(recipe->categories(), QStringList{QStringLiteral(" Thai")});
    // A blank cuisine is ignored, and the recipe stays clean.
    cuisines.addRecipe(recipe, QStringLiteral("   ")); // no empty category
    QCOMPARE(recipe->categories(), QStringList{QStringLiteral(" Thai")});
    QVERIFY(!recipe->isChanged());
    // A new cuisine is added to the recipe's categories in trimmed form, at the end. This marks
    // the recipe changed and files it under that cuisine.
    cuisines.addRecipe(recipe, QStringLiteral(" Asian "));
    QCOMPARE(recipe->categories(), (QStringList{QStringLiteral(" Thai"), QStringLiteral("Asian")}));
    QVERIFY(recipe->isChanged());
    QCOMPARE(cuisines.recipesForCuisine(QStringLiteral("Asian")), QList<MJRecipePtr>{recipe});

    recipe->setChanged(false);
    cuisines.syncRecipe(recipe, {QStringLiteral(" Thai"), QStringLiteral("Asian")});
    QVERIFY(!recipe->isChanged()); // nothing to do

    // syncRecipe replaces the categories with the given list. It takes the recipe out of Thai,
    // which it no longer lists, and files it under Nordic.
    cuisines.syncRecipe(recipe, {QStringLiteral("Nordic"), QStringLiteral("Asian")});
    QCOMPARE(recipe->categories(),
             (QStringList{QStringLiteral("Nordic"), QStringLiteral("Asian")}));
    QVERIFY(cuisines.recipesForCuisine(QStringLiteral("Thai")).isEmpty());
    QCOMPARE(cuisines.recipesForCuisine(QStringLiteral("Asian")), QList<MJRecipePtr>{recipe});
    QCOMPARE(cuisines.recipesForCuisine(QStringLiteral("Nordic")), QList<MJRecipePtr>{recipe});
    // An emptied cuisine keeps its name: the preferences may still list it.
    QVERIFY(cuisines.cuisines().contains(QStringLiteral("Thai")));
}

void TestRecipeGroups::renameCuisineAcrossRecipes()
{
    MJCuisineController cuisines;
    const MJRecipePtr curry =
        recipeWith(QStringLiteral("Curry"), {QStringLiteral("Thai"), QStringLiteral("Soups")});
    const MJRecipePtr padded = recipeWith(QStringLiteral("Padded"), {QStringLiteral(" Thai ")});
    const MJRecipePtr both =
        recipeWith(QStringLiteral("Both"), {QStringLiteral("Asian"), QStringLiteral("Thai")});
    const MJRecipePtr other = recipeWith(QStringLiteral("Other"), {QStringLiteral("Soups")});
    for (const MJRecipePtr &recipe : {curry, padded, both, other})
        cuisines.addCuisinesForRecipe(recipe);

    // Renaming removes "Thai" from each recipe and adds "Asian" at the end, so Curry becomes
    // Soups, Asian. The padded " Thai " is matched after trimming. A recipe that already lists
    // Asian does not get it twice. Recipes without Thai stay clean.
    cuisines.renameCuisine(QStringLiteral("Thai"), QStringLiteral("Asian"));
    QCOMPARE(curry->categories(), (QStringList{QStringLiteral("Soups"), QStringLiteral("Asian")}));
    QCOMPARE(padded->categories(), QStringList{QStringLiteral("Asian")});
    QCOMPARE(both->categories(), QStringList{QStringLiteral("Asian")}); // not twice
    QCOMPARE(other->categories(), QStringList{QStringLiteral("Soups")});
    QVERIFY(curry->isChanged() && padded->isChanged() && both->isChanged());
    QVERIFY(!other->isChanged());
    // The old name is gone from the cuisine list, and its recipes now appear under the new name.
    QCOMPARE(cuisines.cuisines(), (QStringList{QStringLiteral("Asian"), QStringLiteral("Soups")}));
    QCOMPARE(
        namesOf(cuisines.recipesForCuisine(QStringLiteral("Asian"))),
        (QStringList{QStringLiteral("Both"), QStringLiteral("Curry"), QStringLiteral("Padded")}));

    // Removing a cuisine takes it out of every recipe that lists it and drops its name. Other now
    // has no categories at all.
    cuisines.removeCuisine(QStringLiteral("Soups"));
    QCOMPARE(curry->categories(), QStringList{QStringLiteral("Asian")});
    QVERIFY(other->categories().isEmpty());
    QCOMPARE(cuisines.cuisines(), QStringList{QStringLiteral("Asian")});
}

void TestRecipeGroups::renameAndRemoveCuisineEdges()
{
    MJCuisineController cuisines;
    const MJRecipePtr curry = recipeWith(QStringLiteral("Curry"), {QStringLiteral("Thai")});
    cuisines.addCuisinesForRecipe(curry);
    // Renaming a cuisine that does not exist raises its own error type, not InvalidArgumentError.
    QCOMPARE(errorOf([&] {
                 cuisines.renameCuisine(QStringLiteral("Nordic"), QStringLiteral("Danish"));
             }),
             QStringLiteral("MJCuisineDoesNotExistException: cuisine does not exist"));
    // The placeholder of a cuisine just added in the preferences.
    QCOMPARE(errorOf([&] {
                 // "New Cuisine" is exempt from that check: renaming it simply adds the new name.
                 cuisines.renameCuisine(QStringLiteral("New Cuisine"), QStringLiteral("Nordic"));
             }),
             QString());
    QCOMPARE(cuisines.cuisines(), (QStringList{QStringLiteral("Nordic"), QStringLiteral("Thai")}));
    // Renaming to its own name keeps the cuisine and its recipes.
    cuisines.renameCuisine(QStringLiteral("Thai"), QStringLiteral(" Thai"));
    // " Thai" trims to the same name, so the group and its recipe are unchanged and the recipe
    // stays clean.
    QCOMPARE(cuisines.recipesForCuisine(QStringLiteral("Thai")), QList<MJRecipePtr>{curry});
    QVERIFY(!curry->isChanged());
    cuisines.removeCuisine(QStringLiteral("Japanese")); // no group: nothing happens
    QCOMPARE(cuisines.cuisines().size(), 2);
}

void TestRecipeGroups::courses()
{
    MJCourseController courses;
    // " Dinner" files under "Dinner". A recipe with an empty course is filed nowhere. "N/A" is
    // listed as a course of its own. The null entry is skipped.
    const MJRecipePtr roast = recipeWith(QStringLiteral("Roast"), {}, QStringLiteral("Dinner"));
    const MJRecipePtr stew = recipeWith(QStringLiteral("Stew"), {}, QStringLiteral(" Dinner"));
    const MJRecipePtr none = recipeWith(QStringLiteral("Toast"), {}, QString());
    const MJRecipePtr na = recipeWith(QStringLiteral("Tea"), {}, QStringLiteral("N/A"));
    courses.addCoursesForRecipes({roast, stew, none, na, nullptr});
    QCOMPARE(courses.courses(), (QStringList{QStringLiteral("Dinner"), QStringLiteral("N/A")}));
    QCOMPARE(courses.recipesForCourse(QStringLiteral("Dinner")), (QList<MJRecipePtr>{roast, stew}));

    // A recipe files under one course only.
    courses.syncRecipe(stew, QStringLiteral("Lunch "));
    // syncRecipe trims the course, writes it into the recipe and moves the recipe from its old
    // group to the new one.
    QCOMPARE(stew->course(), QStringLiteral("Lunch"));
    QCOMPARE(courses.recipesForCourse(QStringLiteral("Dinner")), QList<MJRecipePtr>{roast});
    QCOMPARE(courses.recipesForCourse(QStringLiteral("Lunch")), QList<MJRecipePtr>{stew});
    // Filing Roast under Supper takes it out of Dinner. The next line puts it back under Dinner.
    courses.addRecipe(roast, QStringLiteral("Supper"));
    QVERIFY(courses.recipesForCourse(QStringLiteral("Dinner")).isEmpty());
    courses.addRecipe(roast, QStringLiteral("Dinner"));

    // Removing a course sets each of its recipes to "N/A" and files them there, after the recipes
    // already in N/A.
    courses.removeCourse(QStringLiteral("Dinner"));
    QCOMPARE(roast->course(), QStringLiteral("N/A"));
    QCOMPARE(courses.recipesForCourse(QStringLiteral("N/A")), (QList<MJRecipePtr>{na, roast}));
    QVERIFY(!courses.courses().contains(QStringLiteral("Dinner")));
    // "N/A" itself cannot be removed. Its two recipes stay filed and keep their course.
    courses.removeCourse(QStringLiteral("N/A"));
    QCOMPARE(courses.recipesForCourse(QStringLiteral("N/A")).size(), 2);
    QCOMPARE(na->course(), QStringLiteral("N/A"));

    // Renaming a course updates the recipes and the group. Renaming a missing course raises an
    // error, except for the "New Course" placeholder, which just adds the new name.
    courses.renameCourse(QStringLiteral("Lunch"), QStringLiteral("Brunch"));
    QCOMPARE(stew->course(), QStringLiteral("Brunch"));
    QCOMPARE(courses.recipesForCourse(QStringLiteral("Brunch")), QList<MJRecipePtr>{stew});
    QCOMPARE(errorOf([&] { courses.renameCourse(QStringLiteral("Lunch"), QStringLiteral("x")); }),
             QStringLiteral("MJCourseDoesNotExistException: course does not exist"));
    QCOMPARE(errorOf([&] {
                 courses.renameCourse(QStringLiteral("New Course"), QStringLiteral("Tea Time"));
             }),
             QString());
    QVERIFY(courses.courses().contains(QStringLiteral("Tea Time")));

    // A recipe removed from the courses is given "N/A" and filed there.
    courses.removeRecipe(stew);
    QCOMPARE(stew->course(), QStringLiteral("N/A"));
    QVERIFY(courses.recipesForCourse(QStringLiteral("Brunch")).isEmpty());
    QVERIFY(courses.recipesForCourse(QStringLiteral("N/A")).contains(stew));
}

void TestRecipeGroups::ingredients()
{
    MJIngredientRecipeMappingController ingredients;
    // Soup has five ingredient rows: "salt" and " salt " trim to one name, and the blank row is
    // skipped.
    const MJRecipePtr soup =
        recipeWith(QStringLiteral("Soup"), {}, QString(),
                   {QStringLiteral("salt"), QStringLiteral(" salt "), QStringLiteral("  "),
                    QStringLiteral("stock"), QStringLiteral("pepper")});
    const MJRecipePtr bread = recipeWith(QStringLiteral("Bread"), {}, QString(),
                                         {QStringLiteral("flour"), QStringLiteral("salt")});
    ingredients.addIngredientsForRecipes({soup, bread});
    ingredients.addIngredient(QStringLiteral("   ")); // blank: no group, no error
    // Ingredient names are listed sorted, and each one appears once.
    QCOMPARE(ingredients.ingredients(),
             (QStringList{QStringLiteral("flour"), QStringLiteral("pepper"), QStringLiteral("salt"),
                          QStringLiteral("stock")}));
    QCOMPARE(ingredients.recipesForIngredient(QStringLiteral("salt")),
             (QList<MJRecipePtr>{soup, bread}));

    // Renaming changes every row that uses the name, including the padded " salt " row. Amounts
    // are kept and the recipe becomes dirty. The renamed group keeps its recipes in the same
    // order.
    ingredients.renameIngredient(QStringLiteral("salt"), QStringLiteral("sea salt"));
    QCOMPARE(soup->baseIngredients().at(0).name(), QStringLiteral("sea salt"));
    QCOMPARE(soup->baseIngredients().at(1).name(), QStringLiteral("sea salt"));
    QCOMPARE(soup->baseIngredients().at(0).amount(), 1.25);
    QVERIFY(soup->isChanged());
    QCOMPARE(ingredients.recipesForIngredient(QStringLiteral("sea salt")),
             (QList<MJRecipePtr>{soup, bread}));
    QVERIFY(!ingredients.ingredients().contains(QStringLiteral("salt")));
    QCOMPARE(
        errorOf([&] { ingredients.renameIngredient(QStringLiteral("salt"), QStringLiteral("x")); }),
        QStringLiteral("MJIngredientDoesNotExistException: ingredient does not exist"));

    // Removing a name never edits recipes: the editor took one recipe's row,
    // and the name goes only when no recipe uses it any more.
    ingredients.removeIngredient(QStringLiteral("pepper"));
    // While Soup still uses pepper, removing the name changes nothing: the five rows and the
    // "pepper" name both stay.
    QCOMPARE(soup->baseIngredients().size(), 5);
    QVERIFY(ingredients.ingredients().contains(QStringLiteral("pepper")));
    QList<MJIngredient> withoutPepper = soup->baseIngredients();
    // The last row of Soup is the pepper row. Once it is gone, nothing uses pepper and the name
    // can be removed.
    withoutPepper.removeLast();
    soup->setBaseIngredients(withoutPepper);
    ingredients.removeIngredient(QStringLiteral("pepper"));
    QVERIFY(!ingredients.ingredients().contains(QStringLiteral("pepper")));
    QCOMPARE(soup->baseIngredients().size(), 4);

    // An edited recipe is filed under exactly what it uses now.
    QList<MJIngredient> edited = bread->baseIngredients();
    edited[0].setName(QStringLiteral("rye flour"));
    bread->setBaseIngredients(edited);
    // refileRecipe files Bread under what it uses now: it leaves "flour", joins "rye flour", and
    // keeps its place after Soup under "sea salt".
    ingredients.refileRecipe(bread);
    QVERIFY(ingredients.recipesForIngredient(QStringLiteral("flour")).isEmpty());
    QCOMPARE(ingredients.recipesForIngredient(QStringLiteral("rye flour")),
             QList<MJRecipePtr>{bread});
    QCOMPARE(ingredients.recipesForIngredient(QStringLiteral("sea salt")),
             (QList<MJRecipePtr>{soup, bread}));
}

void TestRecipeGroups::classLevelOperations()
{
    // The recipe list below contains a twice, and c has no categories, course or ingredients.
    const MJRecipePtr a = recipeWith(QStringLiteral("A"), {QStringLiteral("Thai"), QString()},
                                     QStringLiteral("Lunch"), {QStringLiteral("rice")});
    const MJRecipePtr b =
        recipeWith(QStringLiteral("B"), {QStringLiteral(" Thai"), QStringLiteral("Soups")},
                   QStringLiteral("Lunch"), {QStringLiteral("stock"), QStringLiteral("rice")});
    const MJRecipePtr c = recipeWith(QStringLiteral("C"), {}, QString(), {});
    const QList<MJRecipePtr> recipes{a, b, c, a};

    // The class-level helpers collect trimmed names once each and skip empty ones. "Thai" and "
    // Thai" give one entry.
    QCOMPARE(MJCuisineController::cuisinesForRecipes(recipes),
             (QStringList{QStringLiteral("Thai"), QStringLiteral("Soups")}));
    QCOMPARE(MJCourseController::coursesForRecipes(recipes), QStringList{QStringLiteral("Lunch")});
    QCOMPARE(MJIngredientRecipeMappingController::ingredientsForRecipes(recipes),
             (QStringList{QStringLiteral("rice"), QStringLiteral("stock")}));

    // Matching recipes come back once each, even though a appears twice in the input.
    QCOMPARE(MJCuisineController::recipesForCuisines(QStringList{QStringLiteral("Thai")}, recipes),
             (QList<MJRecipePtr>{a, b}));
    QCOMPARE(MJCuisineController::recipesForCuisines(QStringList{QStringLiteral("Soups")}, recipes),
             QList<MJRecipePtr>{b});
    // An "All ..." entry among the names selects every distinct recipe in the list, c included.
    QCOMPARE(MJCuisineController::recipesForCuisines(
                 QStringList{QStringLiteral("Thai"), QStringLiteral("All Cuisines")}, recipes),
             (QList<MJRecipePtr>{a, b, c}));
    QCOMPARE(MJCourseController::recipesForCourses(
                 QStringList{QStringLiteral("Lunch"), QStringLiteral("All Courses")}, recipes),
             (QList<MJRecipePtr>{a, b, c}));
    // A course that no recipe uses gives an empty list.
    QCOMPARE(MJCourseController::recipesForCourses(QStringList{QStringLiteral("Dinner")}, recipes),
             QList<MJRecipePtr>{});
    QCOMPARE(MJIngredientRecipeMappingController::recipesForIngredients(
                 QStringList{QStringLiteral("stock")}, recipes),
             QList<MJRecipePtr>{b});
    QCOMPARE(MJIngredientRecipeMappingController::recipesForIngredients(
                 QStringList{QStringLiteral("All Ingredients")}, recipes)
                 .size(),
             3);
}

void TestRecipeGroups::deferredFiling()
{
    MJCourseController courses;
    QList<MJRecipePtr> loaded;
    for (int i = 0; i < 5; ++i)
        loaded.append(recipeWith(QStringLiteral("Loaded %1").arg(i), {}, QStringLiteral("Dinner")));
    // Five deferred recipes with a batch of 2 leave 3 still to file, and that count is what the
    // call returns.
    courses.deferRecipes(loaded);
    QCOMPARE(courses.fileDeferredRecipes(2), 3);
    // What comes later files after what was deferred, whoever asks first.
    const MJRecipePtr later = recipeWith(QStringLiteral("Later"), {}, QStringLiteral("Dinner"));
    // Filing a new recipe first files whatever is still deferred, so the five loaded recipes come
    // before Later and no deferred recipes remain.
    courses.addCoursesForRecipe(later);
    QCOMPARE(courses.recipesForCourse(QStringLiteral("Dinner")),
             loaded + QList<MJRecipePtr>{later});
    QCOMPARE(courses.fileDeferredRecipes(2), 0);

    MJIngredientRecipeMappingController ingredients;
    ingredients.deferRecipes(
        {recipeWith(QStringLiteral("Soup"), {}, QString(), {QStringLiteral("leek")})});
    // Reading the ingredient names first files the deferred queue. That is why "leek" appears, and
    // why a later batch call finds nothing left.
    QCOMPARE(ingredients.ingredients(), QStringList{QStringLiteral("leek")});
    QCOMPARE(ingredients.fileDeferredRecipes(10), 0);
}

void TestRecipeGroups::oneLargeGroupFillsInLinearTime()
{
    // A membership check by scanning the group would make this quadratic
    // (billions of comparisons); the set keeps it to one pass.
    constexpr int Count = 100000;
    QList<MJRecipePtr> recipes;
    recipes.reserve(Count);
    // Every recipe is a separate object with the same value. Membership goes by pointer, so none
    // of the 100000 is treated as a duplicate.
    const MJRecipe prototype = *recipeWith(QStringLiteral("R"), {QStringLiteral("Italian")},
                                           QStringLiteral("Dinner"), {QStringLiteral("salt")});
    for (int i = 0; i < Count; ++i)
        recipes.append(std::make_shared<MJRecipe>(prototype));
    MJCuisineController cuisines;
    MJCourseController courses;
    MJIngredientRecipeMappingController ingredients;
    cuisines.addCuisinesForRecipes(recipes);
    courses.addCoursesForRecipes(recipes);
    ingredients.addIngredientsForRecipes(recipes);
    // Filing the same pointers again adds nothing, so every count stays at Count.
    cuisines.addCuisinesForRecipes(recipes); // again: nothing new
    QCOMPARE(cuisines.recipeCount(QStringLiteral("Italian")), Count);
    QCOMPARE(courses.recipeCount(QStringLiteral("Dinner")), Count);
    QCOMPARE(ingredients.recipeCount(QStringLiteral("salt")), Count);
    QCOMPARE(cuisines.recipesForCuisine(QStringLiteral("Italian")), recipes);

    // Forgetting the first half leaves the second half in its original order.
    cuisines.forgetRecipes(recipes.mid(0, Count / 2));
    QCOMPARE(cuisines.recipesForCuisine(QStringLiteral("Italian")), recipes.mid(Count / 2));
}

void TestRecipeGroups::fillingWhileReading()
{
    QList<MJRecipePtr> recipes;
    // The index i modulo 50 spreads 20000 recipes over 50 cuisines, 400 each.
    for (int i = 0; i < 20000; ++i)
        recipes.append(
            recipeWith(QStringLiteral("R%1").arg(i), {QStringLiteral("Cuisine %1").arg(i % 50)}));
    MJCuisineController cuisines;
    // The loader fills the cuisines on another thread while this thread keeps reading.
    std::thread loader([&] { cuisines.addCuisinesForRecipes(recipes); });
    qsizetype seen = 0;
    while (seen < 50) {
        const QStringList names = cuisines.cuisines();
        // Each snapshot must already be in number order, with the number read after the first
        // space, so "Cuisine 9" sorts before "Cuisine 10". No group may ever show more than its
        // final 400 recipes.
        QVERIFY(
            std::is_sorted(names.cbegin(), names.cend(), [](const QString &x, const QString &y) {
                return x.toLower().section(QLatin1Char(' '), 1).toInt() <
                       y.toLower().section(QLatin1Char(' '), 1).toInt();
            }));
        for (const QString &name : names)
            QVERIFY(cuisines.recipeCount(name) <= 400);
        // The loop stops once all 50 names have been seen. The join then waits for filing to
        // finish before the final count is checked.
        seen = names.size();
    }
    loader.join();
    QCOMPARE(cuisines.recipeCount(QStringLiteral("Cuisine 49")), 400);
}

QTEST_GUILESS_MAIN(TestRecipeGroups)
#include "tst_recipegroups.moc"
