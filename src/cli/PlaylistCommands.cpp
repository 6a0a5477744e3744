// SPDX-License-Identifier: GPL-3.0-or-later
// The playlists, smart playlists, the search and the browse columns from the
// command line.
#include "cli/CliCommand.h"
#include "cli/CliRecipes.h"
#include "library/MJRecipeController.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "playlists/LibraryOrder.h"
#include "playlists/LibrarySearchIndex.h"
#include "playlists/MJBrowseController.h"
#include "playlists/MJPlaylistController.h"
#include "playlists/MJSearch.h"
#include "playlists/MJSmartRule.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The library and its playlists for one command. Reading commands leave
// the disk alone; writing ones hold the library's lock.
struct Session
{
    // Builds a library and a playlist controller that share this session's defaults and
    // notification center. loadRecipes reads the recipes first. write is passed to readPlaylists
    // inverted, so reading sessions pass true and writing ones pass false.
    explicit Session(bool loadRecipes, bool write = false)
        : library(defaults, center)
        , playlists(library, defaults, center)
    {
        // Indexing is switched off before any recipe is read, so the reading below runs with it
        // off.
        library.setIndexing(false);
        // The tool ends with the command.
        library.leaveRecordsAtExit();
        // Only commands that print recipe contents or counts ask for the recipes. Every writing
        // command here, and showSmartPlaylist, constructs with false.
        if (loadRecipes)
            library.readRecipes(true);
        // Playlists are read in every session, after the recipes when those were asked for.
        playlists.readPlaylists(!write);
    }

    // Members are built in declaration order. library and playlists take defaults and center in
    // their constructors, so these two must stay declared above them.
    Defaults &defaults = *Defaults::sharedInstance();
    NotificationCenter center;
    MJRecipeController library;
    MJPlaylistController playlists;
};

// Reports the message and returns CliFailure, so a command can end with "return failure(...)".
// Callers that need another return value ignore the result.
int failure(CliIo &io, const QString &message)
{
    io.error(message);
    return CliFailure;
}

// Looks the name up among the loaded playlists. On a miss it reports the error itself and returns
// a null pointer, so callers only check for null and return CliFailure.
MJPlaylistPtr findPlaylist(Session &session, const QString &name, CliIo &io)
{
    const MJPlaylistPtr playlist = session.playlists.playlistNamed(name);
    if (!playlist)
        failure(io, CliText::tr("no playlist named '%1'").arg(name));
    return playlist;
}

// A plain playlist to change; none (reported) when it is missing or smart.
MJPlaylistPtr plainPlaylist(Session &session, const QString &name, CliIo &io)
{
    const MJPlaylistPtr playlist = findPlaylist(session, name, io);
    // findPlaylist has already reported a missing playlist, so only an existing smart one is
    // refused here.
    if (playlist && playlist->isSmart()) {
        failure(io,
                CliText::tr("'%1' is a smart playlist: its recipes come from its rules").arg(name));
        return nullptr;
    }
    return playlist;
}

// Writes the session's playlists. On failure the error names the playlists file, and the caller
// returns CliFailure without printing its success line.
bool written(Session &session, CliIo &io)
{
    if (session.playlists.writePlaylists())
        return true;
    failure(io,
            CliText::tr("the playlists could not be written to %1").arg(Paths::playlistsFile()));
    return false;
}

// Each recipe becomes an object with its ID and name, in the order given; "playlist show --json"
// and the browse output share this shape.
QJsonArray recipeList(const QList<MJRecipePtr> &recipes)
{
    QJsonArray array;
    for (const MJRecipePtr &recipe : recipes)
        array.append(QJsonObject{{QStringLiteral("id"), recipe->recipeID()},
                                 {QStringLiteral("name"), recipe->name()}});
    return array;
}

// Plain output, one recipe per line: the ID, a tab, then the name. The stream is flushed once at
// the end.
void printRecipes(CliIo &io, const QList<MJRecipePtr> &recipes)
{
    for (const MJRecipePtr &recipe : recipes)
        io.out << recipe->recipeID() << '\t' << recipe->name() << '\n';
    io.out.flush();
}

// Either all arguments parse or none are used. The first bad one, e.g. 'x' in "12 x", gets a usage
// error naming the command and the result is empty, so the caller changes nothing.
std::optional<QList<qint64>> parseIDs(const QStringList &arguments, const QString &command,
                                      CliIo &io)
{
    QList<qint64> ids;
    for (const QString &argument : arguments) {
        const std::optional<qint64> id = parseRecipeID(argument);
        if (!id) {
            io.usageError(CliText::tr("%1: '%2' is not a recipe ID").arg(command, argument));
            return std::nullopt;
        }
        ids.append(*id);
    }
    return ids;
}

// ---- playlists

int listPlaylists(const QStringList &arguments, CliIo &io)
{
    if (!arguments.isEmpty())
        return io.usageError(CliText::tr("playlists takes no arguments"));
    // Recipes are loaded because the third column counts the recipes of each playlist, smart ones
    // included. Names come in the controller's sorted order.
    Session session(true);
    for (const QString &name : session.playlists.sortedPlaylistNames()) {
        const MJPlaylistPtr playlist = session.playlists.playlistNamed(name);
        io.out << name << '\t' << (playlist->isSmart() ? "smart" : "plain") << '\t'
               << session.playlists.recipesOfPlaylist(playlist).size() << '\n';
    }
    io.out.flush();
    return CliSuccess;
}

int showPlaylist(const QStringList &arguments, CliIo &io)
{
    QStringList rest = arguments;
    // "--json" may stand anywhere and more than once, and removeAll drops every copy. So "--json
    // Dinner" and "Dinner --json" both leave exactly one name.
    const bool json = rest.removeAll(QStringLiteral("--json")) > 0;
    if (rest.size() != 1)
        return io.usageError(CliText::tr("playlist show needs one playlist name"));
    Session session(true);
    const MJPlaylistPtr playlist = findPlaylist(session, rest.first(), io);
    if (!playlist)
        return CliFailure;
    const QList<MJRecipePtr> recipes = session.playlists.recipesOfPlaylist(playlist);
    // With --json the list is one indented JSON array of ID and name objects. Otherwise it prints
    // the same ID-tab-name lines as search.
    if (json)
        io.out << QString::fromUtf8(
            QJsonDocument(recipeList(recipes)).toJson(QJsonDocument::Indented));
    else
        printRecipes(io, recipes);
    io.out.flush();
    return CliSuccess;
}

// Adds a new playlist under the library's lock; its name must be free.
int addNewPlaylist(const MJPlaylistPtr &playlist, CliIo &io)
{
    // The lock is taken before the session reads the playlists, so the duplicate check, the change
    // and the write all happen while it is held. The lock object lives until the function returns,
    // after the write.
    DataDirectoryLock lock(Paths::dataDirectory());
    if (!takeLibraryLock(lock, io))
        return CliFailure;
    Session session(false, true);
    // An existing name stops the command before anything is added or written.
    if (session.playlists.playlistNamed(playlist->name()))
        return failure(io,
                       CliText::tr("a playlist named '%1' already exists").arg(playlist->name()));
    session.playlists.addPlaylist(playlist);
    return written(session, io) ? CliSuccess : CliFailure;
}

int newPlaylist(const QStringList &arguments, CliIo &io)
{
    // An empty name counts as a missing one.
    if (arguments.size() != 1 || arguments.first().isEmpty())
        return io.usageError(CliText::tr("playlist new needs one playlist name"));
    auto playlist = std::make_shared<MJPlaylist>();
    playlist->setName(arguments.first());
    const int status = addNewPlaylist(playlist, io);
    if (status == CliSuccess)
        io.out << CliText::tr("Created the playlist '%1'").arg(playlist->name()) << Qt::endl;
    return status;
}

int changeRecipes(const QStringList &arguments, CliIo &io, bool adding)
{
    // The command text goes into every message, so errors name the subcommand the user typed.
    const QString command =
        adding ? QStringLiteral("playlist add") : QStringLiteral("playlist remove");
    if (arguments.size() < 2)
        return io.usageError(CliText::tr("%1 needs a playlist name and recipe IDs").arg(command));
    // The IDs are parsed before the lock is taken, so a malformed ID never touches the library
    // lock.
    const std::optional<QList<qint64>> ids = parseIDs(arguments.mid(1), command, io);
    if (!ids)
        return CliUsageError;
    DataDirectoryLock lock(Paths::dataDirectory());
    if (!takeLibraryLock(lock, io))
        return CliFailure;
    Session session(false, true);
    // Smart playlists are refused here, since their contents come from their rules.
    const MJPlaylistPtr playlist = plainPlaylist(session, arguments.first(), io);
    if (!playlist)
        return CliFailure;
    // When adding, every ID is checked against the library's index before the playlist changes, so
    // one unknown ID leaves it untouched. Removing does no such check.
    if (adding) {
        const QHash<qint64, QString> index = session.library.index();
        for (qint64 id : *ids) {
            if (!index.contains(id))
                return failure(io, CliText::tr("no recipe with ID %1; nothing was added").arg(id));
        }
        session.playlists.addIDsToPlaylist(*ids, playlist->name());
    } else {
        session.playlists.removeIDsFromPlaylist(*ids, playlist->name());
    }
    if (!written(session, io))
        return CliFailure;
    // The count is the number of IDs given, whether or not each one changed the playlist; e.g.
    // "add Dinner 4 9" reports 2 recipes.
    const int count = int(ids->size());
    // A separate singular text keeps "1 recipe" apart from the %n plural form, which tr fills from
    // count.
    if (adding)
        io.out << (count == 1 ? CliText::tr("Added to '%1': 1 recipe").arg(playlist->name())
                              : CliText::tr("Added to '%1': %n recipes", nullptr, count)
                                    .arg(playlist->name()));
    else
        io.out << (count == 1 ? CliText::tr("Removed from '%1': 1 recipe").arg(playlist->name())
                              : CliText::tr("Removed from '%1': %n recipes", nullptr, count)
                                    .arg(playlist->name()));
    io.out << Qt::endl;
    return CliSuccess;
}

int renamePlaylist(const QStringList &arguments, CliIo &io)
{
    // An empty new name is refused here; the old name is checked by the lookup below instead.
    if (arguments.size() != 2 || arguments.at(1).isEmpty())
        return io.usageError(CliText::tr("playlist rename needs the old and the new name"));
    DataDirectoryLock lock(Paths::dataDirectory());
    if (!takeLibraryLock(lock, io))
        return CliFailure;
    Session session(false, true);
    if (!findPlaylist(session, arguments.at(0), io))
        return CliFailure;
    // When the new name equals the old one, the duplicate check is skipped, so the rename goes
    // through and the file is rewritten.
    if (arguments.at(0) != arguments.at(1) && session.playlists.playlistNamed(arguments.at(1)))
        return failure(io,
                       CliText::tr("a playlist named '%1' already exists").arg(arguments.at(1)));
    // The controller renames by row, so the old name is first turned into its row.
    session.playlists.renamePlaylist(session.playlists.rowOfPlaylist(arguments.at(0)),
                                     arguments.at(1));
    if (!written(session, io))
        return CliFailure;
    io.out << CliText::tr("Renamed '%1' to '%2'").arg(arguments.at(0), arguments.at(1)) << Qt::endl;
    return CliSuccess;
}

int deletePlaylists(const QStringList &arguments, CliIo &io)
{
    if (arguments.isEmpty())
        return io.usageError(CliText::tr("playlist delete needs at least one playlist name"));
    DataDirectoryLock lock(Paths::dataDirectory());
    if (!takeLibraryLock(lock, io))
        return CliFailure;
    Session session(false, true);
    // Every name is checked before any is removed, so one unknown name deletes nothing.
    for (const QString &name : arguments) {
        if (!session.playlists.playlistNamed(name))
            return failure(io,
                           CliText::tr("no playlist named '%1'; nothing was deleted").arg(name));
    }
    session.playlists.removePlaylistsWithNames(arguments);
    if (!written(session, io))
        return CliFailure;
    for (const QString &name : arguments)
        io.out << CliText::tr("Deleted the playlist '%1'").arg(name) << '\n';
    io.out.flush();
    return CliSuccess;
}

int playlist(const QStringList &arguments, CliIo &io)
{
    // value(0) yields an empty string when no action was given, which falls through to the usage
    // error.
    const QString action = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (action == QLatin1String("show"))
        return showPlaylist(rest, io);
    if (action == QLatin1String("new"))
        return newPlaylist(rest, io);
    if (action == QLatin1String("add"))
        return changeRecipes(rest, io, true);
    if (action == QLatin1String("remove"))
        return changeRecipes(rest, io, false);
    if (action == QLatin1String("rename"))
        return renamePlaylist(rest, io);
    if (action == QLatin1String("delete"))
        return deletePlaylists(rest, io);
    return io.usageError(CliText::tr("playlist needs show, new, add, remove, rename or delete"));
}

// ---- smart playlists

// One "--rule FIELD MODIFIER VALUE [UNIT]" as the rule editor would store it.
std::optional<QVariantMap> parseRule(const QStringList &arguments, qsizetype &at, CliIo &io)
{
    // at is the index of the first word after "--rule" and is advanced past every word consumed,
    // so the caller resumes after the rule. For example, in "Dinner --rule F C V --any" at goes
    // from 2 to 5. Fewer than three remaining words is a usage error.
    if (at + 3 > arguments.size()) {
        io.usageError(CliText::tr("smart new: --rule needs a field, a comparison and a value"));
        return std::nullopt;
    }
    const QString field = arguments.at(at++);
    const QString comparison = arguments.at(at++);
    const QString value = arguments.at(at++);
    // A throwaway rule row, with its own notification center and no parent, serves as validator
    // and converter. Its setters check each word, and conditions() returns the resulting map.
    NotificationCenter center;
    MJSmartRule row(*Defaults::sharedInstance(), center, nullptr);
    // An unknown field gets a message that lists every field title.
    if (!row.setFieldTitle(field)) {
        io.usageError(CliText::tr("smart new: unknown field '%1' (%2)")
                          .arg(field, MJSmartRule::fieldTitles().join(QStringLiteral(", "))));
        return std::nullopt;
    }
    // The comparison word is converted first, then checked against the choices the chosen field
    // offers. The message lists those choices by title.
    const int modifier = SmartRules::convertModifierToEnum(comparison);
    if (!row.modifierChoices().contains(modifier)) {
        QStringList offered;
        for (int choice : row.modifierChoices())
            offered.append(SmartRules::modifierTitle(choice));
        io.usageError(CliText::tr("smart new: '%1' cannot be compared with '%2' (%3)")
                          .arg(field, comparison, offered.join(QStringLiteral(", "))));
        return std::nullopt;
    }
    row.setModifier(modifier);
    // Shared error path for a bad value. It returns std::nullopt, which converts to the empty
    // result of this function.
    auto refuse = [&io, &field, &value](const QString &expected) {
        io.usageError(
            CliText::tr("smart new: '%1' is not a value for %2 (%3)").arg(value, field, expected));
        return std::nullopt;
    };
    bool whole = false;
    // The value is parsed as an integer once, but only the rating and difficulty tabs use the
    // number. whole stays false for text such as "3.5", which they refuse.
    const int number = value.toInt(&whole);
    using SmartRules::Tab;
    switch (row.tab()) {
    case Tab::Rating:
    case Tab::Difficulty:
        if (!whole)
            return refuse(CliText::tr("a whole number"));
        row.tab() == Tab::Rating ? row.setRating(number) : row.setDifficulty(number);
        break;
    case Tab::Date:
        // A date value must be one of the named periods, matched exactly.
        if (!SmartRules::periods().contains(value))
            return refuse(SmartRules::periods().join(QStringLiteral(", ")));
        row.setPeriod(value);
        break;
    case Tab::YesNo:
        if (value != SmartRules::Yes && value != SmartRules::No)
            return refuse(CliText::tr("Yes or No"));
        row.setYesNo(value);
        break;
    case Tab::Time:
    case Tab::Yield:
        row.setText(value);
        // A unit is optional: the next word is taken as one only when it exists and does not start
        // with "--". So "--rule F C 30 U --any" consumes U but stops before --any. A Time unit
        // must be among the row's unit choices; a Yield unit is taken as given.
        if (at < arguments.size() && !arguments.at(at).startsWith(QLatin1String("--"))) {
            const QString unit = arguments.at(at++);
            if (row.tab() == Tab::Time && !row.unitChoices().contains(unit)) {
                io.usageError(CliText::tr("smart new: '%1' is not a time unit (%2)")
                                  .arg(unit, row.unitChoices().join(QStringLiteral(", "))));
                return std::nullopt;
            }
            row.setUnitTitle(unit);
        }
        break;
    // Every other tab takes the value as free text.
    default:
        row.setText(value);
    }
    return row.conditions();
}

int newSmartPlaylist(const QStringList &arguments, CliIo &io)
{
    // The name must come first; it can neither look like an option nor be empty.
    if (arguments.isEmpty() || arguments.first().startsWith(QLatin1String("--")) ||
        arguments.first().isEmpty())
        return io.usageError(CliText::tr("smart new needs a playlist name"));
    QVariantList rules;
    bool any = false;
    // The options after the name are read in one pass. --any may appear anywhere and repeat;
    // --rule hands the index to parseRule, which moves it past the rule's words.
    for (qsizetype at = 1; at < arguments.size();) {
        const QString option = arguments.at(at++);
        if (option == QLatin1String("--any")) {
            any = true;
        } else if (option == QLatin1String("--rule")) {
            const std::optional<QVariantMap> rule = parseRule(arguments, at, io);
            if (!rule)
                return CliUsageError;
            rules.append(*rule);
        } else {
            return io.usageError(CliText::tr("smart new: unexpected argument '%1'").arg(option));
        }
    }
    auto playlist = std::make_shared<MJSmartPlaylist>();
    playlist->setName(arguments.first());
    // Zero rules are accepted, which leaves an empty condition list.
    playlist->setConditions(rules);
    // Mode 1 stands for "any" and 0 for "all", which is how showSmartPlaylist prints it back.
    playlist->setMode(any ? 1 : 0);
    const int status = addNewPlaylist(playlist, io);
    if (status == CliSuccess)
        io.out << (rules.size() == 1 ? CliText::tr("Created the smart playlist '%1' with 1 rule")
                                     : CliText::tr("Created the smart playlist '%1' with %n rules",
                                                   nullptr, int(rules.size())))
                      .arg(playlist->name())
               << Qt::endl;
    return status;
}

int showSmartPlaylist(const QStringList &arguments, CliIo &io)
{
    if (arguments.size() != 1)
        return io.usageError(CliText::tr("smart show needs one playlist name"));
    // No recipes are read, since only the stored name, mode and conditions are printed.
    Session session(false);
    const MJPlaylistPtr playlist = findPlaylist(session, arguments.first(), io);
    if (!playlist)
        return CliFailure;
    // The cast yields null for a plain playlist, which is then refused.
    const auto smart = std::dynamic_pointer_cast<MJSmartPlaylist>(playlist);
    if (!smart)
        return failure(io, CliText::tr("'%1' is not a smart playlist").arg(playlist->name()));
    // "mode" carries the stored number and "match" its reading: 0 means all, and any other value
    // means any.
    const QJsonObject object{
        {QStringLiteral("name"), smart->name()},
        {QStringLiteral("mode"), smart->mode()},
        {QStringLiteral("match"),
         smart->mode() == 0 ? QStringLiteral("all") : QStringLiteral("any")},
        {QStringLiteral("conditions"), QJsonArray::fromVariantList(smart->conditions())}};
    io.out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
    io.out.flush();
    return CliSuccess;
}

int smartPlaylist(const QStringList &arguments, CliIo &io)
{
    const QString action = arguments.value(0);
    if (action == QLatin1String("new"))
        return newSmartPlaylist(arguments.mid(1), io);
    if (action == QLatin1String("show"))
        return showSmartPlaylist(arguments.mid(1), io);
    return io.usageError(CliText::tr("smart needs new or show"));
}

// ---- search and browse

int search(const QStringList &arguments, CliIo &io)
{
    // The arguments are joined with single spaces, so "olive oil" given as two words is searched
    // as "olive oil". No arguments leaves the text empty, which is refused.
    const QString terms = arguments.join(QLatin1Char(' '));
    if (terms.isEmpty())
        return io.usageError(CliText::tr("search needs the terms to look for"));
    Session session(true);
    LibrarySearchIndex index(session.library);
    // The index is built at once, before the browser is given it to search through.
    index.buildNow();
    MJSearch field(session.center);
    MJBrowseController browser(field);
    browser.setSearchIndex(&index);
    // The search runs over the library in LibraryOrder's order, and each match is printed as ID
    // and name.
    printRecipes(io, browser.searchedRecipes(LibraryOrder::recipes(session.library), terms));
    return CliSuccess;
}

int browse(const QStringList &arguments, CliIo &io)
{
    QStringList cuisines;
    QStringList courses;
    QStringList ingredients;
    QString terms;
    // Every option takes the next argument as its value, so an option in last place is a usage
    // error. Repeated --cuisine, --course and --ingredient options accumulate, while a repeated
    // --search keeps the last value.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &option = arguments.at(i);
        if (i + 1 >= arguments.size())
            return io.usageError(CliText::tr("browse: %1 needs a value").arg(option));
        const QString value = arguments.at(++i);
        if (option == QLatin1String("--cuisine"))
            cuisines.append(value);
        else if (option == QLatin1String("--course"))
            courses.append(value);
        else if (option == QLatin1String("--ingredient"))
            ingredients.append(value);
        else if (option == QLatin1String("--search"))
            terms = value;
        else
            return io.usageError(CliText::tr("browse: unknown option '%1'").arg(option));
    }
    // A column with no names given is selected as that column's all entry.
    auto orAll = [](QStringList names, MJBrowseController::Column column) {
        return names.isEmpty() ? QStringList{MJBrowseController::allEntry(column)} : names;
    };
    Session session(true);
    LibrarySearchIndex index(session.library);
    index.buildNow();
    MJSearch field(session.center);
    // The search terms go into the search field the browser is built on, before any recipes are
    // displayed.
    field.setSearchFieldTerms(terms);
    MJBrowseController browser(field);
    browser.setSearchIndex(&index);
    // The browser is loaded with the whole library in library mode before the three column
    // selections narrow it.
    browser.displayRecipes(LibraryOrder::recipes(session.library),
                           MJPlaylistController::LibraryMode);
    const NarrowingResult result = browser.filterRecipesWithSelections(
        orAll(cuisines, MJBrowseController::CuisineColumn),
        orAll(courses, MJBrowseController::CourseColumn),
        orAll(ingredients, MJBrowseController::IngredientColumn));
    // The output lists the narrowed recipes by ID and name, plus the result's cuisines, courses
    // and ingredients, under NarrowingResult's keys.
    const QJsonObject object{
        {NarrowingResult::RecipesKey, recipeList(result.recipes)},
        {NarrowingResult::CuisinesKey, QJsonArray::fromStringList(result.cuisines)},
        {NarrowingResult::CoursesKey, QJsonArray::fromStringList(result.courses)},
        {NarrowingResult::IngredientsKey, QJsonArray::fromStringList(result.ingredients)}};
    io.out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
    io.out.flush();
    return CliSuccess;
}

} // namespace

// Each entry holds the command name, its usage line, a description and the handler.
// QT_TRANSLATE_NOOP marks the description for translation in the "CliCommand" context and leaves
// the literal unchanged.
QList<CliCommand> playlistCommands()
{
    return {
        {QStringLiteral("playlists"), QString(),
         QStringLiteral(
             QT_TRANSLATE_NOOP("CliCommand", "List the playlists: name, kind, recipe count.")),
         listPlaylists},
        {QStringLiteral("playlist"),
         QStringLiteral("show NAME [--json] | new NAME | add|remove NAME ID... | rename OLD NEW | "
                        "delete NAME..."),
         QStringLiteral(QT_TRANSLATE_NOOP("CliCommand", "Show or change a playlist.")), playlist},
        {QStringLiteral("smart"),
         QStringLiteral("new NAME [--rule FIELD COMPARISON VALUE [UNIT]]... [--any] | show NAME"),
         QStringLiteral(
             QT_TRANSLATE_NOOP("CliCommand", "Make a smart playlist, or show its rules.")),
         smartPlaylist},
        {QStringLiteral("search"), QStringLiteral("TERMS"),
         QStringLiteral(
             QT_TRANSLATE_NOOP("CliCommand", "The recipes the search finds: ID, tab, name.")),
         search},
        {QStringLiteral("browse"),
         QStringLiteral(
             "[--cuisine NAME]... [--course NAME]... [--ingredient NAME]... [--search TERMS]"),
         QStringLiteral(QT_TRANSLATE_NOOP("CliCommand",
                                          "Narrow the library as the browse columns do (JSON).")),
         browse},
    };
}
