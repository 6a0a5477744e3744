// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/FractionNumber.h"
#include "units/MJUnitString.h"

#include <cstdint>
#include <memory>
#include <QString>
#include <QVariant>

class MJMeasurementUnit;
using MJMeasurementUnitPtr = std::shared_ptr<MJMeasurementUnit>;

// The measurement system of a unit and the preferred system of conversion
// ("MEASURE"). Stored in Units.plist and the settings: values may only grow.
// 2 was never used; 3 means the unit belongs to no system.
namespace MeasurementSystem {
constexpr int32_t Imperial = 0;
constexpr int32_t Metric = 1;
constexpr int32_t NoSystem = 3;
} // namespace MeasurementSystem

// What changed in a unit, reported to the unit's observer (the unit table)
// after the change has been made.
struct MJUnitChange
{
    enum class Field {
        Unit,
        PluralUnit,
        UnitSynonyms,
        AbbreviatedUnits,
        ConvertedAmount,
        ConvertedUnit,
        MeasurementSystem,
    };
    enum class Kind {
        Set,      // a value set; for the two lists: one element's text set
        Inserted, // a list element inserted
        Removed,  // a list element removed
        Replaced, // a whole list replaced
    };
    Field field;
    Kind kind;
    QString oldText;
    QString newText;
};

class MJMeasurementUnitObserver
{
public:
    virtual ~MJMeasurementUnitObserver() = default;
    virtual void measurementUnitChanged(MJMeasurementUnit &unit, const MJUnitChange &change) = 0;
};

// One unit of the user's unit table: how it is written (name, plural,
// synonyms, abbreviations), its measurement system, and how many of which
// unit of the other system make one of it. Shared by the table, the editors
// and conversions, so it lives behind a shared pointer and is compared by
// identity. Every change is reported to its observer, which keeps the
// table's lookups in step.
class MJMeasurementUnit
{
public:
    // "New Unit", no synonyms, plural or abbreviations, converts to nothing,
    // no system.
    MJMeasurementUnit();
    static MJMeasurementUnitPtr create(const QString &name = defaultName());
    static QString defaultName() { return QStringLiteral("New Unit"); }
    // A new record with the same fields (and no observer).
    MJMeasurementUnitPtr copy() const;

    MJMeasurementUnit(const MJMeasurementUnit &) = delete;
    MJMeasurementUnit &operator=(const MJMeasurementUnit &) = delete;

    QString unit() const { return m_unit; }
    void setUnit(const QString &unit);
    // Empty when the unit has no plural.
    QString pluralUnit() const { return m_pluralUnit; }
    void setPluralUnit(const QString &pluralUnit);

    MJUnitStringList unitSynonyms() const { return m_unitSynonyms; }
    void setUnitSynonyms(const MJUnitStringList &synonyms);
    void insertUnitSynonym(qsizetype index, const MJUnitString &synonym);
    void removeUnitSynonym(qsizetype index);
    void setUnitSynonymText(qsizetype index, const QString &text);

    // The first abbreviation is the one shown when units are abbreviated.
    MJUnitStringList abbreviatedUnits() const { return m_abbreviatedUnits; }
    void setAbbreviatedUnits(const MJUnitStringList &abbreviations);
    void insertAbbreviatedUnit(qsizetype index, const MJUnitString &abbreviation);
    void removeAbbreviatedUnit(qsizetype index);
    void setAbbreviatedUnitText(qsizetype index, const QString &text);

    // How many convertedUnit() make one of this unit.
    FractionNumber convertedAmount() const { return m_convertedAmount; }
    void setConvertedAmount(const FractionNumber &amount);
    // The name of the unit of the other system; empty when there is none.
    QString convertedUnit() const { return m_convertedUnit; }
    void setConvertedUnit(const QString &unit);
    int32_t measurementSystem() const { return m_measurementSystem; }
    void setMeasurementSystem(int32_t system);

    // The texts of the two lists, in order.
    QStringList synonymTexts() const;
    QStringList abbreviationTexts() const;

    // "[name, (synonyms), plural, (abbreviations), amount, converted unit, system]"
    QString description() const;

    // Keyed archive: "$class" MJMeasurementUnit with the keys of docs/formats.md.
    QVariantMap keyedArchiveObject() const;
    // Null when the object is not an archived unit with a name.
    static MJMeasurementUnitPtr fromKeyedArchiveObject(const QVariant &object);

    MJMeasurementUnitObserver *observer() const { return m_observer; }
    void setObserver(MJMeasurementUnitObserver *observer) { m_observer = observer; }

private:
    void report(MJUnitChange::Field field, MJUnitChange::Kind kind, const QString &oldText = {},
                const QString &newText = {});
    void insertElement(MJUnitStringList &list, MJUnitChange::Field field, qsizetype index,
                       const MJUnitString &element);
    void removeElement(MJUnitStringList &list, MJUnitChange::Field field, qsizetype index);
    void setElementText(MJUnitStringList &list, MJUnitChange::Field field, qsizetype index,
                        const QString &text);

    QString m_unit;
    MJUnitStringList m_unitSynonyms;
    QString m_pluralUnit;
    MJUnitStringList m_abbreviatedUnits;
    FractionNumber m_convertedAmount{0, 0, 1};
    QString m_convertedUnit;
    int32_t m_measurementSystem = MeasurementSystem::NoSystem;
    MJMeasurementUnitObserver *m_observer = nullptr;
};
