// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Controller.h"
#include "app/DefaultSettings.h"
#include "app/ServiceUrlOption.h"
#include "app/Translations.h"
#include "cli/CliCommand.h"
#include "platform/Defaults.h"
#include "platform/Paths.h"
#include "reporting/FatalSignalHandler.h"

#include <cstdio>
#include <memory>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QTextStream>

namespace {

// Groups are appended in a fixed order. --help lists them in that order, and main searches them in
// that order too, so if two groups shared a name the earlier one would run.
QList<CliCommand> allCommands()
{
    QList<CliCommand> commands;
    commands += generalCommands();
    commands += libraryCommands();
    commands += indexCommands();
    commands += unitCommands();
    commands += shoppingCommands();
    commands += importCommands();
    commands += exportCommands();
    commands += playlistCommands();
    commands += catalogueCommands();
    return commands;
}

// Each synopsis is padded to 30 columns and never cut. "convert VALUE FROM TO" (21 characters)
// gets 9 spaces plus the separator, while a longer synopsis pushes its summary right. Summaries
// are translated at print time in the "CliCommand" context, matching the marks where the commands
// are registered.
void printHelp(QTextStream &out, const QList<CliCommand> &commands)
{
    out << CliText::tr("Usage: marjolen-cli [--data-dir DIR] [--service-url URL] COMMAND "
                       "[ARGUMENTS]\n\n"
                       "Works on the Marjolen library in the data directory (or DIR, or "
                       "$MARJOLEN_DATA_DIR).\n\n"
                       "Options:\n"
                       "  --data-dir DIR   use DIR as the data directory\n"
                       "  --service-url URL  use the online catalogue service at URL (not "
                       "stored)\n"
                       "  --help           show this help\n"
                       "  --version        show the version\n\n"
                       "Commands:\n");
    for (const CliCommand &command : commands) {
        const QString synopsis = command.usage.isEmpty()
                                     ? command.name
                                     : command.name + QLatin1Char(' ') + command.usage;
        out << "  " << synopsis.leftJustified(30) << ' '
            << QCoreApplication::translate("CliCommand", command.summary.toUtf8().constData())
            << '\n';
    }
    out.flush();
}

// Printing needs fonts, which come with a graphical application; the tool
// never shows a window, so it paints on the offscreen platform.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char **argv,
                                                  const QList<CliCommand> &commands)
{
    // This runs before any application object exists, so it reads argv itself. It mirrors main's
    // option loop just far enough to find the command name: every leading "--" token is dropped,
    // and a bare --data-dir or --service-url also drops the value after it. The "=" forms carry
    // their value in the same token.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    while (!arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--"))) {
        const QString option = arguments.takeFirst();
        if ((option == QLatin1String("--data-dir") || option == QLatin1String("--service-url")) &&
            !arguments.isEmpty())
            arguments.removeFirst();
    }
    // The command's own arguments remain here, so needsGui can decide per invocation.
    const QString name = arguments.isEmpty() ? QString() : arguments.takeFirst();
    for (const CliCommand &command : commands) {
        // needsGui is optional. A graphical application is built only when it is set and returns
        // true for these arguments; otherwise a plain core application is enough.
        if (command.name == name && command.needsGui && command.needsGui(arguments)) {
            // The platform is chosen when the application is constructed, so the variable must be
            // set before make_unique.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return std::make_unique<QGuiApplication>(argc, argv);
        }
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    const QList<CliCommand> commands = allCommands();
    // argc passes by reference because the Qt application object keeps a reference to it; main's
    // own argc outlives the object.
    const std::unique_ptr<QCoreApplication> application = makeApplication(argc, argv, commands);
    QCoreApplication &app = *application;
    // These names are set right after the application exists, before any translations, paths or
    // settings are touched below.
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Marjolen"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MARJOLEN_VERSION));
    Translations::install(QLocale());

    QTextStream out(stdout);
    QTextStream err(stderr);
    CliIo io{out, err};

    // The environment's data directory is applied first; a --data-dir option below sets its
    // override afterwards.
    Paths::applyEnvironmentOverride();
    QStringList arguments = app.arguments().mid(1);
    // Options before the command.
    while (!arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--"))) {
        // Options are read only before the command. The first token not starting with "--" ends
        // the loop and becomes the command name, so options after it go to the command itself.
        // --help and --version return at once, even if options after them are malformed.
        const QString option = arguments.takeFirst();
        if (option == QLatin1String("--help")) {
            printHelp(out, commands);
            return CliSuccess;
        }
        if (option == QLatin1String("--version")) {
            out << "marjolen-cli " << QCoreApplication::applicationVersion() << Qt::endl;
            return CliSuccess;
        }
        if (option == QLatin1String("--data-dir") ||
            option.startsWith(QLatin1String("--data-dir="))) {
            // "--data-dir=DIR" takes everything after the first '=', so "--data-dir=a=b" gives
            // "a=b". The bare form takes the next argument, and "--data-dir=" yields an empty text
            // that is rejected below.
            QString directory = option.section(QLatin1Char('='), 1);
            if (!option.contains(QLatin1Char('='))) {
                if (arguments.isEmpty())
                    return io.usageError(CliText::tr("--data-dir needs a directory"));
                directory = arguments.takeFirst();
            }
            if (directory.isEmpty())
                return io.usageError(CliText::tr("--data-dir needs a directory"));
            Paths::setDataDirectoryOverride(directory);
            continue;
        }
        if (option == QLatin1String("--service-url") ||
            option.startsWith(QLatin1String("--service-url="))) {
            // Same shape as --data-dir, except that an empty address is not refused here. Whether
            // the address is usable is left to ServiceUrlOption::apply, and its error text is
            // appended to the message.
            QString address = option.section(QLatin1Char('='), 1);
            if (!option.contains(QLatin1Char('='))) {
                if (arguments.isEmpty())
                    return io.usageError(CliText::tr("--service-url needs an address"));
                address = arguments.takeFirst();
            }
            QString error;
            if (!ServiceUrlOption::apply(address, &error))
                return io.usageError(CliText::tr("--service-url: %1").arg(error));
            continue;
        }
        // Any other "--" token before the command is rejected, including command options such as
        // --json placed too early.
        return io.usageError(CliText::tr("unknown option '%1' (see --help)").arg(option));
    }
    if (arguments.isEmpty())
        return io.usageError(CliText::tr("no command given (see --help)"));

    const QString name = arguments.takeFirst();
    for (const CliCommand &command : commands) {
        if (command.name != name)
            continue;
        // A crash leaves a report that the application offers to send.
        FatalSignalHandler::install(Paths::crashReportsFolder());
        Defaults defaults(Paths::defaultsFile());
        // The shared instance points at this local object, so it is cleared at 334 after the
        // output is flushed; otherwise the pointer would outlive defaults when main returns.
        Defaults::setSharedInstance(&defaults);
        // Controller and library setup come after the shared instance is set and before the
        // command runs.
        Controller::initialize(defaults);
        DefaultSettings::attachLibrary(defaults);
        const int status = command.run(arguments, io);
        out.flush();
        err.flush();
        Defaults::setSharedInstance(nullptr);
        return status;
    }
    // Reached when no registered command has this exact, case-sensitive name.
    return io.usageError(CliText::tr("unknown command '%1' (see --help)").arg(name));
}
