// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/MJFlexibleTextParser.h"

#include "import/FreeTextNumbers.h"
#include "import/TextRouting.h"
#include "platform/Log.h"
#include "support/TextHelpers.h"

#include <cmath>
#include <QRegularExpression>

using FreeTextNumbers::leadingValue;

namespace {

const QChar Blank(u' ');

// Page furniture of recipe web sites, copied along with the recipe.
bool isSkippedLine(const QString &line, const QString &trimmed)
{
    if (trimmed.isEmpty())
        return true;
    // These fragments are matched anywhere in the untrimmed line and ignoring case, so any line
    // that merely contains one, such as a direction mentioning "Photo by", is dropped too.
    for (const char *fragment :
         {"click photo to enlarge", "Add to Recipe Box", "Rate It!", "Not yet rated", "Photo by"}) {
        if (line.contains(QLatin1String(fragment), Qt::CaseInsensitive))
            return true;
    }
    if (line.contains(QLatin1String("Viewed "), Qt::CaseInsensitive) &&
        line.contains(QLatin1String(" times"), Qt::CaseInsensitive))
        return true;
    // Unlike the fragments above, these must equal the whole trimmed line, with case, so "Print:"
    // or "View list" are kept.
    for (const char *whole :
         {"PRINT:", "3x5", "4x6", "Full Page", "EMAIL:", "to a friend", "Send an eCard",
          "RECIPE BOX:", "Rate / Review this recipe", "Add a Note", "View Recipe Box",
          "SHOPPING LIST:", "Add to List", "View List"}) {
        if (trimmed == QLatin1String(whole))
            return true;
    }
    return false;
}

// Yum's text export starts with a banner line of "=" around its name and
// web address.
bool hasYumTextBanner(const QString &text)
{
    // Both markers must sit on one line: the closing one is looked for only between the end of the
    // opening marker and the next line break.
    const QString opening = QString(20, u'=') + QStringLiteral("  Yum! - ");
    const QString closing = QStringLiteral("  ") + QString(20, u'=');
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(opening, from);
        if (at < 0)
            return false;
        // A line ends at either "\n" or "\r", so texts with either kind of line break are handled.
        qsizetype lineEnd = at;
        while (lineEnd < text.size() && text.at(lineEnd) != u'\n' && text.at(lineEnd) != u'\r')
            ++lineEnd;
        const QStringView rest =
            QStringView(text).sliced(at + opening.size(), lineEnd - at - opening.size());
        if (rest.contains(closing))
            return true;
        // The next search starts at this line's end, so each candidate line is checked once and
        // the loop ends when no opening marker remains.
        from = lineEnd;
    }
}

// The trimmed text after the first occurrence of the marker, or none.
std::optional<QString> textAfter(const QString &line, const QString &marker,
                                 Qt::CaseSensitivity sensitivity = Qt::CaseSensitive)
{
    // Only the first occurrence counts: "Source: Mom: Kitchen" gives "Mom: Kitchen".
    const qsizetype at = line.indexOf(marker, 0, sensitivity);
    if (at < 0)
        return std::nullopt;
    return Text::trimWhitespace(line.mid(at + marker.size()));
}

// Only the first letters decide: "min", "Mins" and "minutes" all become "minutes", "hr" and
// "Hours" become "hours"; a word matching none is kept as written.
QString normalisedTimeUnit(const QString &word)
{
    const QString lower = word.toLower();
    if (lower.startsWith(u'm'))
        return QStringLiteral("minutes");
    if (lower.startsWith(u'h'))
        return QStringLiteral("hours");
    if (lower.startsWith(QLatin1String("day")))
        return QStringLiteral("days");
    return word;
}

// The unit must already be normalised; any other unit gives 0, which the caller reads as nothing
// to add.
double minutesFor(const QString &number, const QString &unit)
{
    const double value = leadingValue(number);
    if (unit == QLatin1String("minutes"))
        return value;
    if (unit == QLatin1String("hours"))
        return value * 60;
    if (unit == QLatin1String("days"))
        return value * 1440;
    return 0;
}

// "%f" writes six decimals (1.25 as "1.250000"), which the helper then trims.
QString formattedNumber(double value)
{
    return Text::stringByStrippingDecimalZeroes(QString::asprintf("%f", value));
}

// A time line's time: the text after its ":", when that starts with a
// number and has a unit after it. A line such as "Prepare the glaze: ..."
// has none, and is read as an ordinary line instead of being lost.
std::optional<RecipeTime> timeOfLine(const QString &line)
{
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const QString time = Text::trimWhitespace(line.mid(colon + 1));
    // A number with no word after it ("Prep: 15") is no time, so the line falls through to the
    // other tests in readLine.
    if (!time.contains(Blank) || time.isEmpty() || !time.at(0).isDigit())
        return std::nullopt;
    return MJFlexibleTextParser::timeFromString(time);
}

// The caller has already seen a colon; "Category: Desserts, , Cakes" gives "Desserts" and "Cakes",
// empty parts being skipped.
QStringList categoriesOfLine(const QString &line)
{
    const qsizetype colon = line.indexOf(u':');
    const QString value = Text::trimWhitespace(line.mid(colon + 1));
    QStringList categories;
    for (const QString &part : value.split(u',')) {
        const QString category = Text::trimWhitespace(part);
        if (!category.isEmpty())
            categories.append(category);
    }
    return categories;
}

// A numbered step loses its number ("1. Preheat" and "2: Stir"); only one
// digit is read, so "10. Bake" keeps its number.
QString withoutStepNumber(const QString &trimmed)
{
    // Only the first two characters are searched, and "." is tried before ":"; "a. Stir" has a
    // mark not preceded by a digit and is kept whole.
    const QString start = trimmed.left(2);
    for (const QChar mark : {QChar(u'.'), QChar(u':')}) {
        const qsizetype at = start.indexOf(mark);
        if (at < 0)
            continue;
        if (at > 0 && trimmed.at(at - 1).isDigit())
            return Text::trimWhitespace(trimmed.mid(at + 1));
        break;
    }
    return trimmed;
}

// Reads one recipe from one text: the fields below build up across calls to readLine, so each text
// needs a fresh reader, as recipeFromString makes. Each "found" flag lets only the first matching
// line set its field; later ones fall through to the section tests.
class FreeTextReader
{
public:
    MJRecipe read(const QString &source)
    {
        QString text = source;
        // A "\r\n" pair becomes two breaks; the empty line between them is passed over by the
        // blank-skipping loop below.
        text.replace(u'\r', u'\n');
        // Pages copied from the web separate words with no-break spaces.
        for (const char16_t space : {u'\u00A0', u'\u2007', u'\u202F'})
            text.replace(QChar(space), Blank);
        qsizetype at = 0;
        while (true) {
            // Like reading line by line with a scanner: blank lines and
            // leading blanks are passed over.
            while (at < text.size() && text.at(at).isSpace())
                ++at;
            if (at >= text.size())
                break;
            qsizetype end = text.indexOf(u'\n', at);
            if (end < 0)
                end = text.size();
            readLine(text.mid(at, end - at));
            // This may step past the text's end, which the loop's test then catches.
            at = end + 1;
        }
        // Collected first and set once: long texts stay linear.
        m_recipe.setRecipeDescription(m_description);
        m_recipe.setDirections(m_directions);
        m_recipe.setBaseIngredients(m_ingredients);
        return m_recipe;
    }

private:
    void readLine(const QString &line)
    {
        const QString trimmed = Text::trimWhitespace(line);
        if (isSkippedLine(line, trimmed))
            return;
        const QString lower = trimmed.toLower();
        // The first line kept becomes the title, with a "Title:" or "Name:" prefix removed ("Name:
        // Apple Pie" gives "Apple Pie"); the line is consumed even when nothing is left to set.
        if (!m_titleFound) {
            const QString title =
                textAfter(line, QStringLiteral("Title:"), Qt::CaseInsensitive)
                    .value_or(textAfter(line, QStringLiteral("Name:"), Qt::CaseInsensitive)
                                  .value_or(trimmed));
            // "Title:" alone leaves the title to the next line.
            if (!title.isEmpty()) {
                m_recipe.setName(title);
                m_titleFound = true;
            }
            return;
        }
        // "categories" does not contain "category", so both words are tested; a colon is also
        // required.
        if (!m_categoryFound &&
            (lower.contains(QLatin1String("category")) ||
             lower.contains(QLatin1String("categories"))) &&
            line.contains(u':')) {
            m_recipe.setCategories(categoriesOfLine(line));
            m_categoryFound = true;
            return;
        }
        // More than nine characters means more than "prep time" alone; when no time is found the
        // line goes on to the other tests instead of being lost.
        if (!m_prepTimeFound && trimmed.size() > 9 && lower.startsWith(QLatin1String("prep"))) {
            if (const std::optional<RecipeTime> time = timeOfLine(line)) {
                m_recipe.setPrepTime(*time);
                m_prepTimeFound = true;
                return;
            }
        }
        // "ready in" has eight characters, so at least one more is required.
        if (!m_cookTimeFound &&
            ((trimmed.size() > 9 && lower.startsWith(QLatin1String("cook"))) ||
             (trimmed.size() >= 9 && lower.startsWith(QLatin1String("ready in"))))) {
            if (const std::optional<RecipeTime> time = timeOfLine(line)) {
                m_recipe.setCookTime(*time);
                m_cookTimeFound = true;
                return;
            }
        }
        // A yield line is consumed even when no yield is read from it; once a yield is set, later
        // such lines fall through to the section tests.
        if (!m_yieldFound && isYieldLine(lower)) {
            if (const std::optional<MJYield> yield = MJFlexibleTextParser::yieldFromString(line)) {
                m_recipe.setYield(*yield);
                m_yieldFound = true;
            }
            return;
        }
        // The markers are matched with case here; "Provided by ..." has neither, so the whole
        // trimmed line is kept.
        if (!m_sourceFound && isSourceLine(lower)) {
            m_recipe.setSource(
                textAfter(line, QStringLiteral("Source:"))
                    .value_or(textAfter(line, QStringLiteral("Submitted by:")).value_or(trimmed)));
            m_sourceFound = true;
            return;
        }

        const bool ingredientsHeading = MJFlexibleTextParser::isIngredientsHeading(line);
        const bool directionsHeading = MJFlexibleTextParser::isDirectionsHeading(line);
        const bool ingredientLine = MJFlexibleTextParser::isIngredientLine(line) ||
                                    MJFlexibleTextParser::isWeirdIngredientLine(line);
        // Until an ingredient line or a heading appears, every other line is description.
        if (!m_inDirections && !m_ingredientsStarted && !ingredientsHeading && !directionsHeading &&
            !ingredientLine) {
            addDescription(trimmed);
            return;
        }
        // The order matters: an ingredients heading wins over everything, an ingredient line
        // counts only outside directions, and in directions it becomes a step.
        if (ingredientsHeading) {
            m_ingredientsStarted = true;
            m_inDirections = false;
            readHeadingTail(line);
            return;
        }
        // Ingredients need no heading: the first ingredient line starts the section.
        if (!m_inDirections && ingredientLine) {
            addIngredients(line);
            return;
        }
        if (directionsHeading) {
            m_inDirections = true;
            m_ingredientsStarted = false;
            readHeadingTail(line);
            return;
        }
        // Anything left is a step, whether or not a directions heading came first.
        addDirection(trimmed);
    }

    static bool isYieldLine(const QString &lower)
    {
        // "12 servings" (eleven characters, "servings" within the first ten) counts.
        return lower.startsWith(QLatin1String("yield")) ||
               lower.startsWith(QLatin1String("serves")) ||
               lower.startsWith(QLatin1String("makes")) ||
               (lower.size() >= 11 && lower.left(10).contains(QLatin1String("servings")));
    }

    static bool isSourceLine(const QString &lower)
    {
        // The size guards require text after the word: "source" alone is not a source line.
        return (lower.size() > 6 && lower.startsWith(QLatin1String("source"))) ||
               (lower.size() > 8 && lower.startsWith(QLatin1String("provided"))) ||
               (lower.size() >= 13 && lower.startsWith(QLatin1String("submitted by")));
    }

    void addDescription(const QString &trimmed)
    {
        // A pasted "Original recipe yield:" is split off the description and read as the yield;
        // paragraphs are joined by a blank line.
        QString text = textAfter(trimmed, QStringLiteral("Description:")).value_or(trimmed);
        const QString yieldMarker = QStringLiteral("Original recipe yield:");
        if (const qsizetype at = text.indexOf(yieldMarker); at >= 0) {
            const QString yieldText = Text::trimWhitespace(text.mid(at + yieldMarker.size()));
            if (const std::optional<MJYield> yield =
                    MJFlexibleTextParser::yieldFromString(yieldText)) {
                m_recipe.setYield(*yield);
                m_yieldFound = true;
            }
            text = Text::trimWhitespace(text.left(at));
        }
        if (text.isEmpty())
            return;
        if (!m_description.isEmpty())
            m_description += QStringLiteral("\n\n");
        m_description += text;
    }

    void addIngredients(const QString &line)
    {
        m_ingredients.append(MJFlexibleTextParser::ingredientsFromLine(line));
        m_ingredientsStarted = true;
        m_inDirections = false;
    }

    void addDirection(const QString &trimmed)
    {
        // A line that is only a step number ("1.") leaves nothing and is dropped.
        const QString direction = withoutStepNumber(trimmed);
        if (!direction.isEmpty())
            m_directions.append(direction);
    }

    // "Directions: Mix well." keeps its direction.
    void readHeadingTail(const QString &line)
    {
        // The caller sets the section first, so in the ingredients section an ingredient-looking
        // tail becomes ingredients, and any other tail becomes a step.
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            return;
        const QString tail = Text::trimWhitespace(line.mid(colon + 1));
        if (tail.isEmpty())
            return;
        if (!m_inDirections && (MJFlexibleTextParser::isIngredientLine(tail) ||
                                MJFlexibleTextParser::isWeirdIngredientLine(tail)))
            addIngredients(tail);
        else
            addDirection(tail);
    }

    MJRecipe m_recipe;
    QString m_description;
    QList<MJIngredient> m_ingredients;
    QStringList m_directions;
    bool m_titleFound = false;
    bool m_categoryFound = false;
    bool m_prepTimeFound = false;
    bool m_cookTimeFound = false;
    bool m_yieldFound = false;
    bool m_sourceFound = false;
    // m_inDirections and m_ingredientsStarted are never both true: each place that sets one clears
    // the other. Both are false only before any heading or ingredient, while lines go to the
    // description.
    bool m_inDirections = false;
    bool m_ingredientsStarted = false;
};

} // namespace

namespace MJFlexibleTextParser {

QList<MJRecipe> recipeFromString(const QString &text)
{
    // The Yum banner is checked before routing, so such a text never reaches another reader.
    if (hasYumTextBanner(text)) {
        mjLog(QStringLiteral(
            "Can't import Yum text files, yet. Sorry. Please re-export the Yum recipes as XML."));
        return {};
    }
    if (std::optional<QList<MJRecipe>> routed = TextRouting::route(text))
        return *routed;
    return {FreeTextReader().read(text)};
}

QList<MJRecipe> recipesFromImportedText(const QString &text)
{
    // Looked at in place: a file's text can be hundreds of megabytes.
    if (QStringView(text).trimmed().isEmpty())
        return {};
    return recipeFromString(text);
}

bool isIngredientsHeading(const QString &line)
{
    const QString lower = Text::trimWhitespace(line).toLower();
    // Any line starting with "ingredients" is a heading, such as "Ingredients for the sauce:".
    if (lower.startsWith(QLatin1String("ingredients")))
        return true;
    // "Use:" introduces a list; "Use a large pan." is a step.
    return lower.startsWith(QLatin1String("use")) && (lower.size() == 3 || lower.endsWith(u':'));
}

bool isDirectionsHeading(const QString &line)
{
    const QString lower = Text::trimWhitespace(line).toLower();
    return lower.startsWith(QLatin1String("directions")) ||
           lower.startsWith(QLatin1String("instructions"));
}

// A colon decides first: "Serves: 4" takes this path and gives 4 servings.
std::optional<MJYield> yieldFromString(const QString &line)
{
    const QString servings = QStringLiteral("servings");
    if (const qsizetype colon = line.indexOf(u':'); colon >= 0) {
        QString value = Text::trimWhitespace(line.mid(colon + 1));
        value.remove(u'.');
        static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
        QStringList parts = value.split(blanks, Qt::SkipEmptyParts);
        if (parts.isEmpty())
            return std::nullopt;
        // "Yield: 8" gives "8" servings; "Yield: 2 loaves" gives "2" and "loaves".
        if (parts.size() == 1)
            return MJYield::yieldWithAmount(parts.first(), servings);
        // "Yield: 1 9-inch pie" keeps what it makes.
        const QString amount = parts.takeFirst();
        return MJYield::yieldWithAmount(amount, parts.join(Blank));
    }
    for (const QString &word : {QStringLiteral("serves"), QStringLiteral("makes")}) {
        // The word is found anywhere, ignoring case; "Serves 4." gives "4" servings once the
        // points are removed.
        if (std::optional<QString> amount = textAfter(line, word, Qt::CaseInsensitive)) {
            amount->remove(u'.');
            if (amount->isEmpty())
                return std::nullopt;
            return MJYield::yieldWithAmount(*amount, servings);
        }
    }
    // "6 servings" gives "6", the text before the word.
    if (const qsizetype at = line.indexOf(servings, 0, Qt::CaseInsensitive); at >= 0) {
        const QString amount = Text::trimWhitespace(line.left(at));
        if (amount.isEmpty())
            return std::nullopt;
        return MJYield::yieldWithAmount(amount, servings);
    }
    return std::nullopt;
}

RecipeTime timeFromString(const QString &text)
{
    const qsizetype blank = text.indexOf(Blank);
    // A single word is kept as the number, with no unit.
    if (blank < 0)
        return RecipeTime{text, QString()};
    const QString firstNumber = text.left(blank);
    const QString afterBlank = text.mid(blank + 1);
    // The whole rest of the text is normalised, but only its start counts: "hour 15 minutes" gives
    // "hours".
    const QString firstUnit = normalisedTimeUnit(afterBlank);

    // "1 hour 15 minutes": both parts, added up.
    const QString rest = Text::trimWhitespace(afterBlank);
    const qsizetype restBlank = rest.indexOf(Blank);
    if (restBlank >= 0) {
        const QString tail = Text::trimWhitespace(rest.mid(restBlank + 1));
        const qsizetype tailBlank = tail.indexOf(Blank);
        if (tailBlank >= 0) {
            // Tracing "1 hour 15 minutes": "1" hours is 60, the tail "15 minutes" adds 15, and the
            // total of 75 becomes "1.25" hours below.
            const double total =
                minutesFor(firstNumber, firstUnit) +
                minutesFor(tail.left(tailBlank), normalisedTimeUnit(tail.mid(tailBlank + 1)));
            // Parts in units that are no time give nothing to add: the
            // text then stays as written rather than becoming "0 minutes".
            if (total > 0 && std::isfinite(total)) {
                // Below 60 minutes stays minutes, below 1440 becomes hours, and beyond that days:
                // "1 day 12 hours" is 2160 minutes, "1.5" days.
                if (total < 60)
                    return RecipeTime{formattedNumber(total), QStringLiteral("minutes")};
                if (total < 1440)
                    return RecipeTime{formattedNumber(total / 60), QStringLiteral("hours")};
                return RecipeTime{formattedNumber(total / 1440), QStringLiteral("days")};
            }
        }
    }
    // "20 minutes" has only two words and ends here unchanged; "20 cups" keeps "cups".
    return RecipeTime{firstNumber, firstUnit};
}

} // namespace MJFlexibleTextParser
