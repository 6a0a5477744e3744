// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

// What the recipe list's commands decide before the window acts: which menu
// items are on, what deleting asks, which rating the menu marks, which
// dropped files may be imported.
namespace RecipeListCommands {

// The list's own menu items by tag: in the catalogue only 10 and 11
// (display, import); elsewhere 9 (new recipe) except in a smart playlist,
// and every other item when the list shows at least one recipe.
bool validateMenuItem(int tag, int mode, int listedCount);

struct DeleteRequest
{
    // Refused outright (catalogue, smart playlist): the window beeps and the
    // line is logged.
    bool refused = false;
    QString logLine;
    // Otherwise the question, remembered as not to be asked again under
    // silencingKey.
    QString silencingKey;
    QString okTitle;
    QString title;
    QString message;
    // Whether the recipes leave the library, or only the shown playlist.
    bool fromLibrary = false;
};
// Deleting the selected recipes (the Alt key held deletes from the library
// even when a playlist is shown).
DeleteRequest deleteRequest(int mode, int selectedCount, bool alternate);

// What opening the selected recipes (a double click, Return) does, by the
// list's mode and the "DOUBLECLICKACTION" setting (0 edits, else displays).
enum class OpenCommand {
    // Download the catalogue's recipes into the library.
    ImportFromCatalogue,
    // Show each in a recipe window.
    Display,
    // Open the first in the editor.
    Edit,
    // Catalogue recipes cannot be edited: the window beeps, the line is logged.
    Refused,
};
OpenCommand openCommand(int mode, int doubleClickAction);
inline const QString CannotEditCatalogueRecipe =
    QStringLiteral("Cannot edit a recipe when in the Online Catalogue.");

// The rating every given recipe has, for the rating menu's mark; nullopt
// when they differ or there are none.
std::optional<int> commonRating(const QList<MJRecipePtr> &recipes);

// The first dropped file whose extension is not one of the importer's types
// ("Files of type '%1' are not supported." is logged); empty when all are.
QString unsupportedExtension(const QStringList &paths, const QStringList &importTypes);

} // namespace RecipeListCommands
