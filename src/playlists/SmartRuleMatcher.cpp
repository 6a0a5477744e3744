// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlists/SmartRuleMatcher.h"

#include "playlists/FoldedText.h"
#include "playlists/RecipeSearchIndex.h"
#include "playlists/SmartRuleCodes.h"
#include "support/LeadingNumber.h"
#include "support/VariantTypes.h"

#include <cmath>
#include <limits>
#include <QLocale>

using namespace SmartRules;

namespace {

// A number as it is, a text by the number it starts with.
double numberOf(const QVariant &value)
{
    // Booleans count as numbers here, so a Yes/No kept as a bool gives 1 or 0 rather than the 0
    // its text would give.
    if (Variants::isNumber(value) || value.typeId() == QMetaType::Bool)
        return value.toDouble();
    return ::Text::leadingDoubleValue(value.toString());
}

// A number cut toward zero to a 32-bit whole number.
int wholeNumber(double value)
{
    // NaN has no integer value and converting it would be undefined, so it becomes 0; clamping
    // before the cast turns out-of-range values such as 1e12 into INT_MAX instead of overflowing.
    // Example: -2.7 truncates to -2.
    if (std::isnan(value))
        return 0;
    return int(std::clamp(std::trunc(value), double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}

// An empty or unknown unit gives 0, so any time in it counts as 0 minutes.
double minutesPerUnit(const QString &unit)
{
    if (unit == QLatin1String("minutes"))
        return 1;
    if (unit == QLatin1String("hours"))
        return 60;
    if (unit == QLatin1String("days"))
        return 60 * 24;
    return 0;
}

// Preparation plus cooking time in whole minutes.
int totalMinutes(float p, const QString &prepUnit, float c, const QString &cookUnit)
{
    // With equal units the two numbers are added first and truncated once, so 1.5 + 1.5 hours
    // gives 180. With different units each side is truncated to whole minutes on its own before
    // the sum, so 0.5 hours plus 10.9 minutes gives 30 + 10 = 40.
    if (prepUnit == cookUnit)
        return wholeNumber(double(p + c) * minutesPerUnit(prepUnit));
    return wholeNumber(wholeNumber(double(p) * minutesPerUnit(prepUnit)) +
                       double(wholeNumber(double(c) * minutesPerUnit(cookUnit))));
}

float timeNumber(const RecipeTime &time)
{
    // Narrowed to float so that Is compares at the same precision as the rule's own number.
    return float(::Text::leadingDoubleValue(time.time));
}

QDateTime periodStart(const QString &period, const SmartRuleMatcher::Clock &clock)
{
    const QDate today = clock.now.date();
    if (period == QLatin1String("today"))
        return today.startOfDay();
    // Steps back to the week's first day: with weeks starting on Sunday (7) and today a Wednesday
    // (3), (3 - 7 + 7) % 7 = 3 days back.
    if (period == QLatin1String("this week"))
        return today.addDays(-((today.dayOfWeek() - int(clock.firstDayOfWeek) + 7) % 7))
            .startOfDay();
    if (period == QLatin1String("this month"))
        return QDate(today.year(), today.month(), 1).startOfDay();
    if (period == QLatin1String("this year"))
        return QDate(today.year(), 1, 1).startOfDay();
    // Any other period text gives the current moment, so Is keeps only recipes added from now on.
    return clock.now;
}

// Amount texts ("1 1/2", "0.25", "inf") hold only these characters.
bool mayBeAmountText(const QString &value)
{
    // Each character must be a digit, a space, a slash, a dot, a sign or one of i, n, f, a in
    // either case. An empty value passes, because all_of over no characters is true.
    return std::all_of(value.cbegin(), value.cend(), [](QChar c) {
        return c.isDigit() || QStringView(u" /.-+infaINFA").contains(c);
    });
}

} // namespace

SmartRuleMatcher::Clock SmartRuleMatcher::Clock::current()
{
    // QLocale() is the default locale, so the week's first day follows the user's setting.
    return Clock{QDateTime::currentDateTime(), QLocale().firstDayOfWeek()};
}

SmartRuleMatcher::SmartRuleMatcher(const QVariantMap &rule, const Clock &clock)
    : m_selector(rule.value(SelectorKey).toInt())
    , m_modifier(rule.value(ModifierKey).toInt())
    , m_value(rule.value(ValueKey))
    , m_unit(rule.value(UnitKey).toString())
    , m_text(m_value.toString())
{
    // The rule's number is prepared once here, not for each recipe. Total Time becomes minutes, so
    // 2 with unit "hours" gives 120. Difficulty is cut to a whole number, so 2.9 gives 2. Date
    // Added keeps its period start both as a date-time and in milliseconds for the index's
    // numbers.
    switch (m_selector) {
    case TotalTime:
        m_number = float(numberOf(m_value) * minutesPerUnit(m_unit));
        break;
    case Difficulty:
        m_number = float(wholeNumber(numberOf(m_value)));
        break;
    case DateAdded:
        m_periodStart = periodStart(m_value.toString(), clock);
        m_periodStartMs = m_periodStart.toMSecsSinceEpoch();
        break;
    default:
        m_number = float(numberOf(m_value));
    }
    // These come from the same term the QString path compares, so the record path and the folded
    // path test one value.
    m_valueMayBeAmount = mayBeAmountText(m_text.term());
    m_foldable = FoldedText::isSearchable(m_text.term());
    // Yes and No are compared exactly.
    m_yesNo = m_value.toString() == Yes ? 1 : m_value.toString() == No ? 0 : -1;
    m_folded = FoldedText::fold(m_text.term());
}

void SmartRuleMatcher::install()
{
    // Each search call builds a fresh matcher from the dictionary, so Date Added periods are
    // measured from the clock at that call.
    MJRecipe::setSmartGroupSearch([](const MJRecipe &recipe, const QVariantMap &rule) {
        return SmartRuleMatcher(rule).matches(recipe);
    });
}

// Greater-than, less-than and unknown codes never match a text.
bool SmartRuleMatcher::compareText(QStringView field) const
{
    switch (m_modifier) {
    case Is:
        return m_text.equals(field);
    case IsNot:
        return !m_text.equals(field);
    case Contains:
        return m_text.isContainedIn(field);
    case DoesNotContain:
        return !m_text.isContainedIn(field);
    case StartsWith:
        return m_text.begins(field);
    case EndsWith:
        return m_text.ends(field);
    default:
        return false;
    }
}

// Text-only modifiers never match a number. Is compares floats exactly, so a rule of 2.5 matches
// only a recipe number that narrows to 2.5.
bool SmartRuleMatcher::compareNumber(float recipeNumber) const
{
    switch (m_modifier) {
    case Is:
        return recipeNumber == m_number;
    case IsNot:
        return recipeNumber != m_number;
    case IsGreaterThan:
        return recipeNumber > m_number;
    case IsLessThan:
        return recipeNumber < m_number;
    default:
        return false;
    }
}

bool SmartRuleMatcher::matchesIngredients(const MJRecipe &recipe) const
{
    // Notes, names and units first: they are at hand, while the amount
    // texts have to be made. Which field holds first does not change the
    // answer.
    const QList<MJIngredient> ingredients = recipe.baseIngredients();
    // A recipe without ingredients matches no rule, not even Is Not or Does Not Contain.
    if (ingredients.isEmpty())
        return false;
    for (const MJIngredient &ingredient : ingredients) {
        if (compareText(ingredient.note()) || compareText(ingredient.name()) ||
            compareText(ingredient.unit()))
            return true;
    }
    // A negated modifier gets here only when every note, name and unit equalled or contained the
    // value. An amount text holds none of the value's other characters, so it can neither equal
    // nor contain it, and the negated test holds for it.
    if (!m_valueMayBeAmount)
        return m_modifier == IsNot || m_modifier == DoesNotContain;
    // Amounts come from ingredients() and the texts above from baseIngredients(). Each amount is
    // tried in two written forms.
    for (const MJIngredient &ingredient : recipe.ingredients()) {
        if (compareText(ingredient.improperFractionAmount()) ||
            compareText(ingredient.strippedZeroesAmount()))
            return true;
    }
    return false;
}

bool SmartRuleMatcher::matchesDate(const MJRecipe &recipe) const
{
    const QDateTime added = recipe.addedDate();
    // A recipe with no valid added date matches neither Is nor any other modifier.
    if (!added.isValid())
        return false;
    // Is means added at or after the period start, and any other modifier means before it. For
    // example, "this month" with Is Not keeps recipes added before the first of the month.
    return m_modifier == Is ? added >= m_periodStart : added < m_periodStart;
}

bool SmartRuleMatcher::matches(const MJRecipe &recipe) const
{
    switch (m_selector) {
    case Name:
        return compareText(recipe.name());
    case Subtitle:
        return compareText(recipe.subtitle());
    case Source:
        return compareText(recipe.source());
    case Version:
        return compareText(recipe.version());
    case Description:
        return compareText(recipe.recipeDescription());
    case Note:
        return compareText(recipe.note());
    case Course:
        return compareText(recipe.course());
    case Cuisine: {
        const QStringList categories = recipe.categories();
        // With Is Not or Does Not Contain, one differing category is enough to match.
        return std::any_of(categories.cbegin(), categories.cend(),
                           [this](const QString &category) { return compareText(category); });
    }
    case PrepTime:
    case CookTime: {
        const RecipeTime time = m_selector == PrepTime ? recipe.prepTime() : recipe.cookTime();
        // A time matches only in the rule's unit, so 30 "minutes" never matches a rule of 0.5
        // "hours".
        return time.unit == m_unit && compareNumber(timeNumber(time));
    }
    case TotalTime: {
        const RecipeTime prep = recipe.prepTime();
        const RecipeTime cook = recipe.cookTime();
        // Here the recipe's units are converted, and the rule's number was already turned into
        // minutes in the constructor.
        return compareNumber(
            float(totalMinutes(timeNumber(prep), prep.unit, timeNumber(cook), cook.unit)));
    }
    case Yield: {
        const MJYield yield = recipe.yield();
        return yield.unit() == m_unit &&
               compareNumber(float(::Text::leadingDoubleValue(yield.amount())));
    }
    case Directions: {
        // Only Contains and Does Not Contain apply. Does Not Contain holds only when no step
        // contains the text.
        if (m_modifier != Contains && m_modifier != DoesNotContain)
            return false;
        const QStringList steps = recipe.directions();
        const bool contained =
            std::any_of(steps.cbegin(), steps.cend(),
                        [this](const QString &step) { return m_text.isContainedIn(step); });
        return m_modifier == Contains ? contained : !contained;
    }
    case Ingredients:
        return matchesIngredients(recipe);
    case Rating:
        return compareNumber(float(recipe.rating()));
    case DateAdded:
        return matchesDate(recipe);
    case Difficulty:
        return compareNumber(float(recipe.difficulty()));
    case Cooked:
    case Downloaded:
        // Only Is with exactly Yes or No can match. No matches recipes whose flag is false.
        return m_modifier == Is && m_yesNo >= 0 &&
               (m_selector == Cooked ? recipe.cooked() : recipe.online()) == (m_yesNo == 1);
    default:
        return false;
    }
}

// ---- the same tests on the index's copy

void SmartRuleMatcher::bindTo(const RecipeSearchIndex &index)
{
    // Must be called before matches(slot) or prefetch(), which both dereference the index.
    // Resolving the unit here lets slot tests compare units as integers.
    m_index = &index;
    m_unitNumber = index.unitNumber(m_unit);
}

bool SmartRuleMatcher::anyText(const RecipeSearchIndex::Run &run) const
{
    // One search through the texts for "contains".
    if (m_modifier == Contains)
        return run.anyContains(folded());
    // Every other modifier runs field by field through compareFolded.
    return run.any([this](std::string_view field) { return compareFolded(field); });
}

bool SmartRuleMatcher::compareFolded(std::string_view field) const
{
    // For an empty value, Contains, Starts With and Ends With never match, Does Not Contain always
    // matches, and Is matches only an empty field.
    const std::string_view value = folded();
    switch (m_modifier) {
    case Is:
        return field == value;
    case IsNot:
        return field != value;
    case Contains:
        return !value.empty() && FoldedText::find(field.data(), field.data() + field.size(), value);
    case DoesNotContain:
        return value.empty() || !FoldedText::find(field.data(), field.data() + field.size(), value);
    case StartsWith:
        return !value.empty() && field.substr(0, value.size()) == value;
    case EndsWith:
        return !value.empty() && field.size() >= value.size() &&
               field.substr(field.size() - value.size()) == value;
    default:
        return false;
    }
}

bool SmartRuleMatcher::matchesFoldedText(qsizetype slot) const
{
    using Field = RecipeSearchIndex::Field;
    using List = RecipeSearchIndex::FieldList;
    const RecipeSearchIndex &index = *m_index;
    switch (m_selector) {
    case Name:
        return compareFolded(index.text(slot, Field::Name));
    case Subtitle:
        return compareFolded(index.text(slot, Field::Subtitle));
    case Source:
        return compareFolded(index.text(slot, Field::Source));
    case Version:
        return compareFolded(index.text(slot, Field::Version));
    case Description:
        return compareFolded(index.text(slot, Field::Description));
    case Note:
        return compareFolded(index.text(slot, Field::Note));
    case Course:
        return compareFolded(index.text(slot, Field::Course));
    case Cuisine:
        return anyText(index.texts(slot, List::Categories));
    case Directions: {
        if (m_modifier != Contains && m_modifier != DoesNotContain)
            return false;
        const bool contained = index.texts(slot, List::Directions).anyContains(folded());
        return m_modifier == Contains ? contained : !contained;
    }
    case Ingredients: {
        const RecipeSearchIndex::Run notes = index.texts(slot, List::IngredientNotes);
        // An empty notes run is taken as a recipe with no ingredients, which matches nothing, as
        // in matchesIngredients.
        if (notes.count == 0)
            return false;
        // For Contains, notes and units are searched as one combined run; other modifiers test
        // them separately. Names come first here and notes first on the record path, which the
        // answer does not depend on.
        if (anyText(index.texts(slot, List::IngredientNames)) ||
            anyText(m_modifier == Contains ? index.texts(slot, List::IngredientNotesAndUnits)
                                           : notes) ||
            (m_modifier != Contains && anyText(index.texts(slot, List::IngredientUnits))))
            return true;
        if (!m_valueMayBeAmount)
            return m_modifier == IsNot || m_modifier == DoesNotContain;
        // Amounts depend on the recipe's scale: the record tells.
        return matchesIngredients(*index.record(slot));
    }
    default:
        return false;
    }
}

void SmartRuleMatcher::prefetch(qsizetype slot) const
{
    using Field = RecipeSearchIndex::Field;
    using List = RecipeSearchIndex::FieldList;
    switch (m_selector) {
    case Name:
        // Each case fetches exactly the field or list that matchesFoldedText reads first for that
        // selector.
        return m_index->prefetch(slot, Field::Name);
    case Subtitle:
        return m_index->prefetch(slot, Field::Subtitle);
    case Source:
        return m_index->prefetch(slot, Field::Source);
    case Cuisine:
        return m_index->prefetch(slot, List::Categories);
    case Course:
        return m_index->prefetch(slot, Field::Course);
    case Version:
        return m_index->prefetch(slot, Field::Version);
    case Description:
        return m_index->prefetch(slot, Field::Description);
    case Note:
        return m_index->prefetch(slot, Field::Note);
    case Directions:
        return m_index->prefetch(slot, List::Directions);
    case Ingredients:
        // Ingredient units and amounts are read without prefetching.
        m_index->prefetch(slot, List::IngredientNames);
        return m_index->prefetch(slot, List::IngredientNotes);
    default:
        return; // numbers: the slot itself
    }
}

bool SmartRuleMatcher::matches(qsizetype slot) const
{
    const RecipeSearchIndex::Numbers &n = m_index->numbers(slot);
    switch (m_selector) {
    case PrepTime:
        // Units are compared as the index's numbers, the way the record path compares unit texts.
        return n.prepUnit == m_unitNumber && compareNumber(n.prepTime);
    case CookTime:
        return n.cookUnit == m_unitNumber && compareNumber(n.cookTime);
    case TotalTime:
        // The index's unit texts are turned back into text so totalMinutes does the same
        // arithmetic as on the record path.
        return compareNumber(float(totalMinutes(n.prepTime, m_index->unitText(n.prepUnit),
                                                n.cookTime, m_index->unitText(n.cookUnit))));
    case Yield:
        return n.yieldUnit == m_unitNumber && compareNumber(n.yield);
    case Rating:
        return compareNumber(float(n.rating));
    case Difficulty:
        return compareNumber(float(n.difficulty));
    case DateAdded:
        if (!n.hasAdded)
            return false;
        // Compared in milliseconds against the period start that the constructor computed.
        return m_modifier == Is ? n.added >= m_periodStartMs : n.added < m_periodStartMs;
    case Cooked:
    case Downloaded:
        return m_modifier == Is && m_yesNo >= 0 &&
               (m_selector == Cooked ? n.cooked : n.online) == (m_yesNo == 1);
    default:
        // A text value that cannot be folded falls back to the full record, so both paths give the
        // same answer.
        if (!m_foldable)
            return matches(*m_index->record(slot));
        return matchesFoldedText(slot);
    }
}
