// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/MJIngredient.h"

#include "platform/Archive.h"
#include "platform/Errors.h"
#include "support/FractionNumber.h"
#include "support/TextHelpers.h"
#include "support/VariantTypes.h"

namespace {
// Written into both archive forms and required when reading them back. Data tagged with another
// class name is rejected.
const QString ClassName = QStringLiteral("MJIngredient");

using Variants::isNumber;

// Used only for the error text: "nil" for an invalid variant, otherwise the Qt type name.
QString kindOf(const QVariant &value)
{
    if (!value.isValid())
        return QStringLiteral("nil");
    return QString::fromLatin1(value.typeName());
}

std::optional<MJIngredient> fromValues(const QVariant &amount, const QVariant &unit,
                                       const QVariant &name, const QVariant &note)
{
    // Archives accept only a numeric amount. A text or fraction makes the ingredient unreadable
    // (nullopt) rather than throwing as setAmount(QVariant) does.
    if (!isNumber(amount))
        return std::nullopt;
    MJIngredient ingredient;
    ingredient.setAmount(amount.toDouble());
    ingredient.setUnit(unit.toString());
    // Name and note go through the setters, so a stored "Enter Name" or "Enter Note" leaves the
    // field empty. Missing values read as empty.
    ingredient.setName(name.toString());
    ingredient.setNote(note.toString());
    return ingredient;
}
} // namespace

MJIngredient MJIngredient::fromDictionary(const QVariantMap &dictionary)
{
    MJIngredient ingredient;
    // May throw. Name and note are assigned directly below, so placeholder texts are kept here,
    // unlike in archive reading.
    ingredient.setAmount(dictionary.value(QStringLiteral("AMOUNT")));
    ingredient.setUnit(dictionary.value(QStringLiteral("UNIT")).toString());
    ingredient.m_name = dictionary.value(QStringLiteral("NAME")).toString();
    ingredient.m_note = dictionary.value(QStringLiteral("NOTE")).toString();
    return ingredient;
}

void MJIngredient::setAmount(const FractionNumber &fraction)
{
    // Goes through floatValue, so the amount keeps only single precision. For example, 1/3 is
    // stored as the nearest float widened to double.
    m_amount = double(fraction.floatValue());
}

void MJIngredient::setAmount(const QString &text)
{
    setAmount(FractionNumber::fractionNumberWithString(text));
}

void MJIngredient::setAmount(const QVariant &amount)
{
    // The FractionNumber branch needs the variant to actually hold one, not merely to be
    // convertible. A text is parsed as a fraction string.
    if (isNumber(amount))
        m_amount = amount.toDouble();
    else if (amount.canConvert<FractionNumber>() &&
             amount.typeId() == qMetaTypeId<FractionNumber>())
        setAmount(amount.value<FractionNumber>());
    else if (amount.typeId() == QMetaType::QString)
        setAmount(amount.toString());
    else
        throw InvalidArgumentError(
            QStringLiteral("Ingredient amount was not a string or number. (%1)")
                .arg(kindOf(amount)));
}

void MJIngredient::setName(const QString &name)
{
    // Exact comparison: " Enter Name" is kept. The placeholder leaves the previous name unchanged
    // rather than clearing it.
    if (name != QLatin1String("Enter Name"))
        m_name = name;
}

void MJIngredient::setNote(const QString &note)
{
    if (note != QLatin1String("Enter Note"))
        m_note = note;
}

QString MJIngredient::improperFractionAmount() const
{
    // Narrowed to float first, matching the precision typed amounts are stored with.
    return FractionNumber::fractionNumberWithFloat(float(m_amount)).stringValue();
}

QString MJIngredient::strippedZeroesAmount() const
{
    // Rounded to two decimals before zeros are stripped, so 0.333 shows as "0.33".
    return Text::stringByStrippingDecimalZeroes(QString::asprintf("%.2f", m_amount));
}

bool MJIngredient::containsString(const QString &term) const
{
    // The amount is searched in its fraction text, not its decimal form.
    return Text::containsString(improperFractionAmount(), term) ||
           Text::containsString(m_unit, term) || Text::containsString(m_name, term) ||
           Text::containsString(m_note, term);
}

QVariantMap MJIngredient::dictionary() const
{
    return QVariantMap{{QStringLiteral("AMOUNT"), m_amount},
                       {QStringLiteral("UNIT"), m_unit},
                       {QStringLiteral("NAME"), m_name},
                       {QStringLiteral("NOTE"), m_note}};
}

QString MJIngredient::description() const
{
    // An absent original unit prints as "(null)".
    return QStringLiteral("[%1, %2, %3, %4, %5]")
        .arg(QString::number(m_amount), m_unit, m_name, m_note,
             m_originalUnit ? *m_originalUnit : QStringLiteral("(null)"));
}

bool MJIngredient::operator==(const MJIngredient &other) const
{
    // Amounts are compared as exact doubles, so values that differ only by float rounding are
    // unequal.
    return m_amount == other.m_amount && m_name == other.m_name && m_unit == other.m_unit &&
           m_note == other.m_note;
}

QVariantMap MJIngredient::keyedArchiveObject() const
{
    QVariantMap object = Archive::keyedObject(ClassName);
    object.insert(QStringLiteral("amount"), m_amount);
    object.insert(QStringLiteral("unit"), m_unit);
    object.insert(QStringLiteral("name"), m_name);
    object.insert(QStringLiteral("note"), m_note);
    return object;
}

std::optional<MJIngredient> MJIngredient::fromKeyedArchiveObject(const QVariant &object)
{
    if (!Archive::isKeyedObject(object, ClassName))
        return std::nullopt;
    const QVariantMap map = object.toMap();
    return fromValues(map.value(QStringLiteral("amount")), map.value(QStringLiteral("unit")),
                      map.value(QStringLiteral("name")), map.value(QStringLiteral("note")));
}

QByteArray MJIngredient::sequentialArchiveData() const
{
    // This order is the one fromSequentialArchiveData reads by index.
    return Archive::sequentialData(ClassName, {m_amount, m_unit, m_name, m_note});
}

std::optional<MJIngredient> MJIngredient::fromSequentialArchiveData(const QByteArray &data)
{
    const std::optional<Archive::Sequential> archive = Archive::sequentialValues(data);
    // Exactly four values are required. Any other count, or another class name, gives nullopt.
    if (!archive || archive->className != ClassName || archive->values.size() != 4)
        return std::nullopt;
    const QVariantList &v = archive->values;
    return fromValues(v.at(0), v.at(1), v.at(2), v.at(3));
}

QByteArray MJIngredient::keyedArchiveData(const QList<MJIngredient> &ingredients)
{
    QVariantList list;
    list.reserve(ingredients.size());
    for (const MJIngredient &ingredient : ingredients)
        list.append(ingredient.keyedArchiveObject());
    return Archive::keyedData(list);
}

std::optional<QList<MJIngredient>> MJIngredient::listFromKeyedArchiveData(const QByteArray &data)
{
    const std::optional<QVariant> root = Archive::keyedRoot(data);
    // The root must be a list; a single keyed object is rejected.
    if (!root || root->typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QList<MJIngredient> ingredients;
    for (const QVariant &object : root->toList()) {
        std::optional<MJIngredient> ingredient = fromKeyedArchiveObject(object);
        // One unreadable entry rejects the whole list rather than dropping that row.
        if (!ingredient)
            return std::nullopt;
        ingredients.append(*ingredient);
    }
    return ingredients;
}
