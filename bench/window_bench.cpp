// SPDX-License-Identifier: GPL-3.0-or-later
// window-bench DIR: opens the main window on the library in DIR (on the
// offscreen platform) as the application does, and prints tab-separated
// lines, times in milliseconds:
//   shown  ms              from the start of main() until the window answers input
//   filled  ms  recipes    until the list shows the whole library
//   indexed  ms            until the search index is built
//   search  TERM  matches  ms   from the end of the search field's pause to the list shown
//   browse  CUISINE  matches  ms   a click on a cuisine until the list is shown
//   sort  COLUMN  ms       a header click, list reordered and drawn
//   scroll  frames  worst-ms  median-ms   the list drawn a page at a time, top to bottom
//   memory  peak-bytes
#include "BenchSupport.h"
#include "BenchWindow.h"
#include "platform/Defaults.h"
#include "ui/RecipeTableView.h"

#include <algorithm>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTextStream>
#include <QTimer>

namespace {

QElapsedTimer sinceStart;

} // namespace

int main(int argc, char *argv[])
{
    sinceStart.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() != 1) {
        QTextStream(stderr) << "usage: window-bench DIR" << Qt::endl;
        return 2;
    }
    Defaults &defaults = useBenchDataDirectory(arguments.first());
    defaults.setValue(QStringLiteral("DEFAULTRECIPES"), 1);

    BenchWindow bench(defaults);
    MJRecipeController &library = bench.library;
    PlaylistServices &services = bench.services;
    Controller &controller = bench.controller;
    LibraryWindow &libraryWindow = bench.assembly;
    MainWindow &window = libraryWindow.window();
    RecipeTableModel &table = libraryWindow.table();

    window.show();
    controller.launch();
    // The window answers input once a posted event comes back.
    bool answered = false;
    QTimer::singleShot(0, &window, [&answered] { answered = true; });
    waitUntil([&answered] { return answered; });
    out << "shown\t" << milliseconds(sinceStart) << Qt::endl;

    waitUntil([&] { return library.isLoaded() && table.rowCount() == library.count(); });
    out << "filled\t" << milliseconds(sinceStart) << '\t' << table.rowCount() << Qt::endl;
    // The search index builds in the background after loading; until then a
    // search tests every recipe.
    waitUntil([&] { return !services.searchIndex().isBuilding(); });
    out << "indexed\t" << milliseconds(sinceStart) << Qt::endl;

    // The search: the list is shown after the field's pause; the pause is
    // not counted.
    for (const QString &term : {QStringLiteral("chocolate"), QStringLiteral("ol")}) {
        QElapsedTimer timer;
        bool shown = false;
        const QMetaObject::Connection connection =
            QObject::connect(&services.browser(), &MJBrowseController::recipesDisplayed, &window,
                             [&shown] { shown = true; });
        window.searchField()->setText(term);
        timer.start();
        waitUntil([&shown] { return shown; });
        QObject::disconnect(connection);
        out << "search\t" << term << '\t' << table.rowCount() << '\t'
            << std::max(0.0, milliseconds(timer) - 200) << Qt::endl;
    }
    window.searchField()->clear();
    waitUntil([&] { return table.rowCount() == library.count(); });

    QListView *cuisines = window.browseColumn(0);
    if (cuisines->model()->rowCount() > 1) {
        QElapsedTimer timer;
        timer.start();
        cuisines->selectionModel()->select(cuisines->model()->index(1, 0),
                                           QItemSelectionModel::ClearAndSelect);
        QCoreApplication::processEvents();
        out << "browse\t" << cuisines->model()->index(1, 0).data().toString() << '\t'
            << table.rowCount() << '\t' << milliseconds(timer) << Qt::endl;
        cuisines->selectionModel()->select(cuisines->model()->index(0, 0),
                                           QItemSelectionModel::ClearAndSelect);
        QCoreApplication::processEvents();
    }

    RecipeTableView *view = window.recipeTable();
    for (const QString &column : {QStringLiteral("rating"), QStringLiteral("name")}) {
        const int section = int(table.columns().indexOf(column));
        if (section < 0)
            continue;
        QElapsedTimer timer;
        timer.start();
        Q_EMIT view->horizontalHeader()->sectionClicked(section);
        view->viewport()->repaint();
        out << "sort\t" << column << '\t' << milliseconds(timer) << Qt::endl;
    }

    std::vector<double> frames;
    QScrollBar *bar = view->verticalScrollBar();
    for (int value = 0; value <= bar->maximum(); value += std::max(1, bar->pageStep())) {
        bar->setValue(value);
        QElapsedTimer timer;
        timer.start();
        view->viewport()->repaint();
        frames.push_back(milliseconds(timer));
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty())
        out << "scroll\t" << frames.size() << '\t' << frames.back() << '\t'
            << frames[frames.size() / 2] << Qt::endl;
    out << "memory\t" << peakResidentBytes() << Qt::endl;
    return 0;
}
