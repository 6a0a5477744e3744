// SPDX-License-Identifier: GPL-3.0-or-later
#include "recipelist/RecipeListCommands.h"

#include "recipelist/RecipeTableModel.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace RecipeListCommands {

namespace {
// The context our translations of this file's texts are filed under.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(RecipeListCommands)
};
} // namespace

bool validateMenuItem(int tag, int mode, int listedCount)
{
    // The catalogue test comes first, so there tag 9 and every other tag but 10 and 11 are off
    // whatever the count.
    if (mode == RecipeTableModel::Catalogue)
        return tag == 10 || tag == 11;
    if (tag == 9)
        return mode != RecipeTableModel::SmartPlaylist;
    // Example: tag 9 in a playlist with no recipes is on, while tag 5 there stays off until a
    // recipe is listed.
    return listedCount > 0;
}

DeleteRequest deleteRequest(int mode, int selectedCount, bool alternate)
{
    DeleteRequest request;
    // Refusals return before any question is built, leaving the question fields empty and
    // fromLibrary false.
    if (mode == RecipeTableModel::Catalogue) {
        request.refused = true;
        request.logLine = QStringLiteral("Cannot delete recipes from the online catalogue.");
        return request;
    }
    if (mode == RecipeTableModel::SmartPlaylist) {
        request.refused = true;
        request.logLine = QStringLiteral("Cannot delete recipes from a smart playlist.");
        return request;
    }
    // Only counts above 1 take the plural, so 0 and 1 both read "recipe".
    const QString what = selectedCount > 1 ? Texts::tr("recipes") : Texts::tr("recipe");
    // The catalogue and smart playlist have returned already, so alternate widens deletion to the
    // library only for an ordinary playlist or another mode value.
    request.fromLibrary = mode == RecipeTableModel::Library || alternate;
    if (request.fromLibrary) {
        request.silencingKey = QStringLiteral("DontConfirmDeleteRecipe");
        request.okTitle = Texts::tr("Move to Trash");
        request.title = Texts::tr("Deleting recipe");
        request.message = Texts::tr("Are you sure you want to delete the selected %1?").arg(what);
    } else {
        request.silencingKey = QStringLiteral("DontConfirmDeleteRecipeFromPlaylist");
        request.okTitle = Texts::tr("Remove from Group");
        request.title = Texts::tr("Removing recipe from group");
        request.message =
            Texts::tr("Are you sure you want to remove the selected %1 from the group?").arg(what);
    }
    return request;
}

OpenCommand openCommand(int mode, int doubleClickAction)
{
    // Any nonzero setting means display; in the catalogue that becomes an import, and editing is
    // refused.
    if (mode == RecipeTableModel::Catalogue)
        return doubleClickAction != 0 ? OpenCommand::ImportFromCatalogue : OpenCommand::Refused;
    return doubleClickAction != 0 ? OpenCommand::Display : OpenCommand::Edit;
}

std::optional<int> commonRating(const QList<MJRecipePtr> &recipes)
{
    if (recipes.isEmpty())
        return std::nullopt;
    // Every rating is compared with the first, so a single recipe yields its own rating; entries
    // are dereferenced and must not be null.
    const int rating = recipes.first()->rating();
    for (const MJRecipePtr &recipe : recipes) {
        if (recipe->rating() != rating)
            return std::nullopt;
    }
    return rating;
}

QString unsupportedExtension(const QStringList &paths, const QStringList &importTypes)
{
    for (const QString &path : paths) {
        // QFileInfo::suffix takes the text after the last dot, so "a.tar.gz" is checked as "gz";
        // the lowered suffix must match an entry of importTypes exactly.
        const QString extension = QFileInfo(path).suffix();
        if (!importTypes.contains(extension.toLower()))
            return extension;
    }
    return QString();
}

} // namespace RecipeListCommands
