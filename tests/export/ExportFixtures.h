// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"
#include "units/MJMeasurementController.h"
#include "units/Scaling.h"

#include <memory>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

// Awkward recipes for the writers, pages, prints and the schema.org round
// trip: scaled and unscaled, no category, no directions, missing times,
// markup characters and non-Latin text.
namespace ExportFixtures {

// Sets all four fields; the note is empty unless given.
inline MJIngredient ingredient(double amount, const QString &unit, const QString &name,
                               const QString &note = QString())
{
    MJIngredient line;
    line.setAmount(amount);
    line.setUnit(unit);
    line.setName(name);
    line.setNote(note);
    return line;
}

// Part of every fixture: a recipe with no stray defaults (author, date).
inline MJRecipe blank(const QString &name, qint64 id)
{
    MJRecipe recipe;
    // The ids are what Scaling stores its factors under; storeFactors uses 42 and 43.
    recipe.setRecipeID(id);
    recipe.setName(name);
    recipe.setAuthor(QString());
    // A fixed added date in UTC keeps exported text the same on every machine and in every time
    // zone.
    recipe.setAddedDate(QDateTime(QDate(2024, 3, 1), QTime(12, 0), QTimeZone::utc()));
    return recipe;
}

// The example of the plain-text format: Pancakes, exactly.
inline MJRecipe pancakes()
{
    MJRecipe recipe = blank(QStringLiteral("Pancakes"), 1);
    recipe.setCourse(QStringLiteral("Breakfast"));
    recipe.setCategories({QStringLiteral("French")});
    recipe.setRating(4);
    recipe.setDifficulty(2);
    recipe.setPrepTime(RecipeTime{QStringLiteral("10"), QStringLiteral("minutes")});
    // Present but empty: no cooking time.
    recipe.setCookTime(RecipeTime{QStringLiteral(""), QStringLiteral("")});
    recipe.setYield(MJYield::yieldWithAmount(QStringLiteral("4"), QStringLiteral("servings")));
    // 1.5 cup comes out as a fraction in text output; the eggs have no unit at all.
    recipe.setBaseIngredients({ingredient(1.5, QStringLiteral("cup"), QStringLiteral("flour")),
                               ingredient(2, QString(), QStringLiteral("eggs"))});
    recipe.setDirections({QStringLiteral("Mix."), QStringLiteral("Fry.")});
    return recipe;
}

// Scaled by 1.5 (the factor is stored by the caller: see storeFactors()).
inline MJRecipe scaled()
{
    // Id 42 is the one storeFactors gives the factor 1.5.
    MJRecipe recipe = blank(QStringLiteral("Shortbread"), 42);
    recipe.setSource(QStringLiteral("Grandmother"));
    recipe.setCourse(QStringLiteral("Dessert"));
    recipe.setCategories({QStringLiteral("Scottish"), QStringLiteral("Baking")});
    recipe.setRating(5);
    recipe.setDifficulty(1);
    recipe.setPrepTime(RecipeTime{QStringLiteral("20"), QStringLiteral("minutes")});
    recipe.setCookTime(RecipeTime{QStringLiteral("1"), QStringLiteral("hours")});
    recipe.setYield(MJYield::yieldWithAmount(QStringLiteral("16"), QStringLiteral("fingers")));
    recipe.setRecipeDescription(QStringLiteral("Crisp and pale."));
    recipe.setNote(QStringLiteral("Keeps a week."));
    // At 1.5 these amounts become 1/2 cup sugar, 375 grams butter, 0.225 teaspoon salt and 4.5
    // yolks.
    recipe.setBaseIngredients(
        {ingredient(1.0 / 3, QStringLiteral("cup"), QStringLiteral("sugar")),
         ingredient(250, QStringLiteral("grams"), QStringLiteral("butter"), QStringLiteral("soft")),
         ingredient(0.15, QStringLiteral("teaspoon"), QStringLiteral("salt")),
         ingredient(3, QString(), QStringLiteral("egg yolks"))});
    recipe.setDirections(
        {QStringLiteral("Cream the butter and sugar."), QStringLiteral("Bake until pale.")});
    return recipe;
}

// No category, no course, no ingredients, no directions, no yield; a cook
// time read without entries and a preparation time without its amount.
inline MJRecipe bare()
{
    // Id 43 has a factor of 2 stored, but with no ingredients there is nothing for it to scale.
    MJRecipe recipe = blank(QStringLiteral("Water"), 43);
    // A preparation time with a unit but no amount.
    recipe.setPrepTime(RecipeTime{QString(), QStringLiteral("minutes")});
    recipe.setCookTime(RecipeTime{});
    // A yield whose amount and unit are both empty strings.
    recipe.setYield(MJYield::yieldWithAmount(QString(), QString()));
    recipe.setNote(QString());
    return recipe;
}

inline MJRecipe markup()
{
    // Every text field carries &, <, > or quotes, which markup writers must escape; the text-file
    // export keeps them in the file name as they are.
    MJRecipe recipe = blank(QStringLiteral("Fish & Chips <Deluxe> \"Special\""), 44);
    recipe.setSource(QStringLiteral("Bob's <kitchen>"));
    recipe.setCourse(QStringLiteral("Main & Side"));
    recipe.setCategories({QStringLiteral("British <Pub>")});
    recipe.setRating(3);
    recipe.setPrepTime(RecipeTime{QStringLiteral("15"), QStringLiteral("minutes")});
    recipe.setCookTime(RecipeTime{QStringLiteral("10"), QStringLiteral("minutes")});
    recipe.setYield(MJYield::yieldWithAmount(QStringLiteral("2"), QStringLiteral("plates & more")));
    // The description also holds a line break and text that looks like a tag.
    recipe.setRecipeDescription(QStringLiteral("Crisp <b>batter</b> & soft fish.\nServe hot."));
    recipe.setNote(QStringLiteral("Use 'fresh' cod & <no> frozen."));
    recipe.setBaseIngredients(
        {ingredient(2, QStringLiteral("pounds"), QStringLiteral("cod & haddock"),
                    QStringLiteral("<skinned>")),
         ingredient(0.5, QStringLiteral("cup"), QStringLiteral("beer \"lager\""),
                    QStringLiteral("cold"))});
    // The degree sign adds a character outside ASCII to otherwise Latin text.
    recipe.setDirections(
        {QStringLiteral("Heat oil to 180 °C & fry < 5 min."), QStringLiteral("Drain on <paper>.")});
    return recipe;
}

inline MJRecipe nonLatin()
{
    // Cyrillic and Greek text in every field, checking that writers and file names keep multi-byte
    // characters.
    MJRecipe recipe = blank(QStringLiteral("Борщ"), 45);
    recipe.setCourse(QStringLiteral("Обед"));
    recipe.setCategories({QStringLiteral("Українська")});
    recipe.setRating(2);
    recipe.setDifficulty(3);
    recipe.setPrepTime(RecipeTime{QStringLiteral("30"), QStringLiteral("minutes")});
    recipe.setCookTime(RecipeTime{QStringLiteral("2"), QStringLiteral("hours")});
    recipe.setYield(MJYield::yieldWithAmount(QStringLiteral("6"), QStringLiteral("порций")));
    recipe.setRecipeDescription(QStringLiteral("Σούπα με παντζάρια."));
    recipe.setBaseIngredients({ingredient(2, QStringLiteral("litres"), QStringLiteral("вода"),
                                          QStringLiteral("холодная")),
                               ingredient(3, QString(), QStringLiteral("свёклы"))});
    recipe.setDirections(
        {QStringLiteral("Варить 2 часа."), QStringLiteral("Подавать со сметаной.")});
    return recipe;
}

// Pairs a data-row name with its recipe; the C string form suits QTest::newRow.
struct Row
{
    const char *name;
    MJRecipe recipe;
};

// Builds all five recipes again on each call, so each caller gets its own copies.
inline QList<Row> awkwardRecipes()
{
    return {{"pancakes", pancakes()},
            {"scaled", scaled()},
            {"bare", bare()},
            {"markup", markup()},
            {"non-latin", nonLatin()}};
}

// Rebuilds the whole list for each lookup; a name not in the list gives a default MJRecipe.
inline MJRecipe recipeNamed(const QString &name)
{
    for (const Row &row : awkwardRecipes()) {
        if (name == QLatin1String(row.name))
            return row.recipe;
    }
    return MJRecipe();
}

// The scaled fixture at 1.5, and the bare one at 2 (it has no ingredients).
inline void storeFactors()
{
    // Factors are kept per recipe id, outside the recipes themselves, so they must be stored
    // before an export reads them.
    Scaling::storeFactor(42, 1.5);
    Scaling::storeFactor(43, 2);
}

// The default unit table, read only, installed as the shared table.
inline std::unique_ptr<MJMeasurementController> defaultUnitTable(const QString &folder)
{
    // The unit table is read from Units.plist in the given folder.
    MJMeasurementController::Options options;
    options.unitsFile = folder + QStringLiteral("/Units.plist");
    options.readOnly = true;
    auto table = std::make_unique<MJMeasurementController>(options);
    // The shared instance holds only a raw pointer while the caller owns the table, so the caller
    // must clear the shared instance before the table is destroyed, as cleanup does.
    MJMeasurementController::setSharedInstance(table.get());
    return table;
}

} // namespace ExportFixtures
