// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <QMainWindow>

class QAction;
class QComboBox;
class QTextBrowser;

// One recipe in a window of its own: the recipe page, with Edit, Print and
// the scale for a library recipe, or Save for a catalogue recipe that is not
// in the library yet.
class RecipeWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit RecipeWindow(QWidget *parent = nullptr);

    // Shows the recipe (converted to the user's measurement system already).
    // fromLibrary: a library recipe, else a catalogue one.
    void showRecipe(const MJRecipe &recipe, bool fromLibrary);
    qint64 recipeID() const { return m_recipe.recipeID(); }
    bool isFromLibrary() const { return m_fromLibrary; }
    const MJRecipe &recipe() const { return m_recipe; }
    // The page's text, as a screen reader or a test reads it.
    QString pageText() const;

Q_SIGNALS:
    void editRequested(qint64 recipeID);
    void printRequested(const MJRecipe &recipe);
    void saveRequested(const MJRecipe &recipe);
    // The scale chosen in the window (a factor of the fixed multiples).
    void scaleChosen(qint64 recipeID, double factor);

private:
    void updateActions();

    QTextBrowser *m_page = nullptr;
    QAction *m_edit = nullptr;
    QAction *m_print = nullptr;
    QAction *m_save = nullptr;
    QAction *m_scaleItem = nullptr;
    QAction *m_scaleLabelItem = nullptr;
    QComboBox *m_scale = nullptr;
    MJRecipe m_recipe;
    bool m_fromLibrary = true;
};
