// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DataDirectoryLock.h"

#include "platform/Files.h"

#include <QCoreApplication>
#include <QFileInfo>

// Only records the folder. Nothing is created or locked until tryLock() runs, so failureMessage()
// before then describes a folder that may not exist yet.
DataDirectoryLock::DataDirectoryLock(const QString &dataDirectory)
    : m_directory(dataDirectory)
{
}

DataDirectoryLock::~DataDirectoryLock()
{
    // Unlocks only when this object took the lock. m_file is null when tryLock() never got past
    // making the folder.
    if (m_locked)
        m_file->unlock();
}

bool DataDirectoryLock::tryLock()
{
    // A second call while the lock is held returns at once, without building a new QLockFile that
    // would replace the one holding the lock.
    if (m_locked)
        return true;
    // The lock file lives inside the folder, so the folder must exist first. A failure here leaves
    // m_file null, and failureMessage() then reports the folder as not made.
    if (!Files::createDirectoriesRecursively(m_directory))
        return false;
    m_file = std::make_unique<QLockFile>(m_directory + QStringLiteral("/.lock"));
    m_file->setStaleLockTime(0); // a lock is stale only when its process is gone
    // A timeout of 0 makes one attempt and never waits for another holder to let go.
    m_locked = m_file->tryLock(0);
    return m_locked;
}

QString DataDirectoryLock::failureMessage() const
{
    const QFileInfo folder(m_directory);
    // The causes are checked from the most basic up: no folder, then no write permission, then a
    // holder.
    if (!folder.isDir()) {
        return QCoreApplication::translate("DataDirectoryLock",
                                           "The library folder '%1' could not be made.")
            .arg(m_directory);
    }
    // A lock that could not be written, or a stale one that could not be
    // taken over: either way the folder is not ours to change.
    if ((m_file && m_file->error() == QLockFile::PermissionError) || !folder.isWritable()) {
        return QCoreApplication::translate("DataDirectoryLock",
                                           "The library in '%1' cannot be changed: you have no "
                                           "permission to write to its folder.")
            .arg(m_directory);
    }
    return inUseMessage();
}

QString DataDirectoryLock::inUseMessage() const
{
    qint64 pid = 0;
    QString host;
    QString application;
    // getLockInfo reads the process id and host that the holder wrote into the lock file. When
    // that file cannot be read, the message omits them.
    if (m_file && m_file->getLockInfo(&pid, &host, &application)) {
        return QCoreApplication::translate(
                   "DataDirectoryLock",
                   "The library in '%1' is in use by another Marjolen (process %2 on %3).")
            .arg(m_directory)
            .arg(pid)
            .arg(host);
    }
    return QCoreApplication::translate("DataDirectoryLock",
                                       "The library in '%1' is in use by another Marjolen.")
        .arg(m_directory);
}
