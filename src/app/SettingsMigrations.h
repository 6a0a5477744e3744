// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Defaults;

// Settings written by older releases, brought to the current form. Each step
// leaves settings that are already current as they are, so running them again
// changes nothing.
namespace SettingsMigrations {

// "SHOPPING": ingredient dictionaries become archived ingredients, and a flat
// list becomes the single list of a list of lists.
void migrateShoppingList(Defaults &defaults);
// Menu entries that older releases kept inside the user's lists: "Select
// Unit", "Add Unit", "Enter Unit" (units), "Select Course", "Add Course"
// (courses), "Select Cuisine", "Add Cuisine" (cuisines).
void removeMenuEntries(Defaults &defaults);

// All of the above, in order.
void migrateFrom111(Defaults &defaults);

} // namespace SettingsMigrations
