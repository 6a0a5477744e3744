// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class LibraryWindow;
class MJImportRecipeController;
class MJRecipeController;
class PlaylistServices;

// Pictures of the windows for the documentation: once the library is in,
// the chosen window is drawn into a PNG file and the application quits.
namespace Screenshots {

// "main", "catalogue" (the main window showing the online catalogue),
// "rule-editor", "toolbar-dialog", "recipe-window", "calculator",
// "shopping-list", "cooking-view", and the recipe editor's tabs "editor-details",
// "editor-description", "editor-ingredients", "editor-directions", and the
// preferences' panes "preferences-general", "preferences-units",
// "preferences-cuisine", "preferences-courses", and "crash-report" (the crash
// report panel offering a caught exception).
QStringList windowNames();

// False for a window name we cannot draw.
bool schedule(const QString &window, const QString &file, LibraryWindow &libraryWindow,
              PlaylistServices &playlists, MJRecipeController &library,
              MJImportRecipeController &importer);

} // namespace Screenshots
