// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/PropertyListBounds.h"

#include <optional>
#include <QByteArray>
#include <QString>
#include <QVariant>

// Property lists as QVariant trees:
//   string  <-> QString          integer <-> qlonglong (int, uint, … on writing)
//   real    <-> double (float)   boolean <-> bool
//   date    <-> QDateTime (UTC)  data    <-> QByteArray
//   array   <-> QVariantList (QStringList on writing)
//   dict    <-> QVariantMap
// Reading takes XML and binary property lists; writing produces XML.
//
// Reading never builds more than the limits allow (PropertyListBounds): a
// list that would is refused as too large before it is expanded.
namespace PropertyList {

using Limits = PropertyListLimits;

enum class Error { None, NotAPropertyList, TooLarge, TooDeep };

struct Parsed
{
    QVariant value;
    Error error = Error::None;
    Limits limits;

    bool ok() const { return error == Error::None; }
    // Why the bytes gave nothing, for the user: "not a property list", "too
    // large: …"; empty when they gave a value.
    QString errorText() const;
};

Parsed parse(const QByteArray &data, const Limits &limits = {});
// The same, always through the general parser (our own small files take a
// quicker road in parse(); this is what that road must agree with).
Parsed parseGeneral(const QByteArray &data, const Limits &limits = {});

// parse() and parseGeneral() for callers that need no reason: nullopt when
// the bytes give no value.
std::optional<QVariant> fromData(const QByteArray &data);
std::optional<QVariant> fromDataGeneral(const QByteArray &data);
// Empty when the value holds a type a property list cannot carry.
QByteArray toXml(const QVariant &value);
// True when every node of the tree is of a property-list type.
bool isPropertyListValue(const QVariant &value);

// Files. Reading fails (nullopt) for a missing or unreadable file, and for
// one that is no regular file or larger than Files::MaximumReadSize; writing
// is atomic: the old file stays whole until the new one is complete.
std::optional<QVariant> readFile(const QString &path);
bool writeFile(const QString &path, const QVariant &value);

} // namespace PropertyList
