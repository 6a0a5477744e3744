// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchSupport.h"

#include "app/DefaultSettings.h"
#include "platform/Defaults.h"
#include "platform/Paths.h"

#include <algorithm>
#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <sys/resource.h>

// The settings object is built on the first call and kept for the whole process. This keeps the
// pointer handed to setSharedInstance valid after the function returns, and later calls reuse that
// same object.
Defaults &useBenchDataDirectory(const QString &directory)
{
    // The override has to come before dataDirectory() is read on the next line, so the settings
    // file ends up inside the benchmark's directory.
    Paths::setDataDirectoryOverride(directory);
    static Defaults defaults(Paths::dataDirectory() + QStringLiteral("/bench-settings.plist"));
    DefaultSettings::registerWith(defaults);
    Defaults::setSharedInstance(&defaults);
    return defaults;
}

qint64 peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // getrusage reports ru_maxrss in kilobytes on Linux, which is why it is scaled by 1024.
    return qint64(usage.ru_maxrss) * 1024;
}

qint64 folderBytes(const QString &folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // For example, {4, 1, 3, 2} sorts to 1, 2, 3, 4, and index 4 / 2 = 2 gives 3.
    return values.empty() ? 0 : values[values.size() / 2];
}

double milliseconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

bool waitUntil(const std::function<bool()> &condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 600000)
            return false;
        // Handles pending events for at most 5 ms between checks, so queued work can change what
        // the condition sees.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}
