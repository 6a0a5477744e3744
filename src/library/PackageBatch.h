// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <functional>
#include <QList>

// Writes the packages of many recipes at once, as an import does: on every
// core, each package through its ".new" copy so that it appears whole or not
// at all, and the whole batch made durable by one flush of the disk at its
// end instead of one per file. Names are settled first, so two recipes of the
// batch never share a package. Runs on the library's disk queue.
namespace PackageBatch {

// What became of each recipe.
enum class Outcome {
    Written,
    Duplicate, // the library (or the batch) holds this very recipe already
    Failed,    // its package could not be written (logged); nothing is left of it
};

struct Options
{
    // Recipes whose document equals a package's of the same name in the
    // folder, or an earlier one's of the batch, are not written again.
    bool skipDuplicates = false;
    // Progress (done, total), from the calling thread, at most every 100 ms.
    std::function<void(int, int)> progress;
};

QList<Outcome> write(const QList<MJRecipe *> &recipes, const Options &options = {});

} // namespace PackageBatch
