// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/JsonLdRecipeReader.h"

#include "import/MJFlexibleTextParser.h"
#include "import/TextDecoding.h"
#include "support/IsoDuration.h"
#include "support/TextHelpers.h"

#include <cmath>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Web pages nest deeply in their markup, never in their recipe data.
constexpr int MaximumDepth = 32;
// A page of recipes holds dozens, not thousands.
constexpr qsizetype MaximumRecipes = 1000;
// A picture carried in the data itself (our own export writes one).
constexpr qsizetype MaximumPictureBytes = 32 * 1024 * 1024;

// Case-blind search for ASCII markup in a page.
qsizetype indexOfMarkup(const QString &text, QLatin1StringView markup, qsizetype from)
{
    // Qt compares case-blind here, so "<SCRIPT" and "<Script" both match "<script".
    return text.indexOf(markup, from, Qt::CaseInsensitive);
}

// Character references as pages write them inside their data: &amp;,
// &quot;, &#39;, &#x2019; and the common named ones. One pass: "&amp;lt;"
// becomes "&lt;".
QString decodedEntities(const QString &text)
{
    // Text without an ampersand is returned as it is, skipping the copy and the scan.
    if (!text.contains(u'&'))
        return text;
    // Any name not in this table, such as "copy", is kept as written.
    static const QHash<QString, QString> named{
        {QStringLiteral("amp"), QStringLiteral("&")},
        {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},
        {QStringLiteral("nbsp"), QStringLiteral(" ")},
        {QStringLiteral("deg"), QStringLiteral("\u00B0")},
        {QStringLiteral("frac12"), QStringLiteral("\u00BD")},
        {QStringLiteral("frac14"), QStringLiteral("\u00BC")},
        {QStringLiteral("frac34"), QStringLiteral("\u00BE")},
        {QStringLiteral("ndash"), QStringLiteral("\u2013")},
        {QStringLiteral("mdash"), QStringLiteral("\u2014")},
        {QStringLiteral("hellip"), QStringLiteral("\u2026")},
        {QStringLiteral("rsquo"), QStringLiteral("\u2019")},
        {QStringLiteral("lsquo"), QStringLiteral("\u2018")},
        {QStringLiteral("rdquo"), QStringLiteral("\u201D")},
        {QStringLiteral("ldquo"), QStringLiteral("\u201C")},
    };
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        // A reference runs from & to the next semicolon. When that semicolon is more than 12
        // characters on, or missing, the & is copied as plain text and reading goes on at the next
        // character.
        const qsizetype end = c == u'&' ? text.indexOf(u';', i + 1) : -1;
        if (end < 0 || end - i > 12) {
            out += c;
            ++i;
            continue;
        }
        const QString name = text.mid(i + 1, end - i - 1);
        QString replacement;
        if (name.startsWith(u'#')) {
            bool ok = false;
            const bool hex = name.size() > 1 && (name.at(1) == u'x' || name.at(1) == u'X');
            // A "#" name is read as decimal, or as hexadecimal after "#x" or "#X": "&#x2019;"
            // gives the code 0x2019.
            const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            // Zero, codes beyond the last Unicode code point, and surrogate codes cannot form a
            // character, so such references stay as written.
            const bool usable =
                ok && code != 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
            if (usable) {
                const char32_t character = code;
                replacement = QString::fromUcs4(&character, 1);
            }
        } else {
            replacement = named.value(name);
        }
        // For an unknown or unusable reference only the & is consumed. The rest of its name is
        // then copied as ordinary text on later passes of the loop.
        if (replacement.isEmpty()) {
            out += c;
            ++i;
            continue;
        }
        out += replacement;
        // Reading resumes just past the semicolon, so the replacement itself is never scanned
        // again.
        i = end + 1;
    }
    return out;
}

QString cleanText(const QString &text)
{
    return Text::trimWhitespaceAndNewlines(decodedEntities(text));
}

// A text of the data: a string, a number, or the first usable element of a
// list; empty for anything else.
QString textOf(const QJsonValue &value, int depth = 0)
{
    if (value.isString())
        return cleanText(value.toString());
    // Numbers are formatted with two decimals before trailing zeros are stripped, so 1.234 is
    // first rounded to "1.23".
    if (value.isDouble())
        return Text::stringByStrippingDecimalZeroes(QString::number(value.toDouble(), 'f', 2));
    // Lists are followed at most four levels deep. Deeper nesting gives an empty text, which
    // bounds the recursion.
    if (value.isArray() && depth < 4) {
        for (const QJsonValue &element : value.toArray()) {
            const QString text = textOf(element, depth + 1);
            if (!text.isEmpty())
                return text;
        }
    }
    return QString();
}

QStringList textsOf(const QJsonValue &value)
{
    QStringList texts;
    if (value.isArray()) {
        for (const QJsonValue &element : value.toArray()) {
            // Elements start at depth 1, so each of them may hold lists only three more levels
            // deep.
            const QString text = textOf(element, 1);
            if (!text.isEmpty())
                texts.append(text);
        }
    } else if (const QString text = textOf(value); !text.isEmpty()) {
        texts.append(text);
    }
    return texts;
}

// A person or an object with a name ("author", "publisher"), or a plain text.
QString nameOf(const QJsonValue &value)
{
    if (value.isObject())
        return textOf(value.toObject().value(QStringLiteral("name")));
    // Of a list only the first entry counts. If that entry yields no name, the result is empty,
    // even when later entries have one.
    if (value.isArray() && !value.toArray().isEmpty())
        return nameOf(value.toArray().first());
    return textOf(value);
}

bool isOfType(const QJsonObject &object, QLatin1StringView type)
{
    const QJsonValue value = object.value(QStringLiteral("@type"));
    // A single @type is wrapped in a list, so the single form and the list form are checked the
    // same way.
    const QJsonArray types = value.isArray() ? value.toArray() : QJsonArray{value};
    for (const QJsonValue &entry : types) {
        QString name = entry.toString();
        name = name.mid(name.lastIndexOf(u'/') + 1);
        name = name.mid(name.lastIndexOf(u':') + 1);
        if (name.compare(type, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void collectRecipes(const QJsonValue &value, QList<QJsonObject> &recipes, int depth)
{
    // Depth guards against deep nesting, and the count stops the walk once the limit of recipes is
    // reached.
    if (depth > MaximumDepth || recipes.size() >= MaximumRecipes)
        return;
    if (value.isArray()) {
        for (const QJsonValue &element : value.toArray())
            collectRecipes(element, recipes, depth + 1);
        return;
    }
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    // A Recipe object is taken whole and not searched further, so a recipe nested inside another
    // recipe is not collected on its own.
    if (isOfType(object, QLatin1StringView("Recipe"))) {
        recipes.append(object);
        return;
    }
    // Any other object is searched through all of its values, so a recipe under any key or inside
    // any list of it is found.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        collectRecipes(it.value(), recipes, depth + 1);
}

// The steps of "recipeInstructions": one text, a list of texts, HowToSteps,
// and HowToSections whose names stand before their steps.
void collectSteps(const QJsonValue &value, QStringList &steps, int depth)
{
    if (depth > MaximumDepth)
        return;
    if (value.isString()) {
        // A single text is split at line breaks, and each nonblank line becomes one step.
        for (const QString &line : decodedEntities(value.toString()).split(u'\n')) {
            const QString step = Text::trimWhitespaceAndNewlines(line);
            if (!step.isEmpty())
                steps.append(step);
        }
        return;
    }
    if (value.isArray()) {
        for (const QJsonValue &element : value.toArray())
            collectSteps(element, steps, depth + 1);
        return;
    }
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    const QJsonValue items = object.value(QStringLiteral("itemListElement"));
    // An object with itemListElement is a section. Its name, given a trailing colon if it lacks
    // one, goes in as a step before the section's own steps.
    if (!items.isUndefined()) {
        if (const QString name = textOf(object.value(QStringLiteral("name"))); !name.isEmpty())
            steps.append(name.endsWith(u':') ? name : name + QLatin1Char(':'));
        collectSteps(items, steps, depth + 1);
        return;
    }
    // A step's text is preferred, and its name stands in only when the text is empty.
    QString text = textOf(object.value(QStringLiteral("text")));
    if (text.isEmpty())
        text = textOf(object.value(QStringLiteral("name")));
    if (!text.isEmpty())
        steps.append(text);
}

QList<MJIngredient> ingredientsOf(const QJsonObject &object)
{
    // "ingredients" is read only when "recipeIngredient" is absent altogether, not when it is
    // present but empty.
    QJsonValue lines = object.value(QStringLiteral("recipeIngredient"));
    if (lines.isUndefined())
        lines = object.value(QStringLiteral("ingredients"));
    QList<MJIngredient> ingredients;
    for (QString line : textsOf(lines)) {
        // A tab would read as two columns of a table.
        line.replace(u'\t', u' ');
        // Each line goes through the free-text parser, which returns a list, and all of that list
        // is appended.
        ingredients += MJFlexibleTextParser::ingredientsFromLine(line);
    }
    return ingredients;
}

std::optional<RecipeTime> timeOf(const QJsonValue &value)
{
    const QString text = textOf(value);
    if (text.isEmpty())
        return std::nullopt;
    // The duration form is tried first. Otherwise the free-text time parser reads the text, and a
    // result with an empty time counts as no time at all.
    if (const std::optional<IsoDuration::Time> time = IsoDuration::toTime(text))
        return RecipeTime{time->amount, time->unit};
    const RecipeTime time = MJFlexibleTextParser::timeFromString(text);
    if (time.time.isEmpty())
        return std::nullopt;
    return time;
}

// "4 servings", "4-6", "12 cookies" or a number: the first word is the
// amount when it starts with a digit.
std::optional<MJYield> yieldOf(const QJsonValue &value)
{
    const QString text = textOf(value);
    if (text.isEmpty())
        return std::nullopt;
    const qsizetype blank = text.indexOf(u' ');
    const QString first = blank < 0 ? text : text.left(blank);
    // The text comes trimmed from textOf, so first is never empty and has no leading blank. A
    // yield that does not start with a digit, like "one loaf", is kept whole as the unit with no
    // amount.
    if (!first.at(0).isDigit())
        return MJYield::yieldWithAmount(QString(), text);
    const QString rest = blank < 0 ? QString() : Text::trimWhitespace(text.mid(blank + 1));
    // "4-6" gives the amount "4-6" with the unit "servings", and "12 cookies" gives 12 with the
    // unit "cookies".
    return MJYield::yieldWithAmount(first, rest.isEmpty() ? QStringLiteral("servings") : rest);
}

int ratingOf(const QJsonValue &value)
{
    // A value that is not an object becomes an empty object. The rating value then falls back to
    // 0, so the result is 0.
    const QJsonObject rating = value.toObject();
    auto number = [&rating](const char *key, double fallback) {
        bool ok = false;
        const double read = textOf(rating.value(QLatin1String(key))).toDouble(&ok);
        return ok && std::isfinite(read) ? read : fallback;
    };
    const double best = number("bestRating", 5);
    const double ratingValue = number("ratingValue", 0);
    if (best <= 0 || ratingValue <= 0)
        return 0;
    // The rating is scaled to five points: 8.6 of 10 gives 4.3, which rounds to 4. A value above
    // best is clamped to 5.
    return int(std::clamp(std::round(ratingValue / best * 5), 0.0, 5.0));
}

QImage pictureOf(const QJsonValue &value, int depth = 0)
{
    // Nesting deeper than four levels gives no picture, which bounds the recursion over lists.
    if (depth > 4)
        return QImage();
    if (value.isArray()) {
        for (const QJsonValue &element : value.toArray()) {
            const QImage image = pictureOf(element, depth + 1);
            if (!image.isNull())
                return image;
        }
        return QImage();
    }
    const QString address = value.isObject()
                                ? value.toObject().value(QStringLiteral("url")).toString()
                                : value.toString();
    // Pictures elsewhere on the web are not fetched; one carried in the data is read.
    const QLatin1StringView prefix("data:image/");
    const qsizetype comma = address.indexOf(u',');
    // Only a base64 data address is decoded. The length check rejects, before any decoding, base64
    // text longer than 32 MiB of bytes would need, since four characters carry three bytes.
    if (!address.startsWith(prefix) || comma < 0 ||
        !address.left(comma).endsWith(QLatin1String(";base64")) ||
        address.size() - comma > MaximumPictureBytes * 4 / 3 + 4)
        return QImage();
    // A payload that decodes to no known image format gives a null image, which the caller treats
    // as no picture.
    return QImage::fromData(QByteArray::fromBase64(address.mid(comma + 1).toLatin1()));
}

// Pages of old browsers' days wrap their data in comment marks. (Line
// breaks inside JSON texts, which pages also write, Qt's reader takes.)
QJsonDocument parseLenient(QString text)
{
    text = Text::trimWhitespaceAndNewlines(text);
    // Each opening mark is removed at most once, in this order, so one text can lose "<!--" and
    // then a CDATA mark right after it.
    for (const char *mark : {"<!--", "//<![CDATA[", "<![CDATA["}) {
        if (text.startsWith(QLatin1String(mark)))
            text = text.mid(qsizetype(qstrlen(mark)));
    }
    for (const char *mark : {"-->", "//]]>", "]]>"}) {
        if (text.endsWith(QLatin1String(mark)))
            text.chop(qsizetype(qstrlen(mark)));
    }
    // Text that still is not JSON gives a null document. rootOf turns that into a null value, in
    // which collectRecipes finds nothing.
    return QJsonDocument::fromJson(text.toUtf8());
}

QJsonValue rootOf(const QJsonDocument &document)
{
    if (document.isArray())
        return document.array();
    if (document.isObject())
        return document.object();
    return QJsonValue();
}

} // namespace

namespace JsonLdRecipeReader {

QList<MJRecipe> recipesWithContentsOfFile(const QString &path)
{
    const QString text = TextDecoding::readImportFile(path);
    if (text.isNull())
        return {};
    return recipesWithText(text);
}

QList<MJRecipe> recipesWithData(const QByteArray &bytes)
{
    return recipesWithText(TextDecoding::decode(bytes));
}

QList<MJRecipe> recipesWithText(const QString &text)
{
    const QString trimmed = Text::trimWhitespaceAndNewlines(text);
    QStringList documents;
    // Text that begins like JSON is read as one document. Anything else is treated as a page, and
    // only its ld+json script blocks are read.
    if (trimmed.startsWith(u'{') || trimmed.startsWith(u'['))
        documents.append(trimmed);
    else
        documents = scriptsOfPage(text);
    QList<MJRecipe> recipes;
    for (const QString &document : documents) {
        for (const QJsonObject &object : recipeObjects(rootOf(parseLenient(document)))) {
            // The limit counts recipes across all the scripts of a page together, not per script.
            if (recipes.size() >= MaximumRecipes)
                return recipes;
            const MJRecipe recipe = recipeFromObject(object);
            // Objects that yield no name, from either name or headline, are dropped.
            if (!recipe.name().isEmpty())
                recipes.append(recipe);
        }
    }
    return recipes;
}

QStringList scriptsOfPage(const QString &html)
{
    QStringList scripts;
    qsizetype at = 0;
    while (true) {
        const qsizetype open = indexOfMarkup(html, QLatin1StringView("<script"), at);
        if (open < 0)
            break;
        const qsizetype tagEnd = html.indexOf(u'>', open);
        if (tagEnd < 0)
            break;
        // The close is searched only after the opening tag's end, so a script's text stops at the
        // first "</script" inside it.
        const qsizetype close = indexOfMarkup(html, QLatin1StringView("</script"), tagEnd + 1);
        if (close < 0)
            break;
        const QString tag = html.mid(open, tagEnd - open);
        // The type attribute, however it is quoted.
        const qsizetype type = indexOfMarkup(tag, QLatin1StringView("type"), 0);
        if (type >= 0 && indexOfMarkup(tag, QLatin1StringView("application/ld+json"), type) >= 0)
            scripts.append(html.mid(tagEnd + 1, close - tagEnd - 1));
        // 8 is the length of "</script", so the next search starts after the closing mark.
        at = close + 8;
    }
    return scripts;
}

QList<QJsonObject> recipeObjects(const QJsonValue &value)
{
    QList<QJsonObject> recipes;
    collectRecipes(value, recipes, 0);
    return recipes;
}

MJRecipe recipeFromObject(const QJsonObject &object)
{
    MJRecipe recipe;
    QString name = textOf(object.value(QStringLiteral("name")));
    if (name.isEmpty())
        name = textOf(object.value(QStringLiteral("headline")));
    recipe.setName(name);
    recipe.setAuthor(nameOf(object.value(QStringLiteral("author"))));
    recipe.setSubtitle(textOf(object.value(QStringLiteral("alternativeHeadline"))));
    recipe.setRecipeDescription(textOf(object.value(QStringLiteral("description"))));
    // recipeCategory fills the course, while recipeCuisine fills the list of categories.
    recipe.setCourse(textOf(object.value(QStringLiteral("recipeCategory"))));
    recipe.setCategories(textsOf(object.value(QStringLiteral("recipeCuisine"))));
    if (const std::optional<MJYield> yield = yieldOf(object.value(QStringLiteral("recipeYield"))))
        recipe.setYield(*yield);
    if (const std::optional<RecipeTime> time = timeOf(object.value(QStringLiteral("prepTime"))))
        recipe.setPrepTime(*time);
    if (const std::optional<RecipeTime> time = timeOf(object.value(QStringLiteral("cookTime"))))
        recipe.setCookTime(*time);
    recipe.setBaseIngredients(ingredientsOf(object));
    QStringList steps;
    collectSteps(object.value(QStringLiteral("recipeInstructions")), steps, 0);
    recipe.setDirections(steps);
    recipe.setRating(ratingOf(object.value(QStringLiteral("aggregateRating"))));

    // A citation is preferred as the source, and url is used only when citation gives no text.
    QString source = textOf(object.value(QStringLiteral("citation")));
    if (source.isEmpty())
        source = textOf(object.value(QStringLiteral("url")));
    recipe.setSource(source);
    const QJsonValue comment = object.value(QStringLiteral("comment"));
    // Only a comment given as an object is read. A plain-text comment or a list of comments is
    // ignored.
    if (comment.isObject())
        recipe.setNote(textOf(comment.toObject().value(QStringLiteral("text"))));
    // dateCreated is tried before datePublished, and the first that parses as an ISO date is
    // taken.
    for (const char *key : {"dateCreated", "datePublished"}) {
        const QDateTime date =
            QDateTime::fromString(textOf(object.value(QLatin1String(key))), Qt::ISODate);
        if (date.isValid()) {
            recipe.setAddedDate(date);
            break;
        }
    }
    const QImage picture = pictureOf(object.value(QStringLiteral("image")));
    if (!picture.isNull())
        recipe.setImage(picture);
    return recipe;
}

bool isWebPageOrJson(const QByteArray &bytes)
{
    // Only the first 4096 bytes are trimmed and lowered for the JSON, doctype and <html tests. The
    // ld+json marker is searched in all the bytes, in the case given.
    const QByteArray start = bytes.left(4096).trimmed().toLower();
    return start.startsWith('{') || start.startsWith('[') || start.startsWith("<!doctype html") ||
           start.contains("<html") || bytes.contains("application/ld+json");
}

} // namespace JsonLdRecipeReader
