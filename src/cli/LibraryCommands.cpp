// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommand.h"
#include "cli/CliRecipes.h"
#include "cli/RecipeFormats.h"
#include "library/MJRecipeController.h"
#include "library/RecipeSorting.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "support/TextHelpers.h"
#include "units/MJRecipeConverter.h"

#include <algorithm>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Example: "list --sort name --descending" sorts by that column in descending order. Any argument
// outside the three options is a usage error.
int list(const QStringList &arguments, CliIo &io)
{
    bool json = false;
    std::optional<RecipeSorting::Column> column;
    Qt::SortOrder order = Qt::AscendingOrder;
    const QString columns = RecipeSorting::columnIdentifiers().join(QStringLiteral(", "));
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--json")) {
            json = true;
        } else if (argument == QLatin1String("--descending")) {
            order = Qt::DescendingOrder;
        } else if (argument == QLatin1String("--sort")) {
            // The column name is the next argument. With none left, the valid identifiers are
            // listed in the error.
            if (++i >= arguments.size())
                return io.usageError(CliText::tr("list: --sort needs a column (%1)").arg(columns));
            column = RecipeSorting::columnForIdentifier(arguments.at(i));
            if (!column)
                return io.usageError(
                    CliText::tr("list: unknown column '%1' (%2)").arg(arguments.at(i), columns));
        } else {
            return io.usageError(CliText::tr("list: unknown argument '%1'").arg(argument));
        }
    }
    // The library is read in full without taking the lock, with indexing off and records left at
    // exit, as readRecipe does when the index misses.
    MJRecipeController library(*Defaults::sharedInstance(), NotificationCenter::defaultCenter());
    library.setIndexing(false);
    library.leaveRecordsAtExit();
    library.readRecipes(true);
    QList<MJRecipePtr> recipes = library.getAllRecipes();
    // Sorting by ID first gives a fixed starting order whatever order getAllRecipes returns.
    std::sort(recipes.begin(), recipes.end(), [](const MJRecipePtr &a, const MJRecipePtr &b) {
        return a->recipeID() < b->recipeID();
    });
    // Recipes that sort the same stay in ID order.
    if (column)
        RecipeSorting::sortRecipes(recipes, *column, order);
    else if (order == Qt::DescendingOrder)
        std::reverse(recipes.begin(), recipes.end());
    // With --json, each recipe becomes a summary object in one indented array. Otherwise each
    // recipe prints one line: ID, tab, name.
    if (json) {
        QJsonArray array;
        for (const MJRecipePtr &recipe : recipes)
            array.append(RecipeFormats::summary(*recipe));
        io.out << QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
    } else {
        for (const MJRecipePtr &recipe : recipes)
            io.out << recipe->recipeID() << '\t' << Text::singleLine(recipe->name()) << '\n';
    }
    io.out.flush();
    return CliSuccess;
}

// Example: "show 12 --format html --system metric" renders recipe 12 as HTML after converting it
// to metric. Without --system, amounts are rendered unconverted.
int show(const QStringList &arguments, CliIo &io)
{
    const QStringList formats{QStringLiteral("text"), QStringLiteral("recipeml"),
                              QStringLiteral("json"), QStringLiteral("jsonld"),
                              QStringLiteral("html")};
    const QString formatList = QStringLiteral("text, recipeml, json, jsonld or html");
    QString format = QStringLiteral("text");
    std::optional<qint64> id;
    // Set only by --system. Its presence is what decides whether the recipe is converted at all.
    std::optional<int32_t> system;
    bool abbreviate = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--format")) {
            if (++i >= arguments.size())
                return io.usageError(CliText::tr("show: --format needs %1").arg(formatList));
            format = arguments.at(i);
            if (!formats.contains(format))
                return io.usageError(
                    CliText::tr("show: unknown format '%1' (%2)").arg(format, formatList));
        } else if (argument == QLatin1String("--system")) {
            // A missing value gives an empty name, which falls to the usage error below like an
            // unknown one.
            const QString name = ++i < arguments.size() ? arguments.at(i) : QString();
            if (name == QLatin1String("metric"))
                system = MeasurementSystem::Metric;
            else if (name == QLatin1String("imperial"))
                system = MeasurementSystem::Imperial;
            else
                return io.usageError(CliText::tr("show: --system needs metric or imperial"));
        } else if (argument == QLatin1String("--abbreviate")) {
            abbreviate = true;
        } else if (!id && parseRecipeID(argument)) {
            id = parseRecipeID(argument);
        } else {
            return io.usageError(CliText::tr("show: unexpected argument '%1'").arg(argument));
        }
    }
    if (!id)
        return io.usageError(CliText::tr("show needs a recipe ID"));
    // Abbreviation is part of the conversion preferences, so it has no effect without a target
    // system.
    if (abbreviate && !system)
        return io.usageError(CliText::tr("show: --abbreviate needs --system"));

    std::optional<MJRecipe> recipe = readRecipe(*id);
    if (!recipe) {
        io.error(CliText::tr("no recipe with ID %1").arg(*id));
        return CliFailure;
    }
    // The user's unit table: conversions go through it, and scaled or
    // converted amounts are rounded by their units' systems.
    const CliUnitTable units;
    if (system)
        recipe = MJRecipeConverter::convertRecipe(*recipe, units.table(),
                                                  ConversionPreferences{*system, abbreviate});
    io.out << RecipeFormats::render(*recipe, format);
    io.out.flush();
    return CliSuccess;
}

// Every argument must be an ID before the lock is taken, so a typo changes nothing and waits on no
// other writer.
int deleteRecipes(const QStringList &arguments, CliIo &io)
{
    if (arguments.isEmpty())
        return io.usageError(CliText::tr("delete needs at least one recipe ID"));
    QList<qint64> ids;
    for (const QString &argument : arguments) {
        const std::optional<qint64> id = parseRecipeID(argument);
        if (!id)
            return io.usageError(CliText::tr("delete: '%1' is not a recipe ID").arg(argument));
        ids.append(*id);
    }
    DataDirectoryLock lock(Paths::dataDirectory());
    if (!takeLibraryLock(lock, io))
        return CliFailure;
    MJRecipeController library(*Defaults::sharedInstance(), NotificationCenter::defaultCenter());
    const QHash<qint64, QString> index = library.index();
    // Every ID is checked against the index before anything is deleted, so one unknown ID leaves
    // the whole library untouched.
    for (qint64 id : ids) {
        if (!index.contains(id)) {
            io.error(CliText::tr("no recipe with ID %1; nothing was deleted").arg(id));
            return CliFailure;
        }
    }
    QList<RemovalJournal::Failure> failures;
    // The callback receives the packages that could not be moved to the trash. The wait below
    // comes before failures is read.
    library.deleteRecipesInArray(
        ids, [&failures](const QList<RemovalJournal::Failure> &refused) { failures = refused; });
    library.waitForBackgroundWork();
    QHash<QString, QString> refused;
    for (const RemovalJournal::Failure &failure : std::as_const(failures))
        refused.insert(failure.packageName, failure.error);
    for (qint64 id : ids) {
        // Failures are keyed by package file name. The indexed path is cut to its last component
        // to match them, and each ID is then reported as trashed or refused.
        const QString package = QFileInfo(index.value(id)).fileName();
        if (refused.contains(package))
            io.error(CliText::tr("recipe %1 was removed from the library, but its package '%2' "
                                 "could not be moved to the trash: %3")
                         .arg(QString::number(id), Text::singleLine(index.value(id)),
                              refused.value(package)));
        else
            io.out << CliText::tr("Moved to the trash: %1").arg(id) << '\t'
                   << Text::singleLine(package) << '\n';
    }
    io.out.flush();
    // Any refused package makes the exit status a failure, even though its recipe has already left
    // the library.
    return failures.isEmpty() ? CliSuccess : CliFailure;
}

int rebuildIndex(const QStringList &arguments, CliIo &io)
{
    if (!arguments.isEmpty())
        return io.usageError(CliText::tr("rebuild-index takes no arguments"));
    // Rebuilding writes the index, so it runs only while this process holds the library lock.
    DataDirectoryLock lock(Paths::dataDirectory());
    if (!takeLibraryLock(lock, io))
        return CliFailure;
    MJRecipeController library(*Defaults::sharedInstance(), NotificationCenter::defaultCenter());
    library.rebuildIndex();
    // The count is read after rebuilding, so it is the number of recipes now in the index file.
    io.out << CliText::tr("Indexed %1 recipes in %2")
                  .arg(QString::number(library.count()), Paths::recipesIndexFile())
           << Qt::endl;
    return CliSuccess;
}

} // namespace

QList<CliCommand> libraryCommands()
{
    return {
        {QStringLiteral("list"), QStringLiteral("[--json] [--sort COLUMN] [--descending]"),
         QStringLiteral(QT_TRANSLATE_NOOP("CliCommand", "List the recipes: ID, tab, name.")), list},
        {QStringLiteral("show"),
         QStringLiteral("ID [--format text|recipeml|json|jsonld|html] [--system metric|imperial "
                        "[--abbreviate]]"),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "CliCommand", "Print one recipe (readable text unless another format is asked for).")),
         show},
        {QStringLiteral("delete"), QStringLiteral("ID..."),
         QStringLiteral(QT_TRANSLATE_NOOP("CliCommand", "Move recipes to the trash.")),
         deleteRecipes},
        {QStringLiteral("rebuild-index"), QString(),
         QStringLiteral(
             QT_TRANSLATE_NOOP("CliCommand", "Rebuild Recipes.plist from the recipes folder.")),
         rebuildIndex},
    };
}
