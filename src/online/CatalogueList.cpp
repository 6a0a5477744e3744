// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/CatalogueList.h"

#include "import/MJOnlineRecipeParser.h"
#include "online/ZipAdditions.h"
#include "platform/PropertyList.h"

namespace CatalogueList {

std::optional<QVariantList> fromTransferData(const QByteArray &body)
{
    // The body is decompressed and parsed as a property list, and only a top-level list is
    // accepted. Any other root, such as a dictionary, gives nullopt.
    const std::optional<QByteArray> text = ZipAdditions::zipDecompress(body);
    if (!text)
        return std::nullopt;
    const std::optional<QVariant> list = PropertyList::fromData(*text);
    if (!list || list->typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return list->toList();
}

QByteArray toTransferData(const QVariantList &entries)
{
    // Gives an empty byte array when compression fails.
    return ZipAdditions::zipCompress(PropertyList::toXml(entries)).value_or(QByteArray());
}

QList<MJRecipePtr> recipes(const QVariantList &entries)
{
    QList<MJRecipePtr> out;
    // The size of entries is an upper bound, since entries that are not dictionaries, or are empty
    // ones, are skipped.
    out.reserve(entries.size());
    for (const QVariant &entry : entries) {
        if (entry.typeId() != QMetaType::QVariantMap || entry.toMap().isEmpty())
            continue;
        auto recipe =
            std::make_shared<MJRecipe>(MJOnlineRecipeParser::convertOnlineRecipe(entry.toMap()));
        // The new recipes are marked as catalogue recipes with no local edits, since they were
        // just built from the list.
        recipe->setOnline(true);
        recipe->setChanged(false);
        out.append(recipe);
    }
    return out;
}

QVariantList newIdentifiers(const QVariantList &oldEntries, const QVariantList &newEntries)
{
    QVariantList ids;
    // This relies on the catalogue growing only at its end. With 3 old entries and 5 new ones, the
    // IDs of new entries 3 and 4 are returned. A new list no longer than the old one gives none,
    // and an entry without "ID" is skipped.
    for (qsizetype i = oldEntries.size(); i < newEntries.size(); ++i) {
        const QVariant id = newEntries.at(i).toMap().value(QStringLiteral("ID"));
        if (id.isValid())
            ids.append(id);
    }
    return ids;
}

QString timeText(const RecipeTime &time)
{
    // The outer trim covers a missing part: {"", "minutes"} gives " minutes" and then "minutes".
    // When both parts are empty the result is "".
    return QString(time.time.trimmed() + QLatin1Char(' ') + time.unit.trimmed()).trimmed();
}

QVariantMap entryForRecipe(const MJRecipe &recipe, qint64 catalogueID)
{
    // The list serves browsing and searching: the ingredients' names, as
    // the library's ingredient column lists them. The recipe itself, with its
    // amounts, is downloaded when it is opened.
    QVariantList ingredients;
    // Blank names are left out; the rest are stored trimmed.
    for (const MJIngredient &ingredient : recipe.baseIngredients()) {
        if (!ingredient.name().trimmed().isEmpty())
            ingredients.append(ingredient.name().trimmed());
    }
    QVariantMap entry{
        {QStringLiteral("ID"), catalogueID},
        {QStringLiteral("NAME"), recipe.name()},
        {QStringLiteral("COURSE"), recipe.course()},
        {QStringLiteral("DESCRIPTION"), recipe.recipeDescription()},
        {QStringLiteral("RATING"), recipe.rating()},
        {QStringLiteral("DIFFICULTY"), recipe.difficulty()},
        {QStringLiteral("COOKED"), recipe.cooked()},
        {QStringLiteral("INGREDIENT"), ingredients},
        {QStringLiteral("YIELD_NEW"),
         QVariantMap{{QStringLiteral("NUMBER"), recipe.yield().amount()},
                     {QStringLiteral("UNIT"), recipe.yield().unit()}}},
    };
    // Only the first category is listed as the cuisine. The keys for an absent cuisine or time are
    // left out rather than stored empty.
    if (!recipe.categories().isEmpty())
        entry.insert(QStringLiteral("CUISINE"), recipe.categories().constFirst());
    const QString prep = timeText(recipe.prepTime());
    if (!prep.isEmpty())
        entry.insert(QStringLiteral("PREPTIME"), prep);
    const QString cook = timeText(recipe.cookTime());
    if (!cook.isEmpty())
        entry.insert(QStringLiteral("COOKTIME"), cook);
    return entry;
}

} // namespace CatalogueList
