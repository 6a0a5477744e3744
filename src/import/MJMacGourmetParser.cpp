// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/MJMacGourmetParser.h"

#include "platform/Alerts.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "support/TextHelpers.h"
#include "support/VariantTypes.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <QCoreApplication>
#include <QLocale>

namespace {

// Item types of the export that are no recipes.
constexpr qlonglong WineType = 103;
// Both constants are compared with itemType's result, so a TYPE stored as 104, 104.0 or " 104"
// matches alike.
constexpr qlonglong NoteType = 104;

// The context our translations of this file's texts are filed under.
struct Texts
{
    // Lets the free functions below call Texts::tr under that context.
    Q_DECLARE_TR_FUNCTIONS(MJMacGourmetParser)
};

using Variants::isInteger;
using Variants::isReal;

// A text, or a number as its decimal text; none for anything else (and for
// numbers that are not finite).
std::optional<QString> textValue(const QVariant &value)
{
    // An empty string still counts as a text. A real number takes its shortest exact form, so 2.5
    // gives "2.5" and 4.0 gives "4".
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (isInteger(value))
        return QString::number(value.toLongLong());
    if (isReal(value) && std::isfinite(value.toDouble()))
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return std::nullopt;
}

// An integral real is taken only below 1e15 in magnitude, which keeps the conversion in range:
// 103.0 gives 103, and 103.5 gives none. A string is trimmed before it is read, so " 104 " gives
// 104. Any other type gives none.
std::optional<qlonglong> itemType(const QVariant &value)
{
    bool ok = false;
    qlonglong type = 0;
    if (isInteger(value)) {
        type = value.toLongLong(&ok);
    } else if (isReal(value)) {
        const double real = value.toDouble();
        ok = real == std::trunc(real) && std::fabs(real) < 1e15;
        type = ok ? qlonglong(real) : 0;
    } else if (value.typeId() == QMetaType::QString) {
        type = value.toString().trimmed().toLongLong(&ok);
    }
    return ok ? std::optional<qlonglong>(type) : std::nullopt;
}

// One alert for all the items of a kind in a file, however many there are.
void postUnsupported(qlonglong type, int count)
{
    // Only the two unsupported kinds reach here, so any type other than WineType gets the notes
    // text. A count of 1 uses the wording without a number.
    QString text;
    if (type == WineType) {
        text = count == 1
                   ? Texts::tr("Marjolen currently does not support importing wines. "
                               "Support will be added in a future release.")
                   : Texts::tr(
                         "Marjolen currently does not support importing wines: the %n wines "
                         "in this file were left out. Support will be added in a future release.",
                         nullptr, count);
    } else {
        text = count == 1
                   ? Texts::tr("Marjolen currently does not support importing notes.")
                   : Texts::tr("Marjolen currently does not support importing notes: the %n notes "
                               "in this file were left out.",
                               nullptr, count);
    }
    Alerts::post({Texts::tr("Unsupported format"), text, Texts::tr("OK")});
}

// A string quantity is kept as text. A finite number is clamped into float range, so 1e40 becomes
// FLT_MAX. Any other quantity leaves the amount unset.
MJIngredient ingredientFromItem(const QVariantMap &item)
{
    MJIngredient ingredient;
    const QVariant quantity = item.value(QStringLiteral("QUANTITY"));
    if (quantity.typeId() == QMetaType::QString) {
        ingredient.setAmount(quantity.toString());
    } else if ((isInteger(quantity) || isReal(quantity)) && std::isfinite(quantity.toDouble())) {
        // Amounts are single precision; a larger number would not survive
        // the conversion.
        ingredient.setAmount(std::clamp(quantity.toDouble(), double(-FLT_MAX), double(FLT_MAX)));
    }
    if (const auto unit = textValue(item.value(QStringLiteral("MEASUREMENT"))))
        ingredient.setUnit(*unit);
    if (const auto name = textValue(item.value(QStringLiteral("DESCRIPTION"))))
        ingredient.setName(*name);
    if (const auto note = textValue(item.value(QStringLiteral("DIRECTION"))))
        ingredient.setNote(*note);
    return ingredient;
}

// An item whose NAME is neither text nor a number yields no recipe and is skipped. A numeric
// SERVINGS such as 4 becomes a yield of "4" servings.
std::optional<MJRecipe> recipeFromItem(const QVariantMap &item)
{
    const auto name = textValue(item.value(QStringLiteral("NAME")));
    if (!name)
        return std::nullopt;
    MJRecipe recipe;
    recipe.setName(*name);
    if (const auto note = textValue(item.value(QStringLiteral("NOTE"))))
        recipe.setNote(*note);
    if (const auto source = textValue(item.value(QStringLiteral("SOURCE"))))
        recipe.setSource(*source);
    if (const auto servings = textValue(item.value(QStringLiteral("SERVINGS"))))
        recipe.setYield(MJYield::yieldWithAmount(*servings, QStringLiteral("servings")));
    // The directions become one paragraph, and only when non-empty.
    if (const auto directions = textValue(item.value(QStringLiteral("DIRECTIONS")));
        directions && !directions->isEmpty())
        recipe.setDirections({*directions});
    // Every recipe from this format is filed under "Unfiled".
    recipe.setCategories({QStringLiteral("Unfiled")});

    const QVariant ingredients = item.value(QStringLiteral("INGREDIENTS"));
    // Entries that are not dictionaries are dropped. An INGREDIENTS array with none left still
    // sets an empty list.
    if (ingredients.typeId() == QMetaType::QVariantList) {
        QList<MJIngredient> read;
        for (const QVariant &entry : ingredients.toList()) {
            if (entry.typeId() == QMetaType::QVariantMap)
                read.append(ingredientFromItem(entry.toMap()));
        }
        recipe.setBaseIngredients(read);
    }
    return recipe;
}

} // namespace

namespace MJMacGourmetParser {

bool hasMacGourmetHeader(const QString &text)
{
    // Both strings may stand anywhere in the text; their position and order are not checked.
    return Text::containsString(text, QStringLiteral("<!DOCTYPE plist PUBLIC")) &&
           Text::containsString(text, QStringLiteral("AFFILIATE_ID"));
}

QList<MJRecipe> recipesWithContentsOfFile(const QString &path, QString *problem)
{
    // The path is "~"-expanded before it is read. A missing file and other read errors are logged
    // differently but give the same empty result.
    const Files::ReadResult file =
        Files::readRegularFile(Text::networkSafeStringByExpandingTildeInPath(path));
    if (!file.ok()) {
        if (file.error == Files::ReadError::Missing)
            mjLog(QStringLiteral("File (%1) not found").arg(path));
        else
            mjLog(QStringLiteral("File (%1) could not be read: %2").arg(path, file.errorText()));
        if (problem)
            *problem = file.errorText();
        return {};
    }
    return recipesWithData(file.bytes, problem);
}

QList<MJRecipe> recipesWithData(const QByteArray &data, QString *problem)
{
    const PropertyList::Parsed root = PropertyList::parse(data);
    if (!root.ok()) {
        // The log tells a non-property-list apart from a refused one, and `problem` gets the error
        // text either way.
        mjLog(root.error == PropertyList::Error::NotAPropertyList
                  ? QStringLiteral("MacGourmet file is not a property list")
                  : QStringLiteral("MacGourmet file refused: %1").arg(root.errorText()));
        if (problem)
            *problem = root.errorText();
        return {};
    }
    return recipesWithPropertyList(root.value);
}

QList<MJRecipe> recipesWithText(const QString &text)
{
    // The text is read as UTF-8 bytes, and any parse problem is discarded.
    return recipesWithData(text.toUtf8());
}

QList<MJRecipe> recipesWithPropertyList(const QVariant &root)
{
    // A root that is not an array gives no recipes and raises no alert.
    if (root.typeId() != QMetaType::QVariantList)
        return {};
    QList<MJRecipe> recipes;
    // The kinds left out, in the order they first came, and how many of each.
    QList<std::pair<qlonglong, int>> leftOut;
    for (const QVariant &entry : root.toList()) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap item = entry.toMap();
        const auto type = itemType(item.value(QStringLiteral("TYPE")));
        // An item without a readable TYPE gives none, which equals neither constant, so it is
        // still tried as a recipe.
        if (type == WineType || type == NoteType) {
            auto kind = std::find_if(leftOut.begin(), leftOut.end(),
                                     [&type](const auto &seen) { return seen.first == *type; });
            if (kind == leftOut.end())
                leftOut.append({*type, 1});
            else
                ++kind->second;
            continue;
        }
        if (auto recipe = recipeFromItem(item))
            recipes.append(std::move(*recipe));
    }
    // Alerts are raised only after the whole list has been read, one per kind in the order the
    // kinds first appeared, even when recipes were found as well.
    for (const auto &[type, count] : std::as_const(leftOut))
        postUnsupported(type, count);
    return recipes;
}

} // namespace MJMacGourmetParser
