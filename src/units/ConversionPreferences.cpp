// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/ConversionPreferences.h"

#include "platform/Defaults.h"

ConversionPreferences ConversionPreferences::fromDefaults(const Defaults &defaults)
{
    ConversionPreferences preferences;
    preferences.system = defaults.integerForKey(QStringLiteral("MEASURE"));
    // Any non-zero value: the setting is a check box, but older files may hold other numbers.
    preferences.abbreviate = defaults.integerForKey(QStringLiteral("ABBREV")) != 0;
    return preferences;
}

ConversionPreferences ConversionPreferences::current()
{
    const Defaults *defaults = Defaults::sharedInstance();
    return defaults ? fromDefaults(*defaults) : ConversionPreferences();
}
