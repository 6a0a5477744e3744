// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/VMToolbarController.h"

#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"

#include <QCoreApplication>

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("VMToolbarController", text);
}

const QStringList &destructiveItems()
{
    static const QStringList items{QStringLiteral("deleteRecipe")};
    return items;
}

const QStringList &catalogueItems()
{
    static const QStringList items{QStringLiteral("displayRecipe"), QStringLiteral("shoppingCart"),
                                   QStringLiteral("conversion"), VMToolbarController::SearchItem};
    return items;
}

const QStringList &itemsNeedingRecipes()
{
    static const QStringList items{QStringLiteral("editRecipe"),    QStringLiteral("deleteRecipe"),
                                   QStringLiteral("displayRecipe"), QStringLiteral("cookingView"),
                                   QStringLiteral("addToCart"),     QStringLiteral("share"),
                                   VMToolbarController::PrintItem};
    return items;
}
} // namespace

VMToolbarController::VMToolbarController(Defaults &defaults, NotificationCenter &center)
    : m_defaults(defaults)
    , m_center(center)
{
}

QStringList VMToolbarController::defaultItemIdentifiers()
{
    return {QStringLiteral("newRecipe"),
            QStringLiteral("editRecipe"),
            QStringLiteral("deleteRecipe"),
            Separator,
            QStringLiteral("displayRecipe"),
            QStringLiteral("cookingView"),
            Separator,
            QStringLiteral("addToCart"),
            QStringLiteral("shoppingCart"),
            Separator,
            QStringLiteral("share"),
            FlexibleSpace,
            SearchItem};
}

QStringList VMToolbarController::allowedItemIdentifiers()
{
    return {QStringLiteral("newRecipe"),
            QStringLiteral("editRecipe"),
            QStringLiteral("deleteRecipe"),
            QStringLiteral("displayRecipe"),
            QStringLiteral("cookingView"),
            QStringLiteral("addToCart"),
            QStringLiteral("shoppingCart"),
            SearchItem,
            QStringLiteral("share"),
            QStringLiteral("conversion"),
            PrintItem,
            Separator,
            FlexibleSpace};
}

std::optional<VMToolbarController::Item>
VMToolbarController::itemForIdentifier(const QString &identifier)
{
    static const QList<Item> items{
        {QStringLiteral("newRecipe"), tr("New Recipe"), QStringLiteral("recipe_add"),
         tr("Create a new recipe."), Notifications::NewRecipe},
        {QStringLiteral("editRecipe"), tr("Edit Recipe"), QStringLiteral("recipe_edit"),
         tr("Edit the selected recipe."), Notifications::EditRecipe},
        {QStringLiteral("deleteRecipe"), tr("Delete Recipe"), QStringLiteral("recipe_remove"),
         tr("Remove the selected recipe."), Notifications::DeleteRecipe},
        {QStringLiteral("displayRecipe"), tr("Display Recipe"), QStringLiteral("cooking_webview"),
         tr("Display the recipe in a new window."), Notifications::DisplayRecipeView},
        {QStringLiteral("cookingView"), tr("Cooking View"), QStringLiteral("cooking_view"),
         tr("Switch to the cooking view so that you can cook while using your computer as a "
            "reference."),
         Notifications::EnterCookingView},
        {QStringLiteral("addToCart"), tr("Add To Shopping List"), QStringLiteral("shoplist_add"),
         tr("Add the ingredients from your selected recipe into the shopping list."),
         Notifications::AddToShoppingList},
        {QStringLiteral("shoppingCart"), tr("Shopping List"), QStringLiteral("shoplist"),
         tr("View your shopping list."), Notifications::ShoppingList},
        {QStringLiteral("share"), tr("Share"), QStringLiteral("share_02"),
         tr("Submit your selected recipe so that it can be shared with other users on the "
            "online catalogue."),
         Notifications::DisplayShare},
        {SearchItem, tr("Search"), QString(),
         tr("Type in your desired search term. All the contents of the recipes will be searched "
            "including the ingredients and description."),
         QString()},
        {QStringLiteral("conversion"), tr("Conversion Calculator"), QStringLiteral("unit_convert"),
         tr("Units conversion calculator."), QString()},
        {PrintItem, tr("Print"), QStringLiteral("print"), tr("Print the selected recipe."),
         Notifications::PrintRecipe},
    };
    for (const Item &item : items) {
        if (item.identifier == identifier)
            return item;
    }
    return std::nullopt;
}

bool VMToolbarController::isEnabled(const QString &identifier, const State &state)
{
    if (!state.mainToolbarShown && destructiveItems().contains(identifier))
        return false;
    if (state.mode == 1 && !catalogueItems().contains(identifier))
        return false;
    if (state.listedCount <= 0 && itemsNeedingRecipes().contains(identifier))
        return false;
    if (state.mode == 3 &&
        (identifier == QLatin1String("newRecipe") || identifier == QLatin1String("deleteRecipe")))
        return false;
    return true;
}

QStringList VMToolbarController::cleaned(const QStringList &identifiers)
{
    const QStringList allowed = allowedItemIdentifiers();
    QStringList kept;
    for (const QString &identifier : identifiers) {
        if (!allowed.contains(identifier))
            continue;
        const bool repeatable = identifier == Separator || identifier == FlexibleSpace;
        if (!repeatable && kept.contains(identifier))
            continue;
        kept.append(identifier);
    }
    return kept;
}

QStringList VMToolbarController::arrangement() const
{
    if (!m_defaults.hasStoredValue(ArrangementKey))
        return defaultItemIdentifiers();
    return cleaned(m_defaults.stringListForKey(ArrangementKey));
}

void VMToolbarController::setArrangement(const QStringList &identifiers)
{
    m_defaults.setValue(ArrangementKey, cleaned(identifiers));
}

void VMToolbarController::resetArrangement()
{
    m_defaults.removeValue(ArrangementKey);
}

void VMToolbarController::click(const QString &identifier) const
{
    if (identifier == QLatin1String("conversion")) {
        if (m_showCalculator)
            m_showCalculator();
        return;
    }
    const std::optional<Item> item = itemForIdentifier(identifier);
    if (item && !item->notification.isEmpty())
        m_center.post(item->notification);
}
