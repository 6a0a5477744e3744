// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/PrintLayout.h"

#include <QString>

// Prints a display list into a PDF file (A4 pages), replacing the file only
// when the whole document was written. Needs a QGuiApplication.
bool printToPdf(const DisplayList &list, const QString &path);
