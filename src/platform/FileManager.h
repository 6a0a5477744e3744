// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace FileManager {

// Shows the file or folder in the desktop's file manager, selected (the
// freedesktop file manager interface), else opens the folder holding it.
// False when neither could be asked.
bool reveal(const QString &path);

} // namespace FileManager
