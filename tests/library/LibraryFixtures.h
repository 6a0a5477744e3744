// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <functional>
#include <QFile>
#include <QString>
#include <QtTest>

// Small recipes for the library's tests.
inline MJRecipe fixtureRecipe(const QString &name, qint64 id = -1)
{
    // The default id of -1 is what the library tests pass for a recipe with no number yet.
    MJRecipe recipe;
    recipe.setRecipeID(id);
    recipe.setName(name);
    recipe.setCategories({QStringLiteral("Soups")});
    recipe.setCourse(QStringLiteral("Dinner"));
    recipe.setYield(MJYield::yieldWithAmount(QStringLiteral("4"), QStringLiteral("servings")));
    MJIngredient stock;
    stock.setAmount(1.5);
    stock.setUnit(QStringLiteral("cup"));
    stock.setName(QStringLiteral("stock"));
    MJIngredient salt;
    salt.setAmount(0.25);
    salt.setUnit(QStringLiteral("tsp"));
    salt.setName(QStringLiteral("salt"));
    recipe.setBaseIngredients({stock, salt});
    recipe.setDirections({QStringLiteral("Heat the stock."), QStringLiteral("Season.")});
    // The note includes the name, so every fixture's note differs and a note landing on the wrong
    // recipe is caught.
    recipe.setNote(QStringLiteral("Note of ") + name);
    return recipe;
}

// Changes a file's bytes in place (damage done by hand, a crash, a disk).
inline void changeFile(const QString &path, const std::function<void(QByteArray &)> &change)
{
    // QVERIFY and QCOMPARE return from this void function when they fail, so a failed read leaves
    // the file untouched; they only record failures inside a running test function.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    change(bytes);
    // Truncate drops any old bytes past the new length when change shortened the data.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}
