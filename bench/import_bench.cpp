// SPDX-License-Identifier: GPL-3.0-or-later
// import-bench FILE DIR: imports FILE (any type marjolen-cli import takes)
// into the data directory DIR through the real import pipeline and prints
// recipes per second, split into reading (parsing) and writing (packages,
// index and indexes).
#include "BenchSupport.h"
#include "import/ImportReaders.h"
#include "import/MJImportRecipeController.h"
#include "library/MJRecipeController.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    QTextStream out(stdout);
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: import-bench FILE DIR" << Qt::endl;
        return 2;
    }
    const QString file = QFileInfo(arguments.at(0)).absoluteFilePath();
    Defaults &defaults = useBenchDataDirectory(arguments.at(1));
    NotificationCenter center;
    MJRecipeController library(defaults, center);
    MJImportRecipeController importer(library, defaults, center);

    // Reading alone, for the split.
    QElapsedTimer timer;
    timer.start();
    const std::optional<ImportReaders::FileResult> read = ImportReaders::read(file);
    const double readSeconds = timer.nsecsElapsed() / 1e9;
    const qsizetype parsed = read ? read->recipes.size() : 0;

    // The whole import: reading again, handing over, writing, indexing.
    timer.restart();
    const MJImportRecipeController::Summary summary = importer.importRecipesNow({file});
    const double importSeconds = timer.nsecsElapsed() / 1e9;
    const double writeSeconds = std::max(0.0, importSeconds - readSeconds);

    out << "recipes read: " << parsed << '\n'
        << "read seconds: " << readSeconds << '\n'
        << "read recipes per second: " << qint64(parsed / std::max(readSeconds, 1e-9)) << '\n'
        << "recipes imported: " << summary.imported << '\n'
        << "import seconds (read + write): " << importSeconds << '\n'
        << "import recipes per second: " << qint64(summary.imported / std::max(importSeconds, 1e-9))
        << '\n'
        << "write seconds (import - read): " << writeSeconds << '\n'
        << "peak memory MB: " << peakResidentBytes() / 1048576.0 << Qt::endl;
    return summary.imported > 0 ? 0 : 1;
}
