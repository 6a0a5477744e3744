// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommand.h"
#include "library/RecipeIndex.h"
#include "library/RecipePackage.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "support/TextHelpers.h"
#include "units/MJShoppingList.h"
#include "units/Scaling.h"

#include <algorithm>

namespace {

std::optional<qint64> parseID(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok && id >= 0 ? std::optional<qint64>(id) : std::nullopt;
}

std::optional<MJRecipe> readRecipe(qint64 id)
{
    QHash<qint64, QString> index;
    RecipeIndex::read(Paths::recipesIndexFile(), &index);
    if (!index.contains(id))
        return std::nullopt;
    return RecipePackage::readFromFile(index.value(id));
}

int scale(const QStringList &arguments, CliIo &io)
{
    if (arguments.size() != 2)
        return io.usageError(QStringLiteral("scale needs a recipe ID and a factor"));
    const std::optional<qint64> id = parseID(arguments.at(0));
    if (!id)
        return io.usageError(QStringLiteral("scale: '%1' is not a recipe ID").arg(arguments.at(0)));
    bool ok = false;
    const double factor = arguments.at(1).toDouble(&ok);
    if (!ok || !Scaling::isOfferedFactor(factor))
        return io.usageError(QStringLiteral("scale: the factor must be one of 0.5, 1, 1.5, 2, 3 or 4"));
    DataDirectoryLock lock(Paths::dataDirectory());
    if (!takeWriteLock(lock, io))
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

int shopping(const QStringList &arguments, CliIo &io)
{
    const QString action = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    const QStringList actions{QStringLiteral("add"), QStringLiteral("list"), QStringLiteral("remove"),
                              QStringLiteral("clear")};
    if (!actions.contains(action))
        return io.usageError(QStringLiteral("shopping needs add ID..., list, remove ROW... or clear"));
    if ((action == QLatin1String("list") || action == QLatin1String("clear")) && !rest.isEmpty())
        return io.usageError(QStringLiteral("shopping %1 takes no arguments").arg(action));
    if ((action == QLatin1String("add") || action == QLatin1String("remove")) && rest.isEmpty())
        return io.usageError(QStringLiteral("shopping %1 needs at least one %2")
                                 .arg(action, action == QLatin1String("add") ? QStringLiteral("recipe ID")
                                                                             : QStringLiteral("row")));
    QList<qint64> numbers;
    for (const QString &argument : rest) {
        const std::optional<qint64> number = parseID(argument);
        if (!number || (action == QLatin1String("remove") && *number < 1))
            return io.usageError(QStringLiteral("shopping %1: '%2' is not a %3")
                                     .arg(action, argument,
                                          action == QLatin1String("add") ? QStringLiteral("recipe ID")
                                                                         : QStringLiteral("row number (from 1)")));
        numbers.append(*number);
    }

    DataDirectoryLock lock(Paths::dataDirectory());
    if (action != QLatin1String("list") && !takeWriteLock(lock, io))
        return CliFailure;
    NotificationCenter center;
    MJShoppingList list(*Defaults::sharedInstance(), center);
    if (action == QLatin1String("add")) {
        QList<MJIngredient> gathered;
        for (qint64 id : numbers) {
            std::optional<MJRecipe> recipe = readRecipe(id);
            if (!recipe) {
                io.err << "marjolen-cli: no recipe with ID " << id << "; nothing was added" << Qt::endl;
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
        {QStringLiteral("shopping"), QStringLiteral("add ID...|list|remove ROW...|clear"),
         QStringLiteral("The shopping list (rows count from 1)."), shopping},
    };
}
