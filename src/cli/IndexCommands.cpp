// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommand.h"
#include "library/MJRecipeController.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "support/TextHelpers.h"

namespace {

// Every group of one index: name, tab, number of recipes, sorted by name.
int printGroups(const QString &command, const QStringList &arguments, CliIo &io,
                RecipeGroupController &(*index)(MJRecipeController &))
{
    // Reads the whole library without taking the lock and leaves its records at exit, so listing
    // groups writes nothing itself.
    if (!arguments.isEmpty())
        return io.usageError(CliText::tr("%1 takes no arguments").arg(command));
    MJRecipeController library(*Defaults::sharedInstance(), NotificationCenter::defaultCenter());
    library.leaveRecordsAtExit();
    library.readRecipes(true);
    // The index function chooses which group controller of this library to list. That lets one
    // body serve both cuisines and courses.
    const RecipeGroupController &groups = index(library);
    for (const QString &name : groups.names())
        io.out << Text::singleLine(name) << '\t' << groups.recipeCount(name) << '\n';
    io.out.flush();
    return CliSuccess;
}

int cuisines(const QStringList &arguments, CliIo &io)
{
    // The lambda captures nothing, so it converts to the plain function pointer that printGroups
    // takes.
    return printGroups(QStringLiteral("cuisines"), arguments, io,
                       [](MJRecipeController &library) -> RecipeGroupController & {
                           return library.cuisineController();
                       });
}

int courses(const QStringList &arguments, CliIo &io)
{
    return printGroups(QStringLiteral("courses"), arguments, io,
                       [](MJRecipeController &library) -> RecipeGroupController & {
                           return library.courseController();
                       });
}

} // namespace

QList<CliCommand> indexCommands()
{
    return {
        {QStringLiteral("cuisines"), QString(),
         QStringLiteral(
             QT_TRANSLATE_NOOP("CliCommand", "List the cuisines: name, tab, number of recipes.")),
         cuisines},
        {QStringLiteral("courses"), QString(),
         QStringLiteral(
             QT_TRANSLATE_NOOP("CliCommand", "List the courses: name, tab, number of recipes.")),
         courses},
    };
}
