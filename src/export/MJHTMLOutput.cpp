// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/MJHTMLOutput.h"

#include "library/MJRecipe.h"
#include "platform/ServiceAddress.h"
#include "support/TextHelpers.h"
#include "units/KitchenRounding.h"
#include "units/Scaling.h"

namespace {

// Every recipe value reaches the page through this one helper, so changing what
// Text::replaceCharactersForHTML does changes how every field is written.
QString escaped(const QString &text)
{
    return Text::replaceCharactersForHTML(text);
}

// Seven tabs, the nesting depth of content inside the layout table's cells, so the generated
// source stays readable.
const QLatin1StringView Indent7("\t\t\t\t\t\t\t");

// Inserts text unescaped, so callers must pass literal labels or values they have already escaped,
// as the notes line does.
void appendBold(QString &out, const QString &text)
{
    out += Indent7 + QStringLiteral("<span class=\"bold\">") + text +
           QStringLiteral("</span><br />\n");
}

// Each value is followed by two line breaks, which spaces it from the next bold label.
void appendNormal(QString &out, const QString &value)
{
    out += Indent7 + QStringLiteral("<span class=\"normal\">") + escaped(value) +
           QStringLiteral("</span><br /><br />\n");
}

void appendTime(QString &out, const RecipeTime &time)
{
    // A time read without one of its two entries shows N/A; an empty one a blank.
    if (time.time.isNull() || time.unit.isNull())
        appendNormal(out, QStringLiteral("N/A"));
    else
        appendNormal(out, time.time + QLatin1Char(' ') + time.unit);
}

void appendHead(QString &out, const MJRecipe &recipe, const MJHTMLOutput::Site &site)
{
    out += QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n\n"
        "<head>\n"
        "\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\n");
    out += QStringLiteral("\t<title>") + escaped(recipe.name()) +
           QStringLiteral(" - Marjolen</title>\n");
    out += QStringLiteral("\t<meta name=\"description\" content=\"Recipe: ") +
           escaped(recipe.name()) + QStringLiteral("\" />\n");
    out += QStringLiteral("\t<link href=\"") + escaped(site.base + QStringLiteral("recipe.css")) +
           QStringLiteral("\" rel=\"stylesheet\" type=\"text/css\" />\n");
    out += QStringLiteral("</head>\n\n");
}

// Opens the body, the outer bordered table and the 800-pixel inner table, then fills the 150-pixel
// grey left cell; appendTail closes all of these, so the two must change together.
void appendFactsColumn(QString &out, const MJRecipe &recipe, const MJHTMLOutput::Site &site)
{
    out += QStringLiteral(
        "<body bgcolor=\"#FFFFFF\" link=\"#0066CC\" align=\"center\">\n<center>\n"
        "\t<table width=\"800\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" "
        "class=\"sol_border\">\n\t\t<tr>\n\t\t\t<td width=\"800\">\n"
        "\t\t\t\t<table width=\"800\" border=\"0\" cellpadding=\"6\" cellspacing=\"0\">\n"
        "\t\t\t\t\t<tr>\n\t\t\t\t\t\t<td width=\"150\" valign=\"top\" bgcolor=\"#EEEEEE\" "
        "class=\"right_border\">\n");
    out += Indent7 + QStringLiteral("<img src=\"") +
           escaped(site.base + QStringLiteral("images/marjolen.png")) +
           QStringLiteral("\" width=\"140\" height=\"140\" /><br /><br />\n");
    appendBold(out, QStringLiteral("Source"));
    appendNormal(out, recipe.source());
    appendBold(out, QStringLiteral("Category"));
    // QList::value gives an empty string when the recipe has no categories, so the span is then
    // blank instead of failing.
    appendNormal(out, recipe.categories().value(0));
    appendBold(out, QStringLiteral("Yield"));
    // With no yield amount or unit the span holds just the joining space.
    appendNormal(out, recipe.yield().amount() + QLatin1Char(' ') + recipe.yield().unit());
    appendBold(out, QStringLiteral("Prep Time"));
    appendTime(out, recipe.prepTime());
    appendBold(out, QStringLiteral("Cook Time"));
    appendTime(out, recipe.cookTime());
    out += QStringLiteral("\t\t\t\t\t\t</td>\n");
}

// Builds a four-column layout: a header row, then one white row per shown ingredient with amount
// and unit joined in the first cell.
void appendIngredientTable(QString &out, const MJRecipe &recipe)
{
    out += Indent7 +
           QStringLiteral(
               "<table width=\"100%\" cellpadding=\"4\" cellspacing=\"1\" bgcolor=\"#A1A5A9\">\n");
    out += QStringLiteral(
        "\t\t\t\t\t\t\t\t<tr bgcolor=\"#EEEEEE\">\n"
        "\t\t\t\t\t\t\t\t\t<td width=\"150\"><span class=\"normal\"><b>Amount</b></span></td>\n"
        "\t\t\t\t\t\t\t\t\t<td width=\"100\"><span class=\"normal\"><b>Ingredient Name</b></td>\n"
        "\t\t\t\t\t\t\t\t\t<td><span class=\"normal\"><b>Description</b></td>\n"
        "\t\t\t\t\t\t\t\t</tr>\n");
    const QLatin1StringView cellStart("\t\t\t\t\t\t\t\t\t<td><span class=\"normal\">");
    const QLatin1StringView cellEnd("</span></td>\n");
    for (const ShownIngredient &line : ShownIngredients::forRecipe(recipe)) {
        out += QStringLiteral("\t\t\t\t\t\t\t\t<tr bgcolor=\"#FFFFFF\">\n");
        out += cellStart + escaped(line.amount + QLatin1Char(' ') + line.unit) + cellEnd;
        out += cellStart + escaped(line.name) + cellEnd;
        out += cellStart + escaped(line.note) + cellEnd;
        out += QStringLiteral("\t\t\t\t\t\t\t\t</tr>\n");
    }
    out += Indent7 + QStringLiteral("</table><br />\n");
    // The scale note is looked up by recipe ID, and it is written only when Scaling returns text
    // for that factor.
    const QString note =
        Scaling::note(Scaling::Display::Html, Scaling::storedFactor(recipe.recipeID()));
    if (!note.isEmpty())
        appendNormal(out, note);
}

// Fills the 650-pixel right cell opened by the facts column; the cell itself is closed in
// appendTail.
void appendRecipeColumn(QString &out, const MJRecipe &recipe)
{
    out += QStringLiteral("\t\t\t\t\t\t<td width=\"650\" valign=\"top\" bgcolor=\"#FFFFFF\">\n");
    out += Indent7 + QStringLiteral("<span class=\"title\">") + escaped(recipe.name()) +
           QStringLiteral("</span><br />\n");
    appendNormal(out, recipe.recipeDescription());
    appendIngredientTable(out, recipe);
    appendBold(out, QStringLiteral("Steps"));
    const QStringList directions = recipe.directions();
    // An empty list writes a single "No steps" paragraph and the loop below then adds nothing.
    if (directions.isEmpty())
        out += Indent7 + QStringLiteral("<p><span class=\"normal\">No steps</span></p>\n");
    // Steps are numbered from 1 in list order, e.g. the second direction becomes "2. …".
    int number = 1;
    for (const QString &direction : directions) {
        out += Indent7 + QStringLiteral("<p><span class=\"normal\">") + QString::number(number++) +
               QStringLiteral(". ") + escaped(direction) + QStringLiteral("</span></p>\n");
    }
    appendBold(out, QStringLiteral("Notes"));
    // A null note shows N/A, while an empty but non-null note gives an empty bold span.
    appendBold(out, recipe.note().isNull() ? QStringLiteral("N/A") : escaped(recipe.note()));
}

// Closes the right cell, both tables and their row, then adds the footer crediting the site and
// platform.
void appendTail(QString &out, const MJHTMLOutput::Site &site)
{
    out += QStringLiteral("\t\t\t\t\t\t</td>\n\t\t\t\t\t</tr>\n\t\t\t\t</table>\n\t\t\t</"
                          "td>\n\t\t</tr>\n\t</table>\n");
    out += QStringLiteral("\t<span class=\"normal\">This recipe created using <a href=\"") +
           escaped(site.base) + QStringLiteral("\">Marjolen</a> on <a href=\"") +
           escaped(site.platformAddress) + QStringLiteral("\">") + escaped(site.platformName) +
           QStringLiteral("</a>.</span></td>\n");
    out += QStringLiteral("</center>\n</body>\n</html>");
}

} // namespace

namespace MJHTMLOutput {

// The platform is chosen at compile time; any build that is neither macOS nor Windows is named
// Linux.
Site Site::current()
{
    Site site;
    site.base = ServiceAddress::base();
#if defined(Q_OS_MACOS)
    site.platformName = QStringLiteral("macOS");
    site.platformAddress = QStringLiteral("https://www.apple.com/macos/");
#elif defined(Q_OS_WIN)
    site.platformName = QStringLiteral("Windows");
    site.platformAddress = QStringLiteral("https://www.microsoft.com/windows/");
#else
    site.platformName = QStringLiteral("Linux");
    site.platformAddress = QStringLiteral("https://www.kernel.org/");
#endif
    return site;
}

QByteArray dataOutputWithRecipe(const MJRecipe &recipe)
{
    return dataOutputWithRecipe(recipe, Site::current());
}

// The order matters: each part appends to the same string and opens or closes tags the next part
// relies on. The result is encoded as UTF-8 to match the charset declared in the head.
QByteArray dataOutputWithRecipe(const MJRecipe &recipe, const Site &site)
{
    QString out;
    appendHead(out, recipe, site);
    appendFactsColumn(out, recipe, site);
    appendRecipeColumn(out, recipe);
    appendTail(out, site);
    return out.toUtf8();
}

} // namespace MJHTMLOutput
