// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/MJRecipeMLOutput.h"

#include "library/MJRecipe.h"
#include "support/ListHelpers.h"
#include "support/TextHelpers.h"

namespace MJRecipeMLOutput {

namespace {

// The document is built by appending to one string: a recipe is written
// for every save and every imported recipe.
void appendEscaped(QString &out, const QString &text)
{
    // Every element value passes through here, so user text is escaped for XML and cannot open or
    // close tags of its own.
    out += Text::escapeXMLText(text);
}

// Writes one line: indent, opening tag, escaped value, closing tag, newline. The tag is written as
// given, unescaped. For example, indent "\t\t\t", tag "title" and value "Soup" give
// "\t\t\t<title>Soup</title>\n". An empty value still yields the element, with nothing between its
// tags.
void appendElement(QString &out, QLatin1StringView indent, QLatin1StringView tag,
                   const QString &value)
{
    out += indent;
    out += u'<';
    out += tag;
    out += u'>';
    appendEscaped(out, value);
    out += QLatin1StringView("</");
    out += tag;
    out += QLatin1StringView(">\n");
}

void appendHeadChild(QString &out, QLatin1StringView tag, const QString &value)
{
    // A head child with an empty value is left out entirely, so a recipe without a subtitle has no
    // subtitle element at all.
    if (!value.isEmpty())
        appendElement(out, QLatin1StringView("\t\t\t"), tag, value);
}

// Preparation and cooking times share the preptime element and differ only in its type attribute.
// qty and timeunit are always written, even when empty.
void appendTime(QString &out, QLatin1StringView type, const RecipeTime &time)
{
    out += QLatin1StringView("\t\t\t<preptime type=\"");
    out += type;
    out += QLatin1StringView("\">\n");
    appendElement(out, QLatin1StringView("\t\t\t\t"), QLatin1StringView("qty"), time.time);
    appendElement(out, QLatin1StringView("\t\t\t\t"), QLatin1StringView("timeunit"), time.unit);
    out += QLatin1StringView("\t\t\t</preptime>\n");
}

void appendCategories(QString &out, const QStringList &categories)
{
    // An empty list writes nothing, not even an empty categories wrapper.
    if (categories.isEmpty())
        return;
    out += QLatin1StringView("\t\t\t<categories>\n");
    for (const QString &category : categories)
        appendElement(out, QLatin1StringView("\t\t\t\t"), QLatin1StringView("cat"), category);
    out += QLatin1StringView("\t\t\t</categories>\n");
}

// Both qty and unit are written every time, even when the yield's amount or unit is empty.
void appendYield(QString &out, const MJYield &yield)
{
    out += QLatin1StringView("\t\t\t<yield>\n");
    appendElement(out, QLatin1StringView("\t\t\t\t"), QLatin1StringView("qty"), yield.amount());
    appendElement(out, QLatin1StringView("\t\t\t\t"), QLatin1StringView("unit"), yield.unit());
    out += QLatin1StringView("\t\t\t</yield>\n");
}

// The head wrapper is always written, even when every child is empty or absent. Its children come
// in a fixed order: title, subtitle, version, source, categories, preparation time, cooking time,
// yield. The optional times and the yield appear only when they hold a value.
void appendHead(QString &out, const QString &name, const QString &subTitle, const QString &version,
                const QString &source, const QStringList &categories,
                const std::optional<RecipeTime> &prepTime,
                const std::optional<RecipeTime> &cookTime, const std::optional<MJYield> &yield)
{
    out += QLatin1StringView("\t\t<head>\n");
    appendHeadChild(out, QLatin1StringView("title"), name);
    appendHeadChild(out, QLatin1StringView("subtitle"), subTitle);
    appendHeadChild(out, QLatin1StringView("version"), version);
    appendHeadChild(out, QLatin1StringView("source"), source);
    appendCategories(out, categories);
    if (prepTime)
        appendTime(out, QLatin1StringView("preparation"), *prepTime);
    if (cookTime)
        appendTime(out, QLatin1StringView("cooking"), *cookTime);
    if (yield)
        appendYield(out, *yield);
    out += QLatin1StringView("\t\t</head>\n");
}

// The ingredients wrapper is always written, even for an empty list. Each ing holds an amt (qty
// from improperFractionAmount, then unit), then item and ing-note. Unlike the head, empty values
// here still produce their elements.
void appendIngredients(QString &out, const QList<MJIngredient> &ingredients)
{
    out += QLatin1StringView("\t\t<ingredients>\n");
    for (const MJIngredient &ingredient : ingredients) {
        out += QLatin1StringView("\t\t\t<ing>\n\t\t\t\t<amt>\n");
        appendElement(out, QLatin1StringView("\t\t\t\t\t"), QLatin1StringView("qty"),
                      ingredient.improperFractionAmount());
        appendElement(out, QLatin1StringView("\t\t\t\t\t"), QLatin1StringView("unit"),
                      ingredient.unit());
        out += QLatin1StringView("\t\t\t\t</amt>\n");
        appendElement(out, QLatin1StringView("\t\t\t\t"), QLatin1StringView("item"),
                      ingredient.name());
        appendElement(out, QLatin1StringView("\t\t\t\t"), QLatin1StringView("ing-note"),
                      ingredient.note());
        out += QLatin1StringView("\t\t\t</ing>\n");
    }
    out += QLatin1StringView("\t\t</ingredients>\n");
}

void appendDirections(QString &out, const QStringList &directions)
{
    // The directions wrapper is always written, so a recipe without steps gets an empty directions
    // element.
    out += QLatin1StringView("\t\t<directions>\n");
    if (!Lists::isEmpty(directions)) {
        for (const QString &direction : directions)
            appendElement(out, QLatin1StringView("\t\t\t"), QLatin1StringView("step"), direction);
    }
    out += QLatin1StringView("\t\t</directions>\n");
}

// Used for the trailing elements that sit at the head's depth (two tabs). Like the head children,
// they are skipped when empty.
void appendOptional(QString &out, QLatin1StringView tag, const QString &value)
{
    if (!value.isEmpty())
        appendElement(out, QLatin1StringView("\t\t"), tag, value);
}

// Runs an appending function on a fresh string and returns the result. Each fragment getter below
// therefore yields exactly the text the same writer produces inside a whole document.
template<typename Append> QString built(Append append)
{
    QString out;
    append(out);
    return out;
}

} // namespace

QString getXMLFromRecipe(const MJRecipe &recipe)
{
    // Without an explicit list, the recipe's base ingredients are written.
    return getXMLFromRecipe(recipe, recipe.baseIngredients());
}

QString getXMLFromRecipe(const MJRecipe &recipe, const QList<MJIngredient> &ingredients)
{
    QString out;
    // A size guess to avoid repeated regrowth: 10 ingredients reserve 2048 + 2560 = 4608
    // characters. A longer document still grows as needed.
    out.reserve(2048 + 256 * ingredients.size());
    // The document follows a fixed order: prolog and opening tags, head, ingredients, directions,
    // description, note, then closing tags. getXMLBegin opens the recipe element that getXMLEnd
    // closes, so the two must stay paired.
    out += getXMLBegin();
    appendHead(out, recipe.name(), recipe.subtitle(), recipe.version(), recipe.source(),
               recipe.categories(), recipe.prepTime(), recipe.cookTime(), recipe.yield());
    appendIngredients(out, ingredients);
    appendDirections(out, recipe.directions());
    appendOptional(out, QLatin1StringView("description"), recipe.recipeDescription());
    appendOptional(out, QLatin1StringView("note"), recipe.note());
    out += getXMLEnd();
    return out;
}

QString getXMLBegin()
{
    // Holds the XML declaration, the doctype and the root with its version and generator
    // attributes. It ends after opening the recipe element.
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
    // Despite its name, this form returns the whole head block, wrapper included.
    return built([&](QString &out) {
        appendHead(out, name, subTitle, version, source, categories, prepTime, cookTime, yield);
    });
}

QString getTitle(const QString &name)
{
    // The one-argument form returns only the title line, and an empty string when the name is
    // empty.
    return built([&](QString &out) { appendHeadChild(out, QLatin1StringView("title"), name); });
}

QString getSubTitle(const QString &subTitle)
{
    return built(
        [&](QString &out) { appendHeadChild(out, QLatin1StringView("subtitle"), subTitle); });
}

QString getVersion(const QString &version)
{
    return built(
        [&](QString &out) { appendHeadChild(out, QLatin1StringView("version"), version); });
}

QString getSource(const QString &source)
{
    return built([&](QString &out) { appendHeadChild(out, QLatin1StringView("source"), source); });
}

QString getCategories(const QStringList &categories)
{
    return built([&](QString &out) { appendCategories(out, categories); });
}

// Returns the preptime block with type "preparation", including its qty and timeunit even when
// they are empty.
QString getPrepTime(const RecipeTime &prepTime)
{
    return built(
        [&](QString &out) { appendTime(out, QLatin1StringView("preparation"), prepTime); });
}

QString getCookingTime(const RecipeTime &cookTime)
{
    return built([&](QString &out) { appendTime(out, QLatin1StringView("cooking"), cookTime); });
}

QString getYield(const MJYield &yield)
{
    return built([&](QString &out) { appendYield(out, yield); });
}

QString getIngredients(const QList<MJIngredient> &ingredients)
{
    return built([&](QString &out) { appendIngredients(out, ingredients); });
}

QString getDirections(const QStringList &directions)
{
    return built([&](QString &out) { appendDirections(out, directions); });
}

QString getDescription(const QString &description)
{
    return built(
        [&](QString &out) { appendOptional(out, QLatin1StringView("description"), description); });
}

QString getNote(const QString &note)
{
    return built([&](QString &out) { appendOptional(out, QLatin1StringView("note"), note); });
}

QString getXMLEnd()
{
    // Closes the recipe and root elements opened by getXMLBegin. No newline follows the last tag.
    return QStringLiteral("\t</recipe>\n</recipeml>");
}

} // namespace MJRecipeMLOutput
