// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Names the functions and source lines of a crashed process's frames with
// addr2line, from the addresses and the process's memory map
// (/proc/<pid>/maps), after the fact.
namespace Symbolizer {

struct Mapping
{
    quintptr start = 0;
    quintptr end = 0;
    quintptr offset = 0; // in the file
    QString path;
};
QList<Mapping> parseMaps(const QString &maps);

// One text per address: "function (file:line)", or empty when the tool
// knows nothing of it.
QStringList symbolize(const QList<quintptr> &addresses, const QString &maps, const QString &tool);

} // namespace Symbolizer
