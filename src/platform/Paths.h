// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The one place that knows where Marjolen keeps its data. Every path of the
// library is derived from dataDirectory().
namespace Paths {

// ~/.local/share/Velmora/Marjolen (the platform's application-data folder
// for organisation "Velmora", application "Marjolen"), unless another data
// directory was chosen with setDataDirectoryOverride() or MARJOLEN_DATA_DIR.
QString dataDirectory();

// An explicit data directory (from --data-dir); empty returns to the default.
void setDataDirectoryOverride(const QString &directory);
// Reads MARJOLEN_DATA_DIR; called by the executables at start.
void applyEnvironmentOverride();

QString recipesFolder();        // "Recipes": one package per recipe
QString recipesIndexFile();     // "Recipes.plist": the library index
QString unitsFile();            // "Units.plist": the user's unit table
QString playlistsFile();        // "Playlists.plist"
QString libraryStateFile();     // "Library.plist": settings that belong to this library
QString pendingRemovalsFile();  // "Removals.plist": packages on their way to the trash
QString cacheFolder();          // "Cache": online catalogue cache
QString catalogCacheFile();     // "Cache/catalogCache"
QString tempFolder();           // "Temp": unpacked catalogue archives
QString tempRecipeFolder();     // "TempRecipe": recipes fetched from web pages
QString numberedImagesFolder(); // "NumberedImages": the cooking view's step numbers
QString crashReportsFolder();   // "CrashReports": reports waiting to be offered

// The defaults file stays in the configuration folder whatever the data
// directory: <config>/Velmora/Marjolen.plist.
QString defaultsFile();

} // namespace Paths
