// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Catches the signals that end a process by a fault (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT), writes a crash report into the folder with
// async-signal-safe calls only, and raises the signal again so the process
// ends as it would have (a core dump included). The report is found and
// offered at the next start (see CrashReportFile).
namespace FatalSignalHandler {

// Installs the handlers; the folder is made when a report is written.
void install(const QString &reportsFolder);
// Puts the default handlers back.
void uninstall();

} // namespace FatalSignalHandler
