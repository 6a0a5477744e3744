// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RecipeWindows.h"

#include "library/MJRecipeController.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "ui/RecipeWindow.h"
#include "units/MJRecipeConverter.h"
#include "units/Scaling.h"

RecipeWindows::RecipeWindows(MJRecipeController &library, NotificationCenter &center, Hooks hooks,
                             QObject *parent)
    : QObject(parent)
    , m_library(library)
    , m_center(center)
    , m_hooks(std::move(hooks))
{
    // A change of system, of the unit table or of a scale: every display
    // reads its ingredients again.
    for (const QString &name : {Notifications::ConvertToMetric, Notifications::ConvertToImperial,
                                Notifications::RefreshUnits})
        m_center.addObserver(this, name, [this](const Notification &) { refresh(); });
    // Only windows showing one of the changed or removed IDs are shown again; a removed recipe's
    // window closes in refresh.
    connect(&m_library, &MJRecipeController::recipesChanged, this,
            [this](const QList<qint64> &ids) { refresh(ids); });
    connect(&m_library, &MJRecipeController::recipesRemoved, this,
            [this](const QList<qint64> &ids) { refresh(ids); });
}

RecipeWindows::~RecipeWindows()
{
    // The observer is removed first so no notification reaches this object while it is being torn
    // down.
    m_center.removeObserver(this);
    // Windows still open are deleted with this object; a closed one has deleted itself, its
    // QPointer reads null and deleting null does nothing.
    for (const QPointer<RecipeWindow> &window : std::as_const(m_windows))
        delete window.data();
}

QList<RecipeWindow *> RecipeWindows::windows() const
{
    QList<RecipeWindow *> open;
    for (const QPointer<RecipeWindow> &window : m_windows) {
        if (window)
            open.append(window);
    }
    return open;
}

RecipeWindow *RecipeWindows::loadRecipe(qint64 recipeID)
{
    // Only library windows count, so a catalogue window for the same ID is never the one brought
    // forward.
    for (RecipeWindow *window : windows()) {
        if (window->isFromLibrary() && window->recipeID() == recipeID) {
            window->showNormal();
            window->raise();
            window->activateWindow();
            return window;
        }
    }
    const MJRecipePtr recipe = m_library.getRecipe(recipeID);
    // An ID the library does not have opens nothing and returns null.
    if (!recipe)
        return nullptr;
    return open(MJRecipeConverter::convertRecipe(*recipe), true);
}

RecipeWindow *RecipeWindows::loadRecipeToDisplay(const MJRecipe &recipe)
{
    return open(recipe, false);
}

RecipeWindow *RecipeWindows::open(const MJRecipe &recipe, bool fromLibrary)
{
    auto *window = new RecipeWindow;
    // Pointers to closed windows are pruned before adding, so the list does not keep growing with
    // dead entries.
    m_windows.removeAll(nullptr);
    m_windows.append(window);
    connect(window, &RecipeWindow::editRequested, this, [this](qint64 id) {
        // A hook left empty makes its action do nothing.
        if (m_hooks.edit)
            m_hooks.edit(id);
    });
    connect(window, &RecipeWindow::printRequested, this, [this](const MJRecipe &shown) {
        if (m_hooks.print)
            m_hooks.print(shown);
    });
    connect(window, &RecipeWindow::saveRequested, this, [this](const MJRecipe &shown) {
        if (m_hooks.save)
            m_hooks.save(shown);
    });
    connect(window, &RecipeWindow::scaleChosen, this, [this](qint64 id, double factor) {
        // The factor is stored per recipe; posting ConvertToMetric reaches the observer added in
        // the constructor, which shows every library window again, so the recipe appears at its
        // new scale.
        Scaling::storeFactor(id, factor);
        m_center.post(Notifications::ConvertToMetric);
    });
    connect(window, &QObject::destroyed, this,
            [this] { m_center.post(Notifications::ClosedRecipeView); });
    window->showRecipe(recipe, fromLibrary);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void RecipeWindows::refresh(const QList<qint64> &recipeIDs)
{
    for (RecipeWindow *window : windows()) {
        // Catalogue windows are not in the library and are left as they are.
        if (!window->isFromLibrary())
            continue;
        // An empty list means every library window.
        if (!recipeIDs.isEmpty() && !recipeIDs.contains(window->recipeID()))
            continue;
        const MJRecipePtr recipe = m_library.getRecipe(window->recipeID());
        if (!recipe) {
            // The recipe is gone from the library, so its window closes.
            window->close();
            continue;
        }
        window->showRecipe(MJRecipeConverter::convertRecipe(*recipe), true);
    }
}
