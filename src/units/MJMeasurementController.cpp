// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/MJMeasurementController.h"

#include "platform/Alerts.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "units/UnitTableFile.h"

#include <atomic>
#include <QCoreApplication>
#include <QReadLocker>
#include <QWriteLocker>

// The resources live in the core's static library: they must be pulled in
// by name before the first look-up.
static void initMarjolenResources()
{
    // A function-local static, so Q_INIT_RESOURCE runs once, even with calls from several threads;
    // Q_UNUSED only silences the unused-variable warning.
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {
// Not owned: set by setSharedInstance, and cleared by the destructor only while it still points at
// that controller.
std::atomic<MJMeasurementController *> sharedController{nullptr};

bool namesText(MJUnitChange::Field field)
{
    // Exactly these fields feed the look-up tables; a change to any other field only triggers a
    // write.
    switch (field) {
    case MJUnitChange::Field::Unit:
    case MJUnitChange::Field::PluralUnit:
    case MJUnitChange::Field::UnitSynonyms:
    case MJUnitChange::Field::AbbreviatedUnits:
        return true;
    default:
        return false;
    }
}
} // namespace

QString MJMeasurementController::defaultUnitsResource()
{
    return QStringLiteral(":/marjolen/DefaultUnits.plist");
}

MJMeasurementController::MJMeasurementController()
    : MJMeasurementController(Options{Paths::unitsFile()})
{
}

MJMeasurementController::MJMeasurementController(Options options)
    : m_options(std::move(options))
{
    // Resources are registered before load, so a unit file path inside them can be read.
    initMarjolenResources();
    load();
}

MJMeasurementController::~MJMeasurementController()
{
    for (const MJMeasurementUnitPtr &unit : std::as_const(m_units)) {
        // Units that now report to another controller are left alone.
        if (unit->observer() == this)
            unit->setObserver(nullptr);
    }
    MJMeasurementController *self = this;
    // Compares against this, so another controller registered since is not cleared.
    sharedController.compare_exchange_strong(self, nullptr);
}

MJMeasurementController *MJMeasurementController::sharedInstance()
{
    return sharedController.load();
}

void MJMeasurementController::setSharedInstance(MJMeasurementController *controller)
{
    sharedController.store(controller);
}

void MJMeasurementController::load()
{
    // While set, committed writes nothing, so filling the table does not write the file back.
    m_loading = true;
    const UnitTableFile::Contents contents = UnitTableFile::read(m_options.unitsFile);
    if (contents.damaged) {
        const QString path = m_options.unitsFile;
        // Read-only: the file is only logged about, never moved or written.
        if (m_options.readOnly) {
            mjLog(QStringLiteral("The unit table '%1' could not be read in full.").arg(path));
        } else if (const QString aside = UnitTableFile::keepAside(path); !aside.isEmpty()) {
            mjLog(QStringLiteral(
                      "The unit table '%1' could not be read in full; it was kept as '%2' and the "
                      "default units apply.")
                      .arg(path, aside));
        } else {
            // Neither read nor moved: writes are refused for the session (see writeUnits) rather
            // than writing over the unreadable file.
            m_writable = false;
            mjLog(QStringLiteral(
                      "The unit table '%1' could not be read nor moved aside; unit changes made in "
                      "this session will not be saved.")
                      .arg(path));
        }
    }
    // Whatever units were read, even from a damaged file, are installed before the defaults.
    install(contents.units);
    // Defaults come after the user's units, so the look-ups below see the user's names first.
    addDefaultUnits();
    m_loading = false;
}

void MJMeasurementController::addDefaultUnits()
{
    const QString path = m_options.defaultUnitsFile;
    // An empty path means no default units.
    if (path.isEmpty())
        return;
    const UnitTableFile::Contents defaults = UnitTableFile::read(path);
    if (!defaults.exists) {
        mjLog(QStringLiteral(
                  "Tried to load the default units property list, but couldn't find it at '%1'.")
                  .arg(path));
        return;
    }
    if (defaults.damaged)
        mjLog(QStringLiteral("The default units at '%1' could not be read in full.").arg(path));
    QList<MJMeasurementUnitPtr> missing;
    for (const MJMeasurementUnitPtr &unit : defaults.units) {
        // A default is skipped when its name is already any key (name, plural, synonym or
        // abbreviation) of a unit in the table.
        if (!measurementUnitForAnyKey(unit->unit()))
            missing.append(unit);
    }
    if (!missing.isEmpty())
        append(missing);
}

void MJMeasurementController::install(const QList<MJMeasurementUnitPtr> &units)
{
    // The outgoing units stop reporting changes before they are dropped.
    for (const MJMeasurementUnitPtr &unit : std::as_const(m_units)) {
        if (unit->observer() == this)
            unit->setObserver(nullptr);
    }
    {
        QWriteLocker lock(&m_lock);
        m_units.clear();
        for (const MJMeasurementUnitPtr &unit : units) {
            // Null entries are dropped.
            if (unit)
                m_units.append(unit);
        }
    }
    // Observers are set outside the lock.
    for (const MJMeasurementUnitPtr &unit : std::as_const(m_units))
        unit->setObserver(this);
    rebuildTables();
}

void MJMeasurementController::append(const QList<MJMeasurementUnitPtr> &units)
{
    {
        QWriteLocker lock(&m_lock);
        for (const MJMeasurementUnitPtr &unit : units) {
            // Duplicates are skipped by pointer, not by name.
            if (unit && !m_units.contains(unit))
                m_units.append(unit);
        }
    }
    for (const MJMeasurementUnitPtr &unit : units) {
        if (unit)
            unit->setObserver(this);
    }
    rebuildTables();
}

void MJMeasurementController::rebuildTables()
{
    QWriteLocker lock(&m_lock);
    // Every table is rebuilt from m_units, so each table always matches the current texts.
    m_unitDictionary.clear();
    m_pluralUnitDictionary.clear();
    m_abbreviatedUnitDictionary.clear();
    for (const MJMeasurementUnitPtr &unit : std::as_const(m_units)) {
        // Names and synonyms share one table, so measurementUnitForUnit finds a unit by synonym
        // too.
        m_unitDictionary.insert(unit->unit(), unit);
        // Empty plurals, abbreviations and synonyms are left out of the tables.
        if (!unit->pluralUnit().isEmpty())
            m_pluralUnitDictionary.insert(unit->pluralUnit(), unit);
        for (const MJUnitString &abbreviation : unit->abbreviatedUnits()) {
            if (!abbreviation.unit().isEmpty())
                m_abbreviatedUnitDictionary.insert(abbreviation.unit(), unit);
        }
        for (const MJUnitString &synonym : unit->unitSynonyms()) {
            if (!synonym.unit().isEmpty())
                m_unitDictionary.insert(synonym.unit(), unit);
        }
    }
}

QList<MJMeasurementUnitPtr> MJMeasurementController::measurementUnits() const
{
    QReadLocker lock(&m_lock);
    // A copy taken under the read lock, which callers may use without holding it.
    return m_units;
}

void MJMeasurementController::setMeasurementUnits(const QList<MJMeasurementUnitPtr> &units)
{
    install(units);
    // The whole table is replaced, then written.
    committed();
}

void MJMeasurementController::insertMeasurementUnits(const QList<MJMeasurementUnitPtr> &units)
{
    append(units);
    committed();
}

void MJMeasurementController::removeMeasurementUnits(const QList<MJMeasurementUnitPtr> &units)
{
    bool removed = false;
    for (const MJMeasurementUnitPtr &unit : units) {
        if (!unit)
            continue;
        // Locked per unit; removeAll removes every occurrence of the pointer.
        QWriteLocker lock(&m_lock);
        if (m_units.removeAll(unit) > 0) {
            removed = true;
            if (unit->observer() == this)
                unit->setObserver(nullptr);
        }
    }
    // Nothing removed: no rebuild and no write.
    if (!removed)
        return;
    // Built anew rather than pruned: a key the removed unit shared with
    // another unit goes on finding that one.
    rebuildTables();
    committed();
}

MJMeasurementUnitPtr
MJMeasurementController::lookup(const MJMutableMeasurementUnitDictionary &table,
                                const QString &text) const
{
    QReadLocker lock(&m_lock);
    // A missing key gives a null pointer, which callers test.
    return table.value(text);
}

MJMeasurementUnitPtr MJMeasurementController::measurementUnitForUnit(const QString &text) const
{
    return lookup(m_unitDictionary, text);
}

MJMeasurementUnitPtr
MJMeasurementController::measurementUnitForPluralUnit(const QString &text) const
{
    return lookup(m_pluralUnitDictionary, text);
}

MJMeasurementUnitPtr
MJMeasurementController::measurementUnitForAbbreviatedUnit(const QString &text) const
{
    return lookup(m_abbreviatedUnitDictionary, text);
}

MJMeasurementUnitPtr MJMeasurementController::measurementUnitForAnyKey(const QString &text) const
{
    QReadLocker lock(&m_lock);
    // Names and synonyms come first, then plurals, then abbreviations: a text that is one unit's
    // abbreviation and another's name finds the named one.
    if (MJMeasurementUnitPtr unit = m_unitDictionary.value(text))
        return unit;
    if (MJMeasurementUnitPtr unit = m_pluralUnitDictionary.value(text))
        return unit;
    return m_abbreviatedUnitDictionary.value(text);
}

QStringList MJMeasurementController::measurementUnitKeys() const
{
    QReadLocker lock(&m_lock);
    // Includes synonyms, because they share the name table.
    return m_unitDictionary.keys();
}

MJMeasurementUnitPtr MJMeasurementController::addMeasurementUnit(const QString &text)
{
    // Null for an empty text, a menu placeholder, or a text that is already any key; a new unit is
    // inserted and, outside loading, written at once.
    if (text.isEmpty() || isPlaceholderUnit(text) || measurementUnitForAnyKey(text))
        return nullptr;
    MJMeasurementUnitPtr unit = MJMeasurementUnit::create(text);
    insertMeasurementUnits({unit});
    return unit;
}

bool MJMeasurementController::isPlaceholderUnit(const QString &text)
{
    // QT_TRANSLATE_NOOP only marks the texts for translation; the loop compares both the source
    // text and its translation.
    static const char *const placeholders[] = {
        QT_TRANSLATE_NOOP("MJMeasurementController", "Select Unit"),
        QT_TRANSLATE_NOOP("MJMeasurementController", "Select Units"),
        QT_TRANSLATE_NOOP("MJMeasurementController", "Add Unit"),
        QT_TRANSLATE_NOOP("MJMeasurementController", "Add Units"),
        QT_TRANSLATE_NOOP("MJMeasurementController", "Enter Unit"),
    };
    for (const char *placeholder : placeholders) {
        if (text == QLatin1String(placeholder) ||
            text == QCoreApplication::translate("MJMeasurementController", placeholder))
            return true;
    }
    return false;
}

std::optional<MJUnitError> MJMeasurementController::validateUnitName(const MJMeasurementUnit &unit,
                                                                     const QString &name) const
{
    const QString domain = MJUnitError::measurementUnitDomain();
    if (name.isEmpty())
        return MJUnitError::make(domain, MJUnitError::EmptyName);
    // Keeping the unit's own name is accepted; only names and synonyms are checked, so another
    // unit's plural or abbreviation is not a clash.
    if (name == unit.unit() || !measurementUnitForUnit(name))
        return std::nullopt;
    return MJUnitError::make(domain, MJUnitError::NameTaken);
}

std::optional<MJUnitError>
MJMeasurementController::validatePluralUnit(const MJMeasurementUnit &unit,
                                            const QString &plural) const
{
    // An empty plural is allowed; like the name, a plural is only checked against names and
    // synonyms.
    if (plural.isEmpty() || plural == unit.pluralUnit() || !measurementUnitForUnit(plural))
        return std::nullopt;
    return MJUnitError::make(MJUnitError::measurementUnitDomain(), MJUnitError::NameTaken);
}

std::optional<MJUnitError>
MJMeasurementController::validateConvertedUnit(const MJMeasurementUnit &unit,
                                               const QString &convertedUnit) const
{
    // The only error is converting to the unit's own name.
    if (convertedUnit.isEmpty() || convertedUnit != unit.unit())
        return std::nullopt;
    return MJUnitError::make(MJUnitError::measurementUnitDomain(), MJUnitError::ConvertsToItself);
}

std::optional<MJUnitError> MJMeasurementController::validateUnitString(const QString &current,
                                                                       const QString &text) const
{
    const QString domain = MJUnitError::unitStringDomain();
    if (text.isEmpty())
        return MJUnitError::make(domain, MJUnitError::EmptyName);
    // Checked against every key, so an abbreviation or synonym may not repeat any text in the
    // table.
    if (text == current || !measurementUnitForAnyKey(text))
        return std::nullopt;
    return MJUnitError::make(domain, MJUnitError::NameTaken);
}

void MJMeasurementController::measurementUnitChanged(MJMeasurementUnit &unit,
                                                     const MJUnitChange &change)
{
    Q_UNUSED(unit);
    // The tables are rebuilt before rename, so lookups during renaming already see the new text.
    if (namesText(change.field)) {
        rebuildTables();
        // Only a text replaced by another renames: a new row (empty before)
        // touches no recipe, and a cleared text must not blank the unit of
        // every ingredient that used it.
        if (change.kind == MJUnitChange::Kind::Set && !change.oldText.isEmpty() &&
            !change.newText.isEmpty() && change.oldText != change.newText)
            rename(change.oldText, change.newText);
    }
    // Every change is written, name field or not.
    committed();
}

void MJMeasurementController::rename(const QString &oldUnit, const QString &newUnit)
{
    // No rename callback set: recipes keep the old word.
    if (m_rename)
        m_rename(oldUnit, newUnit);
}

void MJMeasurementController::committed()
{
    // Written after every edit, so a crash loses none of them.
    if (!m_loading && !m_options.readOnly)
        writeUnits();
}

bool MJMeasurementController::writeUnits() const
{
    // Read-only: false without a log or an alert.
    if (m_options.readOnly)
        return false;
    if (!m_writable) {
        mjLog(QStringLiteral(
                  "The unit table was not written: '%1' could not be read and is still in the way.")
                  .arg(m_options.unitsFile));
        writeFailed();
        return false;
    }
    // Writes the snapshot from measurementUnits, taken under the read lock.
    if (UnitTableFile::write(m_options.unitsFile, measurementUnits())) {
        // A success re-arms the alert for the next failure.
        m_writeFailureShown = false;
        return true;
    }
    mjLog(QStringLiteral("The archived units array was not written to disk successfully."));
    writeFailed();
    return false;
}

// The user hears of it once, not at every edit, until a write succeeds again.
void MJMeasurementController::writeFailed() const
{
    // Already shown since the last successful write: only the log records this failure.
    if (m_writeFailureShown)
        return;
    m_writeFailureShown = true;
    // Translated texts; the file path fills %1 after translation.
    Alerts::post(
        {QCoreApplication::translate("MJMeasurementController", "The units could not be saved"),
         QCoreApplication::translate("MJMeasurementController",
                                     "Marjolen could not write the unit table to '%1'. Changes to "
                                     "units will be lost when Marjolen quits unless it can be "
                                     "written by then.")
             .arg(m_options.unitsFile),
         QCoreApplication::translate("MJMeasurementController", "OK")});
}
