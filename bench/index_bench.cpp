// SPDX-License-Identifier: GPL-3.0-or-later
// index-bench DIR [--rename]: loads the library in DIR without and with the
// cuisine, course and ingredient indexes and prints what the indexes add;
// times sorting by every column. With --rename it renames the cuisine with
// the most recipes and saves the changed recipes, which WRITES to DIR: run
// it on a copy of a library.
#include "BenchSupport.h"

#include "library/MJRecipeController.h"
#include "library/RecipeSorting.h"
#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <ctime>

namespace {

double milliseconds(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Processor time, which other work on a busy machine disturbs less than the
// clock on the wall.
double cpuMilliseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    QTextStream out(stdout);
    const bool rename = arguments.size() == 2 && arguments.at(1) == QLatin1String("--rename");
    if (arguments.isEmpty() || arguments.size() > 2 || (arguments.size() == 2 && !rename)) {
        QTextStream(stderr) << "usage: index-bench DIR [--rename]" << Qt::endl;
        return 2;
    }
    Defaults &defaults = useBenchDataDirectory(arguments.at(0));
    NotificationCenter center;
    QElapsedTimer timer;

    // Loading alone, then loading with the indexes (the disk cache is warm
    // for both after the first).
    double plainLoad = 0;
    double plainCpu = 0;
    for (int round = 0; round < 2; ++round) {
        MJRecipeController plain(defaults, center);
        plain.setIndexing(false);
        const double cpu = cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
        timer.start();
        plain.readRecipes(true);
        plainLoad = milliseconds(timer);
        plainCpu = cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - cpu;
    }
    MJRecipeController library(defaults, center);
    const double cpu = cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
    timer.start();
    library.readRecipes(!rename);
    const double indexedLoad = milliseconds(timer);
    const double indexedCpu = cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - cpu;
    const QList<MJRecipePtr> recipes = library.getAllRecipes();
    out << "recipes: " << recipes.size() << '\n'
        << "load without indexes ms: " << plainLoad << " (processor " << plainCpu << ")\n"
        << "load with indexes ms: " << indexedLoad << " (processor " << indexedCpu << ")\n"
        << "peak memory MB: " << peakResidentBytes() / 1048576.0 << Qt::endl;

    // The filing itself, on fresh indexes, family by family.
    MJCuisineController cuisines;
    MJCourseController courses;
    MJIngredientRecipeMappingController ingredients;
    const double fileCpu = cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    timer.start();
    cuisines.addCuisinesForRecipes(recipes);
    const double cuisineMs = milliseconds(timer);
    timer.restart();
    courses.addCoursesForRecipes(recipes);
    const double courseMs = milliseconds(timer);
    timer.restart();
    ingredients.addIngredientsForRecipes(recipes);
    const double ingredientMs = milliseconds(timer);
    timer.restart();
    const int names = int(cuisines.cuisines().size() + courses.courses().size() + ingredients.ingredients().size());
    const double namesMs = milliseconds(timer);
    const double filing = cuisineMs + courseMs + ingredientMs + namesMs;
    const double filingCpu = cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - fileCpu;
    out << "filing ms: cuisines " << cuisineMs << ", courses " << courseMs << ", ingredients " << ingredientMs
        << ", sorting " << names << " names " << namesMs << '\n'
        << "indexes add to load: " << filing << " ms, " << 100.0 * filing / std::max(plainLoad, 1e-9) << " %"
        << " (processor " << filingCpu << " ms, " << 100.0 * filingCpu / std::max(plainCpu, 1e-9) << " %)"
        << Qt::endl;

    for (const QString &identifier : RecipeSorting::columnIdentifiers()) {
        const RecipeSorting::Column column = *RecipeSorting::columnForIdentifier(identifier);
        QList<MJRecipePtr> sorted = recipes;
        timer.start();
        RecipeSorting::sortRecipes(sorted, column);
        const double ascending = milliseconds(timer);
        timer.restart();
        RecipeSorting::sortRecipes(sorted, column, Qt::DescendingOrder);
        out << "sort by " << identifier << " ms: " << ascending << " (descending " << milliseconds(timer) << ")\n";
    }
    out.flush();

    if (rename) {
        MJCuisineController &index = library.cuisineController();
        QString largest;
        for (const QString &name : index.cuisines()) {
            if (index.recipeCount(name) > index.recipeCount(largest))
                largest = name;
        }
        const qsizetype count = index.recipeCount(largest);
        timer.start();
        index.renameCuisine(largest, largest + QStringLiteral(" (renamed)"));
        const double renameMs = milliseconds(timer);
        timer.restart();
        library.saveAllRecipesInBackground();
        library.waitForBackgroundWork();
        out << "rename cuisine '" << largest << "' used by " << count << " recipes ms: " << renameMs << '\n'
            << "background save of the renamed recipes ms: " << milliseconds(timer) << Qt::endl;
    }
    return 0;
}
