// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The names of the notifications controllers exchange. The texts are fixed:
// observers and posters in every area use these constants.
namespace Notifications {

// Observers and posters meet only on exact, case-sensitive string equality, which
// NotificationCenter checks when delivering and counting. Changing any text here silently
// separates every poster from its observers.
inline const QString AddPrefCategory = QStringLiteral("Add Pref Category Notification");
inline const QString AddPrefCourse = QStringLiteral("Add Pref Course Notification");
inline const QString AddPrefYieldUnit = QStringLiteral("Add Pref Yield Unit Notification");
inline const QString AddToShoppingList = QStringLiteral("Add To Shopping List Notification");
// Each constant is an inline variable, so every file that includes this header shares a single
// object for it.
inline const QString ChangeStatus = QStringLiteral("Change Status Notification");
inline const QString ClearCache = QStringLiteral("Clear Cache Notification");
inline const QString ClearShoppingList = QStringLiteral("Clear Shopping List Notification");
inline const QString ClosedRecipeView = QStringLiteral("Closed Recipe View Notification");
// ConvertToImperial and ConvertToMetric are separate names; an observer of one never receives the
// other.
inline const QString ConvertToImperial = QStringLiteral("Convert To Imperial Notification");
inline const QString ConvertToMetric = QStringLiteral("Convert To Metric Notification");
inline const QString DeleteRecipe = QStringLiteral("Delete Recipe Notification");
// The Enable, Disable and Rename names for UniversalAdd and UniversalDelete are six distinct
// strings. An observer must register for each one it wants.
inline const QString DisableUniversalAdd = QStringLiteral("Disable Universal Add Notification");
inline const QString DisableUniversalDelete =
    QStringLiteral("Disable Universal Delete Notification");
inline const QString DisplayCategoryPreferences =
    QStringLiteral("Display Category Preferences Notification");
inline const QString DisplayCoursesPreferences =
    QStringLiteral("Display Courses Preferences Notification");
inline const QString DisplayGeneralPreferences =
    QStringLiteral("Display General Preferences Notification");
inline const QString DisplayPreferences = QStringLiteral("Display Preferences Notification");
inline const QString DisplayRecipe = QStringLiteral("Display Recipe Notification");
inline const QString DisplayRecipeView = QStringLiteral("Display Recipe View Notification");
inline const QString DisplayShare = QStringLiteral("Display Share Notification");
inline const QString DisplayUnitPreferences =
    QStringLiteral("Display Unit Preferences Notification");
// EditRecipe and the four EditRecipe… names that follow are independent, since matching is on
// whole strings and never on a shared prefix.
inline const QString EditRecipe = QStringLiteral("Edit Recipe Notification");
inline const QString EditRecipeSelectCourse =
    QStringLiteral("Edit Recipe Select Course Notification");
inline const QString EditRecipeSelectCuisine =
    QStringLiteral("Edit Recipe Select Cuisine Notification");
inline const QString EditRecipeSelectYieldUnit =
    QStringLiteral("Edit Recipe Select Yield Unit Notification");
inline const QString EditRecipeWindowResize =
    QStringLiteral("Edit Recipe Window Resize Notification");
inline const QString EnableUniversalAdd = QStringLiteral("Enable Universal Add Notification");
inline const QString EnableUniversalDelete = QStringLiteral("Enable Universal Delete Notification");
inline const QString EnterCookingView = QStringLiteral("Enter Cooking View Notification");
inline const QString ExitCookingView = QStringLiteral("Exit Cooking View Notification");
// The four ExportShoppingListTo… names differ only in their last words. Each needs its own
// observer.
inline const QString ExportShoppingListToHandyShopper =
    QStringLiteral("Export Shopping List To HandyShopper Notification");
inline const QString ExportShoppingListToSplashShopper =
    QStringLiteral("Export Shopping List To SplashShopper Notification");
inline const QString ExportShoppingListToText =
    QStringLiteral("Export Shopping List To Text Notification");
inline const QString ExportShoppingListToiPod =
    QStringLiteral("Export Shopping List To iPod Notification");
inline const QString ImportCompressed = QStringLiteral("Import Compressed Notification");
inline const QString ImportRecipe = QStringLiteral("Import Recipe Notification");
// Object: the message for the user (a save or a move to the trash failed).
inline const QString LibraryProblem = QStringLiteral("Library Problem Notification");
inline const QString NewRecipe = QStringLiteral("New Recipe Notification");
inline const QString PrintRecipe = QStringLiteral("Print Recipe Notification");
inline const QString PrintShoppingList = QStringLiteral("Print Shopping List Notification");
inline const QString RecipesToSelectAfterImport =
    QStringLiteral("Recipes To Select After Import Notification");
// Each Refresh… name is delivered only to observers of that exact text. Posting one category
// refresh does not reach observers of another.
inline const QString RefreshCategories = QStringLiteral("Refresh Categories Notification");
inline const QString RefreshCategoryPreferences =
    QStringLiteral("Refresh Category Preferences Notification");
inline const QString RefreshCourses = QStringLiteral("Refresh Courses Notification");
inline const QString RefreshCoursesPreferences =
    QStringLiteral("Refresh Courses Preferences Notification");
inline const QString RefreshTable = QStringLiteral("Refresh Table Notification");
inline const QString RefreshUnitPreferences =
    QStringLiteral("Refresh Unit Preferences Notification");
inline const QString RefreshUnits = QStringLiteral("Refresh Units Notification");
inline const QString ReloadOutline = QStringLiteral("Reload Outline Notification");
inline const QString RemoveShoppingList = QStringLiteral("Remove Shopping List Notification");
inline const QString RenameUniversalAdd = QStringLiteral("Rename Universal Add Notification");
inline const QString RenameUniversalDelete = QStringLiteral("Rename Universal Delete Notification");
// SaveAllRecipesImmediately and SaveAllRecipes are different names, so an observer of one is not
// called for the other.
inline const QString SaveAllRecipesImmediately =
    QStringLiteral("Save All Recipes Immediately Notification");
inline const QString SaveAllRecipes = QStringLiteral("Save All Recipes Notification");
inline const QString SaveColumns = QStringLiteral("Save Columns Notification");
inline const QString SaveRecipe = QStringLiteral("Save Recipe Notification");
inline const QString SetBusy = QStringLiteral("Set Busy Notification");
inline const QString SetSearchTerms = QStringLiteral("Set Search Terms Notification");
inline const QString ShoppingList = QStringLiteral("Shopping List Notification");
inline const QString SmartRuleAddButton = QStringLiteral("Smart Rule Add Button Notification");
inline const QString SmartRuleRemoveButton =
    QStringLiteral("Smart Rule Remove Button Notification");
inline const QString StepAddButton = QStringLiteral("Step Add Button Notification");
inline const QString StepRemoveButton = QStringLiteral("Step Remove Button Notification");
inline const QString UniversalAdd = QStringLiteral("Universal Add Notification");
inline const QString UniversalDelete = QStringLiteral("Universal Delete Notification");
// UpdateStatusBarNoClear and UpdateStatusBar likewise reach separate sets of observers.
inline const QString UpdateStatusBarNoClear =
    QStringLiteral("Update Status Bar No Clear Notification");
inline const QString UpdateStatusBar = QStringLiteral("Update Status Bar Notification");
// From here on the texts drop the " Notification" suffix the others carry, so none of the names
// can be rebuilt from a pattern; always use the constant.
inline const QString DisplayMainWindow = QStringLiteral("Display Main Window");
inline const QString ApplicationLaunch = QStringLiteral("ApplicationLaunch");
inline const QString ImportFileLocation = QStringLiteral("Import File Location");

} // namespace Notifications
