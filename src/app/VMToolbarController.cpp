// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/VMToolbarController.h"

#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"

#include <QCoreApplication>

namespace {
// The context our translations of this file's texts are filed under.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(VMToolbarController)
};

// Turned off whenever the main toolbar is not shown (see isEnabled).
const QStringList &destructiveItems()
{
    static const QStringList items{QStringLiteral("deleteRecipe")};
    return items;
}

// When the mode is 1, only these identifiers stay enabled.
const QStringList &catalogueItems()
{
    static const QStringList items{QStringLiteral("displayRecipe"), QStringLiteral("shoppingCart"),
                                   QStringLiteral("conversion"), VMToolbarController::SearchItem};
    return items;
}

// Turned off while the list shows no recipes.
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
    // Conversion and print are allowed but absent here, so they appear only when the user places
    // them.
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
    // Anything not in this list is dropped by cleaned; separator and flexibleSpace are the only
    // entries that may repeat in an arrangement.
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
    // Built once, on the first call, so the labels and tool tips are translated with whatever
    // catalogue is installed at that moment. Search has no image, and neither search nor
    // conversion has a notification.
    static const QList<Item> items{
        {QStringLiteral("newRecipe"), Texts::tr("New Recipe"), QStringLiteral("recipe_add"),
         Texts::tr("Create a new recipe."), Notifications::NewRecipe},
        {QStringLiteral("editRecipe"), Texts::tr("Edit Recipe"), QStringLiteral("recipe_edit"),
         Texts::tr("Edit the selected recipe."), Notifications::EditRecipe},
        {QStringLiteral("deleteRecipe"), Texts::tr("Delete Recipe"),
         QStringLiteral("recipe_remove"), Texts::tr("Remove the selected recipe."),
         Notifications::DeleteRecipe},
        {QStringLiteral("displayRecipe"), Texts::tr("Display Recipe"),
         QStringLiteral("cooking_webview"), Texts::tr("Display the recipe in a new window."),
         Notifications::DisplayRecipeView},
        {QStringLiteral("cookingView"), Texts::tr("Cooking View"), QStringLiteral("cooking_view"),
         Texts::tr("Switch to the cooking view so that you can cook while using your computer as a "
                   "reference."),
         Notifications::EnterCookingView},
        {QStringLiteral("addToCart"), Texts::tr("Add To Shopping List"),
         QStringLiteral("shoplist_add"),
         Texts::tr("Add the ingredients from your selected recipe into the shopping list."),
         Notifications::AddToShoppingList},
        {QStringLiteral("shoppingCart"), Texts::tr("Shopping List"), QStringLiteral("shoplist"),
         Texts::tr("View your shopping list."), Notifications::ShoppingList},
        {QStringLiteral("share"), Texts::tr("Share"), QStringLiteral("share_02"),
         Texts::tr("Submit your selected recipe so that it can be shared with other users on the "
                   "online catalogue."),
         Notifications::DisplayShare},
        {SearchItem, Texts::tr("Search"), QString(),
         Texts::tr(
             "Type in your desired search term. All the contents of the recipes will be searched "
             "including the ingredients and description."),
         QString()},
        {QStringLiteral("conversion"), Texts::tr("Conversion Calculator"),
         QStringLiteral("unit_convert"), Texts::tr("Units conversion calculator."), QString()},
        {PrintItem, Texts::tr("Print"), QStringLiteral("print"),
         Texts::tr("Print the selected recipe."), Notifications::PrintRecipe},
    };
    // A linear search over eleven entries; separators, spaces and unknown identifiers fall through
    // to none.
    for (const Item &item : items) {
        if (item.identifier == identifier)
            return item;
    }
    return std::nullopt;
}

bool VMToolbarController::isEnabled(const QString &identifier, const State &state)
{
    // The rules are checked in turn and any one of them disables the item. Example: mode 3 with 5
    // recipes listed turns off newRecipe and deleteRecipe but keeps editRecipe; mode 1 with 0
    // listed keeps search but turns off displayRecipe through the count rule.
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
        // Example: ["search", "separator", "search", "separator", "bogus"] becomes ["search",
        // "separator", "separator"].
        const bool repeatable = identifier == Separator || identifier == FlexibleSpace;
        if (!repeatable && kept.contains(identifier))
            continue;
        kept.append(identifier);
    }
    return kept;
}

QStringList VMToolbarController::arrangement() const
{
    // Only a missing key gives the default. A stored empty list stays empty, giving a toolbar with
    // no items.
    if (!m_defaults.hasStoredValue(ArrangementKey))
        return defaultItemIdentifiers();
    return cleaned(m_defaults.stringListForKey(ArrangementKey));
}

void VMToolbarController::setArrangement(const QStringList &identifiers)
{
    // The list is stored already cleaned, so reading it back gives the same list.
    m_defaults.setValue(ArrangementKey, cleaned(identifiers));
}

void VMToolbarController::resetArrangement()
{
    // With the key gone, arrangement returns the default again.
    m_defaults.removeValue(ArrangementKey);
}

void VMToolbarController::click(const QString &identifier) const
{
    // Conversion has no notification and goes to the callback instead; without a callback the
    // click does nothing.
    if (identifier == QLatin1String("conversion")) {
        if (m_showCalculator)
            m_showCalculator();
        return;
    }
    const std::optional<Item> item = itemForIdentifier(identifier);
    // Search and unknown identifiers post nothing.
    if (item && !item->notification.isEmpty())
        m_center.post(item->notification);
}
