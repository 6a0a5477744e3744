// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

class Defaults;
class QMimeData;

// The recipe list of the main window as a table: the recipes the source list
// and the browse columns chose, one row each, in the columns the user
// arranged. The list is kept in ascending order of the sorted column; a
// descending sort only reverses the rows. Texts are computed when a row is
// drawn, so a list of 100,000 recipes costs one pointer a row.
class RecipeTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // What the source list shows (its row kinds).
    enum Mode { Library = 0, Catalogue = 1, Playlist = 2, SmartPlaylist = 3 };
    enum Role {
        // The number of pictures of a "rating" or "difficulty" cell.
        ValueRole = Qt::UserRole + 1,
        // The status picture's name of an "icon" cell: "cooked_small",
        // "new_small", "download_small2" or empty.
        PictureNameRole,
        // The column's identifier (header data).
        IdentifierRole,
        // The recipe's ID.
        RecipeIDRole,
    };

    explicit RecipeTableModel(Defaults &defaults, QObject *parent = nullptr);

    void setColumns(const QStringList &identifiers);
    QStringList columns() const { return m_columns; }

    // Shows a new list (the browse controller's answer), sorted again by the
    // last sorted column.
    void displayRecipes(const QList<MJRecipePtr> &recipes, int mode);
    int mode() const { return m_mode; }
    // The recipes in ascending order (the rows reversed when descending).
    const QList<MJRecipePtr> &recipes() const { return m_recipes; }
    MJRecipePtr recipeAt(int row) const;
    // The row showing the recipe, or -1.
    int rowOf(qint64 recipeID) const;
    QList<int> rowsOf(const QList<qint64> &recipeIDs) const;

    // A click on a column's header: the same column again flips the
    // direction, another one sorts ascending; the choice is kept in
    // "MainTableSort" for the next start. False for a column that does not
    // sort (the source).
    bool sortByColumn(const QString &identifier);
    QString sortColumn() const { return m_sortColumn; }
    bool sortDescending() const { return m_descending; }

    // The records changed (saved, renamed, rated): the order kept for quick
    // sorting is worked out again at the next list.
    void invalidateOrder() { m_rank.clear(); }

    // Reads "NEWRECIPES" and "IMPORTEDIDS" again (they change when the
    // catalogue or an import marks recipes), when the settings changed since
    // they were last read.
    void refreshMarks();
    // The shown rows' cells again (values changed in place, order unchanged).
    void refreshRows();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Sets a rating or difficulty (0 to 5) of a library recipe.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    QStringList mimeTypes() const override;
    // "MJDrag" (or "MJOnlineDrag" in the catalogue) with the rows' IDs in
    // row order.
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override;

    // The texts the list shows for one cell.
    static QString text(const MJRecipe &recipe, const QString &identifier);

Q_SIGNALS:
    // A rating or difficulty was set in the list: the record is dirty and
    // wants saving.
    void recipeEdited(const MJRecipePtr &recipe);

private:
    void sort();
    QString pictureName(const MJRecipe &recipe) const;

    Defaults &m_defaults;
    QStringList m_columns;
    QList<MJRecipePtr> m_recipes;
    int m_mode = Library;
    QString m_sortColumn;
    bool m_descending = false;
    // Each recipe's place in the last full sort by the sorted column: a list
    // narrowed from it (a search, a browse column) sorts by these numbers
    // instead of comparing texts again.
    QHash<const MJRecipe *, qsizetype> m_rank;
    QSet<qint64> m_newIDs;
    QSet<qint64> m_importedIDs;
    bool m_marksRead = false;
    quint64 m_marksGeneration = 0;
};
