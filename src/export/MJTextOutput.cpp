// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/MJTextOutput.h"

#include "library/MJRecipe.h"
#include "units/KitchenRounding.h"
#include "units/Scaling.h"

#include <QCoreApplication>

namespace {

// The context our translations of this file's texts are filed under.
struct Texts
{
    // Gives this file a tr() context named MJTextOutput, the same context appendSection passes to
    // translate.
    Q_DECLARE_TR_FUNCTIONS(MJTextOutput)
};

// The label is a source-language string marked with QT_TRANSLATE_NOOP by callers and translated
// here at run time; each section ends with a blank line.
void appendSection(QString &out, const char *label, const QString &value)
{
    out += QCoreApplication::translate("MJTextOutput", label) + QStringLiteral(": ") + value +
           QStringLiteral("\n\n");
}

// Skipped when the time text is empty; the unit alone is never written.
void appendTime(QString &out, const char *label, const RecipeTime &time)
{
    if (!time.time.isEmpty())
        appendSection(out, label, time.time + QLatin1Char(' ') + time.unit);
}

// An empty ingredient list writes no heading at all.
void appendIngredients(QString &out, const MJRecipe &recipe)
{
    const QList<ShownIngredient> lines = ShownIngredients::forRecipe(recipe);
    if (lines.isEmpty())
        return;
    out += Texts::tr("Ingredients") + QStringLiteral(":\n");
    for (const ShownIngredient &line : lines) {
        // Fields are joined by single spaces after a two-space indent, so empty parts leave extra
        // spaces, e.g. "  2  eggs " for no unit or note.
        out += QStringLiteral("  ") + line.amount + QLatin1Char(' ') + line.unit +
               QLatin1Char(' ') + line.name + QLatin1Char(' ') + line.note + QLatin1Char('\n');
    }
    const QString note =
        Scaling::note(Scaling::Display::PlainText, Scaling::storedFactor(recipe.recipeID()));
    // The scale note gets a blank line before it, and the final newline below closes the section
    // either way.
    if (!note.isEmpty())
        out += QLatin1Char('\n') + note;
    out += QLatin1Char('\n');
}

void appendDirections(QString &out, const QStringList &directions)
{
    if (directions.isEmpty())
        return;
    out += Texts::tr("Directions") + QStringLiteral(":\n\n");
    int number = 1;
    // Numbering starts at 1 and each direction is followed by a blank line, e.g. "1: Preheat the
    // oven" then an empty line.
    for (const QString &direction : directions)
        out +=
            QString::number(number++) + QStringLiteral(": ") + direction + QStringLiteral("\n\n");
}

} // namespace

namespace MJTextOutput {

// Name, course, category, rating and difficulty are always written, even when empty or zero;
// source, times, yield, description and note appear only when they have text.
QString stringOutputWithRecipe(const MJRecipe &recipe)
{
    QString out;
    appendSection(out, QT_TRANSLATE_NOOP("MJTextOutput", "Name"), recipe.name());
    if (!recipe.source().isEmpty())
        appendSection(out, QT_TRANSLATE_NOOP("MJTextOutput", "Source"), recipe.source());
    appendSection(out, QT_TRANSLATE_NOOP("MJTextOutput", "Course"), recipe.course());
    appendSection(out, QT_TRANSLATE_NOOP("MJTextOutput", "Category"), recipe.categories().value(0));
    appendSection(out, QT_TRANSLATE_NOOP("MJTextOutput", "Rating"),
                  QString::number(recipe.rating()));
    appendSection(out, QT_TRANSLATE_NOOP("MJTextOutput", "Difficulty"),
                  QString::number(recipe.difficulty()));
    appendTime(out, QT_TRANSLATE_NOOP("MJTextOutput", "Prep Time"), recipe.prepTime());
    appendTime(out, QT_TRANSLATE_NOOP("MJTextOutput", "Cook Time"), recipe.cookTime());
    if (!recipe.yield().amount().isEmpty())
        appendSection(out, QT_TRANSLATE_NOOP("MJTextOutput", "Yield"),
                      recipe.yield().amount() + QLatin1Char(' ') + recipe.yield().unit());
    if (!recipe.recipeDescription().isEmpty())
        appendSection(out, QT_TRANSLATE_NOOP("MJTextOutput", "Description"),
                      recipe.recipeDescription());
    if (!recipe.note().isEmpty())
        appendSection(out, QT_TRANSLATE_NOOP("MJTextOutput", "Note"), recipe.note());
    appendIngredients(out, recipe);
    appendDirections(out, recipe.directions());
    return out;
}

} // namespace MJTextOutput
