// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

// Property lists as QVariant trees:
//   string  <-> QString          integer <-> qlonglong (int, uint, … on writing)
//   real    <-> double (float)   boolean <-> bool
//   date    <-> QDateTime (UTC)  data    <-> QByteArray
//   array   <-> QVariantList (QStringList on writing)
//   dict    <-> QVariantMap
// Reading takes XML and binary property lists; writing produces XML.
namespace PropertyList {

// nullopt when the bytes are not a property list.
std::optional<QVariant> fromData(const QByteArray &data);
// The same, always through the general parser (our own small files take a
// quicker road in fromData(); this is what that road must agree with).
std::optional<QVariant> fromDataGeneral(const QByteArray &data);
// Empty when the value holds a type a property list cannot carry.
QByteArray toXml(const QVariant &value);
// True when every node of the tree is of a property-list type.
bool isPropertyListValue(const QVariant &value);

// Files. Reading fails (nullopt) for a missing or unreadable file; writing
// is atomic: the old file stays whole until the new one is complete.
std::optional<QVariant> readFile(const QString &path);
bool writeFile(const QString &path, const QVariant &value);

} // namespace PropertyList
