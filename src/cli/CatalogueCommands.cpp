// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommand.h"
#include "cli/CliRecipes.h"
#include "cli/RecipeFormats.h"
#include "import/ImportProgress.h"
#include "import/MJImportRecipeController.h"
#include "library/MJRecipeController.h"
#include "online/CatalogueImport.h"
#include "online/MJOnline.h"
#include "online/MJOnlineImport.h"
#include "online/MJShare.h"
#include "platform/DataDirectoryLock.h"
#include "platform/Defaults.h"
#include "platform/Files.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/Paths.h"
#include "platform/ServiceAddress.h"
#include "units/MJRecipeConverter.h"

#include <cstdio>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <unistd.h>

namespace {

// Callers check this after their own argument checks, so a usage error is reported even when no
// catalogue is configured.
bool requireService(CliIo &io)
{
    if (ServiceAddress::isCatalogueConfigured())
        return true;
    io.error(CliText::tr("no online catalogue is configured (set the ServiceURL setting or give "
                         "--service-url URL)"));
    return false;
}

// Runs a nested event loop that returns only once the signal is emitted after exec starts.
template<typename Sender, typename Signal> void waitFor(Sender *sender, Signal signal)
{
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, &QEventLoop::quit);
    loop.exec();
}

// All or nothing: the first argument that is not an ID prints a usage error and gives none.
// Otherwise the IDs keep their order, duplicates included.
std::optional<QList<qint64>> catalogueIDs(const QStringList &arguments, CliIo &io)
{
    QList<qint64> ids;
    for (const QString &argument : arguments) {
        const std::optional<qint64> id = parseRecipeID(argument);
        if (!id) {
            io.usageError(CliText::tr("'%1' is not a catalogue ID").arg(argument));
            return std::nullopt;
        }
        ids.append(*id);
    }
    return ids;
}

// The catalogue's failure alert on standard error.
OnlineHooks terminalHooks(CliIo &io)
{
    OnlineHooks hooks;
    // The alert becomes one line, and dismissed is called at once, so the catalogue goes on
    // without waiting for an answer.
    hooks.presentAlert = [&io](const OnlineAlert &alert, std::function<void()> dismissed) {
        io.error(alert.informativeText.isEmpty()
                     ? alert.messageText
                     : alert.messageText + QLatin1Char(' ') + alert.informativeText);
        dismissed();
    };
    return hooks;
}

int listCatalogue(const QStringList &arguments, CliIo &io)
{
    // Only exactly ["--refresh"] counts; "--refresh --refresh" is a usage error.
    const bool refresh = arguments == QStringList{QStringLiteral("--refresh")};
    if (!arguments.isEmpty() && !refresh)
        return io.usageError(CliText::tr("catalogue list takes only --refresh"));
    if (!requireService(io))
        return CliFailure;
    // The lock is held until it is destroyed when the command returns.
    DataDirectoryLock lock(Paths::dataDirectory());
    if (!takeLibraryLock(lock, io))
        return CliFailure;
    NotificationCenter center;
    MJOnline online(*Defaults::sharedInstance(), center);
    online.setHooks(terminalHooks(io));
    bool succeeded = true;
    // succeeded starts true: when nothing is loading after the call, the wait is skipped and the
    // result is good unless finished has already reported a failure.
    QObject::connect(&online, &MJOnline::finished, [&succeeded](bool ok) { succeeded = ok; });
    if (refresh)
        online.loadUp();
    else
        online.catalogSharedInstance();
    // Waits only while loading, since the loop quits only on a finished that comes after it
    // starts.
    if (online.isLoading())
        waitFor(&online, &MJOnline::finished);
    if (!succeeded)
        return CliFailure;
    // Each line is "ID<tab>name", with "<tab>new" added for IDs in this list.
    const QList<qint64> fresh = online.newRecipeIDs();
    for (const MJRecipePtr &recipe : online.catalogSharedInstance()) {
        io.out << recipe->recipeID() << '\t' << recipe->name();
        if (fresh.contains(recipe->recipeID()))
            io.out << "\tnew";
        io.out << '\n';
    }
    return CliSuccess;
}

int showCatalogueRecipe(const QStringList &arguments, CliIo &io)
{
    if (arguments.size() != 1)
        return io.usageError(CliText::tr("catalogue show needs one catalogue ID"));
    const std::optional<QList<qint64>> ids = catalogueIDs(arguments, io);
    if (!ids)
        return CliUsageError;
    if (!requireService(io))
        return CliFailure;
    // No library lock is taken here, unlike list and import.
    NotificationCenter center;
    MJOnlineImport downloads(*Defaults::sharedInstance(), center);
    QList<MJRecipe> shown;
    // In Show mode each downloaded recipe comes to this callback and is collected for printing.
    downloads.setShowRecipe([&shown](const MJRecipe &recipe) { shown.append(recipe); });
    downloads.importIDs(*ids, MJOnlineImport::Show);
    waitFor(&downloads, &MJOnlineImport::queueFinished);
    const CliUnitTable units;
    for (const MJRecipe &recipe : std::as_const(shown))
        io.out << RecipeFormats::render(recipe, QStringLiteral("text"));
    // What was downloaded to show it is not kept.
    const QString archive =
        QStringLiteral("%1/%2.tgz").arg(Paths::tempRecipeFolder()).arg(ids->constFirst());
    QDir(CatalogueImport::unpackedFolderFor(archive)).removeRecursively();
    QFile::remove(archive);
    // Failure is judged only by whether the callback received a recipe.
    if (shown.isEmpty()) {
        io.error(CliText::tr("the catalogue recipe %1 could not be shown").arg(ids->constFirst()));
        return CliFailure;
    }
    return CliSuccess;
}

int importFromCatalogue(const QStringList &arguments, CliIo &io)
{
    if (arguments.isEmpty())
        return io.usageError(CliText::tr("catalogue import needs at least one catalogue ID"));
    const std::optional<QList<qint64>> ids = catalogueIDs(arguments, io);
    if (!ids)
        return CliUsageError;
    if (!requireService(io))
        return CliFailure;
    DataDirectoryLock lock(Paths::dataDirectory());
    if (!takeLibraryLock(lock, io))
        return CliFailure;
    const CliUnitTable units;
    NotificationCenter center;
    MJRecipeController library(*Defaults::sharedInstance(), center);
    MJImportRecipeController importer(library, *Defaults::sharedInstance(), center);
    MJOnlineImport downloads(*Defaults::sharedInstance(), center);
    QObject owner;
    MJImportRecipeController::Summary summary;
    // owner is a local QObject that serves as the observer. Each ImportCompressed post carries
    // archive paths, which are unpacked and imported at once; a later post replaces the summary of
    // an earlier one.
    center.addObserver(&owner, Notifications::ImportCompressed, [&](const Notification &n) {
        summary =
            importer.importRecipesNow(CatalogueImport::unpackArchives(n.object.toStringList()));
    });
    int failedDownloads = 0;
    // Each failed download is printed and counted. The imported ones are reported through the
    // summary.
    QObject::connect(&downloads, &MJOnlineImport::downloadFinished, [&](qint64 id, bool succeeded) {
        if (!succeeded) {
            io.error(MJOnlineImport::failedText(id));
            ++failedDownloads;
        }
    });
    downloads.importIDs(*ids, MJOnlineImport::IntoLibrary);
    waitFor(&downloads, &MJOnlineImport::queueFinished);
    io.out << MJImportRecipeController::resultsText(summary);
    // Each imported ID is printed with its name, or with an empty name when the library has no
    // recipe under it.
    for (qint64 id : std::as_const(summary.recipeIDs))
        io.out << id << '\t' << (library.getRecipe(id) ? library.getRecipe(id)->name() : QString())
               << '\n';
    // Success needs no failed download, no failed import and no unsaved recipe.
    return failedDownloads == 0 && summary.failed.isEmpty() && summary.unsaved == 0 ? CliSuccess
                                                                                    : CliFailure;
}

int clearCatalogueCache(const QStringList &arguments, CliIo &io)
{
    if (!arguments.isEmpty())
        return io.usageError(CliText::tr("catalogue clear-cache takes no arguments"));
    DataDirectoryLock lock(Paths::dataDirectory());
    if (!takeLibraryLock(lock, io))
        return CliFailure;
    NotificationCenter center;
    // Runs under the library lock taken above.
    MJOnline::emptyCatalog(*Defaults::sharedInstance(), center);
    io.out << CliText::tr("The catalogue cache was emptied.") << '\n';
    return CliSuccess;
}

int catalogue(const QStringList &arguments, CliIo &io)
{
    // With no arguments, value(0) is empty and falls through to the usage error.
    const QString sub = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (sub == QLatin1String("list"))
        return listCatalogue(rest, io);
    if (sub == QLatin1String("show"))
        return showCatalogueRecipe(rest, io);
    if (sub == QLatin1String("import"))
        return importFromCatalogue(rest, io);
    if (sub == QLatin1String("clear-cache"))
        return clearCatalogueCache(rest, io);
    return io.usageError(CliText::tr("catalogue needs list, show, import or clear-cache"));
}

// The progress sheet of sharing, as lines on standard output.
class LineProgress : public ImportProgress
{
public:
    // Only texts are printed; the animations, values, closing and results are ignored.
    explicit LineProgress(CliIo &io)
        : m_io(io)
    {
    }
    // endl flushes each line, so progress shows as it happens.
    void setText(const QString &text) override { m_io.out << text << Qt::endl; }
    void startIndeterminateAnimation() override {}
    void startDeterminateAnimation(double, double) override {}
    void setValue(double) override {}
    void stopAnimation() override {}
    void closeSheet() override {}
    void showResults(const QString &, const QString &) override {}

private:
    CliIo &m_io;
};

int share(const QStringList &given, CliIo &io)
{
    QStringList arguments = given;
    // --yes may stand anywhere and any number of times; it is removed before the IDs are parsed.
    const bool yes = arguments.removeAll(QStringLiteral("--yes")) > 0;
    if (arguments.isEmpty())
        return io.usageError(CliText::tr("share needs at least one recipe ID"));
    QList<MJRecipe> recipes;
    {
        const CliUnitTable units;
        for (const QString &argument : std::as_const(arguments)) {
            const std::optional<qint64> id = parseRecipeID(argument);
            if (!id)
                return io.usageError(CliText::tr("'%1' is not a recipe ID").arg(argument));
            // The first ID without a recipe stops the command before anything is sent.
            const std::optional<MJRecipe> recipe = readRecipe(*id);
            if (!recipe) {
                io.error(CliText::tr("no recipe with ID %1").arg(*id));
                return CliFailure;
            }
            // Shared as the user sees it, in the user's measuring system.
            recipes.append(MJRecipeConverter::convertRecipe(*recipe, units.table(),
                                                            ConversionPreferences::current()));
        }
    }
    // Checked after the recipes are read, so bad or missing IDs are reported first.
    if (!requireService(io))
        return CliFailure;
    const MJShare::Confirmation confirmation = MJShare::confirmationFor(int(recipes.size()));
    io.out << confirmation.messageText << '\n' << confirmation.informativeText << '\n';
    if (!yes) {
        // Without a terminal there is no one to answer, so the command refuses with the
        // usage-error status.
        if (!::isatty(STDIN_FILENO))
            return io.usageError(
                CliText::tr("share asks before it sends; add --yes to send without asking"));
        io.out << confirmation.defaultButton << "? [y/N] " << Qt::flush;
        char answer[16] = {};
        // Only an answer starting with y or Y sends. End of input, an empty line or anything else
        // prints "Nothing was sent." and still exits with success.
        if (!std::fgets(answer, sizeof answer, stdin) || (answer[0] != 'y' && answer[0] != 'Y')) {
            io.out << CliText::tr("Nothing was sent.") << '\n';
            return CliSuccess;
        }
    }
    MJShare sharing(*Defaults::sharedInstance());
    LineProgress progress(io);
    MJShare::Hooks hooks;
    hooks.progress = &progress;
    sharing.setHooks(hooks);
    // succeeded starts false, unlike in list, so a send that ends without reporting finished
    // counts as a failure.
    bool succeeded = false;
    QObject::connect(&sharing, &MJShare::finished, [&succeeded](bool ok) { succeeded = ok; });
    sharing.shareRecipes(recipes);
    // The recipes are queued first, then sending starts; the wait happens only while sending is
    // still going on.
    sharing.send();
    if (sharing.isSending())
        waitFor(&sharing, &MJShare::finished);
    return succeeded ? CliSuccess : CliFailure;
}

} // namespace

QList<CliCommand> catalogueCommands()
{
    // Neither command sets needsGui, so that function stays empty for both.
    return {
        {QStringLiteral("catalogue"),
         QStringLiteral("list [--refresh] | show ID | import ID... | clear-cache"),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "CliCommand",
             "Browse the online catalogue (\"new\" marks recipes added since the last "
             "look), show or "
             "import its recipes, or empty its cache.")),
         catalogue},
        {QStringLiteral("share"), QStringLiteral("ID... [--yes]"),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "CliCommand",
             "Send recipes to the online catalogue for review (asks first unless --yes).")),
         share},
    };
}
