// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// An iPod: a mounted volume that holds an "iPod_Control" folder.
struct MountedPod
{
    QString name; // the volume's label (or its folder's name)
    QString root; // where it is mounted
    friend bool operator==(const MountedPod &, const MountedPod &) = default;
};

// The iPods mounted now, in the order the system lists its volumes.
QList<MountedPod> VMMountedPods();
