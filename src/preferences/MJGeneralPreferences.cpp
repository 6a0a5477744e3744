// SPDX-License-Identifier: GPL-3.0-or-later
#include "preferences/MJGeneralPreferences.h"

#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/ServiceAddress.h"
#include "units/MJMeasurementUnit.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {
// Keys under which the defaults store this pane's values; a value saved under a key is read back
// only under that same key, so renaming one loses what was stored.
const QString MeasureKey = QStringLiteral("MEASURE");
const QString AbbreviateKey = QStringLiteral("ABBREV");
const QString DoubleClickKey = QStringLiteral("DOUBLECLICKACTION");
const QString SharedEmailKey = QStringLiteral("SHAREDEMAIL");
} // namespace

// Only references are kept, so the defaults and the notification center must outlive this object.
MJGeneralPreferences::MJGeneralPreferences(Defaults &defaults, NotificationCenter &center)
    : m_defaults(defaults)
    , m_center(center)
{
}

// Only the stored Metric code reads as Metric; every other integer the defaults return, including
// one no pop-up offers, reads as Imperial.
int MJGeneralPreferences::measurementSystem() const
{
    return m_defaults.integerForKey(MeasureKey) == MeasurementSystem::Metric
               ? MeasurementSystem::Metric
               : MeasurementSystem::Imperial;
}

// The index is stored unchecked and before posting, so listeners that read measurementSystem() see
// the new value; only the Imperial code posts the imperial conversion, and every other index posts
// the metric one.
void MJGeneralPreferences::setMeasurementSystem(int index)
{
    m_defaults.setValue(MeasureKey, index);
    m_center.post(index == MeasurementSystem::Imperial ? Notifications::ConvertToImperial
                                                       : Notifications::ConvertToMetric);
}

// Any non-zero stored integer counts as abbreviating.
bool MJGeneralPreferences::abbreviatesUnits() const
{
    return m_defaults.integerForKey(AbbreviateKey) != 0;
}

// Stored as 1 or 0 before posting, so windows refreshing on the notification already read the new
// setting.
void MJGeneralPreferences::setAbbreviatesUnits(bool abbreviate)
{
    m_defaults.setValue(AbbreviateKey, abbreviate ? 1 : 0);
    m_center.post(Notifications::RefreshUnits);
}

MJGeneralPreferences::DoubleClickAction MJGeneralPreferences::doubleClickAction() const
{
    // Only the ShowsRecipe code reads as showing; any other stored integer falls back to editing.
    return m_defaults.integerForKey(DoubleClickKey) == ShowsRecipe ? ShowsRecipe : EditsRecipe;
}

void MJGeneralPreferences::setDoubleClickAction(DoubleClickAction action)
{
    // Stored as its integer code with no notification, since nothing drawn depends on it.
    m_defaults.setValue(DoubleClickKey, int(action));
}

QString MJGeneralPreferences::sharedEmail() const
{
    return m_defaults.stringForKey(SharedEmailKey);
}

std::optional<QString> MJGeneralPreferences::setSharedEmail(const QString &address)
{
    // The trimmed text is what is checked, quoted in the refusal and stored.
    const QString text = address.trimmed();
    // Enough to catch a name typed in the wrong field; the service checks
    // the rest.
    static const QRegularExpression form(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (!text.isEmpty() && !form.match(text).hasMatch())
        return QCoreApplication::translate("MJGeneralPreferences", "“%1” is not an e-mail address.")
            .arg(text);
    // Reached only when the text is accepted; a refusal returns first and leaves the stored
    // address untouched.
    m_defaults.setValue(SharedEmailKey, text);
    return std::nullopt;
}

QString MJGeneralPreferences::serviceAddress() const
{
    return m_defaults.stringForKey(ServiceAddress::CatalogueKey);
}

std::optional<QString> MJGeneralPreferences::setServiceAddress(const QString &address)
{
    const QString text = address.trimmed();
    // Whether an address is usable is left to ServiceAddress::isUsableAddress; as with the e-mail,
    // empty text clears the setting.
    if (!text.isEmpty() && !ServiceAddress::isUsableAddress(text))
        return QCoreApplication::translate("MJGeneralPreferences",
                                           "“%1” is not an http or https address.")
            .arg(text);
    m_defaults.setValue(ServiceAddress::CatalogueKey, text);
    return std::nullopt;
}
