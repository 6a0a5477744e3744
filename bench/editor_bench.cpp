// SPDX-License-Identifier: GPL-3.0-or-later
// editor-bench DIR [RUNS]: opens the main window on the library in DIR (on the
// offscreen platform) as the application does, adds a recipe of 40
// ingredients and 20 steps with a picture, and opens it RUNS times (5 by
// default) in the recipe editor and in a recipe window, as the Edit and Show
// commands do. Prints tab-separated lines, times in milliseconds:
//   editor  first  median  worst   from the command until the editor is painted
//   window  first  median  worst   from the command until the recipe window is painted
//   save  first  median  worst     from Save in the editor until control returns
//   written  median  worst         from Save until the recipe is on disk
// "first" is the first opening in the process; the median and the worst
// are taken over every run.
#include "BenchSupport.h"
#include "BenchWindow.h"
#include "platform/Defaults.h"
#include "SyntheticRecipes.h"
#include "ui/RecipeEditor.h"
#include "ui/RecipeEditorDetails.h"
#include "ui/RecipeWindow.h"

#include <algorithm>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTextStream>
#include <vector>

namespace {

const QString FeastName = QStringLiteral("Bench Feast");

// Notes the first paint of any widget in a window the predicate accepts.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(std::function<bool(QWidget *)> inWindow)
        : m_inWindow(std::move(inWindow))
    {
        qApp->installEventFilter(this);
    }
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            m_inWindow(static_cast<QWidget *>(watched)->window()))
            painted = true;
        return false;
    }

private:
    std::function<bool(QWidget *)> m_inWindow;
};

// Time from the command until a window the predicate accepts has been
// painted: the paint of a window's widgets runs in one pass, so the window
// is done once the pass that began it returns.
double untilPainted(const std::function<void()> &command,
                    const std::function<bool(QWidget *)> &inWindow)
{
    PaintWatch watch(inWindow);
    QElapsedTimer timer;
    timer.start();
    command();
    waitUntil([&watch] { return watch.painted; });
    return milliseconds(timer);
}

MJRecipe feast()
{
    SyntheticRecipes synthetic(7);
    MJRecipe recipe = synthetic.next(0);
    recipe.setName(FeastName);
    QList<MJIngredient> ingredients;
    QStringList directions;
    for (qint64 id = 1; ingredients.size() < 40 || directions.size() < 20; ++id) {
        const MJRecipe more = synthetic.next(id);
        ingredients += more.baseIngredients();
        directions += more.directions();
    }
    recipe.setIngredients(ingredients.mid(0, 40));
    recipe.setDirections(directions.mid(0, 20));
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(QColor(200, 140, 60));
    QPainter(&picture).fillRect(80, 60, 480, 360, QColor(90, 130, 40));
    recipe.setImage(picture);
    return recipe;
}

struct Figures
{
    std::vector<double> runs;
    QString line(bool withFirst) const
    {
        QString text;
        if (withFirst)
            text += QString::number(runs.front(), 'f', 1) + QLatin1Char('\t');
        return text + QString::number(median(runs), 'f', 1) + QLatin1Char('\t') +
               QString::number(*std::max_element(runs.begin(), runs.end()), 'f', 1);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = app.arguments().mid(1);
    const int runs = arguments.size() > 1 ? arguments.at(1).toInt() : 5;
    if (arguments.isEmpty() || arguments.size() > 2 || runs < 1) {
        QTextStream(stderr) << "usage: editor-bench DIR [RUNS]" << Qt::endl;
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
    window.show();
    controller.launch();
    // Measured once the library is in and its search index built, as a
    // person finds it a moment after the start.
    waitUntil([&] { return library.isLoaded() && !services.searchIndex().isBuilding(); });
    // Added once; later runs on the same library find it under its edited name.
    const auto findFeast = [&library] {
        for (const MJRecipePtr &recipe : library.getAllRecipes()) {
            if (recipe->name().startsWith(FeastName))
                return recipe;
        }
        return MJRecipePtr();
    };
    if (!findFeast()) {
        bool added = false;
        library.importRecipes({std::make_shared<MJRecipe>(feast())}, {}, {},
                              [&](const MJRecipeController::ImportOutcome &) {
                                  library.finishImport();
                                  added = true;
                              });
        waitUntil([&added] { return added; });
    }
    const MJRecipePtr recipe = findFeast();
    if (!recipe) {
        QTextStream(stderr) << "the recipe could not be added" << Qt::endl;
        return 1;
    }
    const qint64 id = recipe->recipeID();
    RecipeEditor &editor = *libraryWindow.editor();
    QLineEdit *name = editor.details()->nameField();

    Figures opening, showing, saving, writing;
    for (int run = 0; run < runs; ++run) {
        opening.runs.push_back(untilPainted([&] { library.editRecipe(id); },
                                            [&editor](QWidget *w) { return w == &editor; }));
        // An edit, saved: Save returns while the recipe is written.
        name->setText(FeastName + QStringLiteral(" %1").arg(run));
        QElapsedTimer timer;
        timer.start();
        editor.save();
        saving.runs.push_back(milliseconds(timer));
        library.waitForBackgroundWork();
        writing.runs.push_back(milliseconds(timer));
        waitUntil([&editor] { return !editor.isVisible(); });

        RecipeWindow *shown = nullptr;
        showing.runs.push_back(
            untilPainted([&] { shown = libraryWindow.recipeWindows().loadRecipe(id); },
                         [](QWidget *w) { return qobject_cast<RecipeWindow *>(w) != nullptr; }));
        shown->close();
        delete shown;
        QCoreApplication::processEvents();
    }
    out << "editor\t" << opening.line(true) << Qt::endl;
    out << "window\t" << showing.line(true) << Qt::endl;
    out << "save\t" << saving.line(true) << Qt::endl;
    out << "written\t" << writing.line(false) << Qt::endl;
    return 0;
}
