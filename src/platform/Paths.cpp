// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Paths.h"

#include <QDir>
#include <QMutex>
#include <QStandardPaths>

namespace {
// Serialises the reads in dataDirectory() against the writes in setDataDirectoryOverride(), so a
// reader never sees overrideDirectory while it is being changed.
QMutex overrideMutex;
QString overrideDirectory;

// Asks dataDirectory() again on every call, so an override set later moves every path built
// afterwards; paths handed out before keep the old directory.
QString inData(const QString &name)
{
    return Paths::dataDirectory() + QLatin1Char('/') + name;
}
} // namespace

namespace Paths {

QString dataDirectory()
{
    {
        // The lock is scoped to this block, so it is released before the QStandardPaths lookup
        // runs.
        QMutexLocker lock(&overrideMutex);
        if (!overrideDirectory.isEmpty())
            return overrideDirectory;
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Velmora/Marjolen");
}

void setDataDirectoryOverride(const QString &directory)
{
    QMutexLocker lock(&overrideMutex);
    // The override is stored absolute and cleaned: "data/../x" given while the working directory
    // is /home/u becomes /home/u/x. An empty argument clears the override.
    overrideDirectory =
        directory.isEmpty() ? QString() : QDir::cleanPath(QDir(directory).absolutePath());
}

void applyEnvironmentOverride()
{
    const QString fromEnvironment = qEnvironmentVariable("MARJOLEN_DATA_DIR");
    // An unset or empty variable leaves any override from setDataDirectoryOverride() in place.
    if (!fromEnvironment.isEmpty())
        setDataDirectoryOverride(fromEnvironment);
}

QString recipesFolder()
{
    return inData(QStringLiteral("Recipes"));
}
QString recipesIndexFile()
{
    return inData(QStringLiteral("Recipes.plist"));
}
QString unitsFile()
{
    return inData(QStringLiteral("Units.plist"));
}
QString playlistsFile()
{
    return inData(QStringLiteral("Playlists.plist"));
}
QString libraryStateFile()
{
    return inData(QStringLiteral("Library.plist"));
}
QString pendingRemovalsFile()
{
    return inData(QStringLiteral("Removals.plist"));
}
QString cacheFolder()
{
    return inData(QStringLiteral("Cache"));
}
QString catalogCacheFile()
{
    // Built on cacheFolder(), so it follows an override too.
    return cacheFolder() + QStringLiteral("/catalogCache");
}
QString tempFolder()
{
    return inData(QStringLiteral("Temp"));
}
QString tempRecipeFolder()
{
    return inData(QStringLiteral("TempRecipe"));
}
QString numberedImagesFolder()
{
    return inData(QStringLiteral("NumberedImages"));
}

QString defaultsFile()
{
    // Unlike the helpers above, this does not go through inData(), so an override never moves the
    // defaults file.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Velmora/Marjolen.plist");
}
QString crashReportsFolder()
{
    return inData(QStringLiteral("CrashReports"));
}

} // namespace Paths
