// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <QList>
#include <QString>

// One column the recipe table can show.
struct RecipeColumn
{
    QString identifier;
    QString title;     // the header's text; the icon column's header is empty
    QString menuTitle; // the column chooser's entry
    bool resizable = true;
    int minimumWidth = 50;
    int defaultWidth = 50;
    int maximumWidth = -1; // -1: none
    bool wraps = false;    // long texts wrap instead of being cut
};

namespace RecipeColumns {

// Every column, in the table's own order: "icon", "name",
// "recipeDescription", "source", "rating", "difficulty", "servings", "cook",
// "prep", "category", "course", "dateAdded".
QList<RecipeColumn> all();
// Identifiers of older layouts by today's names: "description" is
// "recipeDescription", "dateadded" is "dateAdded".
QString currentIdentifier(const QString &identifier);
// The column, looked up by its current identifier.
std::optional<RecipeColumn> find(const QString &identifier);

} // namespace RecipeColumns
