// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/MeasurementUnitMigrationTask.h"

#include "platform/Defaults.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "units/MJMeasurementController.h"

namespace MeasurementUnitMigrationTask {

bool runUpgradeTask(MJMeasurementController &units, Defaults &defaults)
{
    const QString unitsKey = QStringLiteral("UNITS");
    // With no "UNITS" setting the task counts as done and leaves "ABBREV_UNITS" alone.
    if (!defaults.hasStoredValue(unitsKey)) {
        mjLog(QStringLiteral(
                  "No unit preferences (%1) were found. Nothing to do in the upgrade task!")
                  .arg(unitsKey));
        return true;
    }
    const QVariantMap oldUnits = defaults.dictionaryForKey(unitsKey);
    // QVariantMap iterates in key order, so units are migrated alphabetically by name.
    for (auto it = oldUnits.cbegin(); it != oldUnits.cend(); ++it) {
        const QString name = it.key();
        if (name.isEmpty())
            continue;
        if (MJMeasurementController::isPlaceholderUnit(name)) {
            mjLog(QStringLiteral("Not migrating unit (%1), as it's a placeholder.").arg(name));
            continue;
        }
        mjLog(QStringLiteral("Finding matching measurement unit for '%1'").arg(name));
        // Looked up first, so a name the table already knows is not added twice; only a failed
        // lookup adds a unit, and a failed add aborts the whole task by throwing.
        MJMeasurementUnitPtr unit = units.measurementUnitForAnyKey(name);
        if (!unit) {
            mjLog(QStringLiteral("Did not find a matching unit."));
            mjLog(QStringLiteral("Creating a new measurement unit from '%1'").arg(name));
            unit = units.addMeasurementUnit(name);
            if (!unit)
                throw InternalInconsistencyError(
                    QStringLiteral("Could not find existing unit matching '%1', but could not "
                                   "create it, either.")
                        .arg(name));
        }
        const QString abbreviation = it.value().toString();
        if (!abbreviation.isEmpty()) {
            const MJUnitString element(abbreviation);
            // The containment test is exact and case-sensitive, so "Tbsp" is still added to a unit
            // that has "tbsp".
            if (unit->abbreviatedUnits().contains(element)) {
                mjLog(QStringLiteral(
                          "Unit abbreviation '%1' already exists in the measurement unit %2")
                          .arg(abbreviation, unit->description()));
            } else {
                mjLog(QStringLiteral("Adding '%1' to the abbreviations list").arg(abbreviation));
                // Appended after the unit's existing abbreviations.
                unit->insertAbbreviatedUnit(unit->abbreviatedUnits().size(), element);
            }
        }
        mjLog(QStringLiteral("Migrated unit '%1' with abbreviation '%2' to measurement unit %3")
                  .arg(name, abbreviation, unit->description()));
    }
    // Both settings are removed only after every entry has been migrated; a throw above leaves
    // "UNITS" in place for the next run.
    defaults.removeValue(unitsKey);
    defaults.removeValue(QStringLiteral("ABBREV_UNITS"));
    return true;
}

} // namespace MeasurementUnitMigrationTask
