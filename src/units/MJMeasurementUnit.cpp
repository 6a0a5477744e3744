// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/MJMeasurementUnit.h"

#include "platform/Archive.h"
#include "platform/Errors.h"

#include <QStringList>

namespace {

// The class names tag each archived object and are checked again on reading. The key strings are
// the ones written into Units.plist, so renaming any of them leaves existing files unreadable by
// fromKeyedArchiveObject.
const QString UnitClass = QStringLiteral("MJMeasurementUnit");
const QString UnitStringClass = QStringLiteral("MJUnitString");
const QString UnitKey = QStringLiteral("unit");
const QString SynonymsKey = QStringLiteral("unitSynonyms");
const QString PluralKey = QStringLiteral("pluralUnit");
const QString AbbreviationsKey = QStringLiteral("abbreviatedUnits");
const QString ConvertedAmountKey = QStringLiteral("convertedAmount");
const QString ConvertedUnitKey = QStringLiteral("convertedUnit");
const QString SystemKey = QStringLiteral("measurementSystem");

// Elements are archived in list order, so their order survives a save and load.
QVariantList archivedList(const MJUnitStringList &list)
{
    QVariantList archived;
    archived.reserve(list.size());
    for (const MJUnitString &element : list)
        archived.append(element.keyedArchiveObject());
    return archived;
}

// nullopt when the value is present but not a list of unit strings.
std::optional<MJUnitStringList> unarchivedList(const QVariantMap &map, const QString &key)
{
    // A missing key loads as an empty list. A value that is not a list, or any element that fails
    // to unarchive, rejects the whole list rather than dropping that element.
    if (!map.contains(key))
        return MJUnitStringList();
    const QVariant value = map.value(key);
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    MJUnitStringList list;
    for (const QVariant &item : value.toList()) {
        const std::optional<MJUnitString> element = MJUnitString::fromKeyedArchiveObject(item);
        if (!element)
            return std::nullopt;
        list.append(*element);
    }
    return list;
}

// A missing key gives an empty string, not nullopt. Only a value that is present but not a string
// fails; a number is not converted to text.
std::optional<QString> optionalString(const QVariantMap &map, const QString &key)
{
    if (!map.contains(key))
        return QString();
    const QVariant value = map.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

QStringList texts(const MJUnitStringList &list)
{
    QStringList result;
    result.reserve(list.size());
    for (const MJUnitString &element : list)
        result.append(element.unit());
    return result;
}

// On insertion the index may equal the size, which appends; on removal or setting text it must be
// below the size. With two elements, insertion at 2 succeeds and removal at 2 throws. The throw
// happens before any change, so nothing is reported.
void checkIndex(const MJUnitStringList &list, qsizetype index, bool insertion)
{
    if (index < 0 || index > list.size() || (!insertion && index == list.size()))
        throw InvalidArgumentError(QStringLiteral("No unit string at index %1.").arg(index));
}

} // namespace

// The archived form holds only the class tag and the text under the "unit" key.
QVariantMap MJUnitString::keyedArchiveObject() const
{
    QVariantMap object = Archive::keyedObject(UnitStringClass);
    object.insert(UnitKey, m_unit);
    return object;
}

// Anything not tagged as an MJUnitString is rejected. A missing text loads as empty; a text that
// is not a string rejects the element.
std::optional<MJUnitString> MJUnitString::fromKeyedArchiveObject(const QVariant &object)
{
    if (!Archive::isKeyedObject(object, UnitStringClass))
        return std::nullopt;
    const std::optional<QString> text = optionalString(object.toMap(), UnitKey);
    if (!text)
        return std::nullopt;
    return MJUnitString(*text);
}

// Starts with the default name; the other fields take their member defaults.
MJMeasurementUnit::MJMeasurementUnit()
    : m_unit(defaultName())
{
}

// The name is assigned directly. A fresh unit has no observer, so nothing would be reported
// anyway.
MJMeasurementUnitPtr MJMeasurementUnit::create(const QString &name)
{
    auto unit = std::make_shared<MJMeasurementUnit>();
    unit->m_unit = name;
    return unit;
}

// Going through the setters is harmless: the new record has no observer, so report() does nothing.
// The observer is not carried over, so the copy's changes stay out of the table until it is added
// there.
MJMeasurementUnitPtr MJMeasurementUnit::copy() const
{
    auto c = std::make_shared<MJMeasurementUnit>();
    c->setUnit(m_unit);
    c->setUnitSynonyms(m_unitSynonyms);
    c->setPluralUnit(m_pluralUnit);
    c->setAbbreviatedUnits(m_abbreviatedUnits);
    c->setConvertedAmount(m_convertedAmount);
    c->setConvertedUnit(m_convertedUnit);
    c->setMeasurementSystem(m_measurementSystem);
    return c;
}

// Without an observer a change is silent. Every caller updates the field first, so the observer
// sees the new state along with the old and new texts.
void MJMeasurementUnit::report(MJUnitChange::Field field, MJUnitChange::Kind kind,
                               const QString &oldText, const QString &newText)
{
    if (m_observer)
        m_observer->measurementUnitChanged(*this, MJUnitChange{field, kind, oldText, newText});
}

// The old name is captured before the assignment so the table can drop the old key. The change is
// reported even when the value is the same.
void MJMeasurementUnit::setUnit(const QString &unit)
{
    const QString old = m_unit;
    m_unit = unit;
    report(MJUnitChange::Field::Unit, MJUnitChange::Kind::Set, old, unit);
}

void MJMeasurementUnit::setPluralUnit(const QString &pluralUnit)
{
    const QString old = m_pluralUnit;
    m_pluralUnit = pluralUnit;
    report(MJUnitChange::Field::PluralUnit, MJUnitChange::Kind::Set, old, pluralUnit);
}

// Replaced carries no texts, so the observer must work from the whole new list.
void MJMeasurementUnit::setUnitSynonyms(const MJUnitStringList &synonyms)
{
    m_unitSynonyms = synonyms;
    report(MJUnitChange::Field::UnitSynonyms, MJUnitChange::Kind::Replaced);
}

void MJMeasurementUnit::insertUnitSynonym(qsizetype index, const MJUnitString &synonym)
{
    insertElement(m_unitSynonyms, MJUnitChange::Field::UnitSynonyms, index, synonym);
}

void MJMeasurementUnit::removeUnitSynonym(qsizetype index)
{
    removeElement(m_unitSynonyms, MJUnitChange::Field::UnitSynonyms, index);
}

void MJMeasurementUnit::setUnitSynonymText(qsizetype index, const QString &text)
{
    setElementText(m_unitSynonyms, MJUnitChange::Field::UnitSynonyms, index, text);
}

void MJMeasurementUnit::setAbbreviatedUnits(const MJUnitStringList &abbreviations)
{
    m_abbreviatedUnits = abbreviations;
    report(MJUnitChange::Field::AbbreviatedUnits, MJUnitChange::Kind::Replaced);
}

void MJMeasurementUnit::insertAbbreviatedUnit(qsizetype index, const MJUnitString &abbreviation)
{
    insertElement(m_abbreviatedUnits, MJUnitChange::Field::AbbreviatedUnits, index, abbreviation);
}

void MJMeasurementUnit::removeAbbreviatedUnit(qsizetype index)
{
    removeElement(m_abbreviatedUnits, MJUnitChange::Field::AbbreviatedUnits, index);
}

void MJMeasurementUnit::setAbbreviatedUnitText(qsizetype index, const QString &text)
{
    setElementText(m_abbreviatedUnits, MJUnitChange::Field::AbbreviatedUnits, index, text);
}

// The index is checked before the insertion, so a bad index throws with the list unchanged and no
// report.
void MJMeasurementUnit::insertElement(MJUnitStringList &list, MJUnitChange::Field field,
                                      qsizetype index, const MJUnitString &element)
{
    checkIndex(list, index, true);
    list.insert(index, element);
    report(field, MJUnitChange::Kind::Inserted, QString(), element.unit());
}

void MJMeasurementUnit::removeElement(MJUnitStringList &list, MJUnitChange::Field field,
                                      qsizetype index)
{
    checkIndex(list, index, false);
    // takeAt removes the element and returns it, so its old text can be reported as the removed
    // key.
    const QString old = list.takeAt(index).unit();
    report(field, MJUnitChange::Kind::Removed, old, QString());
}

// Only the text of the element at that index changes; the list keeps its length and order.
void MJMeasurementUnit::setElementText(MJUnitStringList &list, MJUnitChange::Field field,
                                       qsizetype index, const QString &text)
{
    checkIndex(list, index, false);
    const QString old = list.at(index).unit();
    list[index].setUnit(text);
    report(field, MJUnitChange::Kind::Set, old, text);
}

// Amount and system changes carry no texts, since they change no key of the lookups.
void MJMeasurementUnit::setConvertedAmount(const FractionNumber &amount)
{
    m_convertedAmount = amount;
    report(MJUnitChange::Field::ConvertedAmount, MJUnitChange::Kind::Set);
}

void MJMeasurementUnit::setConvertedUnit(const QString &unit)
{
    const QString old = m_convertedUnit;
    m_convertedUnit = unit;
    report(MJUnitChange::Field::ConvertedUnit, MJUnitChange::Kind::Set, old, unit);
}

void MJMeasurementUnit::setMeasurementSystem(int32_t system)
{
    m_measurementSystem = system;
    report(MJUnitChange::Field::MeasurementSystem, MJUnitChange::Kind::Set);
}

QStringList MJMeasurementUnit::synonymTexts() const
{
    return texts(m_unitSynonyms);
}

QStringList MJMeasurementUnit::abbreviationTexts() const
{
    return texts(m_abbreviatedUnits);
}

// The first arg() fills %1 to %6 with the six strings. The second fills %7 with the system number.
// Empty synonym and abbreviation lists appear as "()".
QString MJMeasurementUnit::description() const
{
    auto list = [](const QStringList &items) -> QString {
        return QStringLiteral("(") + items.join(QStringLiteral(", ")) + QStringLiteral(")");
    };
    return QStringLiteral("[%1, %2, %3, %4, %5, %6, %7]")
        .arg(m_unit, list(synonymTexts()), m_pluralUnit, list(abbreviationTexts()),
             m_convertedAmount.description(), m_convertedUnit)
        .arg(m_measurementSystem);
}

// The converted unit is written only when set, and reading treats a missing key as empty, so an
// empty value survives a round trip. The plural is always written, even when empty.
QVariantMap MJMeasurementUnit::keyedArchiveObject() const
{
    QVariantMap object = Archive::keyedObject(UnitClass);
    object.insert(UnitKey, m_unit);
    object.insert(SynonymsKey, archivedList(m_unitSynonyms));
    object.insert(PluralKey, m_pluralUnit);
    object.insert(AbbreviationsKey, archivedList(m_abbreviatedUnits));
    object.insert(ConvertedAmountKey, m_convertedAmount.keyedArchiveObject());
    if (!m_convertedUnit.isEmpty())
        object.insert(ConvertedUnitKey, m_convertedUnit);
    object.insert(SystemKey, m_measurementSystem);
    return object;
}

MJMeasurementUnitPtr MJMeasurementUnit::fromKeyedArchiveObject(const QVariant &object)
{
    // A unit needs a name stored as a non-empty string; anything else rejects the record.
    if (!Archive::isKeyedObject(object, UnitClass))
        return nullptr;
    const QVariantMap map = object.toMap();
    if (map.value(UnitKey).typeId() != QMetaType::QString ||
        map.value(UnitKey).toString().isEmpty())
        return nullptr;
    const std::optional<MJUnitStringList> synonyms = unarchivedList(map, SynonymsKey);
    const std::optional<MJUnitStringList> abbreviations = unarchivedList(map, AbbreviationsKey);
    const std::optional<QString> plural = optionalString(map, PluralKey);
    const std::optional<QString> convertedUnit = optionalString(map, ConvertedUnitKey);
    // A malformed synonym list, abbreviation list, plural or converted unit rejects the whole unit
    // instead of loading part of it.
    if (!synonyms || !abbreviations || !plural || !convertedUnit)
        return nullptr;

    // Fields are assigned directly; the new unit has no observer, so no changes are reported while
    // it is built.
    auto unit = create(map.value(UnitKey).toString());
    unit->m_unitSynonyms = *synonyms;
    unit->m_abbreviatedUnits = *abbreviations;
    unit->m_pluralUnit = *plural;
    unit->m_convertedUnit = *convertedUnit;
    // A missing amount keeps the member default; an amount present but not readable rejects the
    // unit.
    if (map.contains(ConvertedAmountKey)) {
        const std::optional<FractionNumber> amount =
            FractionNumber::fromKeyedArchiveObject(map.value(ConvertedAmountKey));
        if (!amount)
            return nullptr;
        unit->m_convertedAmount = *amount;
    }
    // The system must be a number in the 32-bit range. A string is refused even though toLongLong
    // would parse "1". A value of 5000000000 is refused. A missing key keeps NoSystem.
    if (map.contains(SystemKey)) {
        bool ok = false;
        const qlonglong system = map.value(SystemKey).toLongLong(&ok);
        if (!ok || map.value(SystemKey).typeId() == QMetaType::QString || system < INT32_MIN ||
            system > INT32_MAX)
            return nullptr;
        unit->m_measurementSystem = int32_t(system);
    }
    return unit;
}
