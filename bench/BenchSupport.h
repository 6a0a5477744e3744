// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <QString>
#include <vector>

class QElapsedTimer;

class Defaults;

// Points Marjolen at a benchmark's data directory, with its own settings
// file inside it, so a benchmark never touches the user's library or settings.
Defaults &useBenchDataDirectory(const QString &directory);

// The process's peak resident memory in bytes.
qint64 peakResidentBytes();
// The sum of the sizes of every file under the folder.
qint64 folderBytes(const QString &folder);

// The time on the timer, in milliseconds with their fractions.
double milliseconds(const QElapsedTimer &timer);
// The middle of the figures (the upper middle of an even count); 0 for none.
double median(std::vector<double> values);
// Runs the event loop until the condition holds (false after ten minutes).
bool waitUntil(const std::function<bool()> &condition);
