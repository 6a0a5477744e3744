// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/ExportDestinations.h"
#include "library/MJRecipe.h"
#include "platform/MountedPods.h"

#include <functional>
#include <QList>
#include <QObject>
#include <QString>

class NotificationCenter;

// Turns the export and print commands into exports of the selected recipes
// or of the shopping list: checks there is something to export, asks for a
// destination, has the writer produce the bytes, writes them and says how
// it went in the status line or an alert. Main thread only.
class MJExportController : public QObject
{
    Q_OBJECT
public:
    // What the exports read from the window, fetched when a command runs.
    struct Sources
    {
        // The recipe list's selection, in selection order (the library's records).
        std::function<QList<MJRecipePtr>()> selectedRecipes;
        // How many recipes the list shows.
        std::function<int()> listedRecipeCount;
        // The list shows the online catalogue: its entries are no library recipes.
        std::function<bool()> showsOnlineCatalogue;
        std::function<QList<MJIngredient>()> shoppingList;
        std::function<bool()> shoppingWindowIsKey;
        std::function<void()> bringMainWindowForward;
        // The mounted iPods.
        std::function<QList<MountedPod>()> mountedPods = VMMountedPods;
        // A recipe as exports show it: a copy converted to the user's
        // measurement system.
        std::function<MJRecipe(const MJRecipe &)> convert;
    };

    // Menu item tags (set by the menus): 8 and 11 need recipes in the list,
    // 9 a non-empty shopping list in the key shopping window, 10 a
    // non-empty shopping list.
    enum MenuTag {
        RecipesTag = 8,
        KeyShoppingListTag = 9,
        ShoppingListTag = 10,
        MoreRecipesTag = 11
    };

    MJExportController(NotificationCenter &center, Sources sources,
                       ExportDestinations &destinations, DesktopHandoff &desktop,
                       PrintViews &prints, QObject *parent = nullptr);
    ~MJExportController() override;

    // The controller the application registered; null when there is none.
    static MJExportController *sharedInstance();
    static void setSharedInstance(MJExportController *controller);

    // Recipes: packages, text files or schema.org files into a folder; one
    // recipe as an HTML page; text notes to an iPod; one recipe by mail.
    void exportRecipe();
    void exportText();
    void exportJsonLd();
    void exportHTML();
    void exportiPod();
    void exportMail();
    // The shopping list, to a file or an iPod.
    void exportShoppingListToText();
    void exportShoppingListToHandyShopper();
    void exportShoppingListToSplashShopper();
    void exportShoppingListToiPod();
    void printRecipe();
    void printShoppingList();
    void mainWindow();

    // Whether the menu item with this tag is enabled.
    bool validateMenuItem(int tag) const;

private:
    enum class FolderFormat { Package, Text, JsonLd };
    enum class ShoppingFormat { Text, HandyShopper, SplashShopper };

    QList<MJRecipePtr> selection() const;
    QList<MJRecipe> convertedSelection() const;
    bool recipesExportable() const;
    void exportToFolder(FolderFormat format);
    void writeToFolder(FolderFormat format, const QString &folder);
    void writeHTML(const QString &path);
    void exportShoppingListToFile(ShoppingFormat format);
    void writeShoppingList(ShoppingFormat format, const QString &path);
    // The only iPod, or the user's choice among several; the alert when none.
    void choosePod(ExportWindow window, std::function<void(const MountedPod &)> chosen);
    void writeRecipesToPod(const MountedPod &pod);
    void writeShoppingListToPod(const MountedPod &pod);
    void status(const QString &text);
    // A sheet is open: further commands wait for it (one sheet per window).
    bool beginSheet();
    ExportDestinations::Answer endSheet(std::function<void(const QString &)> then);

    NotificationCenter &m_center;
    Sources m_sources;
    ExportDestinations &m_destinations;
    DesktopHandoff &m_desktop;
    PrintViews &m_prints;
    bool m_sheetOpen = false;
};
