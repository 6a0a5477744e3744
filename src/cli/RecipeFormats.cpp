// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RecipeFormats.h"

#include "export/JsonLdOutput.h"
#include "export/MJHTMLOutput.h"
#include "export/MJTextOutput.h"
#include "library/MJRecipe.h"
#include "library/MJRecipeMLOutput.h"
#include "platform/VariantJson.h"
#include "units/KitchenRounding.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// A recipe time becomes a JSON object with its number and unit as stored.
QJsonObject time(const RecipeTime &t)
{
    return QJsonObject{{QStringLiteral("time"), t.time}, {QStringLiteral("unit"), t.unit}};
}

QJsonObject details(const MJRecipe &recipe)
{
    // The full form starts from summary, so "json" carries every summary key plus the fields added
    // below.
    QJsonObject object = RecipeFormats::summary(recipe);
    QJsonArray ingredients;
    // Ingredient lines come from ShownIngredients, one object per line with its amount, unit, name
    // and note.
    for (const ShownIngredient &line : ShownIngredients::forRecipe(recipe)) {
        ingredients.append(QJsonObject{{QStringLiteral("amount"), line.amount},
                                       {QStringLiteral("unit"), line.unit},
                                       {QStringLiteral("name"), line.name},
                                       {QStringLiteral("note"), line.note}});
    }
    object.insert(QStringLiteral("subtitle"), recipe.subtitle());
    object.insert(QStringLiteral("source"), recipe.source());
    object.insert(QStringLiteral("author"), recipe.author());
    object.insert(QStringLiteral("version"), recipe.version());
    object.insert(QStringLiteral("prepTime"), time(recipe.prepTime()));
    object.insert(QStringLiteral("cookTime"), time(recipe.cookTime()));
    object.insert(QStringLiteral("ingredients"), ingredients);
    object.insert(QStringLiteral("directions"), QJsonArray::fromStringList(recipe.directions()));
    object.insert(QStringLiteral("description"), recipe.recipeDescription());
    object.insert(QStringLiteral("note"), recipe.note());
    object.insert(QStringLiteral("cooked"), recipe.cooked());
    object.insert(QStringLiteral("online"), recipe.online());
    object.insert(QStringLiteral("dontConvert"), recipe.dontConvert());
    return object;
}

} // namespace

namespace RecipeFormats {

QByteArray bytes(const MJRecipe &recipe, const QString &format)
{
    // Format names are compared exactly; any other name, "text" included, falls through to plain
    // text at the end.
    if (format == QLatin1String("html"))
        return MJHTMLOutput::dataOutputWithRecipe(recipe);
    if (format == QLatin1String("recipeml"))
        return MJRecipeMLOutput::getXMLFromRecipe(recipe,
                                                  ShownIngredients::roundedForRecipe(recipe))
            .toUtf8();
    if (format == QLatin1String("jsonld"))
        return JsonLdOutput::documentForRecipe(recipe);
    if (format == QLatin1String("json"))
        return QJsonDocument(details(recipe)).toJson(QJsonDocument::Indented);
    return MJTextOutput::stringOutputWithRecipe(recipe).toUtf8();
}

// The names match those of bytes. An unknown format maps to "txt", just as bytes falls back to
// plain text.
QString extension(const QString &format)
{
    if (format == QLatin1String("html"))
        return QStringLiteral("html");
    if (format == QLatin1String("recipeml"))
        return QStringLiteral("xml");
    if (format == QLatin1String("jsonld") || format == QLatin1String("json"))
        return QStringLiteral("json");
    return QStringLiteral("txt");
}

QString render(const MJRecipe &recipe, const QString &format)
{
    // The bytes are read as UTF-8. A line feed is appended only when missing, so empty output
    // becomes a single empty line.
    QString text = QString::fromUtf8(bytes(recipe, format));
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    return text;
}

QJsonObject summary(const MJRecipe &recipe)
{
    // The added date goes through variantToJson; the other values are placed into JSON directly.
    return QJsonObject{
        {QStringLiteral("id"), recipe.recipeID()},
        {QStringLiteral("name"), recipe.name()},
        {QStringLiteral("categories"), QJsonArray::fromStringList(recipe.categories())},
        {QStringLiteral("course"), recipe.course()},
        {QStringLiteral("rating"), recipe.rating()},
        {QStringLiteral("difficulty"), recipe.difficulty()},
        {QStringLiteral("yield"), recipe.yield().description()},
        {QStringLiteral("added"), variantToJson(recipe.addedDate())},
    };
}

} // namespace RecipeFormats
