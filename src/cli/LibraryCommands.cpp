// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommand.h"
#include "library/MJRecipeController.h"
#include "library/MJRecipeMLOutput.h"
#include "library/RecipeIndex.h"
#include "library/RecipePackage.h"
#include "library/RecipeSorting.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/VariantJson.h"
#include "support/TextHelpers.h"
#include "units/MJMeasurementController.h"
#include "units/MJRecipeConverter.h"

#include <algorithm>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject summary(const MJRecipe &recipe)
{
    return QJsonObject{
        {QStringLiteral("id"), recipe.recipeID()},
        {QStringLiteral("name"), recipe.name()},
        {QStringLiteral("categories"), QJsonArray::fromStringList(recipe.categories())},
        {QStringLiteral("course"), recipe.course()},
        {QStringLiteral("rating"), recipe.rating()},
        {QStringLiteral("difficulty"), recipe.difficulty()},
        {QStringLiteral("yield"), recipe.yield().description()},
        {QStringLiteral("added"), variantToJson(recipe.addedDate())},
    };
}

QJsonObject time(const RecipeTime &t)
{
    return QJsonObject{{QStringLiteral("time"), t.time}, {QStringLiteral("unit"), t.unit}};
}

QJsonObject details(const MJRecipe &recipe)
{
    QJsonObject object = summary(recipe);
    QJsonArray ingredients;
    for (const MJIngredient &ingredient : recipe.ingredients()) {
        ingredients.append(QJsonObject{{QStringLiteral("amount"), ingredient.improperFractionAmount()},
                                       {QStringLiteral("unit"), ingredient.unit()},
                                       {QStringLiteral("name"), ingredient.name()},
                                       {QStringLiteral("note"), ingredient.note()}});
    }
    object.insert(QStringLiteral("subtitle"), recipe.subtitle());
    object.insert(QStringLiteral("source"), recipe.source());
    object.insert(QStringLiteral("author"), recipe.author());
    object.insert(QStringLiteral("version"), recipe.version());
    object.insert(QStringLiteral("prepTime"), time(recipe.prepTime()));
    object.insert(QStringLiteral("cookTime"), time(recipe.cookTime()));
    object.insert(QStringLiteral("ingredients"), ingredients);
    object.insert(QStringLiteral("directions"), QJsonArray::fromStringList(recipe.directions()));
    object.insert(QStringLiteral("description"), recipe.recipeDescription());
    object.insert(QStringLiteral("note"), recipe.note());
    object.insert(QStringLiteral("cooked"), recipe.cooked());
    object.insert(QStringLiteral("online"), recipe.online());
    object.insert(QStringLiteral("dontConvert"), recipe.dontConvert());
    return object;
}

std::optional<qint64> parseID(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok && id >= 0 ? std::optional<qint64>(id) : std::nullopt;
}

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
            if (++i >= arguments.size())
                return io.usageError(QStringLiteral("list: --sort needs a column (%1)").arg(columns));
            column = RecipeSorting::columnForIdentifier(arguments.at(i));
            if (!column)
                return io.usageError(QStringLiteral("list: unknown column '%1' (%2)").arg(arguments.at(i), columns));
        } else {
            return io.usageError(QStringLiteral("list: unknown argument '%1'").arg(argument));
        }
    }
    MJRecipeController library(*Defaults::sharedInstance(), NotificationCenter::defaultCenter());
    library.setIndexing(false);
    library.readRecipes(true);
    QList<MJRecipePtr> recipes = library.getAllRecipes();
    std::sort(recipes.begin(), recipes.end(),
              [](const MJRecipePtr &a, const MJRecipePtr &b) { return a->recipeID() < b->recipeID(); });
    // Recipes that sort the same stay in ID order.
    if (column)
        RecipeSorting::sortRecipes(recipes, *column, order);
    else if (order == Qt::DescendingOrder)
        std::reverse(recipes.begin(), recipes.end());
    if (json) {
        QJsonArray array;
        for (const MJRecipePtr &recipe : recipes)
            array.append(summary(*recipe));
        io.out << QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
    } else {
        for (const MJRecipePtr &recipe : recipes)
            io.out << recipe->recipeID() << '\t' << Text::singleLine(recipe->name()) << '\n';
    }
    io.out.flush();
    return CliSuccess;
}

int show(const QStringList &arguments, CliIo &io)
{
    QString format = QStringLiteral("recipeml");
    std::optional<qint64> id;
    std::optional<int32_t> system;
    bool abbreviate = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--format")) {
            if (++i >= arguments.size())
                return io.usageError(QStringLiteral("show: --format needs recipeml or json"));
            format = arguments.at(i);
            if (format != QLatin1String("recipeml") && format != QLatin1String("json"))
                return io.usageError(QStringLiteral("show: unknown format '%1' (recipeml or json)").arg(format));
        } else if (argument == QLatin1String("--system")) {
            const QString name = ++i < arguments.size() ? arguments.at(i) : QString();
            if (name == QLatin1String("metric"))
                system = MeasurementSystem::Metric;
            else if (name == QLatin1String("imperial"))
                system = MeasurementSystem::Imperial;
            else
                return io.usageError(QStringLiteral("show: --system needs metric or imperial"));
        } else if (argument == QLatin1String("--abbreviate")) {
            abbreviate = true;
        } else if (!id && parseID(argument)) {
            id = parseID(argument);
        } else {
            return io.usageError(QStringLiteral("show: unexpected argument '%1'").arg(argument));
        }
    }
    if (!id)
        return io.usageError(QStringLiteral("show needs a recipe ID"));
    if (abbreviate && !system)
        return io.usageError(QStringLiteral("show: --abbreviate needs --system"));

    QHash<qint64, QString> index;
    RecipeIndex::read(Paths::recipesIndexFile(), &index);
    const QString path = index.value(*id);
    std::optional<MJRecipe> recipe;
    if (!path.isEmpty())
        recipe = RecipePackage::readFromFile(path);
    if (!recipe) {
        // The index may be behind the folder (a crash, a package copied in):
        // look at every package, without changing anything.
        MJRecipeController library(*Defaults::sharedInstance(), NotificationCenter::defaultCenter());
        library.readRecipes(true);
        if (const MJRecipePtr found = library.getRecipe(*id))
            recipe = *found;
    }
    if (!recipe) {
        io.err << "marjolen-cli: no recipe with ID " << *id << Qt::endl;
        return CliFailure;
    }
    if (system) {
        // As the application shows it: through the user's unit table.
        MJMeasurementController::Options options;
        options.unitsFile = Paths::unitsFile();
        options.readOnly = true;
        const MJMeasurementController units(options);
        recipe = MJRecipeConverter::convertRecipe(*recipe, units, ConversionPreferences{*system, abbreviate});
    }
    if (format == QLatin1String("json"))
        io.out << QString::fromUtf8(QJsonDocument(details(*recipe)).toJson(QJsonDocument::Indented));
    else
        io.out << MJRecipeMLOutput::getXMLFromRecipe(*recipe, recipe->ingredients()) << '\n';
    io.out.flush();
    return CliSuccess;
}

int deleteRecipes(const QStringList &arguments, CliIo &io)
{
    if (arguments.isEmpty())
        return io.usageError(QStringLiteral("delete needs at least one recipe ID"));
    QList<qint64> ids;
    for (const QString &argument : arguments) {
        const std::optional<qint64> id = parseID(argument);
        if (!id)
            return io.usageError(QStringLiteral("delete: '%1' is not a recipe ID").arg(argument));
        ids.append(*id);
    }
    DataDirectoryLock lock(Paths::dataDirectory());
    if (!takeWriteLock(lock, io))
        return CliFailure;
    MJRecipeController library(*Defaults::sharedInstance(), NotificationCenter::defaultCenter());
    const QHash<qint64, QString> index = library.index();
    for (qint64 id : ids) {
        if (!index.contains(id)) {
            io.err << "marjolen-cli: no recipe with ID " << id << "; nothing was deleted" << Qt::endl;
            return CliFailure;
        }
    }
    library.deleteRecipesInArray(ids);
    library.waitForBackgroundWork();
    for (qint64 id : ids)
        io.out << "Moved to the trash: " << id << '\t'
               << Text::singleLine(QFileInfo(index.value(id)).fileName()) << '\n';
    io.out.flush();
    return CliSuccess;
}

int rebuildIndex(const QStringList &arguments, CliIo &io)
{
    if (!arguments.isEmpty())
        return io.usageError(QStringLiteral("rebuild-index takes no arguments"));
    DataDirectoryLock lock(Paths::dataDirectory());
    if (!takeWriteLock(lock, io))
        return CliFailure;
    MJRecipeController library(*Defaults::sharedInstance(), NotificationCenter::defaultCenter());
    library.rebuildIndex();
    library.waitForBackgroundWork();
    io.out << "Indexed " << library.count() << " recipes in " << Paths::recipesIndexFile() << Qt::endl;
    return CliSuccess;
}

} // namespace

QList<CliCommand> libraryCommands()
{
    return {
        {QStringLiteral("list"), QStringLiteral("[--json] [--sort COLUMN] [--descending]"),
         QStringLiteral("List the recipes: ID, tab, name."), list},
        {QStringLiteral("show"), QStringLiteral("ID [--format recipeml|json] [--system metric|imperial [--abbreviate]]"),
         QStringLiteral("Print one recipe."), show},
        {QStringLiteral("delete"), QStringLiteral("ID..."), QStringLiteral("Move recipes to the trash."), deleteRecipes},
        {QStringLiteral("rebuild-index"), QString(), QStringLiteral("Rebuild Recipes.plist from the recipes folder."),
         rebuildIndex},
    };
}
