// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <QString>
#include <QVariant>

// Named conversions the user interface applies between a stored value and
// what a control shows, looked up by name.
struct ValueTransformer
{
    std::function<QVariant(const QVariant &)> transform;
    std::function<QVariant(const QVariant &)> reverseTransform;
};

namespace ValueTransformers {

void registerTransformer(const QString &name, const ValueTransformer &transformer);
std::optional<ValueTransformer> transformer(const QString &name);

// Registers "MJMeasurementSystemValueTransformer" and
// "MJWhitespaceTrimmingValueTransformer".
void registerStandardTransformers();

// 0 "Imperial", 1 "Metric", any other code "None"; an invalid value gives an
// invalid value; a value without an integer is an InternalInconsistencyError.
QVariant measurementSystemName(const QVariant &code);
// "Imperial" "0", "Metric" "1", anything else "3".
QVariant measurementSystemCode(const QVariant &name);

} // namespace ValueTransformers
