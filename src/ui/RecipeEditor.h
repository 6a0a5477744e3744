// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QAction;
class QCheckBox;
class QPushButton;
class QTabWidget;
class RecipeEditorDetails;
class RecipeEditorDirections;
class RecipeEditorIngredients;
class RecipeEditorModel;

// The recipe editor: a window-modal dialog over the main window with the
// details, extended details, ingredients and directions tabs, the cooked
// box, previous and next, and save, cancel and help. Everything it shows
// and stores lives in the model; closing it with unsaved changes asks
// whether to save them.
class RecipeEditor : public QDialog
{
    Q_OBJECT
public:
    RecipeEditor(RecipeEditorModel &model, QWidget *parent = nullptr);

    // Shows the recipe the model loaded: the first tab, previous and next
    // (hidden for a new recipe) and the cooked box.
    void present();
    // Saves through the library; refused (with a message) without a name.
    bool save();
    // Takes the dialog down after the library committed it.
    void dismiss();

    QTabWidget *tabs() const { return m_tabs; }
    RecipeEditorDetails *details() const { return m_details; }
    RecipeEditorIngredients *ingredients() const { return m_ingredients; }
    RecipeEditorDirections *directions() const { return m_directions; }

public Q_SLOTS:
    // Cancel, Escape, or closing the window: asks first when there are
    // unsaved changes.
    void reject() override;

private:
    void load();
    void step(int direction);
    void updateCommands();

    RecipeEditorModel &m_model;
    QTabWidget *m_tabs;
    RecipeEditorDetails *m_details;
    RecipeEditorIngredients *m_ingredients;
    RecipeEditorDirections *m_directions;
    QCheckBox *m_cooked;
    QPushButton *m_previous;
    QPushButton *m_next;
    QAction *m_add;
    QAction *m_delete;
    bool m_dismissing = false;
};
