// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

class FractionNumber;

// One ingredient line: amount, unit word, name and preparation note. A plain
// value; the owning recipe tracks changes.
class MJIngredient
{
public:
    MJIngredient() = default;
    static MJIngredient initWithDefaults() { return MJIngredient(); }
    // From {"AMOUNT", "UNIT", "NAME", "NOTE"}. The amount goes through
    // setAmount() (so a missing or unreadable one is an InvalidArgumentError);
    // a missing unit, name or note reads as empty.
    static MJIngredient fromDictionary(const QVariantMap &dictionary);

    double amount() const { return m_amount; }
    void setAmount(double amount) { m_amount = amount; }
    // Fractions and texts are held at single precision, as typed amounts are.
    void setAmount(const FractionNumber &fraction);
    void setAmount(const QString &text);
    // A number, a FractionNumber or a text; anything else (an invalid variant
    // included) is an InvalidArgumentError.
    void setAmount(const QVariant &amount);

    QString unit() const { return m_unit; }
    void setUnit(const QString &unit) { m_unit = unit; }
    // The unit before a conversion changed it; absent until then.
    std::optional<QString> originalUnit() const { return m_originalUnit; }
    void setOriginalUnit(const std::optional<QString> &unit) { m_originalUnit = unit; }
    QString name() const { return m_name; }
    // The editor's placeholder "Enter Name" is not a name: it is ignored.
    void setName(const QString &name);
    QString note() const { return m_note; }
    // The placeholder "Enter Note" is ignored.
    void setNote(const QString &note);

    // The amount as a mixed fraction text: "1 1/2", "" for zero.
    QString improperFractionAmount() const;
    // The amount with at most two decimals, trailing zeros removed: "0.25", "2".
    QString strippedZeroesAmount() const;
    // Case-blind match of the term in the amount text, unit, name or note.
    bool containsString(const QString &term) const;

    QVariantMap dictionary() const;
    QString description() const;

    // Amount, unit, name and note; the original unit does not take part.
    bool operator==(const MJIngredient &other) const;
    bool operator!=(const MJIngredient &other) const { return !(*this == other); }

    // Keyed: "amount", "unit", "name", "note" (the original unit is not kept).
    QVariantMap keyedArchiveObject() const;
    static std::optional<MJIngredient> fromKeyedArchiveObject(const QVariant &object);
    // Sequential: amount, unit, name, note in that order.
    QByteArray sequentialArchiveData() const;
    static std::optional<MJIngredient> fromSequentialArchiveData(const QByteArray &data);
    // A keyed archive of a list of ingredients (the drag payload of rows).
    static QByteArray keyedArchiveData(const QList<MJIngredient> &ingredients);
    static std::optional<QList<MJIngredient>> listFromKeyedArchiveData(const QByteArray &data);

private:
    double m_amount = 0;
    QString m_unit;
    std::optional<QString> m_originalUnit;
    QString m_name;
    QString m_note;
};

Q_DECLARE_METATYPE(MJIngredient)
