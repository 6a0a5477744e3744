// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommand.h"
#include "cli/CliRecipes.h"
#include "cli/PdfPrint.h"
#include "cli/RecipeFormats.h"
#include "export/ExportFiles.h"
#include "units/ConversionPreferences.h"
#include "units/MJRecipeConverter.h"

#include <QDir>
#include <QFileInfo>

namespace {

// What the recipes of the arguments are, and where they go.
struct RecipeRequest
{
    // IDs keep the order given on the command line, and a repeated ID is kept twice.
    QList<qint64> ids;
    // Stays empty when the option is not given, or when the command has no format option.
    QString format;
    QString destination;
};

// "ID... --OPTION VALUE": every argument a recipe ID but the option's.
std::optional<RecipeRequest> parseRequest(const QString &command, const QStringList &arguments,
                                          const QString &formatOption,
                                          const QString &destinationOption, CliIo &io, int *status)
{
    // Example: "export 3 --to out 7 --format html" gives ids [3, 7], destination "out" and format
    // "html". An option may come anywhere among the IDs.
    RecipeRequest request;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // An empty formatOption turns the format option off. The isEmpty test keeps an empty
        // argument from matching it and being read as an option.
        QString *target = !formatOption.isEmpty() && argument == formatOption ? &request.format
                          : argument == destinationOption                     ? &request.destination
                                                                              : nullptr;
        if (target) {
            if (i + 1 >= arguments.size()) {
                *status = io.usageError(CliText::tr("%1: %2 needs a value").arg(command, argument));
                return std::nullopt;
            }
            *target = arguments.at(++i);
        } else if (const std::optional<qint64> id = parseRecipeID(argument)) {
            request.ids.append(*id);
        } else {
            *status =
                io.usageError(CliText::tr("%1: '%2' is not a recipe ID").arg(command, argument));
            return std::nullopt;
        }
    }
    // Checked only after every argument is read, so an unknown argument is reported before a
    // missing ID or destination.
    if (request.ids.isEmpty()) {
        *status = io.usageError(CliText::tr("%1 needs a recipe ID").arg(command));
        return std::nullopt;
    }
    if (request.destination.isEmpty()) {
        *status = io.usageError(CliText::tr("%1 needs %2").arg(command, destinationOption));
        return std::nullopt;
    }
    return request;
}

// Stops at the first ID that has no recipe, so an export writes no file unless every ID is found.
std::optional<QList<MJRecipe>> readRecipes(const QList<qint64> &ids, CliIo &io)
{
    QList<MJRecipe> recipes;
    for (qint64 id : ids) {
        const std::optional<MJRecipe> recipe = readRecipe(id);
        if (!recipe) {
            io.error(CliText::tr("no recipe with ID %1").arg(id));
            return std::nullopt;
        }
        recipes.append(*recipe);
    }
    return recipes;
}

// Converted to the user's measurement system, as the window's exports are.
MJRecipe converted(const MJRecipe &recipe, const CliUnitTable &units)
{
    return MJRecipeConverter::convertRecipe(recipe, units.table(),
                                            ConversionPreferences::current());
}

// Arguments are checked before the folder is made, and the folder is made before recipes are read.
// An unknown ID can therefore leave behind a new, empty folder.
int exportRecipes(const QStringList &arguments, CliIo &io)
{
    int status = CliSuccess;
    const std::optional<RecipeRequest> request =
        parseRequest(QStringLiteral("export"), arguments, QStringLiteral("--format"),
                     QStringLiteral("--to"), io, &status);
    if (!request)
        return status;
    const QStringList formats{QStringLiteral("text"), QStringLiteral("html"),
                              QStringLiteral("recipeml"), QStringLiteral("package"),
                              QStringLiteral("jsonld")};
    // A missing --format leaves the format empty, so it fails here as well.
    if (!formats.contains(request->format))
        return io.usageError(
            CliText::tr("export: --format needs text, html, recipeml, package or jsonld"));
    // A relative destination is resolved against the working directory. mkpath also succeeds when
    // the folder already exists.
    const QString folder = QFileInfo(request->destination).absoluteFilePath();
    if (!QDir().mkpath(folder)) {
        io.error(CliText::tr("cannot make the folder %1").arg(folder));
        return CliFailure;
    }
    // Made before any conversion and kept until return, since converted() reads the installed
    // table through units.
    const CliUnitTable units;
    const std::optional<QList<MJRecipe>> recipes = readRecipes(request->ids, io);
    if (!recipes)
        return CliFailure;
    int failed = 0;
    for (const MJRecipe &recipe : *recipes) {
        // A package export copies the stored package as it is, with the recipe extension and no
        // unit conversion. Every other format is rendered from the converted recipe.
        const bool package = request->format == QLatin1String("package");
        const QString path = QDir(folder).filePath(
            ExportFiles::fileName(recipe, package ? QStringLiteral("recipe")
                                                  : RecipeFormats::extension(request->format)));
        bool written = false;
        if (package) {
            written = ExportFiles::copyPackage(recipe.storedPackagePath(), path);
            // copyPackage does not overwrite, so an existing target gets its own explanation
            // before the general message below.
            if (!written && QFileInfo::exists(path))
                io.error(CliText::tr("%1 exists; a package is never replaced").arg(path));
        } else {
            written = ExportFiles::writeReplacing(
                path, RecipeFormats::bytes(converted(recipe, units), request->format));
        }
        // Each written file prints one line: ID, tab, path. A failure is counted and the loop goes
        // on, so one bad recipe does not stop the others but does make the status a failure.
        if (written) {
            io.out << recipe.recipeID() << '\t' << path << '\n';
        } else {
            io.error(CliText::tr("could not export recipe %1 to %2")
                         .arg(QString::number(recipe.recipeID()), path));
            ++failed;
        }
    }
    io.out.flush();
    return failed == 0 ? CliSuccess : CliFailure;
}

int print(const QStringList &arguments, CliIo &io)
{
    int status = CliSuccess;
    const std::optional<RecipeRequest> request = parseRequest(
        QStringLiteral("print"), arguments, QString(), QStringLiteral("--pdf"), io, &status);
    if (!request)
        return status;
    // print shares the parser with no format option. parseRequest already demands --pdf, and more
    // than one ID is refused here.
    if (request->ids.size() != 1)
        return io.usageError(CliText::tr("print takes one recipe ID"));
    const CliUnitTable units;
    const std::optional<QList<MJRecipe>> recipes = readRecipes(request->ids, io);
    if (!recipes)
        return CliFailure;
    // The recipe is converted with the user's preferences before layout, as export does for the
    // rendered formats.
    if (!printToPdf(PrintLayout::recipe(converted(recipes->first(), units)),
                    request->destination)) {
        io.error(CliText::tr("could not write %1").arg(request->destination));
        return CliFailure;
    }
    io.out << CliText::tr("Printed recipe %1 to %2")
                  .arg(QString::number(recipes->first().recipeID()), request->destination)
           << Qt::endl;
    return CliSuccess;
}

} // namespace

QList<CliCommand> exportCommands()
{
    return {
        {QStringLiteral("export"),
         QStringLiteral("ID... --format text|html|recipeml|package|jsonld --to DIR"),
         QStringLiteral(
             QT_TRANSLATE_NOOP("CliCommand", "Write recipes into a folder, named by the recipes.")),
         exportRecipes},
        {QStringLiteral("print"), QStringLiteral("ID --pdf FILE"),
         QStringLiteral(QT_TRANSLATE_NOOP("CliCommand", "Print a recipe into a PDF file.")), print,
         [](const QStringList &) { return true; }},
    };
}
