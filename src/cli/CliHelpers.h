// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/CliCommand.h"
#include "platform/DataDirectoryLock.h"

#include <optional>

// A recipe ID as written on the command line: a whole number, not negative.
inline std::optional<qint64> parseRecipeID(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok && id >= 0 ? std::optional<qint64>(id) : std::nullopt;
}

// Writing commands hold the library's lock; one line says who has it when
// it is taken.
inline bool takeLibraryLock(DataDirectoryLock &lock, CliIo &io)
{
    if (lock.tryLock())
        return true;
    io.err << "marjolen-cli: " << lock.inUseMessage() << Qt::endl;
    return false;
}
