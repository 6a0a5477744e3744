// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

// The icon for one of the application's picture names ("recipe_add",
// "shoplist"…): the desktop theme's icon for the same meaning, else a
// standard icon of the style, else none.
QIcon applicationIcon(const QString &pictureName);

// Where the desktop names no icon theme (a bare X server, a minimal desktop),
// icons come from the freedesktop default theme rather than none at all.
void useFallbackIconTheme();
