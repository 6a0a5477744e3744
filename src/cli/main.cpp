// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Controller.h"
#include "cli/CliCommand.h"
#include "platform/Defaults.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

QList<CliCommand> allCommands()
{
    QList<CliCommand> commands;
    commands += generalCommands();
    commands += libraryCommands();
    commands += indexCommands();
    commands += unitCommands();
    commands += shoppingCommands();
    commands += importCommands();
    commands += playlistCommands();
    return commands;
}

void printHelp(QTextStream &out, const QList<CliCommand> &commands)
{
    out << "Usage: marjolen-cli [--data-dir DIR] COMMAND [ARGUMENTS]\n\n"
        << "Works on the Marjolen library in the data directory (or DIR, or $MARJOLEN_DATA_DIR).\n\n"
        << "Options:\n"
        << "  --data-dir DIR   use DIR as the data directory\n"
        << "  --help           show this help\n"
        << "  --version        show the version\n\n"
        << "Commands:\n";
    for (const CliCommand &command : commands) {
        const QString synopsis = command.usage.isEmpty() ? command.name : command.name + QLatin1Char(' ') + command.usage;
        out << "  " << synopsis.leftJustified(30) << ' ' << command.summary << '\n';
    }
    out.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Marjolen"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MARJOLEN_VERSION));

    QTextStream out(stdout);
    QTextStream err(stderr);
    CliIo io{out, err};
    const QList<CliCommand> commands = allCommands();

    Paths::applyEnvironmentOverride();
    QStringList arguments = app.arguments().mid(1);
    // Options before the command.
    while (!arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--"))) {
        const QString option = arguments.takeFirst();
        if (option == QLatin1String("--help")) {
            printHelp(out, commands);
            return CliSuccess;
        }
        if (option == QLatin1String("--version")) {
            out << "marjolen-cli " << QCoreApplication::applicationVersion() << Qt::endl;
            return CliSuccess;
        }
        if (option == QLatin1String("--data-dir") || option.startsWith(QLatin1String("--data-dir="))) {
            QString directory = option.section(QLatin1Char('='), 1);
            if (!option.contains(QLatin1Char('='))) {
                if (arguments.isEmpty())
                    return io.usageError(QStringLiteral("--data-dir needs a directory"));
                directory = arguments.takeFirst();
            }
            if (directory.isEmpty())
                return io.usageError(QStringLiteral("--data-dir needs a directory"));
            Paths::setDataDirectoryOverride(directory);
            continue;
        }
        return io.usageError(QStringLiteral("unknown option '%1' (see --help)").arg(option));
    }
    if (arguments.isEmpty())
        return io.usageError(QStringLiteral("no command given (see --help)"));

    const QString name = arguments.takeFirst();
    for (const CliCommand &command : commands) {
        if (command.name != name)
            continue;
        Defaults defaults(Paths::defaultsFile());
        Defaults::setSharedInstance(&defaults);
        Controller::initialize(defaults);
        const int status = command.run(arguments, io);
        out.flush();
        err.flush();
        Defaults::setSharedInstance(nullptr);
        return status;
    }
    return io.usageError(QStringLiteral("unknown command '%1' (see --help)").arg(name));
}
