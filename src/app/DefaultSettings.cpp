// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DefaultSettings.h"

#include "platform/Defaults.h"
#include "platform/Paths.h"
#include "platform/ServiceAddress.h"

namespace {
// Turns C strings into a QVariantList of QStrings, decoded as UTF-8 and kept in the given order;
// an empty initializer list gives an empty list.
QVariantList strings(std::initializer_list<const char *> items)
{
    QVariantList list;
    for (const char *item : items)
        list.append(QString::fromUtf8(item));
    return list;
}
} // namespace

namespace DefaultSettings {

QVariantMap registeredValues()
{
    // The eleven browse columns map to 1 or 0: the first eight map to 1, while cook, prep and
    // dateAdded map to 0.
    const QVariantMap columns{
        {QStringLiteral("icon"), 1},
        {QStringLiteral("name"), 1},
        {QStringLiteral("category"), 1},
        {QStringLiteral("course"), 1},
        {QStringLiteral("recipeDescription"), 1},
        {QStringLiteral("rating"), 1},
        {QStringLiteral("difficulty"), 1},
        {QStringLiteral("servings"), 1},
        {QStringLiteral("cook"), 0},
        {QStringLiteral("prep"), 0},
        {QStringLiteral("dateAdded"), 0},
    };
    // Empty lists, maps and strings are registered on purpose, so a key the user never set reads
    // as an empty value of the right type. "ColumnOrder1" names the same eleven columns as
    // "Columns1", in display order. "MainTableSort" is a pair of column name and 0, and "MaxID"
    // starts at -1.
    return QVariantMap{
        {QStringLiteral("AUTOCOMPLETE"), 1},
        {QStringLiteral("UPDATELAUNCH"), 1},
        {QStringLiteral("Columns1"), columns},
        {QStringLiteral("ColumnOrder1"),
         strings({"icon", "name", "category", "course", "recipeDescription", "rating", "difficulty",
                  "servings", "cook", "prep", "dateAdded"})},
        {QStringLiteral("ColumnSizes"), QVariantMap()},
        {QStringLiteral("CATEGORIES"), strings({"Cakes", "Chinese", "Desserts", "Italian",
                                                "Japanese", "Mexican", "Thai", "Unfiled"})},
        {QStringLiteral("TIMEUNITS"), strings({"minutes", "hours", "days"})},
        {QStringLiteral("COURSES"),
         strings({"Breakfast", "Morning Tea", "Brunch", "Lunch", "Afternoon Tea", "Appetizer",
                  "Side Dish", "Dinner", "Dessert", "Supper", "Midnight Snack", "N/A"})},
        {QStringLiteral("SHOPPING"), QVariantList()},
        {QStringLiteral("MainTableSort"), QVariantList{QStringLiteral("name"), 0}},
        {QStringLiteral("COOKINGVIEWFULLSCREEN"), 0},
        {QStringLiteral("ShownCookingViewInfo"), 0},
        {QStringLiteral("OUTLINEVIEWEXPANDED"), 1},
        {QStringLiteral("DontConfirmDeleteRecipe"), 0},
        {QStringLiteral("DontConfirmDeletePlaylist"), 0},
        {QStringLiteral("DontConfirmDeleteRecipeFromPlaylist"), 0},
        {QStringLiteral("DOUBLECLICKACTION"), 1},
        {QStringLiteral("MaxID"), -1},
        {QStringLiteral("IMPORTEDIDS"), QVariantList()},
        {QStringLiteral("NEWRECIPES"), QVariantList()},
        {QStringLiteral("SHAREDEMAIL"), QString()},
        {QStringLiteral("CURRENTPLAYLISTIMPORT"), QString()},
        {QStringLiteral("MEASURE"), 0},
        {QStringLiteral("ScaledRecipes"), QVariantMap()},
        {ServiceAddress::Key, ServiceAddress::DefaultBase},
        {ServiceAddress::CatalogueKey, QString()},
    };
}

// Hands the whole map from registeredValues() to the store in one call, so it has to run before
// any setting is read.
void registerWith(Defaults &defaults)
{
    defaults.registerDefaults(registeredValues());
}

// "CACHESIZE", "CACHESERVICE" and the one-time flag keys appear here without being registered
// above, so they read as absent until written. The plain "FirstLaunch" key is not in this list, so
// it stays in the shared settings file.
QStringList libraryKeys()
{
    return {
        QStringLiteral("MaxID"),
        QStringLiteral("ScaledRecipes"),
        QStringLiteral("IMPORTEDIDS"),
        QStringLiteral("NEWRECIPES"),
        QStringLiteral("CACHESIZE"),
        // The catalogue service the cache was downloaded from.
        QStringLiteral("CACHESERVICE"),
        QStringLiteral("CURRENTPLAYLISTIMPORT"),
        QStringLiteral("SHOPPING"),
        QString::fromUtf8(DefaultRecipesKey),
        // What these set-ups made lives in the library's playlists and unit
        // table: a new library needs them made again.
        QString::fromUtf8(FirstLaunch10b2Key),
        QString::fromUtf8(FirstLaunch103Key),
        QString::fromUtf8(FirstLaunch111Key),
        QString::fromUtf8(FirstLaunch12Key),
    };
}

// Binds the file at Paths::libraryStateFile() to exactly the keys from libraryKeys(); every other
// key stays in the shared settings.
void attachLibrary(Defaults &defaults)
{
    defaults.attachLibraryFile(Paths::libraryStateFile(), libraryKeys());
}

} // namespace DefaultSettings
