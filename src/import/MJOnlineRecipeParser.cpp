// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/MJOnlineRecipeParser.h"

#include "import/FreeTextNumbers.h"
#include "platform/Log.h"
#include "support/TextHelpers.h"
#include "support/VariantTypes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace {

// A flag counts as a number here too.
bool isNumber(const QVariant &value)
{
    return Variants::isNumber(value) || value.typeId() == QMetaType::Bool;
}

// Texts, and numbers written as text; lists, dictionaries and data are no
// text for a field.
std::optional<QString> textOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (isNumber(value))
        return value.toString();
    return std::nullopt;
}

long long clampedWhole(double value)
{
    if (!std::isfinite(value))
        return 0;
    return (long long)std::clamp(value, -9.0e18, 9.0e18);
}

// A number, or the whole number a text starts with ("4 stars" is 4).
std::optional<long long> wholeNumberOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return FreeTextNumbers::leadingInteger(value.toString());
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return clampedWhole(value.toDouble());
    if (isNumber(value))
        return value.toLongLong();
    return std::nullopt;
}

std::optional<int> intOf(const QVariant &value)
{
    const std::optional<long long> number = wholeNumberOf(value);
    if (!number)
        return std::nullopt;
    return int(std::clamp<long long>(*number, INT_MIN, INT_MAX));
}

// A flag, a number, or a text read as a yes: "YES", "true", "1" are true,
// "NO", "0" and anything else false.
std::optional<bool> flagOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        qsizetype at = 0;
        while (at < text.size() && text.at(at).isSpace())
            ++at;
        if (at < text.size() && (text.at(at) == u'+' || text.at(at) == u'-'))
            ++at;
        while (at < text.size() && text.at(at) == u'0')
            ++at;
        if (at >= text.size())
            return false;
        const QChar c = text.at(at);
        return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
    }
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double number = value.toDouble();
        return number != 0 && !std::isnan(number);
    }
    if (isNumber(value))
        return value.toLongLong() != 0;
    return std::nullopt;
}

} // namespace

namespace MJOnlineRecipeParser {

MJRecipe convertOnlineRecipe(const QVariantMap &entry)
{
    MJRecipe recipe;
    auto value = [&entry](const char *key) { return entry.value(QLatin1String(key)); };

    if (const auto name = textOf(value("NAME")))
        recipe.setName(*name);
    if (const auto course = textOf(value("COURSE")))
        recipe.setCourse(*course);
    if (const auto description = textOf(value("DESCRIPTION")))
        recipe.setRecipeDescription(*description);
    if (const auto id = wholeNumberOf(value("ID")))
        recipe.setRecipeID(*id);
    if (const auto rating = intOf(value("RATING")))
        recipe.setRating(*rating);
    if (const auto difficulty = intOf(value("DIFFICULTY")))
        recipe.setDifficulty(*difficulty);
    if (const auto cooked = flagOf(value("COOKED")))
        recipe.setCooked(*cooked);

    const std::optional<QString> cuisine = textOf(value("CUISINE"));
    if (cuisine && !Text::trimWhitespaceAndNewlines(*cuisine).isEmpty())
        recipe.setCategories({*cuisine});
    else
        mjLog(QStringLiteral("Found no cuisine in the online recipe."));

    // The amounts are none, so no scale factor applies: they are stored as
    // they are.
    recipe.setBaseIngredients(convertIngredients(value("INGREDIENT")));
    recipe.setPrepTime(convertTime(textOf(value("PREPTIME")).value_or(QString())));
    recipe.setCookTime(convertTime(textOf(value("COOKTIME")).value_or(QString())));

    const QVariant yield = value("YIELD_NEW");
    if (yield.typeId() == QMetaType::QVariantMap) {
        const QVariantMap parts = yield.toMap();
        recipe.setYield(MJYield::yieldWithAmount(
            textOf(parts.value(QStringLiteral("NUMBER"))).value_or(QString()),
            textOf(parts.value(QStringLiteral("UNIT"))).value_or(QString())));
    }
    recipe.setDirections({});
    return recipe;
}

QList<MJIngredient> convertIngredients(const QVariant &texts)
{
    QList<MJIngredient> ingredients;
    if (texts.typeId() != QMetaType::QVariantList && texts.typeId() != QMetaType::QStringList)
        return ingredients;
    for (const QVariant &item : texts.toList()) {
        const std::optional<QString> text = textOf(item);
        if (!text)
            continue;
        MJIngredient ingredient;
        ingredient.setName(*text);
        ingredients.append(ingredient);
    }
    return ingredients;
}

RecipeTime convertTime(const QString &text)
{
    // The unit is the last word and the amount all before it ("1 1/2
    // hours"); outer and doubled blanks do not make empty words.
    const QString trimmed = Text::trimWhitespace(text);
    const qsizetype lastBlank = trimmed.lastIndexOf(u' ');
    if (lastBlank < 0)
        return RecipeTime{QString(), trimmed};
    return RecipeTime{Text::trimWhitespace(trimmed.left(lastBlank)), trimmed.mid(lastBlank + 1)};
}

} // namespace MJOnlineRecipeParser
