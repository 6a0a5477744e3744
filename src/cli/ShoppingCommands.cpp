// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommand.h"
#include "cli/CliRecipes.h"
#include "cli/PdfPrint.h"
#include "export/ExportFiles.h"
#include "export/MJHandyShopperOutput.h"
#include "export/MJSplashShopperOutput.h"
#include "platform/DataDirectoryLock.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "support/TextHelpers.h"
#include "units/MJShoppingList.h"
#include "units/Scaling.h"

#include <algorithm>

namespace {

// The ID and factor are checked before the lock is taken, so a usage error needs no lock. The
// recipe is read only to confirm it exists and to name it; the factor is then stored by ID through
// Scaling.
int scale(const QStringList &arguments, CliIo &io)
{
    if (arguments.size() != 2)
        return io.usageError(CliText::tr("scale needs a recipe ID and a factor"));
    const std::optional<qint64> id = parseRecipeID(arguments.at(0));
    if (!id)
        return io.usageError(CliText::tr("scale: '%1' is not a recipe ID").arg(arguments.at(0)));
    bool ok = false;
    const double factor = arguments.at(1).toDouble(&ok);
    // A non-number and a number outside the offered factors get the same usage error.
    if (!ok || !Scaling::isOfferedFactor(factor))
        return io.usageError(
            CliText::tr("scale: the factor must be one of 0.5, 1, 1.5, 2, 3 or 4"));
    DataDirectoryLock lock(Paths::dataDirectory());
    if (!takeLibraryLock(lock, io))
        return CliFailure;
    const std::optional<MJRecipe> recipe = readRecipe(*id);
    if (!recipe) {
        io.error(CliText::tr("no recipe with ID %1").arg(*id));
        return CliFailure;
    }
    Scaling::storeFactor(*id, factor);
    // The name is flattened to one line so the confirmation stays a single line.
    io.out << CliText::tr("Recipe %1 (%2) is scaled by %3")
                  .arg(QString::number(*id), Text::singleLine(recipe->name()),
                       Scaling::factorText(factor))
           << Qt::endl;
    return CliSuccess;
}

// "--NAME VALUE" options; false (with a usage error) for anything else.
bool readOptions(const QString &command, const QStringList &arguments,
                 QHash<QString, QString> &options, CliIo &io, int *status)
{
    // options arrives seeded with the allowed names and empty values. Each argument must be one of
    // those names and have a following value, which is stored and skipped. A repeated option keeps
    // its last value, and values are not checked against the option names.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (!options.contains(arguments.at(i)) || i + 1 >= arguments.size()) {
            *status = io.usageError(
                CliText::tr("%1: unexpected argument '%2'").arg(command, arguments.at(i)));
            return false;
        }
        options.insert(arguments.at(i), arguments.at(i + 1));
        ++i;
    }
    // Any option still empty was missing or given as ""; e.g. "shopping export --format text"
    // fails with "shopping export needs --to". On failure *status receives the usage-error code
    // for the caller to return.
    for (auto it = options.cbegin(); it != options.cend(); ++it) {
        if (it.value().isEmpty()) {
            *status = io.usageError(CliText::tr("%1 needs %2").arg(command, it.key()));
            return false;
        }
    }
    return true;
}

// Each call builds a fresh shopping list with its own notification center and returns the
// ingredients it holds.
QList<MJIngredient> storedShoppingList()
{
    NotificationCenter center;
    return MJShoppingList(*Defaults::sharedInstance(), center).getIngredients();
}

int exportShoppingList(const QStringList &arguments, CliIo &io)
{
    QHash<QString, QString> options{{QStringLiteral("--format"), QString()},
                                    {QStringLiteral("--to"), QString()}};
    int status = CliSuccess;
    if (!readOptions(QStringLiteral("shopping export"), arguments, options, io, &status))
        return status;
    const QString format = options.value(QStringLiteral("--format"));
    // The unit table lives until the command returns, so it spans the formatting below.
    const CliUnitTable units;
    const QList<MJIngredient> list = storedShoppingList();
    QString text;
    if (format == QLatin1String("text"))
        text = MJShoppingList::shoppingListText(list);
    else if (format == QLatin1String("handyshopper"))
        text = MJHandyShopperOutput::stringOutputWithArray(list);
    else if (format == QLatin1String("splashshopper"))
        text = MJSplashShopperOutput::stringOutputWithArray(list);
    else
        return io.usageError(
            CliText::tr("shopping export: --format needs text, handyshopper or splashshopper"));
    // HandyShopper takes no empty file.
    if (text.isEmpty() && format != QLatin1String("text")) {
        io.error(CliText::tr("the shopping list is empty; nothing was written"));
        return CliFailure;
    }
    const QString path = options.value(QStringLiteral("--to"));
    // The text is written as UTF-8 to the --to path, and a failure is reported with that path.
    if (!ExportFiles::writeReplacing(path, text.toUtf8())) {
        io.error(CliText::tr("could not write %1").arg(path));
        return CliFailure;
    }
    // The count is the number of list items, not the number of lines in the written text.
    io.out << CliText::tr("Exported %1 shopping-list lines to %2")
                  .arg(QString::number(list.size()), path)
           << Qt::endl;
    return CliSuccess;
}

int printShoppingList(const QStringList &arguments, CliIo &io)
{
    QHash<QString, QString> options{{QStringLiteral("--pdf"), QString()}};
    int status = CliSuccess;
    if (!readOptions(QStringLiteral("shopping print"), arguments, options, io, &status))
        return status;
    const CliUnitTable units;
    const QString path = options.value(QStringLiteral("--pdf"));
    // PrintLayout lays out the stored list, and the result goes straight to the --pdf path.
    if (!printToPdf(PrintLayout::shoppingList(storedShoppingList()), path)) {
        io.error(CliText::tr("could not write %1").arg(path));
        return CliFailure;
    }
    io.out << CliText::tr("Printed the shopping list to %1").arg(path) << Qt::endl;
    return CliSuccess;
}

int shopping(const QStringList &arguments, CliIo &io)
{
    const QString action = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    // export and print parse their own options, so they are dispatched before the shared checks
    // below.
    if (action == QLatin1String("export"))
        return exportShoppingList(rest, io);
    if (action == QLatin1String("print"))
        return printShoppingList(rest, io);
    const QStringList actions{QStringLiteral("add"), QStringLiteral("list"),
                              QStringLiteral("remove"), QStringLiteral("clear")};
    if (!actions.contains(action))
        return io.usageError(CliText::tr("shopping needs add ID..., list, remove ROW..., clear, "
                                         "export --format FORMAT --to FILE or print --pdf FILE"));
    if ((action == QLatin1String("list") || action == QLatin1String("clear")) && !rest.isEmpty())
        return io.usageError(CliText::tr("shopping %1 takes no arguments").arg(action));
    if ((action == QLatin1String("add") || action == QLatin1String("remove")) && rest.isEmpty())
        return io.usageError(CliText::tr("shopping %1 needs at least one %2")
                                 .arg(action, action == QLatin1String("add")
                                                  ? CliText::tr("recipe ID")
                                                  : CliText::tr("row")));
    // Row numbers go through parseRecipeID as well. For remove they must also be at least 1, and
    // the message names what was expected.
    QList<qint64> numbers;
    for (const QString &argument : rest) {
        const std::optional<qint64> number = parseRecipeID(argument);
        if (!number || (action == QLatin1String("remove") && *number < 1))
            return io.usageError(CliText::tr("shopping %1: '%2' is not a %3")
                                     .arg(action, argument,
                                          action == QLatin1String("add")
                                              ? CliText::tr("recipe ID")
                                              : CliText::tr("row number (from 1)")));
        numbers.append(*number);
    }

    DataDirectoryLock lock(Paths::dataDirectory());
    // list only reads, so it runs without the lock; every other action must take the lock before
    // the list is opened.
    if (action != QLatin1String("list") && !takeLibraryLock(lock, io))
        return CliFailure;
    NotificationCenter center;
    MJShoppingList list(*Defaults::sharedInstance(), center);
    if (action == QLatin1String("add")) {
        QList<MJIngredient> gathered;
        // Every recipe is read before anything is added, so one unknown ID leaves the list
        // unchanged. The ingredients of all the recipes are then added in one call.
        for (qint64 id : numbers) {
            std::optional<MJRecipe> recipe = readRecipe(id);
            if (!recipe) {
                io.error(CliText::tr("no recipe with ID %1; nothing was added").arg(id));
                return CliFailure;
            }
            gathered += recipe->ingredients();
        }
        list.addIngredients(gathered, false);
        // The message counts the ingredient lines gathered from all the recipes.
        io.out << CliText::tr("Added %1 ingredients to shopping list").arg(gathered.size())
               << Qt::endl;
    } else if (action == QLatin1String("remove")) {
        QList<int> rows;
        // Rows count from 1 and are checked against the row count before any change, then turned
        // into 0-based rows. So "remove 1 3" selects rows 0 and 2, which are removed together.
        for (qint64 number : numbers) {
            if (number > list.rowCount()) {
                io.error(CliText::tr("the shopping list has no row %1").arg(number));
                return CliFailure;
            }
            rows.append(int(number - 1));
        }
        list.setSelectedRows(rows);
        list.removeSelectedRows();
    } else if (action == QLatin1String("clear")) {
        list.clear();
    } else {
        // The unit table is held while the rows below are formatted. Each ingredient is formatted
        // on its own, and chopped(1) drops the last character of its text.
        const CliUnitTable units;
        // One line per row, whatever its texts hold.
        for (const MJIngredient &ingredient : list.getIngredients())
            io.out << Text::singleLine(MJShoppingList::shoppingListText({ingredient}).chopped(1))
                   << '\n';
        io.out.flush();
    }
    return CliSuccess;
}

} // namespace

// The shopping entry adds a fifth element: a predicate that is true only when the first argument
// is "print".
QList<CliCommand> shoppingCommands()
{
    return {
        {QStringLiteral("scale"), QStringLiteral("ID FACTOR"),
         QStringLiteral(
             QT_TRANSLATE_NOOP("CliCommand", "Scale a recipe by 0.5, 1, 1.5, 2, 3 or 4.")),
         scale},
        {QStringLiteral("shopping"),
         QStringLiteral(
             "add ID...|list|remove ROW...|clear|export --format text|handyshopper|splashshopper "
             "--to FILE|print --pdf FILE"),
         QStringLiteral(QT_TRANSLATE_NOOP("CliCommand", "The shopping list (rows count from 1).")),
         shopping,
         [](const QStringList &arguments) { return arguments.value(0) == QLatin1String("print"); }},
    };
}
