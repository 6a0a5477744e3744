// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "units/MJMeasurementUnit.h"

#include <cstdint>

class Defaults;

// How the user wants amounts shown: the measurement system to convert to
// ("MEASURE") and whether unit words are abbreviated ("ABBREV").
struct ConversionPreferences
{
    int32_t system = MeasurementSystem::Imperial;
    bool abbreviate = false;

    static ConversionPreferences fromDefaults(const Defaults &defaults);
    // From the shared settings; the registered values when there are none.
    static ConversionPreferences current();
};
