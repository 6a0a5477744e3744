// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommand.h"
#include "platform/DataDirectoryLock.h"
#include "platform/Defaults.h"

bool takeLibraryLock(DataDirectoryLock &lock, CliIo &io)
{
    if (!lock.tryLock()) {
        io.error(lock.failureMessage());
        return false;
    }
    // The writer of the library moves its values out of the shared
    // settings file, once.
    if (Defaults *defaults = Defaults::sharedInstance())
        defaults->moveLibraryValues();
    return true;
}
