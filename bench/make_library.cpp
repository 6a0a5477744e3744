// SPDX-License-Identifier: GPL-3.0-or-later
// make-library N DIR [--seed S]: fills the data directory DIR with N synthetic
// recipes written through the real package code, and their index.
#include "BenchSupport.h"
#include "library/RecipeIndex.h"
#include "library/RecipePackage.h"
#include "platform/Defaults.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "SyntheticRecipes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    quint32 seed = 1;
    const qsizetype seedAt = arguments.indexOf(QStringLiteral("--seed"));
    if (seedAt >= 0 && seedAt + 1 < arguments.size()) {
        seed = arguments.at(seedAt + 1).toUInt();
        arguments.remove(seedAt, 2);
    }
    QTextStream err(stderr);
    bool ok = false;
    const int count = arguments.value(0).toInt(&ok);
    // N must parse as a whole number of zero or more; zero is accepted and writes an empty library
    // with no packages.
    if (arguments.size() != 2 || !ok || count < 0) {
        err << "usage: make-library N DIR [--seed S]" << Qt::endl;
        return 2;
    }
    Defaults &defaults = useBenchDataDirectory(arguments.at(1));
    Files::createDirectoriesRecursively(Paths::recipesFolder());

    QElapsedTimer timer;
    timer.start();
    SyntheticRecipes generator(seed);
    QHash<qint64, QString> index;
    index.reserve(count);
    // Ids run from 0 to count - 1, and each id is stored in the index with the package path made
    // for its recipe.
    for (int id = 0; id < count; ++id) {
        MJRecipe recipe = generator.next(id);
        const QString path = RecipePackage::packagePathFor(recipe);
        // Each package is written as a new copy and then committed; the first failure ends the
        // program with 1, leaving the packages written so far on disk and no index.
        if (!RecipePackage::writeNewCopy(recipe, path, false) ||
            !RecipePackage::commitNewCopy(recipe, path, false))
            return 1;
        index.insert(id, path);
    }
    // The folder's file system is flushed once, after every package, and only then is the index
    // that points at them written.
    Files::syncFileSystemOf(Paths::recipesFolder());
    RecipeIndex::write(Paths::recipesIndexFile(), index);
    // MaxID is the highest id handed out, count - 1; for N of 0 this stores -1.
    defaults.setValue(QStringLiteral("MaxID"), count - 1);
    QTextStream(stdout) << "wrote " << count << " recipes to " << Paths::dataDirectory() << " in "
                        << timer.elapsed() / 1000.0 << " s" << Qt::endl;
    return 0;
}
