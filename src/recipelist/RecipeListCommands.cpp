// SPDX-License-Identifier: GPL-3.0-or-later
#include "recipelist/RecipeListCommands.h"

#include "recipelist/RecipeTableModel.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace RecipeListCommands {

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("RecipeListCommands", text);
}
} // namespace

bool validateMenuItem(int tag, int mode, int listedCount)
{
    if (mode == RecipeTableModel::Catalogue)
        return tag == 10 || tag == 11;
    if (tag == 9)
        return mode != RecipeTableModel::SmartPlaylist;
    return listedCount > 0;
}

DeleteRequest deleteRequest(int mode, int selectedCount, bool alternate)
{
    DeleteRequest request;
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
    const QString what = selectedCount > 1 ? tr("recipes") : tr("recipe");
    request.fromLibrary = mode == RecipeTableModel::Library || alternate;
    if (request.fromLibrary) {
        request.silencingKey = QStringLiteral("DontConfirmDeleteRecipe");
        request.okTitle = tr("Move to Trash");
        request.title = tr("Deleting recipe");
        request.message = tr("Are you sure you want to delete the selected %1?").arg(what);
    } else {
        request.silencingKey = QStringLiteral("DontConfirmDeleteRecipeFromPlaylist");
        request.okTitle = tr("Remove from Group");
        request.title = tr("Removing recipe from group");
        request.message =
            tr("Are you sure you want to remove the selected %1 from the group?").arg(what);
    }
    return request;
}

OpenCommand openCommand(int mode, int doubleClickAction)
{
    if (mode == RecipeTableModel::Catalogue)
        return doubleClickAction != 0 ? OpenCommand::ImportFromCatalogue : OpenCommand::Refused;
    return doubleClickAction != 0 ? OpenCommand::Display : OpenCommand::Edit;
}

std::optional<int> commonRating(const QList<MJRecipePtr> &recipes)
{
    if (recipes.isEmpty())
        return std::nullopt;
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
        const QString extension = QFileInfo(path).suffix();
        if (!importTypes.contains(extension.toLower()))
            return extension;
    }
    return QString();
}

} // namespace RecipeListCommands
