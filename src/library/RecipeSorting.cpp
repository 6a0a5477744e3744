// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/RecipeSorting.h"

#include "support/LeadingNumber.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace RecipeSorting {

namespace {

// Each column paired with its text identifier; the three lookup functions below scan this table in
// order, so identifiers match exactly and case-sensitively.
struct ColumnName
{
    Column column;
    const char *identifier;
};

// The table's default column order, then the column no layout shows.
constexpr ColumnName Columns[] = {
    {Column::Icon, "icon"},
    {Column::Name, "name"},
    {Column::Category, "category"},
    {Column::Course, "course"},
    {Column::RecipeDescription, "recipeDescription"},
    {Column::Rating, "rating"},
    {Column::Difficulty, "difficulty"},
    {Column::Servings, "servings"},
    {Column::Cook, "cook"},
    {Column::Prep, "prep"},
    {Column::DateAdded, "dateAdded"},
    {Column::Cooked, "cooked"},
};

// What one recipe sorts by in one column: first `major`, then `text`, then
// `number`. Each column fills the parts it needs; the rest stay equal.
// The first eight UTF-16 units of the text are packed into two integers in
// the same order, so most comparisons never reach the text itself.
struct SortKey
{
    qint64 major = 0;
    // Bits 63-48 of prefix[0] hold the first unit, 47-32 the second, and so on, with units 5 to 8
    // in prefix[1]; places past the end of the text stay zero, so "ab" packs to 0x0061006200000000
    // and sorts below "abc" at 0x0061006200630000, just as a unit-by-unit comparison would.
    quint64 prefix[2] = {0, 0};
    double number = 0;
    QString text;
    qsizetype position = 0; // in the list being sorted

    // Bits are ORed into prefix, so this needs a key whose prefix is still zero; each key built in
    // this file calls it at most once.
    void setText(QString value)
    {
        text = std::move(value);
        const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < 8; ++i) {
            // Units past the end become 0, which is what lets a shorter text sort before a longer
            // one that starts the same way.
            const quint64 unit = i < n ? units[i] : 0;
            prefix[i / 4] |= unit << (48 - 16 * (i % 4));
        }
    }
};

// Fields are tried most significant first. The prefix words order texts exactly as a unit-by-unit
// comparison of their first eight units does, so the full text is only compared when those eight
// units are equal, and number breaks ties between equal texts.
ComparisonResult compareKeys(const SortKey &a, const SortKey &b)
{
    if (a.major != b.major)
        return compareValues(a.major, b.major);
    if (a.prefix[0] != b.prefix[0])
        return compareValues(a.prefix[0], b.prefix[0]);
    if (a.prefix[1] != b.prefix[1])
        return compareValues(a.prefix[1], b.prefix[1]);
    // The texts are already case-folded, so a case-sensitive comparison here is plain unit order
    // of the folded strings and agrees with the prefix order; "Soup" and "soup" have equal folded
    // texts and fall through to number.
    if (const int c = a.text.compare(b.text, Qt::CaseSensitive); c != 0)
        return c < 0 ? ComparisonResult::Ascending : ComparisonResult::Descending;
    return compareValues(a.number, b.number);
}

// Ignoring case, in plain character order.
QString folded(const QString &text)
{
    return text.toCaseFolded();
}

qint64 dateKey(const QDateTime &date)
{
    // An invalid date takes the lowest qint64, so it sorts before every valid date, including
    // dates before 1970, whose milliseconds are negative.
    return date.isValid() ? date.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

// Builds the key that makes compareKeys agree with the column's compare() wherever that tells two
// recipes apart. Prep and Cook keep no text: the unit's rank goes in major and the amount in
// number, so two different unranked units (both rank 0) end up ordered by their amounts instead of
// comparing the same.
SortKey sortKey(Column column, const MJRecipe &recipe)
{
    SortKey key;
    switch (column) {
    case Column::Name:
        key.setText(folded(recipe.name()));
        break;
    case Column::RecipeDescription:
        key.setText(folded(recipe.recipeDescription()));
        break;
    case Column::Rating:
        key.major = recipe.rating();
        break;
    case Column::Servings: {
        const MJYield yield = recipe.yield();
        // Servings sort by the folded unit text first and then by the amount's leading number, so
        // yields whose units differ only in case are ordered by amount.
        key.setText(folded(yield.unit()));
        key.number = Text::leadingDoubleValue(yield.amount());
        break;
    }
    case Column::Prep:
    case Column::Cook: {
        const RecipeTime time = column == Column::Prep ? recipe.prepTime() : recipe.cookTime();
        key.major = timeUnitRank(time.unit);
        key.number = Text::leadingDoubleValue(time.time);
        break;
    }
    case Column::Course:
        key.setText(folded(recipe.course()));
        break;
    case Column::Category: {
        const QStringList categories = recipe.categories();
        // No categories gives major 0 and an empty text, so such recipes sort before any recipe
        // with a category and are equal in every field to each other.
        key.major = categories.isEmpty() ? 0 : 1;
        if (!categories.isEmpty())
            key.setText(folded(categories.first()));
        break;
    }
    case Column::DateAdded:
        key.major = dateKey(recipe.addedDate());
        break;
    case Column::Difficulty:
        key.major = recipe.difficulty();
        break;
    case Column::Cooked:
        key.major = recipe.cooked() ? 1 : 0;
        break;
    case Column::Icon:
        // Values run 0 to 3: local not cooked 0, local cooked 1, online not cooked 2, online
        // cooked 3, which is the order iconComparison gives.
        key.major = (recipe.online() ? 2 : 0) + (recipe.cooked() ? 1 : 0);
        break;
    }
    return key;
}

// Texts go through the same keys as the sort, so the direct comparisons order text exactly as
// sortRecipes does.
ComparisonResult compareFolded(const QString &a, const QString &b)
{
    SortKey x;
    x.setText(folded(a));
    SortKey y;
    y.setText(folded(b));
    return compareKeys(x, y);
}

} // namespace

// In table order, which starts with the default column order.
QStringList columnIdentifiers()
{
    QStringList identifiers;
    for (const ColumnName &entry : Columns)
        identifiers.append(QString::fromLatin1(entry.identifier));
    return identifiers;
}

// nullopt for any text not in the table, including a differently cased one such as "Name".
std::optional<Column> columnForIdentifier(const QString &identifier)
{
    for (const ColumnName &entry : Columns) {
        if (identifier == QLatin1String(entry.identifier))
            return entry.column;
    }
    return std::nullopt;
}

QString identifierForColumn(Column column)
{
    for (const ColumnName &entry : Columns) {
        if (entry.column == column)
            return QString::fromLatin1(entry.identifier);
    }
    // Reached only for a value outside the table.
    return QString();
}

int timeUnitRank(const QString &unit)
{
    // Exact, case-sensitive matches: "Minutes" or "mins" rank 0 like any other text.
    if (unit == QLatin1String("days"))
        return 3;
    if (unit == QLatin1String("hours"))
        return 2;
    if (unit == QLatin1String("minutes"))
        return 1;
    return 0;
}

ComparisonResult compareTimeAmountOne(const QString &timeAmountOne, const QString &timeUnitOne,
                                      const QString &timeAmountTwo, const QString &timeUnitTwo)
{
    // Unit texts must be identical to compare amounts; otherwise only the ranks count, and two
    // different unranked units give the result of comparing 0 with 0, whatever their amounts.
    if (timeUnitOne == timeUnitTwo)
        return compareValues(Text::leadingDoubleValue(timeAmountOne),
                             Text::leadingDoubleValue(timeAmountTwo));
    return compareValues(timeUnitRank(timeUnitOne), timeUnitRank(timeUnitTwo));
}

ComparisonResult nameComparison(const MJRecipe &a, const MJRecipe &b)
{
    return compareFolded(a.name(), b.name());
}

ComparisonResult recipeDescriptionComparison(const MJRecipe &a, const MJRecipe &b)
{
    return compareFolded(a.recipeDescription(), b.recipeDescription());
}

ComparisonResult ratingComparison(const MJRecipe &a, const MJRecipe &b)
{
    return compareValues(a.rating(), b.rating());
}

ComparisonResult servingsComparison(const MJRecipe &a, const MJRecipe &b)
{
    return a.yield().yieldComparison(b.yield());
}

ComparisonResult prepComparison(const MJRecipe &a, const MJRecipe &b)
{
    return compareTimeAmountOne(a.prepTime().time, a.prepTime().unit, b.prepTime().time,
                                b.prepTime().unit);
}

ComparisonResult cookComparison(const MJRecipe &a, const MJRecipe &b)
{
    return compareTimeAmountOne(a.cookTime().time, a.cookTime().unit, b.cookTime().time,
                                b.cookTime().unit);
}

ComparisonResult courseComparison(const MJRecipe &a, const MJRecipe &b)
{
    return compareFolded(a.course(), b.course());
}

ComparisonResult categoryComparison(const MJRecipe &a, const MJRecipe &b)
{
    return compareKeys(sortKey(Column::Category, a), sortKey(Column::Category, b));
}

ComparisonResult dateAddedComparison(const MJRecipe &a, const MJRecipe &b)
{
    return compareValues(dateKey(a.addedDate()), dateKey(b.addedDate()));
}

ComparisonResult difficultyComparison(const MJRecipe &a, const MJRecipe &b)
{
    return compareValues(a.difficulty(), b.difficulty());
}

ComparisonResult cookedComparison(const MJRecipe &a, const MJRecipe &b)
{
    return compareValues(int(a.cooked()), int(b.cooked()));
}

ComparisonResult iconComparison(const MJRecipe &a, const MJRecipe &b)
{
    // false counts as 0 and true as 1, so local recipes come first; when both agree, the cooked
    // flag decides.
    if (a.online() != b.online())
        return compareValues(int(a.online()), int(b.online()));
    return cookedComparison(a, b);
}

ComparisonResult compare(Column column, const MJRecipe &a, const MJRecipe &b)
{
    switch (column) {
    case Column::Name:
        return nameComparison(a, b);
    case Column::RecipeDescription:
        return recipeDescriptionComparison(a, b);
    case Column::Rating:
        return ratingComparison(a, b);
    case Column::Servings:
        return servingsComparison(a, b);
    case Column::Prep:
        return prepComparison(a, b);
    case Column::Cook:
        return cookComparison(a, b);
    case Column::Course:
        return courseComparison(a, b);
    case Column::Category:
        return categoryComparison(a, b);
    case Column::DateAdded:
        return dateAddedComparison(a, b);
    case Column::Difficulty:
        return difficultyComparison(a, b);
    case Column::Cooked:
        return cookedComparison(a, b);
    case Column::Icon:
        return iconComparison(a, b);
    }
    // Every enumerator returns inside the switch; this line is reached only for a value outside
    // the enum.
    return ComparisonResult::Same;
}

ComparisonResult sortOrderComparison(Column column, const MJRecipe &a, const MJRecipe &b)
{
    return compareKeys(sortKey(column, a), sortKey(column, b));
}

void sortRecipes(QList<MJRecipePtr> &recipes, Column column, Qt::SortOrder order)
{
    const qsizetype count = recipes.size();
    // The keys themselves are sorted, each carrying its recipe's position:
    // no indirection per comparison.
    std::vector<SortKey> keys;
    // Each recipe's key is computed exactly once here, and position remembers where its recipe
    // sits in the input. Every pointer in the list is dereferenced, so none may be null.
    keys.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        keys.push_back(sortKey(column, *recipes.at(i)));
        keys.back().position = i;
    }
    // first is the compareKeys result that puts x before y in the requested direction. The
    // comparator is true only when the keys strictly differ that way, so equal keys are false both
    // ways and stable_sort keeps their input order in either direction; reversing an ascending
    // result would reverse ties instead.
    const ComparisonResult first =
        order == Qt::AscendingOrder ? ComparisonResult::Ascending : ComparisonResult::Descending;
    std::stable_sort(keys.begin(), keys.end(), [first](const SortKey &x, const SortKey &y) {
        return compareKeys(x, y) == first;
    });
    QList<MJRecipePtr> sorted;
    sorted.reserve(count);
    for (const SortKey &key : keys)
        sorted.append(std::move(recipes[key.position]));
    recipes = std::move(sorted);
}

QList<MJRecipePtr> sortedRecipes(const QList<MJRecipePtr> &recipes, Column column,
                                 Qt::SortOrder order)
{
    // Sorts a copy, leaving the caller's list in its order.
    QList<MJRecipePtr> sorted = recipes;
    sortRecipes(sorted, column, order);
    return sorted;
}

} // namespace RecipeSorting
