// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The user's trash as the freedesktop.org trash specification describes it
// and the desktop's file managers use it: items on the home file system go
// to $XDG_DATA_HOME/Trash, items on other volumes to that volume's
// ".Trash/$uid" or ".Trash-$uid". Every item gets its ".trashinfo" record, so
// the file manager can put it back.
//
// The item is either in a trash afterwards or still where it was: a trash
// that cannot be made or reached is a failure, never a move somewhere else.
namespace Trash {

struct Result
{
    bool moved = false;
    QString trashedPath; // where the item is now, when moved
    QString error;       // why not, when not moved
};

Result moveToTrash(const QString &path);

} // namespace Trash
