// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/ComparisonResult.h"

#include <optional>
#include <QMetaType>
#include <QString>
#include <QVariant>

// What a recipe makes: an amount as text ("4", "4-6") and what it counts
// ("servings"). Neither part is ever absent: passing no text (nullopt) to a
// setter is an InvalidArgumentError; an empty text is fine.
class MJYield
{
public:
    MJYield() = default;
    static MJYield yieldWithAmount(const std::optional<QString> &amount,
                                   const std::optional<QString> &unit);

    QString amount() const { return m_amount; }
    void setAmount(const std::optional<QString> &amount);
    QString unit() const { return m_unit; }
    void setUnit(const std::optional<QString> &unit);

    // "4 servings", "4", "servings" or "".
    QString description() const;

    friend bool operator==(const MJYield &, const MJYield &) = default;

    // The servings column's order: by unit ignoring case when the unit texts
    // differ at all (amounts unlooked at); with the same unit text, by the
    // number the amounts start with ("4-6" counts as 4, no number as 0).
    ComparisonResult yieldComparison(const MJYield &other) const;

    // Keyed: "amount" and "unit"; an archive without either is refused.
    QVariantMap keyedArchiveObject() const;
    static std::optional<MJYield> fromKeyedArchiveObject(const QVariant &object);

private:
    QString m_amount;
    QString m_unit;
};

Q_DECLARE_METATYPE(MJYield)
