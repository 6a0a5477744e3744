// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where Marjolen's web site and its online catalogue live. They are two
// settings: the web site (linked from exported pages) always has an address,
// while the catalogue is a service the user chooses (a club's or a family's
// own catalogue server) and has none until one is set.
namespace ServiceAddress {

inline const QString Key = QStringLiteral("ServiceBaseURL");
inline const QString DefaultBase = QStringLiteral("https://marjolen.velmora.org/");

// The setting's value, always ending in "/"; the default when it is unset.
QString base();

// The catalogue service: the catalogue list, recipe downloads, sharing and
// crash reports. Registered empty.
inline const QString CatalogueKey = QStringLiteral("ServiceURL");

// The address given with --service-url for this run, else the setting,
// always ending in "/"; empty when neither names an http or https address.
QString catalogueBase();
bool isCatalogueConfigured();
// --service-url: wins over the setting for this run, and is not stored.
void setCatalogueOverride(const QString &address);
// True when the text is an http or https address with a host.
bool isUsableAddress(const QString &address);

} // namespace ServiceAddress
