// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/MJUnitMenuController.h"

#include "support/ListHelpers.h"
#include "units/MJMeasurementController.h"

#include <QCoreApplication>
#include <QSet>

namespace MJUnitMenuController {

QStringList populateMenu(const MJMeasurementController &units)
{
    QStringList entries;
    QSet<QString> added;
    // Keys include names and synonyms, so several can lead to one unit and give the same entry;
    // the set keeps the first, which places each unit at its alphabetically first key. Keys that
    // resolve to no unit are skipped.
    for (const QString &key : Lists::sortArray(units.measurementUnitKeys())) {
        const MJMeasurementUnitPtr unit = units.measurementUnitForUnit(key);
        if (!unit)
            continue;
        const QString entry = unit->pluralUnit().isEmpty() ? unit->unit() : unit->pluralUnit();
        if (added.contains(entry))
            continue;
        added.insert(entry);
        entries.append(entry);
    }
    return entries;
}

UnitMenu refreshUnitMenu(const MJMeasurementController &units)
{
    return {QCoreApplication::translate("MJUnitMenuController", "Unit Menu"),
            QCoreApplication::translate("MJUnitMenuController", "Select Unit"),
            populateMenu(units)};
}

} // namespace MJUnitMenuController
