// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <unistd.h>

// A small file system of its own (tmpfs) mounted at a folder, for tests of
// full disks, read-only folders and other volumes. Mounting needs the
// privilege to; where it is missing, mounted() is false and the test skips.
class MountedFolder
{
public:
    MountedFolder(const QString &path, const QString &size)
        : m_path(path)
    {
        QDir().mkpath(path);
        if (::geteuid() != 0)
            return;
        m_mounted = run({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                         QStringLiteral("size=") + size, QStringLiteral("tmpfs"), path});
    }
    ~MountedFolder()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_path});
    }
    MountedFolder(const MountedFolder &) = delete;
    MountedFolder &operator=(const MountedFolder &) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_path; }
    bool makeReadOnly()
    {
        return m_mounted && run({QStringLiteral("-o"), QStringLiteral("remount,ro"), m_path});
    }

private:
    static bool run(const QStringList &arguments)
    {
        QProcess mount;
        mount.start(QStringLiteral("mount"), arguments);
        return mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit &&
               mount.exitCode() == 0;
    }

    QString m_path;
    bool m_mounted = false;
};
