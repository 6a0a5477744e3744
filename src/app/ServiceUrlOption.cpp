// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ServiceUrlOption.h"

#include "platform/ServiceAddress.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace ServiceUrlOption {

// Builds the "--service-url" option with a value shown as URL; the help text is translated under
// the "ServiceUrlOption" context.
QCommandLineOption option()
{
    return QCommandLineOption(
        QStringList{QStringLiteral("service-url")},
        QCoreApplication::translate("ServiceUrlOption", "Use the online catalogue service at URL."),
        QStringLiteral("URL"));
}

bool apply(const QString &address, QString *error)
{
    // The check runs on the trimmed text, while the override below receives the address as it was
    // given. The error pointer is written without a null check, so callers must pass one.
    if (!ServiceAddress::isUsableAddress(address.trimmed())) {
        *error =
            QCoreApplication::translate("ServiceUrlOption", "'%1' is not an http or https address")
                .arg(address);
        return false;
    }
    // Only this run's catalogue override is set, and nothing is written to the settings.
    ServiceAddress::setCatalogueOverride(address);
    return true;
}

bool apply(const QCommandLineParser &parser, QString *error)
{
    const QString name = QStringLiteral("service-url");
    // If the option was not given, this returns true and leaves error untouched. Otherwise the
    // result is that of the string overload.
    return !parser.isSet(name) || apply(parser.value(name), error);
}

} // namespace ServiceUrlOption
