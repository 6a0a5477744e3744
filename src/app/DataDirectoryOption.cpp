// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DataDirectoryOption.h"

#include "platform/Paths.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace DataDirectoryOption {

// Builds the "--data-dir" option, which takes a value shown as DIR in the help; the help text is
// translated under the "DataDirectoryOption" context.
QCommandLineOption option()
{
    return QCommandLineOption(
        QStringList{QStringLiteral("data-dir")},
        QCoreApplication::translate("DataDirectoryOption", "Use DIR as the data directory."),
        QStringLiteral("DIR"));
}

void apply(const QCommandLineParser &parser)
{
    // The environment override is applied first and the option second, so when both are present
    // the option's value is the one set last.
    Paths::applyEnvironmentOverride();
    const QString name = QStringLiteral("data-dir");
    // This name has to match the one given in option(), or the parser never reports the option as
    // set.
    if (parser.isSet(name))
        Paths::setDataDirectoryOverride(parser.value(name));
}

} // namespace DataDirectoryOption
