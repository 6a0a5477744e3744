// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/MJRecipeMLOutput.h"

#include "library/MJRecipe.h"
#include "support/ListHelpers.h"
#include "support/TextHelpers.h"

namespace MJRecipeMLOutput {

namespace {

QString escaped(const QString &text)
{
    return Text::escapeXMLText(text);
}

QString headChild(const char *tag, const QString &value)
{
    if (value.isEmpty())
        return QString();
    return QStringLiteral("\t\t\t<%1>%2</%1>\n").arg(QLatin1String(tag), escaped(value));
}

QString time(const char *type, const RecipeTime &time)
{
    return QStringLiteral("\t\t\t<preptime type=\"%1\">\n"
                          "\t\t\t\t<qty>%2</qty>\n"
                          "\t\t\t\t<timeunit>%3</timeunit>\n"
                          "\t\t\t</preptime>\n")
        .arg(QLatin1String(type), escaped(time.time), escaped(time.unit));
}

} // namespace

QString getXMLFromRecipe(const MJRecipe &recipe)
{
    return getXMLFromRecipe(recipe, recipe.baseIngredients());
}

QString getXMLFromRecipe(const MJRecipe &recipe, const QList<MJIngredient> &ingredients)
{
    return getXMLBegin() +
           getTitle(recipe.name(), recipe.subtitle(), recipe.version(), recipe.source(),
                    recipe.categories(), recipe.prepTime(), recipe.cookTime(), recipe.yield()) +
           getIngredients(ingredients) + getDirections(recipe.directions()) +
           getDescription(recipe.recipeDescription()) + getNote(recipe.note()) + getXMLEnd();
}

QString getXMLBegin()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<!DOCTYPE recipeml PUBLIC \"-//FormatData//DTD RecipeML 0.5//EN\" "
                          "\"http://www.formatdata.com/recipeml/recipeml.dtd\">\n"
                          "<recipeml version=\"0.5\" generator=\"Marjolen v1.0\">\n"
                          "\t<recipe>\n");
}

QString getTitle(const QString &name, const QString &subTitle, const QString &version,
                 const QString &source, const QStringList &categories,
                 const std::optional<RecipeTime> &prepTime,
                 const std::optional<RecipeTime> &cookTime, const std::optional<MJYield> &yield)
{
    QString head = QStringLiteral("\t\t<head>\n");
    head += getTitle(name);
    head += getSubTitle(subTitle);
    head += getVersion(version);
    head += getSource(source);
    head += getCategories(categories);
    if (prepTime)
        head += getPrepTime(*prepTime);
    if (cookTime)
        head += getCookingTime(*cookTime);
    if (yield)
        head += getYield(*yield);
    head += QStringLiteral("\t\t</head>\n");
    return head;
}

QString getTitle(const QString &name)
{
    return headChild("title", name);
}

QString getSubTitle(const QString &subTitle)
{
    return headChild("subtitle", subTitle);
}

QString getVersion(const QString &version)
{
    return headChild("version", version);
}

QString getSource(const QString &source)
{
    return headChild("source", source);
}

QString getCategories(const QStringList &categories)
{
    if (categories.isEmpty())
        return QString();
    QString out = QStringLiteral("\t\t\t<categories>\n");
    for (const QString &category : categories)
        out += QStringLiteral("\t\t\t\t<cat>%1</cat>\n").arg(escaped(category));
    out += QStringLiteral("\t\t\t</categories>\n");
    return out;
}

QString getPrepTime(const RecipeTime &prepTime)
{
    return time("preparation", prepTime);
}

QString getCookingTime(const RecipeTime &cookTime)
{
    return time("cooking", cookTime);
}

QString getYield(const MJYield &yield)
{
    return QStringLiteral("\t\t\t<yield>\n"
                          "\t\t\t\t<qty>%1</qty>\n"
                          "\t\t\t\t<unit>%2</unit>\n"
                          "\t\t\t</yield>\n")
        .arg(escaped(yield.amount()), escaped(yield.unit()));
}

QString getIngredients(const QList<MJIngredient> &ingredients)
{
    QString out = QStringLiteral("\t\t<ingredients>\n");
    for (const MJIngredient &ingredient : ingredients) {
        out += QStringLiteral("\t\t\t<ing>\n"
                              "\t\t\t\t<amt>\n"
                              "\t\t\t\t\t<qty>%1</qty>\n"
                              "\t\t\t\t\t<unit>%2</unit>\n"
                              "\t\t\t\t</amt>\n"
                              "\t\t\t\t<item>%3</item>\n"
                              "\t\t\t\t<ing-note>%4</ing-note>\n"
                              "\t\t\t</ing>\n")
                   .arg(escaped(ingredient.improperFractionAmount()), escaped(ingredient.unit()),
                        escaped(ingredient.name()), escaped(ingredient.note()));
    }
    out += QStringLiteral("\t\t</ingredients>\n");
    return out;
}

QString getDirections(const QStringList &directions)
{
    QString out = QStringLiteral("\t\t<directions>\n");
    if (!Lists::isEmpty(directions)) {
        for (const QString &direction : directions)
            out += QStringLiteral("\t\t\t<step>%1</step>\n").arg(escaped(direction));
    }
    out += QStringLiteral("\t\t</directions>\n");
    return out;
}

QString getDescription(const QString &description)
{
    if (description.isEmpty())
        return QString();
    return QStringLiteral("\t\t<description>%1</description>\n").arg(escaped(description));
}

QString getNote(const QString &note)
{
    if (note.isEmpty())
        return QString();
    return QStringLiteral("\t\t<note>%1</note>\n").arg(escaped(note));
}

QString getXMLEnd()
{
    return QStringLiteral("\t</recipe>\n</recipeml>");
}

} // namespace MJRecipeMLOutput
