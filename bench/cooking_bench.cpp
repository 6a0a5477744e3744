// SPDX-License-Identifier: GPL-3.0-or-later
// cooking-bench DIR [RUNS]: opens the main window on the library in DIR, gives
// one of its recipes a picture and 20 steps, then opens the cooking view from
// the Recipe menu RUNS times (10 by default) and prints tab-separated lines,
// times in milliseconds:
//   ready  first  median       the command until the page is built and the window shown
//   appear  first  median  worst   the command until the fade-in has ended
//   step  median  worst        an arrow key: the page with the next step marked, scrolled to
#include "BenchSupport.h"
#include "BenchWindow.h"
#include "cooking/MJCookingView.h"
#include "platform/Defaults.h"
#include "platform/Notifications.h"
#include "ui/CookingViewWindow.h"
#include "ui/RecipeTableView.h"

#include <algorithm>
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTextStream>

namespace {

// A photograph's worth of picture: large, and not one colour.
QImage picture()
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int y = 0; y < image.height(); y += 40) {
        for (int x = 0; x < image.width(); x += 40)
            painter.fillRect(x, y, 40, 40, QColor::fromHsv((x + y) % 360, 160, 200));
    }
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty() || arguments.size() > 2) {
        QTextStream(stderr) << "usage: cooking-bench DIR [RUNS]" << Qt::endl;
        return 2;
    }
    const int runs = std::max(1, arguments.value(1, QStringLiteral("10")).toInt());
    Defaults &defaults = useBenchDataDirectory(arguments.first());
    defaults.setValue(QStringLiteral("DEFAULTRECIPES"), 1);
    defaults.setValue(MJCookingView::ShownInformationKey, 1);

    BenchWindow bench(defaults);
    MJRecipeController &library = bench.library;
    LibraryWindow &libraryWindow = bench.assembly;
    MainWindow &window = libraryWindow.window();
    RecipeTableModel &table = libraryWindow.table();
    window.show();
    bench.controller.launch();
    waitUntil([&] { return library.isLoaded() && table.rowCount() == library.count(); });
    if (table.rowCount() == 0) {
        QTextStream(stderr) << "cooking-bench: the library is empty" << Qt::endl;
        return 1;
    }

    const MJRecipePtr recipe = table.recipeAt(0);
    QStringList steps;
    for (int i = 0; i < 20; ++i)
        steps.append(QStringLiteral("Step %1: stir the pot gently and keep an eye on the heat, "
                                    "then taste and season as needed.")
                         .arg(i + 1));
    recipe->setDirections(steps);
    recipe->setImage(picture());
    library.saveRecipe(recipe);
    library.waitForBackgroundWork();
    window.recipeTable()->selectRow(table.rowOf(recipe->recipeID()));
    QAction *command = window.findChild<QAction *>(QStringLiteral("cookingViewAction"));

    std::vector<double> ready, appear, step;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        command->trigger();
        ready.push_back(milliseconds(timer));
        CookingViewWindow *view = libraryWindow.cookingView();
        waitUntil([view] { return view && view->isFullyShown(); });
        appear.push_back(milliseconds(timer));
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer stepTimer;
            stepTimer.start();
            view->view().nextStep();
            view->repaint();
            step.push_back(milliseconds(stepTimer));
        }
        bench.center.post(Notifications::ExitCookingView);
        waitUntil([view] { return !view->isVisible(); });
    }
    out << "ready\t" << ready.front() << '\t' << median(ready) << Qt::endl;
    out << "appear\t" << appear.front() << '\t' << median(appear) << '\t'
        << *std::max_element(appear.begin(), appear.end()) << Qt::endl;
    out << "step\t" << median(step) << '\t' << *std::max_element(step.begin(), step.end())
        << Qt::endl;
    return 0;
}
