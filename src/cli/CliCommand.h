// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/DataDirectoryLock.h"

#include <functional>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTextStream>

// Exit statuses of marjolen-cli.
enum CliStatus {
    CliSuccess = 0,
    CliFailure = 1,    // the command ran and failed
    CliUsageError = 2, // unknown command or bad arguments
};

// The tool's messages for the user, in the user's language. Command
// summaries are marked with QT_TRANSLATE_NOOP("CliCommand", ...) and
// translated when the help is printed.
struct CliText
{
    Q_DECLARE_TR_FUNCTIONS(CliCommand)
};

struct CliIo
{
    QTextStream &out;
    QTextStream &err;
    // One line on standard error; returns the usage-error status.
    int usageError(const QString &message)
    {
        error(message);
        return CliUsageError;
    }
    // One line on standard error, after the tool's name.
    void error(const QString &message) { err << "marjolen-cli: " << message << Qt::endl; }
};

struct CliCommand
{
    QString name;
    QString usage; // arguments after the name
    QString summary;
    std::function<int(const QStringList &arguments, CliIo &io)> run;
    // Whether these arguments need fonts and painting (printing): then the
    // tool runs as a graphical application on the offscreen platform.
    std::function<bool(const QStringList &arguments)> needsGui;
};

class DataDirectoryLock;
// Takes the library's lock for a writing command; false, with one line on
// standard error saying why (another process holds it, the folder cannot be
// written), when it cannot be taken.
bool takeLibraryLock(DataDirectoryLock &lock, CliIo &io);

// Each area's commands.
QList<CliCommand> generalCommands();
QList<CliCommand> libraryCommands();
QList<CliCommand> indexCommands();
QList<CliCommand> unitCommands();
QList<CliCommand> shoppingCommands();
QList<CliCommand> importCommands();
QList<CliCommand> exportCommands();
QList<CliCommand> playlistCommands();
QList<CliCommand> catalogueCommands();
