// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "units/MJMeasurementController.h"

#include <memory>
#include <QStringList>

// Units and small unit tables for the tests of the units area.
inline MJMeasurementUnitPtr fixtureUnit(const QString &name, const QString &plural, int32_t system,
                                        const QStringList &synonyms = {},
                                        const QStringList &abbreviations = {},
                                        const FractionNumber &amount = FractionNumber(0, 0, 1),
                                        const QString &convertedUnit = QString())
{
    MJMeasurementUnitPtr unit = MJMeasurementUnit::create(name);
    unit->setPluralUnit(plural);
    unit->setMeasurementSystem(system);
    MJUnitStringList list;
    for (const QString &synonym : synonyms)
        list.append(MJUnitString(synonym));
    unit->setUnitSynonyms(list);
    list.clear();
    for (const QString &abbreviation : abbreviations)
        list.append(MJUnitString(abbreviation));
    unit->setAbbreviatedUnits(list);
    unit->setConvertedAmount(amount);
    unit->setConvertedUnit(convertedUnit);
    return unit;
}

// A table of exactly these units (no default units), kept in `unitsFile`.
inline std::unique_ptr<MJMeasurementController>
fixtureTable(const QString &unitsFile, const QList<MJMeasurementUnitPtr> &units)
{
    MJMeasurementController::Options options;
    options.unitsFile = unitsFile;
    options.defaultUnitsFile.clear();
    auto table = std::make_unique<MJMeasurementController>(options);
    table->setMeasurementUnits(units);
    return table;
}

// A cup of 250 ml and its way back, a pinch with no system, and a unit whose
// target was named but not its amount.
inline QList<MJMeasurementUnitPtr> kitchenUnits()
{
    return {
        fixtureUnit(QStringLiteral("cup"), QStringLiteral("cups"), MeasurementSystem::Imperial,
                    {QStringLiteral("c.")}, {QStringLiteral("c")}, FractionNumber(250, 0, 1),
                    QStringLiteral("millilitre")),
        fixtureUnit(QStringLiteral("millilitre"), QStringLiteral("millilitres"),
                    MeasurementSystem::Metric, {}, {QStringLiteral("ml")},
                    FractionNumber(0, 1, 250), QStringLiteral("cup")),
        fixtureUnit(QStringLiteral("pinch"), QStringLiteral("pinches"),
                    MeasurementSystem::NoSystem),
        fixtureUnit(QStringLiteral("mug"), QStringLiteral("mugs"), MeasurementSystem::Imperial, {},
                    {}, FractionNumber(0, 0, 1), QStringLiteral("millilitre")),
        fixtureUnit(QStringLiteral("jigger"), QStringLiteral("jiggers"),
                    MeasurementSystem::Imperial, {}, {}, FractionNumber(44, 0, 1),
                    QStringLiteral("shot")),
    };
}
