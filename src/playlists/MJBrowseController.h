// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"
#include "playlists/BrowseColumnModel.h"
#include "playlists/MJBrowseTableSelectionFilter.h"
#include "support/IndexSet.h"

#include <array>
#include <QObject>

class LibrarySearchIndex;
class MJSearch;

// The three browse columns (cuisines, courses, ingredients) and what they
// leave of the recipes the source list shows: those recipes are searched
// with the search terms, then narrowed by the columns from left to right,
// and handed to the recipe list.
//
// A change of mode (library, catalogue, playlist, smart playlist) resets
// the columns to their "All" rows; within a mode the names selected stay
// selected while they still occur, and a column whose names are all gone
// falls back to "All".
class MJBrowseController : public QObject
{
    Q_OBJECT
public:
    enum Column : int { CuisineColumn = 0, CourseColumn = 1, IngredientColumn = 2 };

    explicit MJBrowseController(MJSearch &search, QObject *parent = nullptr);
    ~MJBrowseController() override;
    // The browser made last.
    static MJBrowseController *sharedInstance();

    // Answers the search from the index (exactly as the plain scan would);
    // without one every recipe is tested.
    void setSearchIndex(LibrarySearchIndex *index) { m_index = index; }

    // What the source list shows, in its mode (called whenever it changes
    // or is refreshed).
    void displayRecipes(const QList<MJRecipePtr> &recipes, int mode);
    // Searches the shown recipes and narrows them by the names; the columns
    // and the narrowed recipes take the result.
    NarrowingResult filterRecipesWithSelections(const QStringList &cuisines,
                                                const QStringList &courses,
                                                const QStringList &ingredients);
    // The recipes of the list that the terms find (the normal search).
    QList<MJRecipePtr> searchedRecipes(const QList<MJRecipePtr> &recipes, const QString &terms);

    // The distinct row texts at the indexes, in index order.
    QStringList cuisinesForIndexes(const IndexSet &indexes) const
    {
        return namesForIndexes(CuisineColumn, indexes);
    }
    QStringList coursesForIndexes(const IndexSet &indexes) const
    {
        return namesForIndexes(CourseColumn, indexes);
    }
    QStringList ingredientsForIndexes(const IndexSet &indexes) const
    {
        return namesForIndexes(IngredientColumn, indexes);
    }

    // The columns: their rows ("All …" first) and selections.
    QStringList cuisines() const { return rows(CuisineColumn); }
    QStringList courses() const { return rows(CourseColumn); }
    QStringList ingredients() const { return rows(IngredientColumn); }
    QStringList rows(Column column) const { return m_models[column].rows(); }
    int numberOfRows(Column column) const { return int(rows(column).size()); }
    QString objectValue(Column column, int row) const { return rows(column).value(row); }
    BrowseColumnModel *model(Column column) { return &m_models[column]; }
    IndexSet selectedRows(Column column) const { return m_selected[column]; }
    // The user changed a column's selection: nothing happens while some
    // column has none; otherwise the recipes are narrowed again.
    void selectRows(Column column, const IndexSet &rows);

    QList<MJRecipePtr> baseRecipes() const { return m_baseRecipes; }
    QList<MJRecipePtr> recipes() const { return m_recipes; }
    int mode() const { return m_mode; }

    static QString allEntry(Column column);

Q_SIGNALS:
    // For the recipe list: show these recipes, in this mode.
    void recipesDisplayed(const QList<MJRecipePtr> &recipes, int mode);
    // The column's selection is now these rows.
    void columnSelectionChanged(int column, const IndexSet &rows);

private:
    QStringList namesForIndexes(Column column, const IndexSet &indexes) const;
    // The selected names; a column with nothing selected counts as "All".
    QStringList selectedNames(Column column) const;
    void narrowAndShow(const QStringList &cuisines, const QStringList &courses,
                       const QStringList &ingredients);
    void reselect(Column column, const QStringList &names);
    // Whether any of the names is a row of the column.
    bool stillSelectable(Column column, const QStringList &names) const;
    // Keeps the recipes the terms find, and their slots in the index (-1
    // for none).
    void search(QList<MJRecipePtr> &recipes, std::vector<qsizetype> &places,
                const QString &terms) const;

    MJSearch &m_search;
    LibrarySearchIndex *m_index = nullptr;
    QList<MJRecipePtr> m_baseRecipes;
    QList<MJRecipePtr> m_recipes;
    int m_mode = 0;
    std::array<BrowseColumnModel, 3> m_models;
    std::array<IndexSet, 3> m_selected;
};
