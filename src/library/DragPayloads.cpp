// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/DragPayloads.h"

#include "platform/Archive.h"

#include <limits>

namespace {
// Written into every recipe-ID archive and checked on reading, so a sequential archive of any
// other class is refused.
const QString IDListClass = QStringLiteral("RecipeIDList");

// Accepts only a non-string number from 0 to INT_MAX. The string "3" is refused even though it
// converts, 3 gives 3, and both -1 and 2147483648 give nullopt.
std::optional<int> rowNumber(const QVariant &value)
{
    bool ok = false;
    const qlonglong row = value.toLongLong(&ok);
    if (!ok || value.typeId() == QMetaType::QString || row < 0 ||
        row > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(row);
}
} // namespace

namespace DragPayloads {

QByteArray recipeIDs(const QList<qint64> &recipeIDs)
{
    QVariantList values;
    for (qint64 id : recipeIDs)
        values.append(id);
    return Archive::sequentialData(IDListClass, values);
}

// One value that toLongLong cannot convert fails the whole list. An archive with no values gives
// an empty list, not nullopt.
std::optional<QList<qint64>> readRecipeIDs(const QByteArray &data)
{
    const std::optional<Archive::Sequential> archive = Archive::sequentialValues(data);
    if (!archive || archive->className != IDListClass)
        return std::nullopt;
    QList<qint64> ids;
    for (const QVariant &value : archive->values) {
        bool ok = false;
        const qint64 id = value.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        ids.append(id);
    }
    return ids;
}

QByteArray ingredientRow(int row, const MJIngredient &ingredient)
{
    return Archive::keyedData(QVariantList{row, ingredient.keyedArchiveObject()});
}

// The root must be a list of exactly two items, a row number and an ingredient object, and both
// must convert, or nothing is returned.
std::optional<IngredientRow> readIngredientRow(const QByteArray &data)
{
    const std::optional<QVariant> root = Archive::keyedRoot(data);
    if (!root || root->typeId() != QMetaType::QVariantList || root->toList().size() != 2)
        return std::nullopt;
    const QVariantList pair = root->toList();
    const std::optional<int> row = rowNumber(pair.at(0));
    const std::optional<MJIngredient> ingredient = MJIngredient::fromKeyedArchiveObject(pair.at(1));
    if (!row || !ingredient)
        return std::nullopt;
    return IngredientRow{*row, *ingredient};
}

QByteArray shoppingRow(int row)
{
    return Archive::keyedData(row);
}

// Gives nullopt when the bytes are not a keyed archive or the root is not a valid row number.
std::optional<int> readShoppingRow(const QByteArray &data)
{
    const std::optional<QVariant> root = Archive::keyedRoot(data);
    return root ? rowNumber(*root) : std::nullopt;
}

} // namespace DragPayloads
