// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Defaults;
class MJMeasurementController;

// Earlier versions kept the user's units in the setting "UNITS", a dictionary
// from unit name to abbreviation. The upgrade merges them into the unit
// table (finding or adding each unit, adding its abbreviation) and removes
// "UNITS" and "ABBREV_UNITS". Run once, on the first start of this version.
namespace MeasurementUnitMigrationTask {

// True when the upgrade is done (also when there was nothing to migrate).
bool runUpgradeTask(MJMeasurementController &units, Defaults &defaults);

} // namespace MeasurementUnitMigrationTask
