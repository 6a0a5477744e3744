// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MountedPods.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

QList<MountedPod> VMMountedPods()
{
    QList<MountedPod> pods;
    const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &volume : volumes) {
        // Volumes that are invalid or not ready are skipped before the filesystem is probed.
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString root = volume.rootPath();
        if (!QFileInfo(QDir(root).filePath(QStringLiteral("iPod_Control"))).isDir())
            continue;
        // The name falls back from the volume's label to the root folder's last path component,
        // then to the root path itself (a root of "/" has an empty file name).
        QString name = volume.name();
        if (name.isEmpty())
            name = QFileInfo(root).fileName();
        if (name.isEmpty())
            name = root;
        pods.append(MountedPod{name, root});
    }
    return pods;
}
