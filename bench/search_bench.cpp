// SPDX-License-Identifier: GPL-3.0-or-later
// search-bench DIR [--cpu] [TERM...]: loads the library in DIR (read only),
// builds the search index, then prints tab-separated lines, times in
// milliseconds (medians of 20 runs unless said; with --cpu the processor
// time of this thread, which other work on a busy machine disturbs less):
//   index  load|build  ms           loading the library; building the index after it
//   index  main-thread-slice  ms    the longest the main thread works on a build
//   index  memory  bytes  ratio     the index's bytes, and against the library's text (UTF-16)
//   search TERM  matches  ms         the normal search through the index, in library order
//   scan   TERM  matches  ms         the same by testing every recipe (median of 3)
//   browse CUISINE/COURSE/INGREDIENT  matches  ms   one selection in each column
//   smart  all|any  matches  ms      a smart playlist of five rules
// It exits with status 1 when the index and the scan disagree.
#include "BenchSupport.h"
#include "library/MJRecipeController.h"
#include "platform/NotificationCenter.h"
#include "playlists/LibraryOrder.h"
#include "playlists/LibrarySearchIndex.h"
#include "playlists/MJBrowseController.h"
#include "playlists/MJSearch.h"
#include "playlists/MJSmartPlaylist.h"
#include "playlists/SmartRuleCodes.h"

#include <algorithm>
#include <ctime>
#include <functional>
#include <QCoreApplication>
#include <QTextStream>

namespace {

bool processorTime = false;

double now()
{
    timespec t{};
    clock_gettime(processorTime ? CLOCK_THREAD_CPUTIME_ID : CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The median time of `runs` calls, in milliseconds.
double time(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double start = now();
        work();
        times.push_back(now() - start);
    }
    return median(times);
}

qint64 textBytes(const MJRecipe &recipe)
{
    qsizetype chars = recipe.name().size() + recipe.subtitle().size() + recipe.source().size() +
                      recipe.author().size() + recipe.version().size() + recipe.course().size() +
                      recipe.recipeDescription().size() + recipe.note().size() +
                      recipe.prepTime().time.size() + recipe.prepTime().unit.size() +
                      recipe.cookTime().time.size() + recipe.cookTime().unit.size() +
                      recipe.yield().amount().size() + recipe.yield().unit().size();
    for (const QString &text : recipe.categories())
        chars += text.size();
    for (const QString &text : recipe.directions())
        chars += text.size();
    for (const MJIngredient &ingredient : recipe.baseIngredients())
        chars += ingredient.name().size() + ingredient.unit().size() + ingredient.note().size();
    return qint64(chars) * 2;
}

// The name most recipes share among the names each recipe gives.
QString mostCommon(const QList<MJRecipePtr> &recipes,
                   const std::function<QStringList(const MJRecipe &)> &names)
{
    QHash<QString, int> counts;
    for (const MJRecipePtr &recipe : recipes) {
        for (const QString &name : names(*recipe))
            ++counts[name];
    }
    QString best;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (best.isEmpty() || it.value() > counts.value(best) ||
            (it.value() == counts.value(best) && it.key() < best))
            best = it.key();
    }
    return best;
}

QVariantMap rule(int selector, int modifier, const QVariant &value, const QString &unit = {})
{
    QVariantMap rule{{SmartRules::SelectorKey, selector},
                     {SmartRules::ModifierKey, modifier},
                     {SmartRules::ValueKey, value}};
    if (!unit.isEmpty())
        rule.insert(SmartRules::UnitKey, unit);
    return rule;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (arguments.isEmpty()) {
        err << "usage: search-bench DIR [--cpu] [TERM...]" << Qt::endl;
        return 2;
    }
    QStringList terms = arguments.mid(1);
    processorTime = terms.removeAll(QStringLiteral("--cpu")) > 0;
    if (terms.isEmpty())
        terms = {QStringLiteral("chocolate"), QStringLiteral("salt"), QStringLiteral("xq"),
                 QStringLiteral("zucchini bread"), QStringLiteral("ol")};
    Defaults &defaults = useBenchDataDirectory(arguments.at(0));
    NotificationCenter center;
    MJRecipeController library(defaults, center);
    library.setIndexing(false);

    const double started = now();
    library.readRecipes(true);
    const double loading = now() - started;
    const QList<MJRecipePtr> recipes = LibraryOrder::recipes(library);
    out << "recipes\t" << recipes.size() << Qt::endl;
    out << "index\tload\t" << loading << Qt::endl;

    LibrarySearchIndex index(library);
    out << "index\tbuild\t" << time(5, [&index] { index.buildNow(); }) << Qt::endl;
    // The main thread's part of a build in the application: taking the
    // texts' handles, a slice of 4096 recipes per turn of the event loop.
    out << "index\tmain-thread-slice\t" << time(5, [&recipes] {
        QList<RecipeSnapshot> snapshots;
        snapshots.reserve(4096);
        for (qsizetype i = 0; i < std::min<qsizetype>(4096, recipes.size()); ++i)
            snapshots.append(RecipeSnapshot::of(recipes.at(recipes.size() - 1 - i)));
    }) << Qt::endl;
    qint64 text = 0;
    for (const MJRecipePtr &recipe : recipes)
        text += textBytes(*recipe);
    const qint64 memory = index.index().memoryBytes();
    out << "index\tmemory\t" << memory << '\t' << double(memory) / double(text) << Qt::endl;
    const qint64 searchMemory = index.index().searchBytes();
    out << "index\tsearch-memory\t" << searchMemory << '\t' << double(searchMemory) / double(text)
        << Qt::endl;

    MJSearch search(center);
    MJBrowseController browser(search);
    browser.setSearchIndex(&index);
    bool agree = true;
    for (const QString &term : terms) {
        qsizetype found = 0;
        const double indexed =
            time(20, [&] { found = browser.searchedRecipes(recipes, term).size(); });
        out << "search\t" << term << '\t' << found << '\t' << indexed << Qt::endl;
        MJBrowseController plain(search);
        qsizetype scanned = 0;
        const double scan = time(3, [&] { scanned = plain.searchedRecipes(recipes, term).size(); });
        out << "scan\t" << term << '\t' << scanned << '\t' << scan << Qt::endl;
        agree = agree && found == scanned;
    }

    const QString cuisine = mostCommon(recipes, [](const MJRecipe &r) { return r.categories(); });
    QList<MJRecipePtr> ofCuisine;
    for (const MJRecipePtr &recipe : recipes) {
        if (recipe->categories().contains(cuisine))
            ofCuisine.append(recipe);
    }
    const QString course =
        mostCommon(ofCuisine, [](const MJRecipe &r) { return QStringList{r.course()}; });
    QList<MJRecipePtr> ofCourse;
    for (const MJRecipePtr &recipe : std::as_const(ofCuisine)) {
        if (recipe->course() == course)
            ofCourse.append(recipe);
    }
    const QString ingredient = mostCommon(ofCourse, [](const MJRecipe &r) {
        QStringList names;
        for (const MJIngredient &i : r.baseIngredients())
            names.append(i.name());
        return names;
    });
    browser.displayRecipes(recipes, 0);
    qsizetype narrowed = 0;
    const double browsing = time(20, [&] {
        narrowed =
            browser.filterRecipesWithSelections({cuisine}, {course}, {ingredient}).recipes.size();
    });
    out << "browse\t" << cuisine << '/' << course << '/' << ingredient << '\t' << narrowed << '\t'
        << browsing << Qt::endl;

    MJSmartPlaylist smart;
    smart.setRecipeController(&library);
    smart.setSearchIndex(&index);
    smart.setConditions(QVariantList{
        rule(SmartRules::Ingredients, SmartRules::Contains, QStringLiteral("chocolate")),
        rule(SmartRules::CookTime, SmartRules::IsLessThan, QStringLiteral("30"),
             QStringLiteral("minutes")),
        rule(SmartRules::Rating, SmartRules::IsGreaterThan, QStringLiteral("3")),
        rule(SmartRules::Name, SmartRules::Contains, QStringLiteral("chicken")),
        rule(SmartRules::Cuisine, SmartRules::Is, QStringLiteral("Italian")),
    });
    for (int mode : {0, 1}) {
        smart.setMode(mode);
        qsizetype count = 0;
        const double computing = time(20, [&] { count = smart.contents().size(); });
        out << "smart\t" << (mode == 0 ? "all" : "any") << '\t' << count << '\t' << computing
            << Qt::endl;
    }
    out << "peak memory MB\t" << peakResidentBytes() / 1048576.0 << Qt::endl;
    if (!agree) {
        err << "search-bench: the index and the scan disagree" << Qt::endl;
        return 1;
    }
    return 0;
}
