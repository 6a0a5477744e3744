// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <QList>

#include <functional>

// Writes the packages of many recipes at once, as an import does: on every
// core, each package through its ".new" copy so that it appears whole or not
// at all, and the whole batch made durable by one flush of the disk at its
// end instead of one per file. Names are settled first, so two recipes of the
// batch never share a package.
namespace PackageBatch {

// Returns, per recipe, whether its package was written. Progress is reported
// (done, total) from the calling thread, at most every 100 ms.
QList<bool> write(const QList<MJRecipe *> &recipes, const std::function<void(int, int)> &progress = {});

} // namespace PackageBatch
