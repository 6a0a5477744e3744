// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "units/ConversionPreferences.h"
#include "units/MJMeasurement.h"
#include "units/MJMeasurementUnit.h"
#include "units/MJUnitError.h"

#include <functional>
#include <optional>
#include <QHash>
#include <QList>
#include <QReadWriteLock>
#include <QString>
#include <QStringList>

// Maps every way a unit is written to its record. Keys compare exactly.
using MJMutableMeasurementUnitDictionary = QHash<QString, MJMeasurementUnitPtr>;

// The result of converting one ingredient's amount and unit word.
struct ConvertedQuantity
{
    double amount = 0;
    QString unit;
    std::optional<QString> originalUnit;
};

// The user's unit table: the list of units and three lookups kept in step
// with it (names and synonyms, plurals, abbreviations; where two units claim
// the same key, the later one in the list wins). Loaded from Units.plist with
// the default units added back at every start, and written after every
// change made through it or its units.
//
// Lookups may come from any thread; changes belong to the main thread.
class MJMeasurementController : public MJMeasurementUnitObserver
{
public:
    struct Options
    {
        QString unitsFile;
        // Empty: no default units (tests that bring their own table).
        QString defaultUnitsFile = defaultUnitsResource();
        // Reads without ever changing the disk (for the command-line tool):
        // a damaged file stays where it is and nothing is written.
        bool readOnly = false;
    };
    // The default units shipped with Marjolen, in the form of Units.plist.
    static QString defaultUnitsResource();

    // Loads Paths::unitsFile() and the default units.
    MJMeasurementController();
    explicit MJMeasurementController(Options options);
    ~MJMeasurementController() override;
    MJMeasurementController(const MJMeasurementController &) = delete;
    MJMeasurementController &operator=(const MJMeasurementController &) = delete;

    // The table the application registered; null when none is.
    static MJMeasurementController *sharedInstance();
    static void setSharedInstance(MJMeasurementController *controller);

    // Called with the old and the new text when a unit's name, plural,
    // synonym or abbreviation is renamed, so that the recipes follow.
    using RenameCallback = std::function<void(const QString &oldUnit, const QString &newUnit)>;
    void setRenameCallback(RenameCallback callback) { m_rename = std::move(callback); }

    QString unitsFile() const { return m_options.unitsFile; }

    QList<MJMeasurementUnitPtr> measurementUnits() const;
    // Replaces the list (a copy of it) and rebuilds the lookups.
    void setMeasurementUnits(const QList<MJMeasurementUnitPtr> &units);
    // Appends units (the Units pane's add button).
    void insertMeasurementUnits(const QList<MJMeasurementUnitPtr> &units);
    // Removes units; keys another unit still claims keep finding that unit.
    void removeMeasurementUnits(const QList<MJMeasurementUnitPtr> &units);

    // Exact lookups; null when nothing matches.
    MJMeasurementUnitPtr measurementUnitForUnit(const QString &text) const;
    MJMeasurementUnitPtr measurementUnitForPluralUnit(const QString &text) const;
    MJMeasurementUnitPtr measurementUnitForAbbreviatedUnit(const QString &text) const;
    // Name or synonym, then plural, then abbreviation: "Cup" does not find cup.
    MJMeasurementUnitPtr measurementUnitForAnyKey(const QString &text) const;
    // Every name and synonym, in no particular order.
    QStringList measurementUnitKeys() const;

    // A new unit of that name appended to the table, or null when the text
    // is empty, a placeholder or already some unit's key.
    MJMeasurementUnitPtr addMeasurementUnit(const QString &text);
    // The menu prompts "Select Unit", "Select Units", "Add Unit", "Add Units",
    // "Enter Unit", in English or translated.
    static bool isPlaceholderUnit(const QString &text);

    // Checks the Units pane makes before it commits an edit; none when the
    // value may be taken. An empty plural or converted unit means none.
    std::optional<MJUnitError> validateUnitName(const MJMeasurementUnit &unit,
                                                const QString &name) const;
    std::optional<MJUnitError> validatePluralUnit(const MJMeasurementUnit &unit,
                                                  const QString &plural) const;
    std::optional<MJUnitError> validateConvertedUnit(const MJMeasurementUnit &unit,
                                                     const QString &convertedUnit) const;
    // A synonym or abbreviation whose text is now `current`.
    std::optional<MJUnitError> validateUnitString(const QString &current,
                                                  const QString &text) const;

    // Writes Units.plist atomically; false when it could not be: logged, and
    // an alert tells the user (once, until a write succeeds again).
    bool writeUnits() const;

    // Conversion. One step: a unit converts to the one unit its record
    // names, when it is not already of the given system. The argument is
    // not changed; NoSystem converts every unit that names a target.
    MJMeasurement convertMeasurement(const MJMeasurement &measurement,
                                     int32_t system = MeasurementSystem::NoSystem) const;
    // An ingredient's amount and unit word shown in the preferred system:
    // back through the unit it was converted from when that is where it
    // came from, else forward; the word written as the target unit's name,
    // plural (by amount) or first abbreviation. A word not in the table is
    // left as it is.
    ConvertedQuantity convertQuantity(double amount, const QString &unit,
                                      const std::optional<QString> &originalUnit,
                                      const ConversionPreferences &preferences) const;

protected:
    void measurementUnitChanged(MJMeasurementUnit &unit, const MJUnitChange &change) override;

private:
    void load();
    void addDefaultUnits();
    void install(const QList<MJMeasurementUnitPtr> &units);
    void append(const QList<MJMeasurementUnitPtr> &units);
    void rebuildTables();
    void rename(const QString &oldUnit, const QString &newUnit);
    void committed();
    void writeFailed() const;
    MJMeasurementUnitPtr lookup(const MJMutableMeasurementUnitDictionary &table,
                                const QString &text) const;

    Options m_options;
    RenameCallback m_rename;
    // False when a damaged file could not be kept aside: it must not be
    // overwritten.
    bool m_writable = true;
    bool m_loading = false;
    mutable bool m_writeFailureShown = false;

    mutable QReadWriteLock m_lock; // guards the list and the three lookups
    QList<MJMeasurementUnitPtr> m_units;
    MJMutableMeasurementUnitDictionary m_unitDictionary;
    MJMutableMeasurementUnitDictionary m_pluralUnitDictionary;
    MJMutableMeasurementUnitDictionary m_abbreviatedUnitDictionary;
};
