// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <QString>
#include <QVariant>

// The old-style (OpenStep) property-list text: ( a, b ) lists, { key =
// value; } dictionaries, <0fbd> data and strings, quoted where they must be.
// Sharing a recipe sends one in a form field; the catalogue server reads it.
//
// The text has no numbers, booleans or dates of its own: writing turns
// numbers into bare tokens, booleans into 1 and 0 and dates into quoted ISO
// 8601 times; reading gives every scalar back as a string.
namespace OpenStepPropertyList {

// Strings, numbers, booleans, dates, data, lists and dictionaries; a value of
// another type is written as its string form.
QString toText(const QVariant &value);

// Lists come back as QVariantList, dictionaries as QVariantMap, data as
// QByteArray and everything else as QString. nullopt when the text is not
// one complete property list (or nests deeper than MaximumDepth).
std::optional<QVariant> fromText(const QString &text);

inline constexpr int MaximumDepth = 64;

} // namespace OpenStepPropertyList
