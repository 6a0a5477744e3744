// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <QList>

class MJRecipeController;

// The library's order: by ID, which is the order recipes joined it (IDs are
// handed out in increasing order and never reused). Smart playlists, the
// search and the command-line tool list recipes in it.
namespace LibraryOrder {

QList<MJRecipePtr> recipes(const MJRecipeController &library);
void sort(QList<MJRecipePtr> &recipes);

} // namespace LibraryOrder
