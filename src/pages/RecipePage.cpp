// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/RecipePage.h"

#include "library/MJRecipe.h"
#include "pages/NumberedImages.h"
#include "support/TextHelpers.h"
#include "units/KitchenRounding.h"
#include "units/Scaling.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString escaped(const QString &text)
{
    // Every recipe text goes through this before it reaches a template, since fill inserts values
    // as they are.
    return Text::replaceCharactersForHTML(text);
}

// Paragraphs of a long text keep their line breaks on the page.
QString escapedLines(const QString &text)
{
    // Escaping comes first, so the inserted "<br />" tags are not escaped themselves.
    return escaped(text).replace(QLatin1Char('\n'), QStringLiteral("<br />"));
}

QString timeText(const RecipeTime &time)
{
    // An empty time becomes a space, so time "" with unit "min" gives "  min". Here the "-999"
    // time is not filtered as it is in print.
    return escaped((time.time.isEmpty() ? QStringLiteral(" ") : time.time) + QLatin1Char(' ') +
                   time.unit);
}

QString firstCategory(const MJRecipe &recipe)
{
    // Without a category, the translated "N/A" is used as it is. Only a real category name is
    // escaped.
    return recipe.categories().isEmpty() ? QCoreApplication::translate("RecipePage", "N/A")
                                         : escaped(recipe.categories().first());
}

// The values both pages share.
QHash<QString, QString> recipeValues(const MJRecipe &recipe, const PageTemplates &templates,
                                     Scaling::Display display)
{
    // Starting from the heading table lets one fill of the page replace both headings and recipe
    // values.
    QHash<QString, QString> values = PageTemplate::headings();
    values.insert(QStringLiteral("NAME"), escaped(recipe.name()));
    values.insert(QStringLiteral("SUBTITLE"), escaped(recipe.subtitle()));
    values.insert(QStringLiteral("COURSE"), escaped(recipe.course()));
    values.insert(QStringLiteral("CUISINE"), firstCategory(recipe));
    values.insert(QStringLiteral("SOURCE"), escaped(recipe.source()));
    values.insert(QStringLiteral("YIELD"), escaped(recipe.yield().description()));
    values.insert(QStringLiteral("COOKTIME"), timeText(recipe.cookTime()));
    values.insert(QStringLiteral("PREPTIME"), timeText(recipe.prepTime()));
    values.insert(QStringLiteral("DESCRIPTION"), escapedLines(recipe.recipeDescription()));
    QString rows;
    for (const ShownIngredient &line : ShownIngredients::forRecipe(recipe)) {
        // Each row is filled from the row template with its own table, so the row's NAME is the
        // ingredient's name and not the recipe's.
        rows += PageTemplate::fill(templates.ingredient,
                                   {{QStringLiteral("QUANTITY"), escaped(line.amount)},
                                    {QStringLiteral("UNIT"), escaped(line.unit)},
                                    {QStringLiteral("NAME"), escaped(line.name)},
                                    {QStringLiteral("NOTE"), escaped(line.note)}});
    }
    // The finished rows go in as one value. fill does not rescan values, so the rows must be
    // complete before the page is filled.
    values.insert(QStringLiteral("INSERT_INGREDIENT"), rows);
    values.insert(QStringLiteral("SCALE_WARNING"),
                  Scaling::note(display, Scaling::storedFactor(recipe.recipeID())));
    return values;
}

} // namespace

namespace RecipePage {

PageDocument build(const MJRecipe &recipe, const PageTemplates &templates)
{
    // A recipe-view direction fills only DIRECTION. The badge and step keys are used only by the
    // cooking page.
    QHash<QString, QString> values = recipeValues(recipe, templates, Scaling::Display::RecipeView);
    QString directions;
    for (const QString &direction : recipe.directions())
        directions += PageTemplate::fill(templates.direction,
                                         {{QStringLiteral("DIRECTION"), escapedLines(direction)}});
    values.insert(QStringLiteral("INSERT_DIRECTION"), directions);
    return PageDocument{PageTemplate::fill(templates.page, values), templates.baseUrl};
}

} // namespace RecipePage

namespace CookingPage {

namespace {

QString picture(const MJRecipe &recipe, const Options &options)
{
    const QString file = QDir(options.packagePath).filePath(QStringLiteral("image.tiff"));
    const QImage image = recipe.image();
    // The size is taken from the recipe's image, but the page shows the package's "image.tiff".
    // Nothing is shown without a package path, without an image, with an image of zero height, or
    // when that file is missing.
    if (options.packagePath.isEmpty() || image.isNull() || image.height() == 0 ||
        !QFileInfo::exists(file))
        return QString();
    // The default screen width of 1280 gives a height of 320. A 640 × 480 image then gets a width
    // of 426.666667, as %f prints it.
    const double height = options.screenWidth / 4;
    const double width = height * image.width() / image.height();
    // The file URL is fully encoded and then escaped, so it can stand inside the quoted src
    // attribute.
    return QStringLiteral("<center><img src=\"") +
           escaped(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)) +
           QStringLiteral("\" height=\"") + QString::asprintf("%f", height) +
           QStringLiteral("\" width=\"") + QString::asprintf("%f", width) +
           QStringLiteral("\"></center>");
}

} // namespace

QString stepAnchor(int step)
{
    // Step 0 gives "step-1", numbered from 1 like the badges.
    return QStringLiteral("step-%1").arg(step + 1);
}

PageDocument build(const MJRecipe &recipe, const Options &options, const PageTemplates &templates)
{
    QHash<QString, QString> values = recipeValues(recipe, templates, Scaling::Display::CookingView);
    values.insert(QStringLiteral("PICTURE"), picture(recipe, options));
    // A caller's badgePath takes precedence. Without one, the badges come from NumberedImages,
    // which may draw and write files.
    const auto badge = options.badgePath ? options.badgePath : NumberedImages::pathForNumberedImage;
    QString directions;
    const QStringList steps = recipe.directions();
    for (int step = 0; step < steps.size(); ++step) {
        const QString badgeAddress =
            QUrl::fromLocalFile(badge(step + 1)).toString(QUrl::FullyEncoded);
        directions += PageTemplate::fill(
            templates.direction,
            {{QStringLiteral("DIRECTION"), escapedLines(steps.at(step))},
             {QStringLiteral("NUMBERPATH"), escaped(badgeAddress)},
             {QStringLiteral("STEP_ANCHOR"), stepAnchor(step)},
             {QStringLiteral("STEP_CLASS"),
              step == options.currentStep ? QStringLiteral("current") : QStringLiteral("step")}});
    }
    values.insert(QStringLiteral("INSERT_DIRECTION"), directions);
    return PageDocument{PageTemplate::fill(templates.page, values), templates.baseUrl};
}

} // namespace CookingPage
