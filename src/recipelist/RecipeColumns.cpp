// SPDX-License-Identifier: GPL-3.0-or-later
#include "recipelist/RecipeColumns.h"

#include <QCoreApplication>

namespace RecipeColumns {

namespace {

// The context our translations of this file's texts are filed under.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(RecipeColumns)
};

// Uses one text for both the header and the chooser entry; a column wanting different texts sets
// menuTitle afterwards.
RecipeColumn column(const char *identifier, const QString &title, bool resizable, int minimum,
                    int standard, int maximum, bool wraps = false)
{
    const QString id = QString::fromLatin1(identifier);
    return RecipeColumn{id, title, title, resizable, minimum, standard, maximum, wraps};
}

} // namespace

QList<RecipeColumn> all()
{
    // The icon column has an empty header and is fixed at 16, so its chooser entry is set
    // separately, as an untranslated literal.
    RecipeColumn icon = column("icon", QString(), false, 16, 16, -1);
    icon.menuTitle = QStringLiteral("Icon");
    // Each call builds and translates the list anew, and find() calls it for every lookup.
    return {
        icon,
        column("name", Texts::tr("Recipe Name"), true, 70, 180, -1, true),
        column("recipeDescription", Texts::tr("Description"), true, 70, 200, -1, true),
        column("source", Texts::tr("Source"), true, 70, 200, -1, true),
        column("rating", Texts::tr("Rating"), false, 83, 83, 83),
        column("difficulty", Texts::tr("Difficulty"), false, 83, 83, 83),
        column("servings", Texts::tr("Yield"), true, 90, 90, -1),
        column("cook", Texts::tr("Cook Time"), true, 50, 70, -1),
        column("prep", Texts::tr("Prep Time"), true, 50, 70, -1),
        column("category", Texts::tr("Cuisine"), true, 50, 100, -1),
        column("course", Texts::tr("Course"), true, 50, 100, -1),
        column("dateAdded", Texts::tr("Date Added"), true, 50, 60, -1),
    };
}

// Only exact, case-sensitive matches of these two older names change; anything else, unknown names
// included, comes back as given.
QString currentIdentifier(const QString &identifier)
{
    if (identifier == QLatin1String("description"))
        return QStringLiteral("recipeDescription");
    if (identifier == QLatin1String("dateadded"))
        return QStringLiteral("dateAdded");
    return identifier;
}

std::optional<RecipeColumn> find(const QString &identifier)
{
    // A linear scan that compares current identifiers only, so callers translate older names
    // first.
    for (const RecipeColumn &column : all()) {
        if (column.identifier == identifier)
            return column;
    }
    return std::nullopt;
}

} // namespace RecipeColumns
