// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where Marjolen's web service and web site live: one registered setting,
// so a test or a private server can point everything elsewhere.
namespace ServiceAddress {

inline const QString Key = QStringLiteral("ServiceBaseURL");
inline const QString DefaultBase = QStringLiteral("https://marjolen.velmora.org/");

// The setting's value, always ending in "/"; the default when it is unset.
QString base();

} // namespace ServiceAddress
