// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/OnlineCatalogueRow.h"

#include "library/DragPayloads.h"
#include "online/MJOnline.h"
#include "online/MJOnlineImport.h"

#include <QCoreApplication>

namespace OnlineCatalogueRow {

Display display(const MJOnline &online)
{
    Display row;
    row.name = QCoreApplication::translate("MJPlaylistController", "Online Catalogue");
    row.image = QStringLiteral("small_online");
    row.reloadInProgress = online.isLoading();
    row.configured = online.isConfigured();
    // The placeholder stays empty when a service is configured.
    if (!row.configured)
        row.placeholder = MJOnline::notConfiguredText();
    return row;
}

QList<MJRecipePtr> recipes(MJOnline &online)
{
    // This call may start the list download and return no recipes for now.
    return online.catalogSharedInstance();
}

bool isNew(const MJOnline &online, const MJRecipe &recipe)
{
    // Looks the recipe's identifier up in the new identifiers, which are fetched anew on each
    // call.
    return online.newRecipeIDs().contains(recipe.recipeID());
}

bool acceptsDrop(int rowKind)
{
    return rowKind == LibraryRow || rowKind == PlainPlaylistRow;
}

std::optional<QList<qint64>> droppedIDs(const QByteArray &payload)
{
    std::optional<QList<qint64>> ids = DragPayloads::readRecipeIDs(payload);
    // An empty list becomes nullopt, so callers test a single case.
    if (!ids || ids->isEmpty())
        return std::nullopt;
    return ids;
}

bool acceptDrop(MJOnlineImport &import, int rowKind, const QList<qint64> &ids)
{
    if (!acceptsDrop(rowKind) || ids.isEmpty())
        return false;
    import.importIDs(ids, MJOnlineImport::IntoLibrary);
    return true;
}

} // namespace OnlineCatalogueRow
