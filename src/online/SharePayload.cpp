// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/SharePayload.h"

#include "platform/Errors.h"
#include "platform/OpenStepPropertyList.h"

#include <QCoreApplication>

namespace {

// The name carries the "=", so parse checks the field name and its separator in one test.
const QByteArray FieldName = QByteArrayLiteral("Recipe=");

// Turns the MJIngredient and MJYield values a recipe dictionary holds into plain maps, at any
// depth of lists and maps, so the property-list writer sees only plain values. A yield becomes
// {"NUMBER": amount, "UNIT": unit}; other values pass unchanged.
QVariant exchangeForm(const QVariant &value)
{
    if (value.typeId() == qMetaTypeId<MJIngredient>())
        return value.value<MJIngredient>().dictionary();
    if (value.typeId() == qMetaTypeId<MJYield>()) {
        const MJYield yield = value.value<MJYield>();
        return QVariantMap{{QStringLiteral("NUMBER"), yield.amount()},
                           {QStringLiteral("UNIT"), yield.unit()}};
    }
    if (value.typeId() == QMetaType::QVariantList) {
        QVariantList list = value.toList();
        for (QVariant &item : list)
            item = exchangeForm(item);
        return list;
    }
    if (value.typeId() == QMetaType::QVariantMap) {
        QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            it.value() = exchangeForm(it.value());
        return map;
    }
    return value;
}

// Applies unescapeHTML to every text value at any depth; map keys are left as they are.
QVariant unescaped(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return SharePayload::unescapeHTML(value.toString());
    if (value.typeId() == QMetaType::QVariantList) {
        QVariantList list = value.toList();
        for (QVariant &item : list)
            item = unescaped(item);
        return list;
    }
    if (value.typeId() == QMetaType::QVariantMap) {
        QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            it.value() = unescaped(it.value());
        return map;
    }
    return value;
}

std::optional<MJRecipe> recipeFrom(const QVariant &element)
{
    if (element.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    QVariantMap dictionary = unescaped(element).toMap();
    // Only texts and lists of texts may stand where the recipe expects them;
    // the reader of the exchange keys trusts its callers' types.
    for (const char *key : {"CATEGORIES", "DIRECTIONS", "INGREDIENTS"}) {
        const QVariant value = dictionary.value(QLatin1String(key));
        // A missing key passes, but a present one of another type, such as a single text for
        // "DIRECTIONS", refuses the element.
        if (value.isValid() && value.typeId() != QMetaType::QVariantList)
            return std::nullopt;
    }
    for (const QVariant &ingredient : dictionary.value(QStringLiteral("INGREDIENTS")).toList()) {
        if (ingredient.typeId() != QMetaType::QVariantMap)
            return std::nullopt;
    }
    // YIELD must be present as a map; an element without it gives an invalid QVariant and is
    // refused.
    if (dictionary.value(QStringLiteral("YIELD")).typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    // The sender's own identifier and date mean nothing here.
    dictionary.remove(QStringLiteral("ID"));
    try {
        MJRecipe recipe = MJRecipe::fromDictionary(dictionary);
        if (recipe.name().trimmed().isEmpty())
            return std::nullopt;
        // A missing or invalid date becomes the time of receipt, in UTC.
        if (!recipe.addedDate().isValid())
            recipe.setAddedDate(QDateTime::currentDateTimeUtc());
        return recipe;
    } catch (const MarjolenError &) {
        return std::nullopt;
    }
}

} // namespace

namespace SharePayload {

QString emailLine(const QString &email)
{
    return EmailPrefix + (email.isEmpty() ? QStringLiteral("Email not set") : email);
}

QString payloadText(const QString &email, const QList<MJRecipe> &recipes)
{
    // The e-mail line is always the first element, where parse looks for it.
    QVariantList list{emailLine(email)};
    for (const MJRecipe &recipe : recipes)
        list.append(exchangeForm(recipe.dictionary()));
    return OpenStepPropertyList::toText(list);
}

QByteArray escapedForAddress(const QString &text)
{
    // Unreserved characters stay, and so do the delimiters a web address
    // may hold; everything else is escaped.
    return text.toUtf8().toPercentEncoding(QByteArrayLiteral("!$&'()*+,;=:@/?#[]"));
}

QByteArray body(const QString &email, const QList<MJRecipe> &recipes)
{
    return FieldName + escapedForAddress(payloadText(email, recipes));
}

std::optional<Share> parse(const QByteArray &body)
{
    if (!body.startsWith(FieldName))
        return std::nullopt;
    const QString text =
        QString::fromUtf8(QByteArray::fromPercentEncoding(body.mid(FieldName.size())));
    const std::optional<QVariant> root = OpenStepPropertyList::fromText(text);
    if (!root || root->typeId() != QMetaType::QVariantList)
        return std::nullopt;
    const QVariantList list = root->toList();
    // At least one recipe is required: a list holding only the e-mail line is not a share.
    if (list.size() < 2 || list.constFirst().typeId() != QMetaType::QString)
        return std::nullopt;
    const QString first = list.constFirst().toString();
    if (!first.startsWith(EmailPrefix))
        return std::nullopt;
    Share share;
    // The sender is the text after the prefix, trimmed; "Email not set" is kept as it stands.
    share.sender = first.mid(EmailPrefix.size()).trimmed();
    for (qsizetype i = 1; i < list.size(); ++i) {
        // One element that is not a valid recipe refuses the whole share rather than dropping that
        // element.
        std::optional<MJRecipe> recipe = recipeFrom(list.at(i));
        if (!recipe)
            return std::nullopt;
        share.recipes.append(std::move(*recipe));
    }
    return share;
}

// One pass from left to right; replaced text is not read again, so "&amp;lt;" becomes "&lt;", not
// "<". An entity outside the table, such as "&nbsp;", stays as written.
QString unescapeHTML(const QString &text)
{
    if (!text.contains(u'&'))
        return text;
    static const std::pair<QLatin1String, QChar> entities[] = {
        {QLatin1String("&amp;"), u'&'},  {QLatin1String("&lt;"), u'<'},
        {QLatin1String("&gt;"), u'>'},   {QLatin1String("&quot;"), u'"'},
        {QLatin1String("&#39;"), u'\''},
    };
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        bool replaced = false;
        if (text.at(i) == u'&') {
            for (const auto &[entity, character] : entities) {
                if (QStringView(text).mid(i).startsWith(entity)) {
                    out += character;
                    i += entity.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += text.at(i++);
    }
    return out;
}

} // namespace SharePayload
