// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/ScaleControl.h"

#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "support/TextHelpers.h"
#include "units/Scaling.h"

ScaleControl::ScaleControl(NotificationCenter &center, Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_center(center)
    , m_hooks(std::move(hooks))
{
}

void ScaleControl::open(const MJRecipePtr &recipe)
{
    m_recipe = recipe;
    if (!recipe)
        return;
    const std::optional<double> factor = Scaling::storedFactor(recipe->recipeID());
    const QString stored = recipe->yield().amount();
    // The same multiplication as when the control moves: "4-6" at double
    // shows "8-12", never a number that would lose the range.
    m_servingsText = (!factor || *factor == 1.0) ? stored : Text::multiplyStringBy(stored, *factor);
    m_position = factor ? Scaling::positionForFactor(*factor) : Scaling::SinglePosition;
    if (m_position == 0)
        m_position = Scaling::SinglePosition;
    if (!factor) {
        change();
    } else {
        // Step back through the change with the stored factor in force.
        const bool scaled = m_servingsText != stored;
        m_servingsEditable = !scaled;
        m_note = scaled ? Scaling::note(Scaling::Display::Editor, *factor) : QString();
        if (!Scaling::isOfferedFactor(*factor))
            change(); // a factor the control cannot show: the control's one wins
    }
    updateEnabling();
    Q_EMIT changed();
}

void ScaleControl::setServingsText(const QString &text)
{
    m_servingsText = text;
    updateEnabling();
    Q_EMIT changed();
}

void ScaleControl::moveTo(int position)
{
    if (!m_recipe || position < Scaling::MinimumPosition || position > Scaling::MaximumPosition ||
        !m_controlEnabled)
        return;
    m_position = position;
    change();
    updateEnabling();
    Q_EMIT changed();
}

void ScaleControl::change()
{
    const double factor = Scaling::factorForPosition(m_position);
    const std::optional<double> current = Scaling::storedFactor(m_recipe->recipeID());
    if (current && float(*current) == float(factor))
        return;
    if (m_hooks.saveIngredientRows)
        m_hooks.saveIngredientRows();
    const MJYield yield = m_recipe->yield();
    if (current && *current == 1.0 && m_servingsText != yield.amount()) {
        // New servings typed while unscaled become the recipe's own.
        const QString unit = m_hooks.servingsUnit ? m_hooks.servingsUnit() : yield.unit();
        m_recipe->setYield(MJYield::yieldWithAmount(m_servingsText, unit));
    }
    const QString stored = m_recipe->yield().amount();
    m_servingsText = Text::multiplyStringBy(stored, factor);
    if (m_servingsText == stored) {
        m_servingsEditable = true;
        m_note.clear();
    } else {
        m_servingsEditable = false;
        m_note = Scaling::note(Scaling::Display::Editor, factor);
    }
    Scaling::storeFactor(m_recipe->recipeID(), factor);
    // Every display re-reads its ingredients on this, whatever the system.
    m_center.post(Notifications::ConvertToMetric);
}

void ScaleControl::updateEnabling()
{
    m_controlEnabled = !m_servingsText.isEmpty() && m_servingsText != QLatin1String("0");
    if (!m_controlEnabled) {
        m_servingsEditable = true;
        m_note.clear();
    }
}

QString ScaleControl::servingsToStore() const
{
    const double factor = Scaling::factorForPosition(m_position);
    if (!m_recipe || factor == 1.0 || factor == 0)
        return m_servingsText;
    // The field shows the stored servings multiplied: they stay as they are
    // (dividing the shown text back would turn "4-6" into "4").
    const QString stored = m_recipe->yield().amount();
    if (m_servingsText == Text::multiplyStringBy(stored, factor))
        return stored;
    bool ok = false;
    const float shown = m_servingsText.toFloat(&ok);
    if (!ok)
        return m_servingsText;
    return Text::stringByStrippingDecimalZeroes(
        QString::asprintf("%f", double(shown / float(factor))));
}
