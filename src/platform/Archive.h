// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <QByteArray>
#include <QString>
#include <QVariant>

// Our archive encodings of values (ingredients, yields, fractions) as bytes.
// Both are XML property lists; docs/formats.md describes them.
//
// Keyed: the root is any property-list value in which an archived object is
// a dictionary of its keys plus "$class" (the type's name).
// Sequential: one object's values in a fixed order, with its type's name.
namespace Archive {

inline const QString ClassKey = QStringLiteral("$class");

QByteArray keyedData(const QVariant &root);
std::optional<QVariant> keyedRoot(const QByteArray &data);

// A dictionary ready to be filled with an object's keys.
QVariantMap keyedObject(const QString &className);
// True when the value is an archived object of the given class.
bool isKeyedObject(const QVariant &value, const QString &className);

struct Sequential
{
    QString className;
    QVariantList values;
};
QByteArray sequentialData(const QString &className, const QVariantList &values);
std::optional<Sequential> sequentialValues(const QByteArray &data);

} // namespace Archive
