// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SettingsMigrations.h"

#include "library/MJIngredient.h"
#include "platform/Defaults.h"
#include "platform/Errors.h"
#include "platform/Log.h"

namespace SettingsMigrations {

void migrateShoppingList(Defaults &defaults)
{
    const QString key = QStringLiteral("SHOPPING");
    const QVariantList list = defaults.listForKey(key);
    QVariantList migrated;
    migrated.reserve(list.size());
    bool changed = false;
    for (const QVariant &item : list) {
        // Items that are not dictionaries are kept as they are, which is what makes a second run
        // leave already-archived rows alone.
        if (item.typeId() != QMetaType::QVariantMap) {
            migrated.append(item);
            continue;
        }
        QVariantMap row = item.toMap();
        MJIngredient ingredient;
        try {
            // fromDictionary throws InvalidArgumentError when a row's amount is unusable. In that
            // case the row is retried with "AMOUNT" set to 0 instead of being dropped.
            ingredient = MJIngredient::fromDictionary(row);
        } catch (const InvalidArgumentError &error) {
            // Keep the row: an item without a usable amount is still worth buying.
            mjLog(QStringLiteral("Shopping list row without a usable amount kept with none: %1")
                      .arg(error.reason()));
            row.insert(QStringLiteral("AMOUNT"), 0);
            ingredient = MJIngredient::fromDictionary(row);
        }
        // Every dictionary row that was converted marks the list as changed.
        migrated.append(ingredient.sequentialArchiveData());
        changed = true;
    }
    // Only the first element is checked. For example, a flat list [a, b] becomes [[a, b]], while
    // [[a, b]] already starts with a list and stays unchanged.
    if (!migrated.isEmpty() && migrated.first().typeId() != QMetaType::QVariantList) {
        migrated = QVariantList{QVariant(migrated)};
        changed = true;
    }
    // The setting is written only when something changed, so settings that are already current are
    // left as they are.
    if (changed)
        defaults.setValue(key, migrated);
}

void removeMenuEntries(Defaults &defaults)
{
    const QString unitsKey = QStringLiteral("UNITS");
    // "UNITS" is touched only when a value is stored for it. Menu entries there are map keys, and
    // each removed key adds 1 to the count.
    if (defaults.hasStoredValue(unitsKey)) {
        QVariantMap units = defaults.dictionaryForKey(unitsKey);
        int removed = 0;
        for (const char *entry : {"Select Unit", "Add Unit", "Enter Unit"})
            removed += int(units.remove(QString::fromUtf8(entry)));
        if (removed > 0)
            defaults.setValue(unitsKey, units);
    }

    // removeAll drops every copy of each entry from the list, and the list is written back only
    // when at least one was removed.
    auto removeFromList = [&defaults](const QString &key,
                                      std::initializer_list<const char *> entries) {
        QVariantList list = defaults.listForKey(key);
        qsizetype removed = 0;
        for (const char *entry : entries)
            removed += list.removeAll(QString::fromUtf8(entry));
        if (removed > 0)
            defaults.setValue(key, list);
    };
    removeFromList(QStringLiteral("COURSES"), {"Select Course", "Add Course"});
    removeFromList(QStringLiteral("CATEGORIES"), {"Select Cuisine", "Add Cuisine"});
}

void migrateFrom111(Defaults &defaults)
{
    // The shopping list and the menu entries live under different keys, so neither step depends on
    // the other's result.
    migrateShoppingList(defaults);
    removeMenuEntries(defaults);
}

} // namespace SettingsMigrations
