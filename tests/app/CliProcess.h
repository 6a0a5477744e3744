// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestEnvironment.h"

#include <QProcess>
#include <QStringList>

// One run of marjolen-cli on the library in `library`, inside the test's
// throw-away home; `input` goes to its standard input (or, with `inputFile`,
// that file does). With a `launcher` (a program and its arguments), the tool
// is run through it.
struct Run
{
    int status = -1;
    QString out;
    QString err;
};

inline Run runCli(const TestEnvironment &environment, const QString &library,
                  const QStringList &arguments, const QByteArray &input = {},
                  const QStringList &launcher = {}, const QString &inputFile = {})
{
    QProcess process;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("HOME"), environment.path());
    variables.insert(QStringLiteral("XDG_DATA_HOME"), environment.dataHome());
    variables.insert(QStringLiteral("XDG_CONFIG_HOME"),
                     environment.path() + QStringLiteral("/config"));
    variables.insert(QStringLiteral("MARJOLEN_DATA_DIR"), library);
    process.setProcessEnvironment(variables);
    if (!inputFile.isEmpty())
        process.setStandardInputFile(inputFile);
    if (launcher.isEmpty())
        process.start(QStringLiteral(MARJOLEN_CLI_PATH), arguments);
    else
        process.start(launcher.first(),
                      launcher.mid(1) + QStringList{QStringLiteral(MARJOLEN_CLI_PATH)} + arguments);
    if (!process.waitForStarted(30000))
        return {};
    if (inputFile.isEmpty()) {
        process.write(input);
        process.closeWriteChannel();
    }
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
