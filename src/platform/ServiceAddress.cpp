// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ServiceAddress.h"

#include "platform/Defaults.h"

namespace ServiceAddress {

QString base()
{
    const Defaults *defaults = Defaults::sharedInstance();
    QString address = defaults ? defaults->stringForKey(Key) : QString();
    if (address.isEmpty())
        address = DefaultBase;
    if (!address.endsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    return address;
}

} // namespace ServiceAddress
