// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// A warning on a window, answered with its one button (OK when untitled);
// returns once the user closed it.
void showWarningAlert(QWidget *window, const QString &message, const QString &informative,
                      const QString &button);
