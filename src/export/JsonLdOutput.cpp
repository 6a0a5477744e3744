// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/JsonLdOutput.h"

#include "library/MJRecipe.h"
#include "support/IsoDuration.h"
#include "units/KitchenRounding.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

void insertText(QJsonObject &object, const QString &key, const QString &text)
{
    // Empty texts are left out, so an absent key stands for an empty field.
    if (!text.isEmpty())
        object.insert(key, text);
}

// "1 1/2 cup flour - sifted": the free-text reader splits the note off at
// the first " - ", so the line reads back into the same four fields.
QString ingredientLine(const ShownIngredient &line)
{
    // Empty parts are skipped, so no double spaces appear. Amount "2", no unit, name "eggs" and
    // note "beaten" give "2 eggs - beaten".
    QStringList words;
    for (const QString &word : {line.amount, line.unit, line.name}) {
        if (!word.isEmpty())
            words.append(word);
    }
    QString text = words.join(QLatin1Char(' '));
    if (!line.note.isEmpty())
        text += QStringLiteral(" - ") + line.note;
    return text;
}

QJsonValue textOrList(const QStringList &texts)
{
    // {"Italian"} becomes the string "Italian", and {"Italian", "Soup"} becomes an array.
    // objectForRecipe calls this only with at least one category.
    if (texts.size() == 1)
        return texts.first();
    return QJsonArray::fromStringList(texts);
}

QString pictureAddress(const MJRecipe &recipe)
{
    // The picture is embedded as a base64 PNG data address, so the document needs no separate
    // file. A missing picture or a failed encode returns empty, and insertText then leaves "image"
    // out.
    const QImage image = recipe.image();
    if (image.isNull())
        return QString();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return QString();
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

void insertTimes(QJsonObject &object, const MJRecipe &recipe)
{
    const std::optional<QString> prep =
        IsoDuration::fromTime(recipe.prepTime().time, recipe.prepTime().unit);
    const std::optional<QString> cook =
        IsoDuration::fromTime(recipe.cookTime().time, recipe.cookTime().unit);
    if (prep)
        object.insert(QStringLiteral("prepTime"), *prep);
    if (cook)
        object.insert(QStringLiteral("cookTime"), *cook);
    // Only the times that converted add to the total, and a duration that minutes() cannot read
    // counts as 0. If prep and cook read back as 15 and 90 minutes, the total is 105 and "105.00"
    // minutes goes back through fromTime. When nothing adds up above 0, no totalTime is written.
    double total = 0;
    for (const std::optional<QString> &time : {prep, cook})
        total += time ? IsoDuration::minutes(*time).value_or(0) : 0;
    if (total > 0) {
        const std::optional<QString> sum =
            IsoDuration::fromTime(QString::number(total, 'f', 2), QStringLiteral("minutes"));
        if (sum)
            object.insert(QStringLiteral("totalTime"), *sum);
    }
}

} // namespace

namespace JsonLdOutput {

QJsonObject objectForRecipe(const MJRecipe &recipe)
{
    // "@context" and "@type" make this a schema.org Recipe. "name" is written even when empty,
    // while most later fields go in only when present.
    QJsonObject object{{QStringLiteral("@context"), QStringLiteral("https://schema.org")},
                       {QStringLiteral("@type"), QStringLiteral("Recipe")},
                       {QStringLiteral("name"), recipe.name()}};
    insertText(object, QStringLiteral("alternativeHeadline"), recipe.subtitle());
    insertText(object, QStringLiteral("description"), recipe.recipeDescription());
    insertText(object, QStringLiteral("recipeCategory"), recipe.course());
    if (!recipe.categories().isEmpty())
        object.insert(QStringLiteral("recipeCuisine"), textOrList(recipe.categories()));
    insertText(object, QStringLiteral("recipeYield"), recipe.yield().description());
    insertTimes(object, recipe);

    QJsonArray ingredients;
    for (const ShownIngredient &line : ShownIngredients::forRecipe(recipe))
        ingredients.append(ingredientLine(line));
    // recipeIngredient and recipeInstructions are written even when empty, unlike the text fields.
    object.insert(QStringLiteral("recipeIngredient"), ingredients);
    QJsonArray steps;
    for (const QString &direction : recipe.directions())
        steps.append(QJsonObject{{QStringLiteral("@type"), QStringLiteral("HowToStep")},
                                 {QStringLiteral("text"), direction}});
    object.insert(QStringLiteral("recipeInstructions"), steps);

    // A rating of 0 or less writes no aggregateRating. Any other rating is reported as a single
    // rating on a 1-to-5 scale.
    if (recipe.rating() > 0)
        object.insert(QStringLiteral("aggregateRating"),
                      QJsonObject{{QStringLiteral("@type"), QStringLiteral("AggregateRating")},
                                  {QStringLiteral("ratingValue"), recipe.rating()},
                                  {QStringLiteral("bestRating"), 5},
                                  {QStringLiteral("worstRating"), 1},
                                  {QStringLiteral("ratingCount"), 1}});
    insertText(object, QStringLiteral("image"), pictureAddress(recipe));
    if (!recipe.author().isEmpty())
        object.insert(QStringLiteral("author"),
                      QJsonObject{{QStringLiteral("@type"), QStringLiteral("Person")},
                                  {QStringLiteral("name"), recipe.author()}});
    // An invalid date leaves dateCreated out.
    if (recipe.addedDate().isValid())
        object.insert(QStringLiteral("dateCreated"), recipe.addedDate().toString(Qt::ISODate));
    insertText(object, QStringLiteral("citation"), recipe.source());
    if (!recipe.note().isEmpty())
        object.insert(QStringLiteral("comment"),
                      QJsonObject{{QStringLiteral("@type"), QStringLiteral("Comment")},
                                  {QStringLiteral("text"), recipe.note()}});
    // Keywords are the categories plus the course, unless the course is already one of them.
    // Categories {Soup, Winter} with course "Soup" give "Soup, Winter".
    QStringList keywords = recipe.categories();
    if (!recipe.course().isEmpty() && !keywords.contains(recipe.course()))
        keywords.append(recipe.course());
    insertText(object, QStringLiteral("keywords"), keywords.join(QStringLiteral(", ")));
    return object;
}

QByteArray documentForRecipe(const MJRecipe &recipe)
{
    return QJsonDocument(objectForRecipe(recipe)).toJson(QJsonDocument::Indented);
}

} // namespace JsonLdOutput
