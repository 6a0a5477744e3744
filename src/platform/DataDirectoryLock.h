// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <QLockFile>
#include <QString>

// Only one process writes a library at a time: the application while it
// runs, or a writing command of the command-line tool. The lock is the file
// ".lock" in the data directory; a lock left by a process that died is
// taken over.
class DataDirectoryLock
{
public:
    explicit DataDirectoryLock(const QString &dataDirectory);
    ~DataDirectoryLock();

    bool tryLock();
    bool isLocked() const { return m_locked; }
    // Why tryLock() failed, for the user: the library cannot be written (or
    // its folder made), or another Marjolen holds it.
    QString failureMessage() const;
    // "The library in '…' is in use by another Marjolen (process 1234 on host)."
    QString inUseMessage() const;

private:
    QString m_directory;
    std::unique_ptr<QLockFile> m_file;
    bool m_locked = false;
};
