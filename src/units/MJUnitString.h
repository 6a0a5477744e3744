// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <QList>
#include <QString>
#include <QVariant>

// One synonym or abbreviation of a measurement unit. A value of its own so
// that the rows of a unit's lists can be edited one by one.
class MJUnitString
{
public:
    MJUnitString() = default;
    explicit MJUnitString(const QString &unit)
        : m_unit(unit)
    {
    }
    static MJUnitString unitStringWithUnit(const QString &unit) { return MJUnitString(unit); }

    QString unit() const { return m_unit; }
    void setUnit(const QString &unit) { m_unit = unit; }

    // Exact, case-sensitive: "Tbsp" and "tbsp" are different abbreviations.
    friend bool operator==(const MJUnitString &, const MJUnitString &) = default;

    // Keyed archive: "$class" MJUnitString, "unit".
    QVariantMap keyedArchiveObject() const;
    static std::optional<MJUnitString> fromKeyedArchiveObject(const QVariant &object);

private:
    QString m_unit;
};

using MJUnitStringList = QList<MJUnitString>;
