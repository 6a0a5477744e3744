// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <functional>
#include <QList>
#include <QObject>
#include <QPointer>

class MJRecipeController;
class NotificationCenter;
class RecipeWindow;

// The open recipe windows: one per library recipe (asking again brings it
// forward), any number of catalogue recipes. Library recipes are shown in
// the user's measurement system and shown again when the recipe, the system,
// the unit table or the recipe's scale changes.
class RecipeWindows : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        // Opens the recipe in the editor.
        std::function<void(qint64)> edit;
        // Prints the recipe as shown.
        std::function<void(const MJRecipe &)> print;
        // Brings a catalogue recipe into the library.
        std::function<void(const MJRecipe &)> save;
    };

    RecipeWindows(MJRecipeController &library, NotificationCenter &center, Hooks hooks,
                  QObject *parent = nullptr);
    ~RecipeWindows() override;

    // A library recipe: its window brought forward, or a new one.
    RecipeWindow *loadRecipe(qint64 recipeID);
    // A catalogue recipe, in a window of its own.
    RecipeWindow *loadRecipeToDisplay(const MJRecipe &recipe);
    QList<RecipeWindow *> windows() const;

private:
    RecipeWindow *open(const MJRecipe &recipe, bool fromLibrary);
    // Library windows show their recipe anew (or close when it is gone).
    void refresh(const QList<qint64> &recipeIDs = {});

    MJRecipeController &m_library;
    NotificationCenter &m_center;
    Hooks m_hooks;
    QList<QPointer<RecipeWindow>> m_windows;
};
