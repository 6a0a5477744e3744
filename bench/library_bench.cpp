// SPDX-License-Identifier: GPL-3.0-or-later
// library-bench DIR [--save-all]: loads the library in DIR and prints its
// figures; saves one changed recipe (with the index); with --save-all it then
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
    if (arguments.isEmpty() || arguments.size() > 2
        || (arguments.size() == 2 && arguments.at(1) != QLatin1String("--save-all"))) {
        QTextStream(stderr) << "usage: library-bench DIR [--save-all]" << Qt::endl;
        return 2;
    }
    Defaults &defaults = useBenchDataDirectory(arguments.at(0));
    NotificationCenter center;
    MJRecipeController library(defaults, center);

    QElapsedTimer timer;
    timer.start();
    library.readRecipes();
    const double loadSeconds = timer.nsecsElapsed() / 1e9;
    const qint64 peak = peakResidentBytes();
    const int count = library.count();
    const qint64 onDisk = folderBytes(Paths::recipesFolder());
    out << "recipes: " << count << '\n'
        << "load seconds: " << loadSeconds << '\n'
        << "recipes per second: " << qint64(count / std::max(loadSeconds, 1e-9)) << '\n'
        << "peak memory MB after load: " << peak / 1048576.0 << '\n'
        << "library bytes on disk (files): " << onDisk << '\n'
        << "memory / library size: " << double(peak) / double(std::max<qint64>(onDisk, 1)) << Qt::endl;
    if (count == 0)
        return 0;

    const MJRecipePtr one = library.getAllRecipes().first();
    one->setNote(one->note() + QStringLiteral(" (edited)"));
    timer.restart();
    library.saveRecipe(one);
    out << "save one recipe with index ms: " << timer.nsecsElapsed() / 1e6 << Qt::endl;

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
