// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlists/MJBrowseController.h"

#include "library/MJCourseController.h"
#include "library/MJCuisineController.h"
#include "library/MJIngredientRecipeMappingController.h"
#include "platform/Errors.h"
#include "playlists/LibrarySearchIndex.h"
#include "playlists/MJSearch.h"

#include <atomic>
#include <optional>

namespace {
// Holds the most recently constructed browser, which sharedInstance returns; being atomic, readers
// see a whole pointer.
std::atomic<MJBrowseController *> sharedBrowser{nullptr};
const QString SearchKey = QStringLiteral("SEARCH");
} // namespace

MJBrowseController::MJBrowseController(MJSearch &search, QObject *parent)
    : QObject(parent)
    , m_search(search)
{
    sharedBrowser.store(this);
}

MJBrowseController::~MJBrowseController()
{
    MJBrowseController *self = this;
    // The pointer is cleared only if it still refers to this browser, so destroying an older
    // browser leaves a newer one registered.
    sharedBrowser.compare_exchange_strong(self, nullptr);
}

MJBrowseController *MJBrowseController::sharedInstance()
{
    return sharedBrowser.load();
}

QString MJBrowseController::allEntry(Column column)
{
    switch (column) {
    case CuisineColumn:
        return MJCuisineController::allCuisines();
    case CourseColumn:
        return MJCourseController::allCourses();
    case IngredientColumn:
        return MJIngredientRecipeMappingController::allIngredients();
    }
    // Returned only for a value outside the three columns.
    return QString();
}

void MJBrowseController::displayRecipes(const QList<MJRecipePtr> &recipes, int mode)
{
    const int previousMode = m_mode;
    // The base list is stored before narrowing, because every filtering pass starts again from
    // m_baseRecipes.
    m_baseRecipes = recipes;
    m_mode = mode;
    // A new mode puts every column back on "All"; the same mode carries the current selections
    // over to the new recipes.
    if (mode != previousMode)
        narrowAndShow({allEntry(CuisineColumn)}, {allEntry(CourseColumn)},
                      {allEntry(IngredientColumn)});
    else
        narrowAndShow(selectedNames(CuisineColumn), selectedNames(CourseColumn),
                      selectedNames(IngredientColumn));
}

void MJBrowseController::selectRows(Column column, const IndexSet &rows)
{
    m_selected[column] = rows;
    // Nothing is narrowed while any column has no row selected; the stored selection waits for the
    // next call.
    if (std::any_of(m_selected.cbegin(), m_selected.cend(),
                    [](const IndexSet &s) { return s.empty(); }))
        return;
    narrowAndShow(cuisinesForIndexes(m_selected[CuisineColumn]),
                  coursesForIndexes(m_selected[CourseColumn]),
                  ingredientsForIndexes(m_selected[IngredientColumn]));
}

void MJBrowseController::narrowAndShow(const QStringList &cuisines, const QStringList &courses,
                                       const QStringList &ingredients)
{
    std::array<QStringList, 3> names{cuisines, courses, ingredients};
    // A column none of whose names occur any more shows its "All" row: it
    // must narrow as "All" does too. Columns are settled from the left, as
    // each lists what those to its left leave.
    for (int column = 0;; ++column) {
        // Each pass filters again from the base list with the current names, which also refills
        // the column models that stillSelectable reads.
        filterRecipesWithSelections(names[CuisineColumn], names[CourseColumn],
                                    names[IngredientColumn]);
        // Earlier columns are not checked again: a column's rows depend only on those to its left,
        // so changing a later column cannot change them.
        while (column < 3 && stillSelectable(Column(column), names[size_t(column)]))
            ++column;
        if (column >= 3)
            break;
        // For example, if "Dessert" is no longer a course row, the course column becomes "All" and
        // the filter runs again; "All" is always row 0, so each reset lets the scan move on, and
        // there are at most three resets.
        names[size_t(column)] = QStringList{allEntry(Column(column))};
    }
    // Selections are set only after the last filtering, so their row numbers refer to the final
    // models.
    for (int column = 0; column < 3; ++column)
        reselect(Column(column), names[size_t(column)]);
    Q_EMIT recipesDisplayed(m_recipes, m_mode);
}

bool MJBrowseController::stillSelectable(Column column, const QStringList &names) const
{
    const QStringList texts = rows(column);
    return std::any_of(names.cbegin(), names.cend(),
                       [&texts](const QString &name) { return texts.contains(name); });
}

void MJBrowseController::search(QList<MJRecipePtr> &recipes, std::vector<qsizetype> &places,
                                const QString &terms) const
{
    const QVariantMap query{{SearchKey, terms}};
    std::optional<RecipeSearchIndex::Matches> matches;
    // Without an index, matches stays empty and every recipe is tested with recipe->search.
    if (m_index)
        matches = m_index->match(terms);
    QList<MJRecipePtr> found;
    std::vector<qsizetype> foundPlaces;
    for (qsizetype i = 0; i < recipes.size(); ++i) {
        // Copying a recipe's pointer writes to its record: fetched ahead.
        if (i + 8 < recipes.size())
            __builtin_prefetch(recipes.at(i + 8).get(), 1);
        const MJRecipePtr &recipe = recipes.at(i);
        if (!recipe)
            throw InternalInconsistencyError(
                QStringLiteral("Expected a MJRecipe object, but was (null)"));
        // places runs parallel to recipes; -1 marks a recipe the index does not hold.
        const qsizetype slot = places[size_t(i)];
        if (matches ? matches->contains(*recipe, slot) : recipe->search(query)) {
            found.append(recipe);
            foundPlaces.push_back(slot);
        }
    }
    // Both lists shrink together, so places[i] is still the slot of recipes[i].
    recipes = std::move(found);
    places = std::move(foundPlaces);
}

QList<MJRecipePtr> MJBrowseController::searchedRecipes(const QList<MJRecipePtr> &recipes,
                                                       const QString &terms)
{
    QList<MJRecipePtr> found = recipes;
    // Without an index, every recipe gets the slot -1.
    std::vector<qsizetype> places =
        m_index ? m_index->slotsOf(found) : std::vector<qsizetype>(size_t(found.size()), -1);
    search(found, places, terms);
    return found;
}

NarrowingResult MJBrowseController::filterRecipesWithSelections(const QStringList &cuisines,
                                                                const QStringList &courses,
                                                                const QStringList &ingredients)
{
    QList<MJRecipePtr> start = m_baseRecipes;
    std::vector<qsizetype> places =
        m_index ? m_index->slotsOf(start) : std::vector<qsizetype>(size_t(start.size()), -1);
    const QString terms = m_search.searchFieldTerms();
    // An empty search field leaves the list unsearched.
    if (!terms.isEmpty())
        search(start, places, terms);
    // The index answers when it holds every recipe (it does not while it
    // is being built).
    const bool indexed =
        m_index && std::all_of(places.cbegin(), places.cend(), [](qsizetype s) { return s >= 0; });
    // A single -1 slot sends the whole narrowing down the plain recipe path.
    NarrowingResult result =
        indexed
            ? MJBrowseTableSelectionFilter::filterRecipes(m_index->index(), places, start, cuisines,
                                                          courses, ingredients)
            : MJBrowseTableSelectionFilter::filterRecipes(start, cuisines, courses, ingredients);
    m_recipes = result.recipes;
    // "All" is always row 0, followed by the names left; reselect falls back to that row.
    m_models[CuisineColumn].setRows(QStringList{allEntry(CuisineColumn)} + result.cuisines);
    m_models[CourseColumn].setRows(QStringList{allEntry(CourseColumn)} + result.courses);
    m_models[IngredientColumn].setRows(QStringList{allEntry(IngredientColumn)} +
                                       result.ingredients);
    return result;
}

void MJBrowseController::reselect(Column column, const QStringList &names)
{
    const QStringList texts = rows(column);
    IndexSet selected;
    // If several rows have a selected name, all of them are selected.
    for (qsizetype row = 0; row < texts.size(); ++row) {
        if (names.contains(texts.at(row)))
            selected.insert(row);
    }
    // When no selected name is still listed, the column selects its "All" row.
    if (selected.empty())
        selected.insert(0);
    m_selected[column] = selected;
    Q_EMIT columnSelectionChanged(column, selected);
}

QStringList MJBrowseController::namesForIndexes(Column column, const IndexSet &indexes) const
{
    const QStringList texts = rows(column);
    QStringList names;
    for (qsizetype index : indexes) {
        // Indexes outside the current rows are ignored, and a repeated name is listed once.
        if (index >= 0 && index < texts.size() && !names.contains(texts.at(index)))
            names.append(texts.at(index));
    }
    return names;
}

QStringList MJBrowseController::selectedNames(Column column) const
{
    const QStringList names = namesForIndexes(column, m_selected[column]);
    // An empty or stale selection reads as "All".
    return names.isEmpty() ? QStringList{allEntry(column)} : names;
}
