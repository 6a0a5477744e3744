// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/DirectionsModel.h"
#include "editor/IngredientRowsModel.h"
#include "editor/RecipeDetailsModel.h"
#include "library/MJRecipe.h"
#include "library/MJRecipeController.h"

#include <functional>
#include <optional>
#include <QObject>
#include <QUrl>

class Defaults;
class MJMeasurementController;
class NotificationCenter;

// The recipe editor without its widgets: the recipe being edited and whether
// it is new, its four tabs (details, extended details, ingredient rows,
// steps) and the cooked mark. Loads them from the recipe, writes them back
// on commit, knows whether anything changed since loading, steps to the
// previous or next recipe of the list, and drives the application's add and
// delete commands from the chosen tab. Writing to disk is the library's job:
// saving posts "Save Recipe Notification", and the library commits the
// editor and writes the recipe.
class RecipeEditorModel : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        Defaults &defaults;
        NotificationCenter &center;
        MJRecipeController &library;
        MJMeasurementController *units = nullptr; // none: the shared unit table
    };
    // The recipe list the editor steps through (direction -1 previous, +1
    // next). select makes the list show the neighbour and returns it.
    struct Navigation
    {
        std::function<bool(qint64 recipeID, int direction)> has;
        std::function<MJRecipePtr(qint64 recipeID, int direction)> select;
    };
    enum Tab { DetailsTab, ExtendedDetailsTab, IngredientsTab, DirectionsTab };
    // Tags of the add and delete commands (stored by the menu items).
    static constexpr int IngredientsTag = 112;
    static constexpr int DirectionsTag = 113;
    struct Command
    {
        QString title;
        bool enabled = false;
        int tag = 0;
        friend bool operator==(const Command &, const Command &) = default;
    };

    RecipeEditorModel(const Services &services, QObject *parent = nullptr);
    ~RecipeEditorModel() override;

    void setNavigation(Navigation navigation) { m_navigation = std::move(navigation); }

    MJRecipePtr recipe() const { return m_recipe; }
    bool isNew() const { return m_isNew; }
    bool isLoaded() const { return m_recipe != nullptr; }
    // While the editor is shown, loading another recipe is refused.
    void setShown(bool shown) { m_shown = shown; }
    bool isShown() const { return m_shown; }

    // Loads every tab from the recipe; false when refused (the editor is
    // shown with another recipe).
    bool loadRecipe(const MJRecipePtr &recipe, bool isNew);
    // Copies every tab's fields into the recipe (the library saves it then).
    void commit();
    // Asks the library to save: "Save Recipe Notification".
    void save();
    // Gives up the edits: a new recipe leaves the library again, the scale
    // factor returns to what it was when loaded, and what the scale control
    // stored in the record is put back.
    void cancel();
    // Empties every tab and forgets the recipe (refused while shown).
    void clear();
    // Something differs from what was loaded.
    bool hasChanges() const;

    RecipeDetailsModel &details() { return m_details; }
    IngredientRowsModel &ingredients() { return m_ingredients; }
    DirectionsModel &directions() { return m_directions; }
    bool cooked() const { return m_cooked; }
    void setCooked(bool cooked) { m_cooked = cooked; }
    bool dontConvert() const { return m_dontConvert; }
    void setDontConvert(bool dontConvert) { m_dontConvert = dontConvert; }

    // Moves the scale control (rows and servings follow).
    void moveScaleTo(int position);

    bool hasPrevious() const;
    bool hasNext() const;
    // Commits the recipe, has it saved, and loads the list's previous (next)
    // one. False when there is none ("There is no previous recipe." logged).
    bool previous();
    bool next();

    // The chosen tab and the place in it, which the add and delete commands
    // act on.
    void setCurrentTab(Tab tab);
    Tab currentTab() const { return m_tab; }
    void setSelectedIngredientRow(int row) { m_selectedRow = row; }
    void setCurrentStep(int row) { m_currentStep = row; }
    int currentStep() const { return m_currentStep; }
    Command addCommand() const;
    Command deleteCommand() const;
    // Adds an ingredient row or a step (by the tab), or removes the selected
    // row or the current step.
    void universalAdd();
    void universalDelete();
    // Adds an empty step after the row (-1: at the end) and asks for it to
    // get the focus.
    void addStep(int after = -1);
    void removeStep(int row);

    // The library's hooks bound to this editor: show puts its window up,
    // close takes it down (after a save has committed it).
    LibraryHooks libraryHooks(std::function<void()> show, std::function<void()> close);

    // "help/editing.php" on the service's site.
    static QUrl helpPage();

Q_SIGNALS:
    // A recipe was loaded: every tab shows new values.
    void loaded();
    void cleared();
    // The add and delete commands' titles or states changed.
    void commandsChanged();
    // The view should start editing this new ingredient row.
    void ingredientRowAdded(int row);
    // The step that should have the keyboard focus (added, or taking the
    // place of a removed one).
    void stepFocusRequested(int row);
    // The scale changed the servings, the note and the rows.
    void scaleChanged();

private:
    struct Snapshot
    {
        RecipeDetailsFields fields;
        QString cuisine, course, prepUnit, cookUnit, servingsUnit, servings;
        int position = 0;
        bool cooked = false;
        bool dontConvert = false;
        QList<MJIngredient> baseRows;
        QStringList steps;
        bool operator==(const Snapshot &other) const;
    };
    Snapshot snapshot() const;
    QList<MJIngredient> baseRows() const;
    bool step(int direction);
    void announceCommands();

    Services m_services;
    Navigation m_navigation;
    RecipeDetailsModel m_details;
    IngredientRowsModel m_ingredients;
    DirectionsModel m_directions;
    MJRecipePtr m_recipe;
    bool m_isNew = false;
    bool m_shown = false;
    bool m_cooked = false;
    bool m_dontConvert = false;
    Tab m_tab = DetailsTab;
    int m_selectedRow = -1;
    int m_currentStep = 0;
    Command m_announcedAdd;
    Command m_announcedDelete;
    // What loading found, to tell changes and to put back on cancel.
    Snapshot m_loaded;
    std::optional<double> m_factorAtLoading;
    MJYield m_yieldAtLoading;
    bool m_changedAtLoading = false;
};
