// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonValue>
#include <QVariant>

// Property-list values as JSON for the command-line tool: dates become ISO
// 8601 texts (UTC) and data becomes base64 text.
QJsonValue variantToJson(const QVariant &value);
