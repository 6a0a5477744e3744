// SPDX-License-Identifier: GPL-3.0-or-later
// library-bench DIR [--save-all]: loads the library in DIR and prints its
// figures (a recipe is made and saved while it loads, and deleted again); saves
// one changed recipe (with the index); with --save-all it then
// marks every recipe changed and saves them all through the background save.
#include "BenchSupport.h"
#include "library/MJRecipeController.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char *argv[])
{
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
    MJRecipeController library(defaults, center);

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
    const qint64 peak = peakResidentBytes();
    const int count = library.count() - 1; // without the recipe made while loading
    const qint64 onDisk = folderBytes(Paths::recipesFolder());
    out << "recipes: " << count << '\n'
        << "load seconds: " << loadSeconds << '\n'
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
    timer.restart();
    library.saveRecipe(one);
    const double queuedMs = timer.nsecsElapsed() / 1e6;
    library.waitForBackgroundWork();
    out << "save one recipe: call returned after ms: " << queuedMs << '\n'
        << "save one recipe with index, written, ms: " << timer.nsecsElapsed() / 1e6 << Qt::endl;

    if (arguments.size() == 2) {
        for (const MJRecipePtr &recipe : library.getAllRecipes())
            recipe->setRating(recipe->rating());
        timer.restart();
        library.saveAllRecipesInBackground();
        library.waitForBackgroundWork();
        out << "save all seconds: " << timer.nsecsElapsed() / 1e9 << '\n'
            << "peak memory MB after save all: " << peakResidentBytes() / 1048576.0 << Qt::endl;
    }
    return 0;
}
