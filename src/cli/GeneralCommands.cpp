// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommand.h"
#include "platform/Defaults.h"
#include "platform/Paths.h"
#include "platform/VariantJson.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

int paths(const QStringList &arguments, CliIo &io)
{
    if (!arguments.isEmpty())
        return io.usageError(CliText::tr("paths takes no arguments"));
    // Each line is a label and a path from Paths, ended with a flush so the output is complete
    // before exit.
    io.out << CliText::tr("data directory: %1").arg(Paths::dataDirectory()) << '\n'
           << CliText::tr("defaults file: %1").arg(Paths::defaultsFile()) << '\n'
           << CliText::tr("recipes folder: %1").arg(Paths::recipesFolder()) << Qt::endl;
    return CliSuccess;
}

int defaults(const QStringList &arguments, CliIo &io)
{
    // No key prints every setting; one key prints its value; more than one is a usage error.
    if (arguments.size() > 1)
        return io.usageError(CliText::tr("defaults takes at most one key"));
    const Defaults &store = *Defaults::sharedInstance();
    if (arguments.size() == 1) {
        const QVariant value = store.value(arguments.first());
        const QJsonDocument document =
            QJsonDocument(QJsonObject{{QStringLiteral("v"), variantToJson(value)}});
        // Print the bare value: strip the wrapper object we needed for scalars.
        QByteArray json = document.toJson(QJsonDocument::Compact);
        // The compact wrapper is {"v": followed by the value and a closing brace. Cutting 5 bytes
        // from the front and 1 from the end leaves the value: {"v":3} has 7 bytes, and mid(5, 1)
        // gives 3.
        json = json.mid(5, json.size() - 6);
        io.out << QString::fromUtf8(json) << Qt::endl;
        return CliSuccess;
    }
    // Stored values overwrite registered ones key by key. Registered {a: 1, b: 2} with stored {b:
    // 5} prints {a: 1, b: 5}, the value each setting really has.
    QVariantMap all = store.registeredValues();
    const QVariantMap stored = store.storedValues();
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        all.insert(it.key(), it.value());
    io.out << QString::fromUtf8(
        QJsonDocument(variantToJson(all).toObject()).toJson(QJsonDocument::Indented));
    io.out.flush();
    return CliSuccess;
}

} // namespace

QList<CliCommand> generalCommands()
{
    return {
        {QStringLiteral("paths"), QString(),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "CliCommand", "Print the data directory, defaults file and recipes folder.")),
         paths},
        {QStringLiteral("defaults"), QStringLiteral("[KEY]"),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "CliCommand",
             "Print the effective value of one setting, or of all settings, as JSON.")),
         defaults},
    };
}
