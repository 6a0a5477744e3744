// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QCommandLineParser;
class QCommandLineOption;

// "--service-url URL": the online catalogue service for this run, over the
// "ServiceURL" setting (which it does not change).
namespace ServiceUrlOption {

QCommandLineOption option();
// Applies the option when the parser saw it. False (with the reason) when
// its value is not an http or https address.
bool apply(const QCommandLineParser &parser, QString *error);
// The same for a value taken from the command line by hand.
bool apply(const QString &address, QString *error);

} // namespace ServiceUrlOption
