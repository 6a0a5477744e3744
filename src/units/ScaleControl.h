// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <functional>
#include <QObject>
#include <QString>

class NotificationCenter;

// The recipe editor's scale control without its widgets: which multiple is
// chosen, what the servings field shows and whether it can be edited, the
// note under the ingredients, and remembering the factor. The editor shows
// this state and reports the user's actions.
class ScaleControl : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        // Copy the editor's ingredient rows into the recipe (while the old
        // factor is still in force, so they are stored at base amounts).
        std::function<void()> saveIngredientRows;
        // The unit chosen in the servings-unit menu.
        std::function<QString()> servingsUnit;
    };

    ScaleControl(NotificationCenter &center, Hooks hooks, QObject *parent = nullptr);

    // Shows a recipe: its servings as scaled, the control at its factor.
    // A recipe without a factor gets the factor 1 recorded.
    void open(const MJRecipePtr &recipe);

    int position() const { return m_position; }
    QString servingsText() const { return m_servingsText; }
    bool servingsEditable() const { return m_servingsEditable; }
    bool controlEnabled() const { return m_controlEnabled; }
    QString noteText() const { return m_note; }

    // The user typed into the servings field.
    void setServingsText(const QString &text);
    // The user moved the control. Only the offered positions (1-6) are
    // taken; anything else is ignored.
    void moveTo(int position);
    // The servings text to store when the editor saves its details.
    QString servingsToStore() const;

Q_SIGNALS:
    void changed();

private:
    void change();
    void updateEnabling();

    NotificationCenter &m_center;
    Hooks m_hooks;
    MJRecipePtr m_recipe;
    int m_position = 2;
    QString m_servingsText;
    bool m_servingsEditable = true;
    bool m_controlEnabled = false;
    QString m_note;
};
