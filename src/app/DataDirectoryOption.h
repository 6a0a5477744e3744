// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QCommandLineParser;
class QCommandLineOption;

// "--data-dir DIR" and MARJOLEN_DATA_DIR: another data directory (a library on
// another disk, or a test's folder). The option wins over the environment.
// The settings file stays where it is.
namespace DataDirectoryOption {

QCommandLineOption option();
// Applies the environment, then the option when the parser saw it.
void apply(const QCommandLineParser &parser);

} // namespace DataDirectoryOption
