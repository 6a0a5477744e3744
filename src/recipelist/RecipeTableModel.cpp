// SPDX-License-Identifier: GPL-3.0-or-later
#include "recipelist/RecipeTableModel.h"

#include "library/DragPayloads.h"
#include "library/RecipeSorting.h"
#include "platform/Defaults.h"
#include "platform/Errors.h"
#include "recipelist/RatingCell.h"
#include "recipelist/RecipeColumns.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

const QString SortKey = QStringLiteral("MainTableSort");

QSet<qint64> idSet(const QVariantList &values)
{
    QSet<qint64> ids;
    // Values that do not convert to an integer are dropped, and duplicates collapse into one.
    for (const QVariant &value : values) {
        bool ok = false;
        const qint64 id = value.toLongLong(&ok);
        if (ok)
            ids.insert(id);
    }
    return ids;
}

QString timeText(const RecipeTime &time)
{
    return QStringLiteral("%1 %2").arg(time.time, time.unit);
}

bool isValueColumn(const QString &identifier)
{
    // Columns RatingCell has a kind for get no display text and are the only cells that can be
    // editable.
    return RatingCell::kindOfColumn(identifier).has_value();
}

} // namespace

RecipeTableModel::RecipeTableModel(Defaults &defaults, QObject *parent)
    : QAbstractTableModel(parent)
    , m_defaults(defaults)
{
    // The sort the user chose last: [column identifier, 1 when descending].
    const QVariantList sort = m_defaults.listForKey(SortKey);
    const QString column = sort.value(0).toString();
    // An identifier that does not sort leaves the sort column empty and the direction ascending.
    if (RecipeSorting::columnForIdentifier(column)) {
        m_sortColumn = column;
        m_descending = sort.value(1).toInt() == 1;
    }
    // No columns are set yet, so this first read only loads the marks and emits nothing.
    refreshMarks();
}

void RecipeTableModel::setColumns(const QStringList &identifiers)
{
    beginResetModel();
    m_columns = identifiers;
    endResetModel();
}

void RecipeTableModel::displayRecipes(const QList<MJRecipePtr> &recipes, int mode)
{
    beginResetModel();
    m_recipes = recipes;
    m_mode = mode;
    // Sorting inside the reset means views never see the unsorted list; the ranks of the last full
    // sort are kept, so a narrowed list sorts by them.
    sort();
    endResetModel();
}

void RecipeTableModel::refreshMarks()
{
    // Long lists: read again only after a change of the settings.
    const quint64 generation = m_defaults.generation();
    // m_marksRead forces the first read even if the settings generation still equals the initial
    // 0.
    if (m_marksRead && generation == m_marksGeneration)
        return;
    m_marksRead = true;
    m_marksGeneration = generation;
    m_newIDs = idSet(m_defaults.listForKey(QStringLiteral("NEWRECIPES")));
    m_importedIDs = idSet(m_defaults.listForKey(QStringLiteral("IMPORTEDIDS")));
    // Only the icon column shows the marks, so only its cells are signalled; a hidden icon column
    // or an empty list emits nothing.
    const int column = int(m_columns.indexOf(QStringLiteral("icon")));
    if (column >= 0 && !m_recipes.isEmpty())
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column));
}

MJRecipePtr RecipeTableModel::recipeAt(int row) const
{
    if (row < 0 || row >= m_recipes.size())
        return nullptr;
    // The list stays ascending; a descending view maps rows from the end: with 5 recipes, row 0 is
    // entry 4.
    return m_recipes.at(m_descending ? m_recipes.size() - 1 - row : row);
}

int RecipeTableModel::rowOf(qint64 recipeID) const
{
    for (qsizetype i = 0; i < m_recipes.size(); ++i) {
        // First match only; the index becomes a row the same way recipeAt reads it.
        if (m_recipes.at(i)->recipeID() == recipeID)
            return int(m_descending ? m_recipes.size() - 1 - i : i);
    }
    return -1;
}

QList<int> RecipeTableModel::rowsOf(const QList<qint64> &recipeIDs) const
{
    // A set for quick lookups; rows come out ascending, one per matching row.
    const QSet<qint64> wanted(recipeIDs.cbegin(), recipeIDs.cend());
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row) {
        if (wanted.contains(recipeAt(row)->recipeID()))
            rows.append(row);
    }
    return rows;
}

bool RecipeTableModel::sortByColumn(const QString &identifier)
{
    // An unsortable identifier changes nothing, stores nothing and refreshes no view.
    if (!RecipeSorting::columnForIdentifier(identifier))
        return false;
    beginResetModel();
    if (identifier == m_sortColumn) {
        // The list is already ascending by this column, so flipping the flag is enough; recipeAt
        // reverses the rows.
        m_descending = !m_descending;
    } else {
        m_sortColumn = identifier;
        m_descending = false;
        // The ranks belong to the old column; clearing them makes sort() compare recipes afresh
        // and rank them by the new one.
        m_rank.clear();
        sort();
    }
    endResetModel();
    m_defaults.setValue(SortKey, QVariantList{m_sortColumn, m_descending ? 1 : 0});
    return true;
}

void RecipeTableModel::sort()
{
    const std::optional<RecipeSorting::Column> column =
        RecipeSorting::columnForIdentifier(m_sortColumn);
    // With no valid sort column the list keeps its incoming order.
    if (!column)
        return;
    if (!m_rank.isEmpty()) {
        // Every recipe has its place from the last full sort: ordering by
        // those places gives that sort's order (the places are distinct).
        std::vector<std::pair<qsizetype, qsizetype>> places;
        places.reserve(size_t(m_recipes.size()));
        for (qsizetype i = 0; i < m_recipes.size(); ++i) {
            // Ranks are keyed by object address; one recipe with no rank, such as a record added
            // since the last full sort, abandons this path for a full sort.
            const auto place = m_rank.constFind(m_recipes.at(i).get());
            if (place == m_rank.cend())
                break;
            places.emplace_back(*place, i);
        }
        if (places.size() == size_t(m_recipes.size())) {
            // Example: ranks A 0, B 1, C 2 and list [C, A] give pairs (2,0) and (0,1), sorted to A
            // then C; distinct places keep the index from ever deciding.
            std::sort(places.begin(), places.end());
            QList<MJRecipePtr> sorted;
            sorted.reserve(m_recipes.size());
            for (const auto &[place, index] : places)
                sorted.append(std::move(m_recipes[index]));
            m_recipes = std::move(sorted);
            return;
        }
    }
    // A full sort, after which every recipe gets its position 0 to n-1; the fast path never
    // rebuilds them, so any later subset of this list can still use them.
    RecipeSorting::sortRecipes(m_recipes, *column);
    m_rank.clear();
    m_rank.reserve(m_recipes.size());
    for (qsizetype i = 0; i < m_recipes.size(); ++i)
        m_rank.insert(m_recipes.at(i).get(), i);
}

int RecipeTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_recipes.size());
}

int RecipeTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString RecipeTableModel::text(const MJRecipe &recipe, const QString &identifier)
{
    if (identifier == QLatin1String("name"))
        return recipe.name();
    if (identifier == QLatin1String("course"))
        return recipe.course();
    // Only the first category is shown; with none, value(0) gives an empty text.
    if (identifier == QLatin1String("category"))
        return recipe.categories().value(0);
    if (identifier == QLatin1String("recipeDescription"))
        return recipe.recipeDescription();
    if (identifier == QLatin1String("source"))
        return recipe.source();
    if (identifier == QLatin1String("servings"))
        return recipe.yield().description();
    if (identifier == QLatin1String("cook"))
        return timeText(recipe.cookTime());
    if (identifier == QLatin1String("prep"))
        return timeText(recipe.prepTime());
    if (identifier == QLatin1String("dateAdded")) {
        const QDateTime added = recipe.addedDate();
        // Converted to local time before formatting; an invalid date shows nothing.
        return added.isValid() ? added.toLocalTime().toString(QStringLiteral("MM/dd/yy"))
                               : QString();
    }
    // Rating and difficulty come as plain numbers, which serve as accessible and edit text when
    // data() withholds their display text.
    if (identifier == QLatin1String("rating"))
        return QString::number(recipe.rating());
    if (identifier == QLatin1String("difficulty"))
        return QString::number(recipe.difficulty());
    return QString();
}

QString RecipeTableModel::pictureName(const MJRecipe &recipe) const
{
    // The first match wins: cooked, then new, then online or imported; imported counts only in
    // library mode.
    if (recipe.cooked())
        return QStringLiteral("cooked_small");
    if (m_newIDs.contains(recipe.recipeID()))
        return QStringLiteral("new_small");
    if (recipe.online() || (m_mode == Library && m_importedIDs.contains(recipe.recipeID())))
        return QStringLiteral("download_small2");
    return QString();
}

QVariant RecipeTableModel::data(const QModelIndex &index, int role) const
{
    const MJRecipePtr recipe = recipeAt(index.row());
    if (!recipe || index.column() < 0 || index.column() >= m_columns.size())
        return {};
    const QString &identifier = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // The icon shows no text; its accessible text is the picture's name.
        if (identifier == QLatin1String("icon"))
            return role == Qt::AccessibleTextRole ? pictureName(*recipe) : QVariant();
        // Value cells carry no display text but keep their number as accessible text.
        if (isValueColumn(identifier) && role == Qt::DisplayRole)
            return {};
        return text(*recipe, identifier);
    case Qt::ToolTipRole:
        if (identifier == QLatin1String("name") ||
            identifier == QLatin1String("recipeDescription") ||
            identifier == QLatin1String("source"))
            return text(*recipe, identifier);
        return {};
    case Qt::EditRole:
    case ValueRole:
        if (identifier == QLatin1String("rating"))
            return recipe->rating();
        if (identifier == QLatin1String("difficulty"))
            return recipe->difficulty();
        // Other columns give their text for editing and nothing as a value.
        return role == Qt::EditRole ? QVariant(text(*recipe, identifier)) : QVariant();
    case PictureNameRole:
        return identifier == QLatin1String("icon") ? QVariant(pictureName(*recipe)) : QVariant();
    case RecipeIDRole:
        return recipe->recipeID();
    default:
        return {};
    }
}

QVariant RecipeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    const QString &identifier = m_columns.at(section);
    const std::optional<RecipeColumn> column = RecipeColumns::find(identifier);
    switch (role) {
    case Qt::DisplayRole:
        // An identifier with no registered column shows as itself; the icon column's title is
        // empty, while its tooltip and accessible name use menuTitle.
        return column ? column->title : identifier;
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return column ? column->menuTitle : identifier;
    case IdentifierRole:
        return identifier;
    default:
        return {};
    }
}

Qt::ItemFlags RecipeTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags =
        Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
    // Value columns are editable in every mode but the catalogue; an out-of-range column reads as
    // an empty identifier and so is not a value column.
    if (m_mode != Catalogue && isValueColumn(m_columns.value(index.column())))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool RecipeTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole && role != ValueRole)
        return false;
    if (!(flags(index) & Qt::ItemIsEditable))
        return false;
    const MJRecipePtr recipe = recipeAt(index.row());
    bool ok = false;
    const int number = value.toInt(&ok);
    // Only whole numbers 0 to 5 inclusive are accepted; a value that does not convert is refused.
    if (!recipe || !ok || number < 0 || number > 5)
        return false;
    const QString &identifier = m_columns.at(index.column());
    if (identifier == QLatin1String("rating")) {
        // Setting the present value succeeds without invalidating the order or emitting any
        // signal.
        if (recipe->rating() == number)
            return true;
        recipe->setRating(number);
    } else {
        if (recipe->difficulty() == number)
            return true;
        recipe->setDifficulty(number);
    }
    // The new value may be the sort key, so the ranks are dropped and the next list sorts in full;
    // the current rows keep their places meanwhile.
    invalidateOrder();
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole, ValueRole});
    Q_EMIT recipeEdited(recipe);
    return true;
}

QStringList RecipeTableModel::mimeTypes() const
{
    return {DragPayloads::RecipesType, DragPayloads::OnlineRecipesType};
}

QMimeData *RecipeTableModel::mimeData(const QModelIndexList &indexes) const
{
    QList<int> rows;
    // A selection holds one index per cell, so each row is taken once, then sorted so the IDs
    // follow row order.
    for (const QModelIndex &index : indexes) {
        if (index.isValid() && !rows.contains(index.row()))
            rows.append(index.row());
    }
    std::sort(rows.begin(), rows.end());
    QList<qint64> ids;
    QList<QUrl> packages;
    for (int row : std::as_const(rows)) {
        const MJRecipePtr recipe = recipeAt(row);
        if (!recipe)
            continue;
        ids.append(recipe->recipeID());
        // The library's own packages, for a file manager to copy.
        if (m_mode != Catalogue) {
            const QString path = recipe->recipePath();
            // Only paths that exist as directories are offered; catalogue recipes offer none.
            if (!path.isEmpty() && QFileInfo(path).isDir())
                packages.append(QUrl::fromLocalFile(path));
        }
    }
    if (ids.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(m_mode == Catalogue ? DragPayloads::OnlineRecipesType : DragPayloads::RecipesType,
                  DragPayloads::recipeIDs(ids));
    if (!packages.isEmpty())
        data->setUrls(packages);
    return data;
}

Qt::DropActions RecipeTableModel::supportedDragActions() const
{
    // Never a move: a file manager taking the packages must copy them, and
    // a playlist receiving recipes only lists them.
    return Qt::CopyAction;
}

void RecipeTableModel::refreshRows()
{
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}
