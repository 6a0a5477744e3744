// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJIngredient.h"

#include <optional>
#include <QByteArray>
#include <QList>
#include <QString>

// What recipes and ingredient rows carry when they are dragged between
// Marjolen's lists: a MIME type per kind, and its bytes in our archive
// encodings.
namespace DragPayloads {

// Recipe IDs from the recipe list (a sequential archive of the IDs).
inline const QString RecipesType = QStringLiteral("application/x-marjolen-MJDrag");
inline const QString OnlineRecipesType = QStringLiteral("application/x-marjolen-MJOnlineDrag");
// One row of the recipe editor: a keyed archive of [row, ingredient].
inline const QString IngredientRowType = QStringLiteral("application/x-marjolen-MJIngredientDrag");
// One row of the shopping list: a keyed archive of the row number.
inline const QString ShoppingRowType =
    QStringLiteral("application/x-marjolen-MJShoppingIngredientDrag");

QByteArray recipeIDs(const QList<qint64> &recipeIDs);
std::optional<QList<qint64>> readRecipeIDs(const QByteArray &data);

QByteArray ingredientRow(int row, const MJIngredient &ingredient);
struct IngredientRow
{
    int row = -1;
    MJIngredient ingredient;
};
std::optional<IngredientRow> readIngredientRow(const QByteArray &data);

QByteArray shoppingRow(int row);
std::optional<int> readShoppingRow(const QByteArray &data);

} // namespace DragPayloads
