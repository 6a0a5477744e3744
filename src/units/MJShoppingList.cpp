// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/MJShoppingList.h"

#include "library/DragPayloads.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "support/FractionFormatter.h"
#include "support/ListHelpers.h"
#include "support/TextHelpers.h"
#include "units/KitchenRounding.h"

#include <algorithm>
#include <atomic>
#include <QCoreApplication>

namespace {
std::atomic<MJShoppingList *> sharedList{nullptr};
// The setting holds a list whose first element is the list of archived lines; write() replaces
// only that element, so anything stored after it survives.
const QString ShoppingKey = QStringLiteral("SHOPPING");
constexpr int ShoppingCommandTag = 111;

// Compares lower-cased copies, so case never keeps two lines apart, and runs the plural test in
// both directions, so it does not matter which side is the stored line.
bool unitsMatch(const QString &line, const QString &incoming)
{
    const QString a = line.toLower();
    const QString b = incoming.toLower();
    return a == b || Text::isPluralOfString(a, b) || Text::isPluralOfString(b, a);
}

} // namespace

MJShoppingList::MJShoppingList(Defaults &defaults, NotificationCenter &center, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_center(center)
{
    // Loading goes through addIngredients(), so stored lines that name the same ingredient in
    // matching units are combined, and the result is written straight back.
    load();
    using namespace Notifications;
    m_center.addObserver(this, RemoveShoppingList,
                         [this](const Notification &) { removeSelectedRows(); });
    m_center.addObserver(this, ClearShoppingList, [this](const Notification &) { clear(); });
    // ScaleControl posts ConvertToMetric after each factor change, so rescaling a recipe also
    // reconverts this list.
    for (const QString &name : {ConvertToMetric, ConvertToImperial, RefreshUnits})
        m_center.addObserver(this, name, [this](const Notification &) { convert(); });
    sharedList.store(this);
}

MJShoppingList::~MJShoppingList()
{
    m_center.removeObserver(this);
    MJShoppingList *self = this;
    // Clears the shared pointer only if it still names this list, so destroying an older list
    // leaves a newer one registered.
    sharedList.compare_exchange_strong(self, nullptr);
}

MJShoppingList *MJShoppingList::sharedInstance()
{
    return sharedList.load();
}

void MJShoppingList::load()
{
    const QVariantList stored = m_defaults.listForKey(ShoppingKey);
    if (stored.isEmpty())
        return;
    const QVariant first = stored.first();
    QList<MJIngredient> lines;
    // A first element that is not a list counts as damage even when some lines can still be read
    // from it.
    bool damaged = first.typeId() != QMetaType::QVariantList;
    for (const QVariant &item : first.toList()) {
        if (std::optional<MJIngredient> ingredient =
                MJIngredient::fromSequentialArchiveData(item.toByteArray()))
            lines.append(*ingredient);
        else
            damaged = true;
    }
    if (damaged) {
        // Keep what could not be read before the list is written back.
        m_defaults.setValue(QStringLiteral("SHOPPING.corrupt"), stored);
        mjLog(QStringLiteral("Some of the stored shopping list could not be read; it was kept as "
                             "'SHOPPING.corrupt'."));
    }
    // Loaded lines are merged without touching the selection.
    if (!lines.isEmpty())
        addIngredients(lines, false);
}

void MJShoppingList::write()
{
    QVariantList lines;
    lines.reserve(m_ingredients.size());
    for (const MJIngredient &ingredient : std::as_const(m_ingredients))
        lines.append(ingredient.sequentialArchiveData());
    // The setting is read again rather than rebuilt: an empty setting gets the lines as its only
    // element, otherwise just the first element is replaced.
    QVariantList stored = m_defaults.listForKey(ShoppingKey);
    if (stored.isEmpty())
        stored.append(QVariant(lines));
    else
        stored[0] = QVariant(lines);
    m_defaults.setValue(ShoppingKey, stored);
}

// Drops rows outside the list and repeats, then sorts, so the selection is always ascending and
// unique; removeSelectedRows() depends on that order. With four rows, {5, 2, 2, -1} becomes {2}.
// The signal fires only when the selection really changes.
void MJShoppingList::setSelectedRows(const QList<int> &rows)
{
    QList<int> valid;
    for (int row : rows) {
        if (row >= 0 && row < rowCount() && !valid.contains(row))
            valid.append(row);
    }
    std::sort(valid.begin(), valid.end());
    if (valid == m_selection)
        return;
    m_selection = valid;
    Q_EMIT selectionChanged();
}

// Each incoming ingredient is added into every row with the same name, ignoring case, and a
// matching unit; with no match it is appended. rowCount() is re-read on each pass, so rows
// appended earlier in the same call absorb later ones: merging 2 cups flour and 1 Cup Flour into
// an empty list leaves one row with both amounts summed. touched collects each receiving row once.
void MJShoppingList::merge(const QList<MJIngredient> &ingredients, QList<int> *touched)
{
    for (const MJIngredient &incoming : ingredients) {
        const QString name = incoming.name().toLower();
        bool matched = false;
        for (int row = 0; row < rowCount(); ++row) {
            MJIngredient &line = m_ingredients[row];
            if (line.name().toLower() != name || !unitsMatch(line.unit(), incoming.unit()))
                continue;
            line.setAmount(line.amount() + incoming.amount());
            matched = true;
            if (touched && !touched->contains(row))
                touched->append(row);
        }
        if (!matched) {
            m_ingredients.append(incoming);
            if (touched)
                touched->append(rowCount() - 1);
        }
    }
}

void MJShoppingList::addIngredients(const QList<MJIngredient> &ingredients, bool select)
{
    QList<int> touched;
    // Rows are collected only when they will be selected.
    merge(ingredients, select ? &touched : nullptr);
    listDidChange();
    write();
    if (select)
        setSelectedRows(touched);
}

void MJShoppingList::addRecipes(const QList<qint64> &recipeIDs)
{
    QList<MJIngredient> gathered;
    // Without a recipe-ingredients source nothing is gathered, but the status line still reports a
    // count of zero.
    if (m_recipeIngredients) {
        for (qint64 id : recipeIDs)
            gathered += m_recipeIngredients(id);
    }
    // The count is of ingredients gathered before merging, so it can exceed the number of rows
    // that change.
    m_center.post(Notifications::UpdateStatusBar,
                  tr("Added %1 ingredients to shopping list").arg(gathered.size()));
    addIngredients(gathered, true);
}

// The blank row is not written to the setting here; the first cell edit writes it through
// setCellValue().
int MJShoppingList::add()
{
    m_ingredients.append(MJIngredient());
    listDidChange();
    const int row = rowCount() - 1;
    setSelectedRows({row});
    Q_EMIT editRequested(row, AmountColumn);
    return row;
}

void MJShoppingList::removeSelectedRows()
{
    if (m_selection.isEmpty())
        return;
    // The first selected row is the lowest one, since the selection is kept sorted.
    const int first = m_selection.first();
    // Removing from the highest index down keeps the indexes still to be removed valid.
    for (auto it = m_selection.crbegin(); it != m_selection.crend(); ++it)
        m_ingredients.removeAt(*it);
    // Cleared before listDidChange() so that the setSelectedRows() call below differs from it and
    // emits.
    m_selection.clear();
    listDidChange();
    // Selects the row above the first removed one, or row 0: with five rows and {2, 3} selected,
    // three rows remain and row 1 is selected. When the list is now empty the signal is emitted
    // directly, since setSelectedRows({}) would see no change.
    if (!m_ingredients.isEmpty())
        setSelectedRows({std::min(std::max(0, first - 1), rowCount() - 1)});
    else
        Q_EMIT selectionChanged();
    write();
}

void MJShoppingList::clear()
{
    m_ingredients.clear();
    // Emits selectionChanged only if something was selected.
    setSelectedRows({});
    listDidChange();
    write();
}

void MJShoppingList::convert()
{
    if (!m_converter)
        return;
    // The converted lines are not written here; they reach the setting at the next call of
    // write(). Selection indexes are kept as they were.
    m_ingredients = m_converter(m_ingredients);
    Q_EMIT listChanged();
}

QVariant MJShoppingList::cellValue(int row, const QString &column) const
{
    // Out-of-range rows give an invalid QVariant; an unknown column gives an empty string.
    if (row < 0 || row >= rowCount())
        return {};
    const MJIngredient &line = m_ingredients.at(row);
    if (column == AmountColumn)
        return line.amount();
    // The placeholder texts of a new line show as empty cells.
    if (column == UnitColumn)
        return line.unit() == QLatin1String("Enter Unit") ? QString() : line.unit();
    if (column == NameColumn)
        return line.name() == QLatin1String("Enter Name") ? QString() : line.name();
    return QString();
}

void MJShoppingList::setCellValue(int row, const QString &column, const QVariant &value)
{
    if (row < 0 || row >= rowCount())
        return;
    MJIngredient &line = m_ingredients[row];
    // An invalid value clears the amount to an empty string.
    if (column == AmountColumn)
        line.setAmount(value.isValid() ? value : QVariant(QString()));
    else if (column == UnitColumn)
        line.setUnit(value.toString());
    else if (column == NameColumn)
        line.setName(value.toString());
    else
        return;
    // Rows with both unit and name empty are left apart, so a freshly added row merges into
    // nothing. Otherwise the whole list is rebuilt by merging it, in order, into an empty one, so
    // an edited row that now matches an earlier row is folded into that earlier row.
    if (!line.unit().isEmpty() || !line.name().isEmpty()) {
        // A completed row that names another row's ingredient joins it.
        const QList<MJIngredient> all = m_ingredients;
        const QList<int> selection = m_selection;
        m_ingredients.clear();
        merge(all, nullptr);
        // The old indexes are reapplied; any beyond the now shorter list are dropped by
        // setSelectedRows().
        setSelectedRows(selection);
        listDidChange();
    } else {
        Q_EMIT listChanged();
    }
    write();
}

bool MJShoppingList::drop(const QString &type, const QByteArray &data, int row)
{
    // A row equal to rowCount() means a drop below the last line.
    row = std::clamp(row, 0, rowCount());
    if (type == DragPayloads::ShoppingRowType) {
        const std::optional<int> from = DragPayloads::readShoppingRow(data);
        if (!from || *from >= rowCount())
            return false;
        // Dropped above `row`: the line ends just before what was there.
        Lists::moveObject(m_ingredients, *from, *from < row ? row - 1 : row);
        Q_EMIT listChanged();
        return true;
    }
    if (type == DragPayloads::IngredientRowType) {
        const std::optional<DragPayloads::IngredientRow> dropped =
            DragPayloads::readIngredientRow(data);
        if (!dropped)
            return false;
        // A dropped recipe ingredient is inserted as it is, not merged with matching lines.
        m_ingredients.insert(row, dropped->ingredient);
        listDidChange();
        return true;
    }
    if (type == DragPayloads::RecipesType) {
        const std::optional<QList<qint64>> ids = DragPayloads::readRecipeIDs(data);
        if (!ids)
            return false;
        QList<MJIngredient> gathered;
        if (m_recipeIngredients) {
            for (qint64 id : *ids)
                gathered += m_recipeIngredients(id);
        }
        // Unlike addRecipes(), dropped recipes are merged without selecting rows or posting a
        // status line.
        addIngredients(gathered, false);
        return true;
    }
    return false;
}

// Rows come out in selection order, which is ascending. Each shown part (the amount formatted as a
// fraction, the unit, the name) is followed by a space and empty parts are skipped, so a blank row
// gives an empty line.
QString MJShoppingList::copyText() const
{
    QString text;
    for (int row : m_selection) {
        const QString amount = FractionFormatter::stringForObjectValue(cellValue(row, AmountColumn))
                                   .value_or(QString());
        for (const QString &shown : {amount, cellValue(row, UnitColumn).toString(),
                                     cellValue(row, NameColumn).toString()}) {
            if (!shown.isEmpty())
                text += shown + QLatin1Char(' ');
        }
        text += QLatin1Char('\n');
    }
    return text;
}

// Renames and enables the application-wide add command for this list, and sets delete from whether
// the list has lines.
void MJShoppingList::windowBecameKey()
{
    m_center.post(Notifications::RenameUniversalAdd, tr("Add Item"));
    m_center.post(Notifications::EnableUniversalAdd, ShoppingCommandTag);
    updateDeleteCommand();
}

void MJShoppingList::windowResignedKey()
{
    // Both commands are disabled outright when another window becomes key.
    m_center.post(Notifications::DisableUniversalAdd);
    m_center.post(Notifications::DisableUniversalDelete);
}

void MJShoppingList::updateDeleteCommand()
{
    m_center.post(Notifications::RenameUniversalDelete, tr("Delete Item"));
    if (m_ingredients.isEmpty())
        m_center.post(Notifications::DisableUniversalDelete);
    else
        m_center.post(Notifications::EnableUniversalDelete, ShoppingCommandTag);
}

// Callers that change the number of lines go through here, so the delete command is enabled while
// there are lines and disabled when there are none.
void MJShoppingList::listDidChange()
{
    updateDeleteCommand();
    Q_EMIT listChanged();
}

QString MJShoppingList::shoppingListText(const QList<MJIngredient> &ingredients)
{
    // The lines gather scaled and converted amounts: written as a cook
    // writes them, not as the exact products of conversion factors.
    QString text;
    // Parts are joined with single spaces whatever they hold, so an empty unit leaves two spaces
    // between amount and name.
    for (const ShownIngredient &line : ShownIngredients::forList(ingredients))
        text += line.amount + QLatin1Char(' ') + line.unit + QLatin1Char(' ') + line.name +
                QLatin1Char('\n');
    return text;
}
