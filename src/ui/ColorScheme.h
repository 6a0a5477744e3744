// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The window's colours: "light" or "dark" (the Fusion style with a palette
// of our own), or "system" (the desktop's style and palette, the default).
// False for any other name.
bool applyColorScheme(const QString &name);
