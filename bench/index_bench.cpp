// SPDX-License-Identifier: GPL-3.0-or-later
// index-bench DIR [--rename]: loads the library in DIR without and with the
// cuisine, course and ingredient indexes, prints what they add to loading
// and what filing them afterwards costs; times sorting by every column. With --rename it renames
// the cuisine with the most recipes and saves the changed recipes, which WRITES to DIR: run it on a
// copy of a library.
#include "BenchSupport.h"
#include "library/MJRecipeController.h"
#include "library/RecipeSorting.h"
#include "platform/NotificationCenter.h"

#include <ctime>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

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

    // Loading alone and loading with the indexes, taken in turns, the best
    // of three each (the disk cache is warm after the first).
    double plainLoad = 1e300;
    double plainCpu = 1e300;
    double indexedLoad = 1e300;
    double indexedCpu = 1e300;
    std::unique_ptr<MJRecipeController> kept;
    for (int round = 0; round < 3; ++round) {
        for (bool indexing : {false, true}) {
            kept.reset();
            auto library = std::make_unique<MJRecipeController>(defaults, center);
            library->setIndexing(indexing);
            const double cpu = cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
            timer.start();
            // Only the last load may write (the rename needs a writable one).
            library->readRecipes(!(rename && indexing && round == 2));
            const double wall = milliseconds(timer);
            const double processor = cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - cpu;
            (indexing ? indexedLoad : plainLoad) =
                std::min(indexing ? indexedLoad : plainLoad, wall);
            (indexing ? indexedCpu : plainCpu) =
                std::min(indexing ? indexedCpu : plainCpu, processor);
            if (indexing)
                kept = std::move(library);
        }
    }
    MJRecipeController &library = *kept;
    const QList<MJRecipePtr> recipes = library.getAllRecipes();
    out << "recipes: " << recipes.size() << '\n'
        << "load without indexes ms: " << plainLoad << " (processor " << plainCpu << ")\n"
        << "load with indexes ms: " << indexedLoad << " (processor " << indexedCpu << ")\n"
        << "peak memory MB: " << peakResidentBytes() / 1048576.0 << Qt::endl;

    // Loading defers the filing to the main thread's next turns; here it is
    // done at once, family by family.
    const qsizetype all = recipes.size();
    const double fileCpu = cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    timer.start();
    library.cuisineController().fileDeferredRecipes(all);
    const double cuisineMs = milliseconds(timer);
    timer.restart();
    library.courseController().fileDeferredRecipes(all);
    const double courseMs = milliseconds(timer);
    timer.restart();
    library.ingredientController().fileDeferredRecipes(all);
    const double ingredientMs = milliseconds(timer);
    timer.restart();
    const qsizetype names = library.cuisineController().names().size() +
                            library.courseController().names().size() +
                            library.ingredientController().names().size();
    const double namesMs = milliseconds(timer);
    const double filing = cuisineMs + courseMs + ingredientMs + namesMs;
    const double filingCpu = cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - fileCpu;
    out << "indexes add to loading: " << indexedLoad - plainLoad << " ms, "
        << 100.0 * (indexedLoad - plainLoad) / std::max(plainLoad, 1e-9) << " %\n"
        << "filing afterwards ms: cuisines " << cuisineMs << ", courses " << courseMs
        << ", ingredients " << ingredientMs << ", sorting " << names << " names " << namesMs
        << "; total " << filing << " (processor " << filingCpu << ", "
        << 100.0 * filingCpu / std::max(plainCpu, 1e-9) << " % of loading's)\n"
        << "peak memory MB with indexes: " << peakResidentBytes() / 1048576.0 << Qt::endl;

    for (const QString &identifier : RecipeSorting::columnIdentifiers()) {
        const RecipeSorting::Column column = *RecipeSorting::columnForIdentifier(identifier);
        QList<MJRecipePtr> sorted = recipes;
        const double cpu = cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
        timer.start();
        RecipeSorting::sortRecipes(sorted, column);
        const double ascending = milliseconds(timer);
        const double ascendingCpu = cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - cpu;
        // Descending from the ascending order: the worst case for ties.
        timer.restart();
        RecipeSorting::sortRecipes(sorted, column, Qt::DescendingOrder);
        out << "sort by " << identifier << " ms: " << ascending << " (processor " << ascendingCpu
            << "; descending " << milliseconds(timer) << ")\n";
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
        out << "rename cuisine '" << largest << "' used by " << count << " recipes ms: " << renameMs
            << '\n'
            << "background save of the renamed recipes ms: " << milliseconds(timer) << Qt::endl;
    }
    return 0;
}
