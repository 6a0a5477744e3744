// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/MJYield.h"

#include "platform/Archive.h"
#include "platform/Errors.h"
#include "support/LeadingNumber.h"

namespace {
// The tag written by keyedArchiveObject and required by fromKeyedArchiveObject; both must use the
// same text.
const QString ClassName = QStringLiteral("MJYield");
}

MJYield MJYield::yieldWithAmount(const std::optional<QString> &amount,
                                 const std::optional<QString> &unit)
{
    MJYield yield;
    // The amount is set first, so a missing amount throws before the unit is looked at.
    yield.setAmount(amount);
    yield.setUnit(unit);
    return yield;
}

void MJYield::setAmount(const std::optional<QString> &amount)
{
    if (!amount)
        throw InvalidArgumentError(QStringLiteral("Yield amount must be non-nil"));
    m_amount = *amount;
}

void MJYield::setUnit(const std::optional<QString> &unit)
{
    if (!unit)
        throw InvalidArgumentError(QStringLiteral("Yield unit must be non-nil"));
    m_unit = *unit;
}

QString MJYield::description() const
{
    if (!m_amount.isEmpty() && !m_unit.isEmpty())
        return m_amount + QLatin1Char(' ') + m_unit;
    return m_amount + m_unit;
}

QVariantMap MJYield::keyedArchiveObject() const
{
    QVariantMap object = Archive::keyedObject(ClassName);
    object.insert(QStringLiteral("amount"), m_amount);
    object.insert(QStringLiteral("unit"), m_unit);
    return object;
}

std::optional<MJYield> MJYield::fromKeyedArchiveObject(const QVariant &object)
{
    if (!Archive::isKeyedObject(object, ClassName))
        return std::nullopt;
    const QVariantMap map = object.toMap();
    const QVariant amount = map.value(QStringLiteral("amount"));
    const QVariant unit = map.value(QStringLiteral("unit"));
    // A missing or non-text key gives none rather than an exception: both values are texts by now,
    // so yieldWithAmount cannot throw.
    if (amount.typeId() != QMetaType::QString || unit.typeId() != QMetaType::QString)
        return std::nullopt;
    return yieldWithAmount(amount.toString(), unit.toString());
}

ComparisonResult MJYield::yieldComparison(const MJYield &other) const
{
    // "4 Servings" and "6 servings" differ in unit text, so only the case-folded units decide, and
    // 4 and 6 never count.
    if (m_unit != other.m_unit)
        return compareValues(m_unit.toCaseFolded(), other.m_unit.toCaseFolded());
    return compareValues(Text::leadingDoubleValue(m_amount),
                         Text::leadingDoubleValue(other.m_amount));
}
