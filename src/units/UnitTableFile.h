// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "units/MJMeasurementUnit.h"

#include <QList>
#include <QString>

// Units.plist and the default units: an array whose elements are data items,
// each a keyed archive of one MJMeasurementUnit (docs/formats.md).
namespace UnitTableFile {

struct Contents
{
    bool exists = false;
    // Not an array, or some elements that are not archived units (those are
    // left out of `units`).
    bool damaged = false;
    QList<MJMeasurementUnitPtr> units;
};

Contents read(const QString &path);
bool write(const QString &path, const QList<MJMeasurementUnitPtr> &units);

// Renames a damaged file to "<file>.corrupt" (or ".corrupt.N" when taken);
// the new name, or empty when it could not be moved.
QString keepAside(const QString &path);

} // namespace UnitTableFile
