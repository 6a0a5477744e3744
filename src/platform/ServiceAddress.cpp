// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ServiceAddress.h"

#include "platform/Defaults.h"

#include <QMutex>
#include <QUrl>

namespace {
// Guards only the override; the stored setting is read outside it.
QMutex overrideMutex;
QString catalogueOverride;

QString withSlash(QString address)
{
    if (!address.endsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    return address;
}
} // namespace

namespace ServiceAddress {

QString base()
{
    const Defaults *defaults = Defaults::sharedInstance();
    // Without a shared Defaults the setting counts as unset. Unlike the catalogue address, this
    // one is not checked for being a web address.
    QString address = defaults ? defaults->stringForKey(Key) : QString();
    if (address.isEmpty())
        address = DefaultBase;
    return withSlash(address);
}

bool isUsableAddress(const QString &address)
{
    // Strict parsing refuses malformed text. The scheme and host tests then refuse text such as a
    // bare path or an ftp address.
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

QString catalogueBase()
{
    QString address;
    {
        QMutexLocker lock(&overrideMutex);
        // Copied under the lock, so the checks below work on a value that cannot change under
        // them.
        address = catalogueOverride;
    }
    if (address.isEmpty()) {
        const Defaults *defaults = Defaults::sharedInstance();
        address = defaults ? defaults->stringForKey(CatalogueKey).trimmed() : QString();
    }
    // An address that is not a web address configures nothing (the
    // preferences and --service-url refuse one when it is typed).
    if (address.isEmpty() || !isUsableAddress(address))
        return QString();
    return withSlash(address);
}

bool isCatalogueConfigured()
{
    return !catalogueBase().isEmpty();
}

void setCatalogueOverride(const QString &address)
{
    QMutexLocker lock(&overrideMutex);
    // Trimmed here, as the setting is trimmed when it is read, so an override of blanks falls back
    // to the setting.
    catalogueOverride = address.trimmed();
}

} // namespace ServiceAddress
