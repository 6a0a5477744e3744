// SPDX-License-Identifier: GPL-3.0-or-later
// library-bench DIR [--save-all]: loads the library in DIR and prints its
// figures (a recipe is made and saved while it loads, and deleted again);
// saves one changed recipe, then one renamed recipe (its package moves, so
// the index changes); with --save-all it then marks every recipe changed and
// saves them all through the background save. Last it closes the library and
// prints how long that took. Run it twice: the first run of a library opens
// it from its packages and writes the snapshot, later runs open it from the
// snapshot (remove "Recipes.snapshot" for a cold open again). "Load seconds"
// runs until the load, the recipe saved meanwhile and the records' details
// are all done; the records are usable from "loadingFinished" on.
#include "BenchSupport.h"
#include "library/MJRecipeController.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"

#include <memory>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

// Saves the recipe and waits for the disk: (call returned, written) in ms.
std::pair<double, double> timeSave(MJRecipeController &library, const MJRecipePtr &recipe)
{
    QElapsedTimer timer;
    timer.start();
    library.saveRecipe(recipe);
    const double queued = timer.nsecsElapsed() / 1e6;
    library.waitForBackgroundWork();
    return {queued, timer.nsecsElapsed() / 1e6};
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    QTextStream out(stdout);
    if (arguments.isEmpty() || arguments.size() > 2 ||
        (arguments.size() == 2 && arguments.at(1) != QLatin1String("--save-all"))) {
        QTextStream(stderr) << "usage: library-bench DIR [--save-all]" << Qt::endl;
        return 2;
    }
    Defaults &defaults = useBenchDataDirectory(arguments.at(0));
    NotificationCenter center;
    const double beforeLibrary = sinceStart.nsecsElapsed() / 1e6;
    auto owned = std::make_unique<MJRecipeController>(defaults, center);
    MJRecipeController &library = *owned;
    const double libraryMade = sinceStart.nsecsElapsed() / 1e6;

    // Records are usable when the library says it has loaded; their details
    // (read on other threads afterwards) follow.
    double usableSeconds = 0;
    double detailsSeconds = 0;
    QObject::connect(&library, &MJRecipeController::loadingFinished, &library,
                     [&] { usableSeconds = sinceStart.nsecsElapsed() / 1e9; });
    QObject::connect(&library, &MJRecipeController::detailsRead, &library,
                     [&] { detailsSeconds = sinceStart.nsecsElapsed() / 1e9; });
    QElapsedTimer timer;
    timer.start();
    library.startLoading();
    // A recipe made and saved while the library loads: the save must come
    // back at once, whatever the size of the library.
    const MJRecipePtr fresh = library.newRecipe();
    fresh->setName(QStringLiteral("Saved While Loading"));
    QElapsedTimer saveCall;
    saveCall.start();
    library.saveRecipe(fresh);
    const double saveDuringLoadMs = saveCall.nsecsElapsed() / 1e6;
    library.waitForBackgroundWork();
    const double loadSeconds = timer.nsecsElapsed() / 1e9;
    const MJRecipeController::LoadFigures figures = library.loadFigures();
    timer.restart();
    library.waitForSnapshot();
    const double snapshotMs = timer.nsecsElapsed() / 1e6;
    const qint64 peak = peakResidentBytes();
    const int count = library.count() - 1; // without the recipe made while loading
    const qint64 onDisk = folderBytes(Paths::recipesFolder());
    out << "recipes: " << count << '\n'
        << "records from the snapshot: " << figures.fromSnapshot << '\n'
        << "records read from packages: " << figures.fromPackages << '\n'
        << "snapshot written in the background after load, ms: " << snapshotMs << '\n'
        << "load seconds: " << loadSeconds << '\n'
        << "process set up after ms: " << beforeLibrary << '\n'
        << "library made (index read) after ms: " << libraryMade << '\n'
        << "records usable after process start, seconds: " << usableSeconds << '\n'
        << "details read after process start, seconds: " << detailsSeconds << '\n'
        << "recipes per second: " << qint64(count / std::max(loadSeconds, 1e-9)) << '\n'
        << "peak memory MB after load: " << peak / 1048576.0 << '\n'
        << "library bytes on disk (files): " << onDisk << '\n'
        << "memory / library size: " << double(peak) / double(std::max<qint64>(onDisk, 1))
        << Qt::endl;
    if (count == 0)
        return 0;

    out << "save call during load returned after ms: " << saveDuringLoadMs << Qt::endl;
    library.deleteRecipesInArray({fresh->recipeID()});
    library.waitForBackgroundWork();

    const MJRecipePtr one = library.getAllRecipes().first();
    one->setNote(one->note() + QStringLiteral(" (edited)"));
    const auto [queuedMs, writtenMs] = timeSave(library, one);
    out << "save one recipe: call returned after ms: " << queuedMs << '\n'
        << "save one recipe with index, written, ms: " << writtenMs << Qt::endl;

    // A rename moves the package: the index changes with it.
    const QString name = one->name();
    one->setName(name.endsWith(QLatin1String(" (renamed)")) ? name.chopped(10)
                                                            : name + QStringLiteral(" (renamed)"));
    const auto [renameQueuedMs, renameWrittenMs] = timeSave(library, one);
    out << "save one renamed recipe: call returned after ms: " << renameQueuedMs << '\n'
        << "save one renamed recipe with index, written, ms: " << renameWrittenMs << Qt::endl;

    if (arguments.size() == 2) {
        for (const MJRecipePtr &recipe : library.getAllRecipes())
            recipe->setRating(recipe->rating());
        timer.restart();
        library.saveAllRecipesInBackground();
        library.waitForBackgroundWork();
        out << "save all seconds: " << timer.nsecsElapsed() / 1e9 << '\n'
            << "peak memory MB after save all: " << peakResidentBytes() / 1048576.0 << Qt::endl;
    }

    // As the application does when it quits.
    library.leaveRecordsAtExit();
    timer.restart();
    owned.reset();
    out << "library closed after ms: " << timer.nsecsElapsed() / 1e6 << Qt::endl;
    return 0;
}
