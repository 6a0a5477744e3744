// SPDX-License-Identifier: GPL-3.0-or-later
#include "recipelist/RecipeColumnLayout.h"

#include "platform/Defaults.h"
#include "platform/Errors.h"
#include "support/ListHelpers.h"

#include <QCoreApplication>

namespace {
const QString ShownKey = QStringLiteral("Columns1");
const QString OrderKey = QStringLiteral("ColumnOrder1");
const QString SizesKey = QStringLiteral("ColumnSizes");
} // namespace

// Only a stored 1 counts as shown; a missing entry or any other value reads as hidden, and older
// names are not translated here.
bool RecipeColumnLayout::isShown(const QString &identifier) const
{
    const QVariantMap shown = m_defaults.dictionaryForKey(ShownKey);
    return shown.value(identifier).toInt() == 1;
}

QList<RecipeColumnLayout::Shown> RecipeColumnLayout::columns() const
{
    const QVariantMap shown = m_defaults.dictionaryForKey(ShownKey);
    const QVariantMap sizes = m_defaults.dictionaryForKey(SizesKey);
    QList<Shown> result;
    QStringList seen;
    // The stored order decides which columns appear and where; a column marked shown but absent
    // from the order is not returned.
    for (const QString &stored : m_defaults.stringListForKey(OrderKey)) {
        const QString identifier = RecipeColumns::currentIdentifier(stored);
        // An entry passes when its stored name or its current name is marked 1, e.g. order entry
        // "description" with Columns1 holding "recipeDescription": 1.
        if (shown.value(stored).toInt() != 1 && shown.value(identifier).toInt() != 1)
            continue;
        // A shown identifier that names no registered column aborts the whole call rather than
        // being skipped.
        const std::optional<RecipeColumn> column = RecipeColumns::find(identifier);
        if (!column) {
            throw InternalInconsistencyError(
                QStringLiteral("A nil column was unexpectedly returned for column key '%1'.")
                    .arg(identifier));
        }
        // Checked after translation, so "description" and "recipeDescription" in one order give
        // one column, at the first one's place.
        if (seen.contains(identifier))
            continue; // one column per identifier, even in a damaged order
        seen.append(identifier);
        int width = column->defaultWidth;
        bool ok = false;
        // A stored width counts only when it converts to an integer above 0, and it is looked up
        // by the current identifier.
        const int storedWidth = sizes.value(identifier).toInt(&ok);
        if (ok && storedWidth > 0)
            width = storedWidth;
        // Fixed columns ignore stored widths; then the minimum applies before the maximum: "name"
        // stored at 40 rises to 70, "rating" stored at 120 stays 83.
        if (!column->resizable)
            width = column->defaultWidth;
        width = std::max(width, column->minimumWidth);
        if (column->maximumWidth >= 0)
            width = std::min(width, column->maximumWidth);
        result.append(Shown{*column, width});
    }
    return result;
}

QList<RecipeColumnLayout::MenuEntry> RecipeColumnLayout::menu() const
{
    QStringList identifiers;
    for (const RecipeColumn &column : RecipeColumns::all())
        identifiers.append(column.identifier);
    QList<MenuEntry> entries;
    for (const QString &identifier : Lists::sortArray(identifiers)) {
        const RecipeColumn column = *RecipeColumns::find(identifier);
        entries.append(MenuEntry{identifier, column.menuTitle, isShown(identifier)});
    }
    return entries;
}

bool RecipeColumnLayout::toggle(const QString &identifier)
{
    QVariantMap shown = m_defaults.dictionaryForKey(ShownKey);
    const bool show = shown.value(identifier).toInt() != 1;
    shown.insert(identifier, show ? 1 : 0);
    m_defaults.setValue(ShownKey, shown);
    if (show) {
        // The table appends it at the right end; the order says so at once,
        // so the column stands there at the next start even without a save.
        QStringList order = m_defaults.stringListForKey(OrderKey);
        // Removing every copy before appending leaves one entry, at the end; hiding leaves the
        // order alone, since columns() skips hidden entries.
        order.removeAll(identifier);
        order.append(identifier);
        m_defaults.setValue(OrderKey, order);
    }
    return show;
}

void RecipeColumnLayout::reset()
{
    m_defaults.removeValue(ShownKey);
    m_defaults.removeValue(OrderKey);
}

void RecipeColumnLayout::save(const QStringList &order, const QHash<QString, int> &widths)
{
    // The order is replaced whole; the widths are merged into the stored map, so widths absent
    // from this call survive.
    m_defaults.setValue(OrderKey, order);
    QVariantMap sizes = m_defaults.dictionaryForKey(SizesKey);
    for (auto it = widths.cbegin(); it != widths.cend(); ++it)
        sizes.insert(it.key(), it.value());
    m_defaults.setValue(SizesKey, sizes);
}

QString RecipeColumnLayout::resetTitle()
{
    return QCoreApplication::translate("RecipeColumnLayout", "Reset to Default");
}

QString RecipeColumnLayout::chooserToolTip()
{
    return QCoreApplication::translate("RecipeColumnLayout",
                                       "Click to change the displayed table columns");
}
