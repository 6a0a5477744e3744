// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DataDirectoryLock.h"

#include "platform/Files.h"

#include <QCoreApplication>

DataDirectoryLock::DataDirectoryLock(const QString &dataDirectory) : m_directory(dataDirectory) {}

DataDirectoryLock::~DataDirectoryLock()
{
    if (m_locked)
        m_file->unlock();
}

bool DataDirectoryLock::tryLock()
{
    if (m_locked)
        return true;
    if (!Files::createDirectoriesRecursively(m_directory))
        return false;
    m_file = std::make_unique<QLockFile>(m_directory + QStringLiteral("/.lock"));
    m_file->setStaleLockTime(0); // a lock is stale only when its process is gone
    m_locked = m_file->tryLock(0);
    return m_locked;
}

QString DataDirectoryLock::inUseMessage() const
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (m_file && m_file->getLockInfo(&pid, &host, &application)) {
        return QCoreApplication::translate("DataDirectoryLock",
                                           "The library in '%1' is in use by another Marjolen (process %2 on %3).")
            .arg(m_directory)
            .arg(pid)
            .arg(host);
    }
    return QCoreApplication::translate("DataDirectoryLock", "The library in '%1' is in use by another Marjolen.")
        .arg(m_directory);
}
