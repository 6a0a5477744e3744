// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlists/MJBrowseTableSelectionFilter.h"

#include "library/MJCourseController.h"
#include "library/MJCuisineController.h"
#include "library/MJIngredientRecipeMappingController.h"
#include "platform/Errors.h"
#include "playlists/RecipeSearchIndex.h"
#include "support/ListHelpers.h"
#include "support/TextHelpers.h"

namespace {

// The numbers of the selected names; none when the selection holds the
// column's "All" entry (everything passes).
std::optional<std::vector<bool>> wantedGroups(const RecipeSearchIndex &index,
                                              const QStringList &names, const QString &all)
{
    // A selection that holds the column's "All" entry anywhere turns the column's test off. The
    // result is then nullopt, which the caller reads as "keep every recipe"; an empty vector would
    // instead let no recipe pass.
    if (names.contains(all))
        return std::nullopt;
    // The wanted groups are kept as a bitmap indexed by group number. For example, names whose
    // numbers are 3 and 7 give a vector of size 8 with only slots 3 and 7 true.
    std::vector<bool> wanted;
    for (const QString &name : names) {
        // Names are trimmed before the lookup. A name the index does not know gives a negative
        // number and is skipped, so a selection of only unknown names yields an empty bitmap, and
        // every recipe fails.
        const int number = index.groupNumber(Text::trimWhitespace(name));
        if (number < 0)
            continue;
        if (size_t(number) >= wanted.size())
            wanted.resize(size_t(number) + 1, false);
        wanted[size_t(number)] = true;
    }
    return wanted;
}

bool isWanted(const std::vector<bool> &wanted, quint32 number)
{
    // A number past the bitmap's end was never selected, so the bounds check also answers "not
    // wanted".
    return number < wanted.size() && wanted[number];
}

// Distinct names in the order first met, without the empty one.
class GroupNames
{
public:
    // Only a reference to the index is kept, so the index must outlive this object.
    explicit GroupNames(const RecipeSearchIndex &index)
        : m_index(index)
    {
    }
    // m_seen grows on demand to number + 1. A repeated number returns early, so each name is
    // looked up and appended once, in the order first met.
    void add(quint32 number)
    {
        if (number >= m_seen.size())
            m_seen.resize(number + 1, false);
        if (m_seen[number])
            return;
        m_seen[number] = true;
        const QString name = m_index.groupName(int(number));
        // A group whose name is empty is still marked as seen, but it is never listed.
        if (!name.isEmpty())
            m_names.append(name);
    }
    // This returns a sorted copy; the first-met order exists only to drop duplicates.
    QStringList sorted() const { return Lists::sortArray(m_names); }

private:
    const RecipeSearchIndex &m_index;
    std::vector<bool> m_seen;
    QStringList m_names;
};

} // namespace

// These texts are the keys the header lists for the four parts of a result.
const QString NarrowingResult::RecipesKey = QStringLiteral("RecipesToDisplay");
const QString NarrowingResult::CuisinesKey = QStringLiteral("CuisinesToDisplay");
const QString NarrowingResult::CoursesKey = QStringLiteral("CoursesToDisplay");
const QString NarrowingResult::IngredientsKey = QStringLiteral("IngredientsToDisplay");

NarrowingResult MJBrowseTableSelectionFilter::filterRecipes(
    const std::optional<QList<MJRecipePtr>> &recipes, const std::optional<QStringList> &cuisines,
    const std::optional<QStringList> &courses, const std::optional<QStringList> &ingredients)
{
    // Every missing argument is rejected before any narrowing starts.
    if (!recipes)
        throw InvalidArgumentError(QStringLiteral("A nil recipes array was passed in."));
    if (!cuisines)
        throw InvalidArgumentError(QStringLiteral("A nil cuisines array was passed in."));
    if (!courses)
        throw InvalidArgumentError(QStringLiteral("A nil courses array was passed in."));
    if (!ingredients)
        throw InvalidArgumentError(QStringLiteral("A nil ingredients array was passed in."));

    NarrowingResult result;
    // The narrowing is a chain: cuisines filter the given recipes, courses filter what survived
    // the cuisines, and ingredients filter what survived the courses.
    const QList<MJRecipePtr> ofCuisines =
        MJCuisineController::recipesForCuisines(cuisines, recipes);
    const QList<MJRecipePtr> ofCourses = MJCourseController::recipesForCourses(courses, ofCuisines);
    result.recipes =
        MJIngredientRecipeMappingController::recipesForIngredients(ingredients, ofCourses);
    // Each column's list comes from the stage before its own filter. Cuisines come from all the
    // given recipes, courses from the cuisine survivors, and ingredients from the course
    // survivors. A column therefore still lists the names its own selection left out.
    result.cuisines = Lists::sortArray(MJCuisineController::cuisinesForRecipes(recipes));
    result.courses = Lists::sortArray(MJCourseController::coursesForRecipes(ofCuisines));
    result.ingredients =
        Lists::sortArray(MJIngredientRecipeMappingController::ingredientsForRecipes(ofCourses));
    return result;
}

NarrowingResult MJBrowseTableSelectionFilter::filterRecipes(const RecipeSearchIndex &index,
                                                            const std::vector<qsizetype> &places,
                                                            const QList<MJRecipePtr> &recipes,
                                                            const QStringList &cuisines,
                                                            const QStringList &courses,
                                                            const QStringList &ingredients)
{
    // The three bitmaps are built once, before the loop over recipes.
    const auto cuisineWanted = wantedGroups(index, cuisines, MJCuisineController::allCuisines());
    const auto courseWanted = wantedGroups(index, courses, MJCourseController::allCourses());
    const auto ingredientWanted =
        wantedGroups(index, ingredients, MJIngredientRecipeMappingController::allIngredients());

    NarrowingResult result;
    GroupNames cuisineNames(index);
    GroupNames courseNames(index);
    GroupNames ingredientNames(index);
    std::vector<bool> seen;
    // places must run parallel to recipes: places[i] is the index slot of recipes[i].
    for (qsizetype i = 0; i < recipes.size(); ++i) {
        const qsizetype slot = places[size_t(i)];
        // A recipe without a slot is dropped. It also adds no name to any column.
        if (slot < 0)
            continue;
        const RecipeSearchIndex::Groups groups = index.groups(slot);
        // Cuisine names are gathered before the duplicate check and before any test, so the
        // cuisine column lists every cuisine of the given recipes.
        for (int c = 0; c < groups.categoryCount; ++c)
            cuisineNames.add(groups.categories[c]);
        // Each recipe once, however often the list holds it.
        if (size_t(slot) >= seen.size())
            seen.resize(size_t(slot) + 1, false);
        // A recipe listed twice is tested and returned only at its first position; GroupNames
        // already ignores the repeated cuisines.
        if (seen[size_t(slot)])
            continue;
        seen[size_t(slot)] = true;
        // A recipe passes if any of its categories is wanted. One with no categories fails
        // whenever a cuisine selection is active, since none_of over an empty range is true.
        if (cuisineWanted &&
            std::none_of(groups.categories, groups.categories + groups.categoryCount,
                         [&cuisineWanted](quint32 n) { return isWanted(*cuisineWanted, n); }))
            continue;
        // Course names come only from cuisine survivors, gathered before the course test.
        courseNames.add(groups.course);
        // Each recipe has exactly one course number, so a single lookup decides it.
        if (courseWanted && !isWanted(*courseWanted, groups.course))
            continue;
        // Ingredient names come from the recipes that passed both the cuisine and course tests,
        // gathered before the ingredient test.
        for (int n = 0; n < groups.ingredientCount; ++n)
            ingredientNames.add(groups.ingredients[n]);
        if (ingredientWanted &&
            std::none_of(groups.ingredients, groups.ingredients + groups.ingredientCount,
                         [&ingredientWanted](quint32 n) { return isWanted(*ingredientWanted, n); }))
            continue;
        // Survivors keep the order of the input list.
        result.recipes.append(recipes.at(i));
    }
    result.cuisines = cuisineNames.sorted();
    result.courses = courseNames.sorted();
    result.ingredients = ingredientNames.sorted();
    return result;
}
