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

int scale(const QStringList &arguments, CliIo &io)
{
    if (arguments.size() != 2)
        return io.usageError(QStringLiteral("scale needs a recipe ID and a factor"));
    const std::optional<qint64> id = parseRecipeID(arguments.at(0));
    if (!id)
        return io.usageError(QStringLiteral("scale: '%1' is not a recipe ID").arg(arguments.at(0)));
    bool ok = false;
    const double factor = arguments.at(1).toDouble(&ok);
    if (!ok || !Scaling::isOfferedFactor(factor))
        return io.usageError(
            QStringLiteral("scale: the factor must be one of 0.5, 1, 1.5, 2, 3 or 4"));
    DataDirectoryLock lock(Paths::dataDirectory());
    if (!takeLibraryLock(lock, io))
        return CliFailure;
    const std::optional<MJRecipe> recipe = readRecipe(*id);
    if (!recipe) {
        io.err << "marjolen-cli: no recipe with ID " << *id << Qt::endl;
        return CliFailure;
    }
    Scaling::storeFactor(*id, factor);
    io.out << "Recipe " << *id << " (" << Text::singleLine(recipe->name()) << ") is scaled by "
           << Scaling::factorText(factor) << Qt::endl;
    return CliSuccess;
}

// "--NAME VALUE" options; false (with a usage error) for anything else.
bool readOptions(const QString &command, const QStringList &arguments,
                 QHash<QString, QString> &options, CliIo &io, int *status)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (!options.contains(arguments.at(i)) || i + 1 >= arguments.size()) {
            *status = io.usageError(
                QStringLiteral("%1: unexpected argument '%2'").arg(command, arguments.at(i)));
            return false;
        }
        options.insert(arguments.at(i), arguments.at(i + 1));
        ++i;
    }
    for (auto it = options.cbegin(); it != options.cend(); ++it) {
        if (it.value().isEmpty()) {
            *status = io.usageError(QStringLiteral("%1 needs %2").arg(command, it.key()));
            return false;
        }
    }
    return true;
}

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
            QStringLiteral("shopping export: --format needs text, handyshopper or splashshopper"));
    // HandyShopper takes no empty file.
    if (text.isEmpty() && format != QLatin1String("text")) {
        io.err << "marjolen-cli: the shopping list is empty; nothing was written" << Qt::endl;
        return CliFailure;
    }
    const QString path = options.value(QStringLiteral("--to"));
    if (!ExportFiles::writeReplacing(path, text.toUtf8())) {
        io.err << "marjolen-cli: could not write " << path << Qt::endl;
        return CliFailure;
    }
    io.out << "Exported " << list.size() << " shopping-list lines to " << path << Qt::endl;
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
    if (!printToPdf(PrintLayout::shoppingList(storedShoppingList()), path)) {
        io.err << "marjolen-cli: could not write " << path << Qt::endl;
        return CliFailure;
    }
    io.out << "Printed the shopping list to " << path << Qt::endl;
    return CliSuccess;
}

int shopping(const QStringList &arguments, CliIo &io)
{
    const QString action = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (action == QLatin1String("export"))
        return exportShoppingList(rest, io);
    if (action == QLatin1String("print"))
        return printShoppingList(rest, io);
    const QStringList actions{QStringLiteral("add"), QStringLiteral("list"),
                              QStringLiteral("remove"), QStringLiteral("clear")};
    if (!actions.contains(action))
        return io.usageError(
            QStringLiteral("shopping needs add ID..., list, remove ROW..., clear, "
                           "export --format FORMAT --to FILE or print --pdf FILE"));
    if ((action == QLatin1String("list") || action == QLatin1String("clear")) && !rest.isEmpty())
        return io.usageError(QStringLiteral("shopping %1 takes no arguments").arg(action));
    if ((action == QLatin1String("add") || action == QLatin1String("remove")) && rest.isEmpty())
        return io.usageError(QStringLiteral("shopping %1 needs at least one %2")
                                 .arg(action, action == QLatin1String("add")
                                                  ? QStringLiteral("recipe ID")
                                                  : QStringLiteral("row")));
    QList<qint64> numbers;
    for (const QString &argument : rest) {
        const std::optional<qint64> number = parseRecipeID(argument);
        if (!number || (action == QLatin1String("remove") && *number < 1))
            return io.usageError(QStringLiteral("shopping %1: '%2' is not a %3")
                                     .arg(action, argument,
                                          action == QLatin1String("add")
                                              ? QStringLiteral("recipe ID")
                                              : QStringLiteral("row number (from 1)")));
        numbers.append(*number);
    }

    DataDirectoryLock lock(Paths::dataDirectory());
    if (action != QLatin1String("list") && !takeLibraryLock(lock, io))
        return CliFailure;
    NotificationCenter center;
    MJShoppingList list(*Defaults::sharedInstance(), center);
    if (action == QLatin1String("add")) {
        QList<MJIngredient> gathered;
        for (qint64 id : numbers) {
            std::optional<MJRecipe> recipe = readRecipe(id);
            if (!recipe) {
                io.err << "marjolen-cli: no recipe with ID " << id << "; nothing was added"
                       << Qt::endl;
                return CliFailure;
            }
            gathered += recipe->ingredients();
        }
        list.addIngredients(gathered, false);
        io.out << "Added " << gathered.size() << " ingredients to shopping list" << Qt::endl;
    } else if (action == QLatin1String("remove")) {
        QList<int> rows;
        for (qint64 number : numbers) {
            if (number > list.rowCount()) {
                io.err << "marjolen-cli: the shopping list has no row " << number << Qt::endl;
                return CliFailure;
            }
            rows.append(int(number - 1));
        }
        list.setSelectedRows(rows);
        list.removeSelectedRows();
    } else if (action == QLatin1String("clear")) {
        list.clear();
    } else {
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

QList<CliCommand> shoppingCommands()
{
    return {
        {QStringLiteral("scale"), QStringLiteral("ID FACTOR"),
         QStringLiteral("Scale a recipe by 0.5, 1, 1.5, 2, 3 or 4."), scale},
        {QStringLiteral("shopping"),
         QStringLiteral(
             "add ID...|list|remove ROW...|clear|export --format text|handyshopper|splashshopper "
             "--to FILE|print --pdf FILE"),
         QStringLiteral("The shopping list (rows count from 1)."), shopping,
         [](const QStringList &arguments) { return arguments.value(0) == QLatin1String("print"); }},
    };
}
