// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/MJMastercookParser.h"

#include "import/TextDecoding.h"
#include "platform/Log.h"
#include "support/TextHelpers.h"
#include "support/TextScanner.h"
#include "units/MJUnitAbbreviationConverter.h"

#include <array>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const std::array<QString, 3> Banners{
    QStringLiteral("*  Exported from  MasterCook Mac  *"),
    QStringLiteral("* Exported from MasterCook *"),
    QStringLiteral("*  Exported from  MasterCook  *"),
};
const QString EndMarker = QStringLiteral("- - - - - - - - - - - - - - - - - -");
// MasterCook writes this after a recipe's end marker; in a recipe that lost
// its end marker it is where the recipe stops.
const QString NutritionFooter = QStringLiteral("\nNutr. Assoc.");
const QString TableHeader =
    QStringLiteral("--------  ------------  --------------------------------");
const QString NoIngredients = QStringLiteral("*****  NONE  *****");

// The header labels in the order MasterCook writes them. A field runs up to
// the next label that is present, so one missing label costs only its own
// field.
enum Label { RecipeBy, ServingSize, PreparationTime, Categories, Amount, TableHeaderLine, NoLabel };
const std::array<QString, 6> Labels{
    QStringLiteral("Recipe By"),        QStringLiteral("Serving Size"),
    QStringLiteral("Preparation Time"), QStringLiteral("Categories"),
    QStringLiteral("Amount"),           TableHeader,
};

constexpr int AmountEnd = 8; // amount: columns 0-7
constexpr int MeasureStart = 10;
constexpr int MeasureLength = 12; // measure: columns 10-21
constexpr int NameStart = 24;
constexpr int TabStop = 8;

QString withLineFeeds(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

struct Boundary
{
    qsizetype at;
    Label label;
};

// The first label, in MasterCook's order from `first` on, that stands at or
// after `from` and before the table header line (labels never follow it).
Boundary nextLabel(const QString &text, qsizetype from, int first, qsizetype tableHeader)
{
    for (int i = first; i < TableHeaderLine; ++i) {
        const qsizetype at = text.indexOf(Labels[size_t(i)], from, Qt::CaseInsensitive);
        if (at >= 0 && at < tableHeader)
            return {at, Label(i)};
    }
    if (tableHeader < text.size())
        return {tableHeader, TableHeaderLine};
    return {text.size(), NoLabel};
}

// Past the label, the blanks and line breaks after it, and its optional ":".
qsizetype stepOverLabel(const QString &text, const Boundary &boundary)
{
    qsizetype at = boundary.at + Labels[size_t(boundary.label)].size();
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    if (at < text.size() && text.at(at) == QLatin1Char(':'))
        ++at;
    return at;
}

QString between(const QString &text, qsizetype from, qsizetype to)
{
    return to > from ? text.mid(from, to - from) : QString();
}

int intValue(const QString &text)
{
    TextScanner scanner(text);
    int value = 0;
    return scanner.scanInt(&value) ? value : 0;
}

std::optional<RecipeTime> timeFromText(const QString &line)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        const QString hoursText = line.left(colon);
        const QString minutesText = line.mid(colon + 1);
        const qint64 hours = intValue(hoursText);
        const qint64 minutes = intValue(minutesText);
        if (hours == 0 && minutes != 0)
            return RecipeTime{Text::trimWhitespace(minutesText), QStringLiteral("minutes")};
        if (hours != 0 && minutes != 0)
            return RecipeTime{QString::number(hours * 60 + minutes), QStringLiteral("minutes")};
        if (hours != 0)
            return RecipeTime{Text::trimWhitespace(hoursText), QStringLiteral("hours")};
        return std::nullopt;
    }
    const QString readyIn = QStringLiteral("Ready in ");
    const qsizetype ready = line.indexOf(readyIn, 0, Qt::CaseInsensitive);
    if (ready < 0)
        return std::nullopt;
    const QString rest = Text::trimWhitespace(line.mid(ready + readyIn.size()));
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return std::nullopt;
    QString unit = rest.mid(blank + 1);
    if (unit == QLatin1String("min"))
        unit = QStringLiteral("minutes");
    return RecipeTime{rest.left(blank), unit};
}

// Categories stand in columns: runs of two or more blanks, tabs and line
// breaks all separate them.
QStringList categoriesFromText(const QString &text)
{
    static const QRegularExpression separator(QStringLiteral(" {2,}|[\\t\\n]"));
    QStringList categories;
    for (const QString &piece : text.split(separator)) {
        const QString category = Text::trimWhitespaceAndNewlines(piece);
        if (!category.isEmpty())
            categories.append(category);
    }
    return categories;
}

// A tab in the table stands for the blanks up to the next tab stop; without
// this, columns after a tab would be read shifted.
QString expandTabs(const QString &line)
{
    if (!line.contains(QLatin1Char('\t')))
        return line;
    QString out;
    out.reserve(line.size() + TabStop);
    for (const QChar c : line) {
        if (c == QLatin1Char('\t'))
            out.append(QString(TabStop - out.size() % TabStop, QLatin1Char(' ')));
        else
            out.append(c);
    }
    return out;
}

bool isBlank(const QString &line)
{
    return Text::trimWhitespace(line).isEmpty();
}

bool isBlankAt(const QString &line, qsizetype column)
{
    return column >= line.size() || line.at(column) == QLatin1Char(' ');
}

// Whether a line after an empty line below the table header is an
// ingredient row (so the table is double-spaced) or already the directions
// of a recipe without ingredients: rows keep the column gaps blank.
bool looksLikeTableRow(const QString &rawLine)
{
    const QString line = expandTabs(rawLine);
    if (Text::trimWhitespace(line) == NoIngredients)
        return true;
    return line.size() > NameStart && isBlankAt(line, 8) && isBlankAt(line, 9) &&
           isBlankAt(line, 22) && isBlankAt(line, 23);
}

std::optional<MJIngredient> ingredientFromLine(const QString &rawLine)
{
    const QString line = expandTabs(rawLine);
    const QString trimmed = Text::trimWhitespace(line);
    if (trimmed.startsWith(QLatin1Char('-')) || trimmed == NoIngredients)
        return std::nullopt; // a section heading, or the mark of an empty table

    MJIngredient ingredient;
    ingredient.setAmount(Text::trimWhitespace(line.left(AmountEnd)));
    ingredient.setUnit(MJUnitAbbreviationConverter::convertUnit(
        Text::trimWhitespace(line.mid(MeasureStart, MeasureLength))));
    // Only a "--" in the ingredient column separates the preparation note.
    const qsizetype separator = line.indexOf(QStringLiteral("--"), NameStart);
    if (separator >= 0) {
        ingredient.setName(Text::trimWhitespace(line.mid(NameStart, separator - NameStart)));
        ingredient.setNote(Text::trimWhitespace(line.mid(separator + 2)));
    } else {
        ingredient.setName(Text::trimWhitespace(line.mid(NameStart)));
    }
    return ingredient;
}

QStringList directionsFromLines(const QStringList &lines, qsizetype from)
{
    QStringList directions;
    QString paragraph;
    for (qsizetype i = from; i < lines.size(); ++i) {
        const QString line = Text::trimWhitespace(lines.at(i));
        if (line.isEmpty()) {
            if (!paragraph.isEmpty())
                directions.append(paragraph);
            paragraph.clear();
        } else {
            if (!paragraph.isEmpty())
                paragraph.append(QLatin1Char(' '));
            paragraph.append(line);
        }
    }
    if (!paragraph.isEmpty())
        directions.append(paragraph);
    return directions;
}

// The table and the directions, from just after the table header line.
void readTableAndDirections(const QString &body, MJRecipe &recipe)
{
    QStringList lines = body.split(QLatin1Char('\n'));
    if (body.endsWith(QLatin1Char('\n')))
        lines.removeLast(); // the end of the text, not an empty line

    qsizetype i = 0;
    bool doubleSpaced = false;
    bool tableDone = false;
    if (i < lines.size() && lines.at(i).isEmpty()) {
        ++i;
        if (i < lines.size() && looksLikeTableRow(lines.at(i)))
            doubleSpaced = true;
        else
            tableDone = true; // no ingredients: the directions start here
    }

    QList<MJIngredient> ingredients;
    while (!tableDone && i < lines.size()) {
        const QString &line = lines.at(i);
        if (line.isEmpty()) {
            ++i;
            if (!doubleSpaced || (i < lines.size() && lines.at(i).isEmpty())) {
                if (doubleSpaced)
                    ++i;
                break;
            }
            continue; // the one empty line after each row of a double-spaced table
        }
        ++i;
        if (isBlank(line))
            break;
        if (const auto ingredient = ingredientFromLine(line))
            ingredients.append(*ingredient);
    }
    recipe.setBaseIngredients(ingredients);
    recipe.setDirections(directionsFromLines(lines, i));
}

// Where the next recipe starts: the earliest banner at or after `from`. The
// positions found are kept, so a long file is searched once per banner.
class BannerFinder
{
public:
    explicit BannerFinder(const QString &text)
        : m_text(text)
    {
        m_next.fill(-2);
    }

    // {position, length}, or {-1, 0} when no banner follows.
    std::pair<qsizetype, qsizetype> next(qsizetype from)
    {
        qsizetype best = -1;
        qsizetype length = 0;
        for (size_t i = 0; i < Banners.size(); ++i) {
            if (m_next[i] == -2 || (m_next[i] >= 0 && m_next[i] < from))
                m_next[i] = m_text.indexOf(Banners[i], from, Qt::CaseInsensitive);
            if (m_next[i] >= 0 && (best < 0 || m_next[i] < best)) {
                best = m_next[i];
                length = Banners[i].size();
            }
        }
        return {best, length};
    }

private:
    const QString &m_text;
    std::array<qsizetype, 3> m_next;
};

} // namespace

namespace MJMastercookParser {

std::optional<QString> headerSearchStringForString(const QString &text)
{
    // Every banner names the program: a text without the name, as most are,
    // is looked through once instead of once per banner.
    if (!Text::containsString(text, QStringLiteral("MasterCook")))
        return std::nullopt;
    for (const QString &banner : Banners) {
        if (Text::containsString(text, banner))
            return banner;
    }
    return std::nullopt;
}

bool hasMastercookHeader(const QString &text)
{
    return headerSearchStringForString(text).has_value();
}

QList<MJRecipe> recipesWithContentsOfFile(const QString &path)
{
    const QString text = TextDecoding::readImportFile(path);
    if (text.isNull())
        return {};
    return recipesWithText(text);
}

QList<MJRecipe> recipesWithText(const QString &wholeText)
{
    if (!hasMastercookHeader(wholeText)) {
        mjLog(QStringLiteral("Mastercook format not recognised."));
        return {};
    }
    const QString text = withLineFeeds(wholeText);

    // Any banner starts a recipe, so files joined from several exports lose
    // nothing. A recipe ends at its end marker or, when that is missing,
    // where the next recipe starts (or at the end of the text).
    QList<MJRecipe> recipes;
    BannerFinder banners(text);
    qsizetype endMarker = -2;
    qsizetype position = 0;
    for (;;) {
        const auto [start, bannerLength] = banners.next(position);
        if (start < 0)
            break;
        const qsizetype contentStart = start + bannerLength;
        if (endMarker != -1 && endMarker < contentStart)
            endMarker = text.indexOf(EndMarker, contentStart);
        const qsizetype nextStart = banners.next(contentStart).first;

        QString content;
        if (endMarker >= 0 && (nextStart < 0 || endMarker < nextStart)) {
            content = text.mid(contentStart, endMarker - contentStart);
            position = endMarker + EndMarker.size();
        } else {
            const qsizetype stop = nextStart >= 0 ? nextStart : text.size();
            content = text.mid(contentStart, stop - contentStart);
            const qsizetype footer = content.indexOf(NutritionFooter, 0, Qt::CaseInsensitive);
            if (footer >= 0)
                content.truncate(footer + 1);
            position = stop;
        }
        recipes.append(recipeFromString(content));
    }
    return recipes;
}

MJRecipe recipeFromString(const QString &rawText)
{
    const QString text = withLineFeeds(rawText);
    MJRecipe recipe;

    qsizetype tableHeader = text.indexOf(TableHeader);
    if (tableHeader < 0)
        tableHeader = text.size();
    Boundary boundary = nextLabel(text, 0, RecipeBy, tableHeader);
    const QString name = Text::trimWhitespaceAndNewlines(text.left(boundary.at));
    // An empty name would make a package without a name; keep the default.
    if (!name.isEmpty())
        recipe.setName(name);

    while (boundary.label < Amount) {
        qsizetype position = stepOverLabel(text, boundary);
        switch (boundary.label) {
        case RecipeBy: {
            const Boundary next = nextLabel(text, position, ServingSize, tableHeader);
            const QString source =
                Text::trimWhitespaceAndNewlines(between(text, position, next.at));
            if (!source.isEmpty())
                recipe.setSource(source);
            boundary = next;
            break;
        }
        case ServingSize: {
            const Boundary next = nextLabel(text, position, PreparationTime, tableHeader);
            // The serving size is padded to the next label; the padding is
            // not part of the amount.
            const QString amount =
                Text::trimWhitespaceAndNewlines(between(text, position, next.at));
            if (!amount.isEmpty())
                recipe.setYield(MJYield::yieldWithAmount(amount, QStringLiteral("servings")));
            boundary = next;
            break;
        }
        case PreparationTime: {
            while (position < text.size() && (text.at(position) == QLatin1Char(' ') ||
                                              text.at(position) == QLatin1Char('\t')))
                ++position;
            qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), position);
            if (lineEnd < 0)
                lineEnd = text.size();
            if (const auto time = timeFromText(between(text, position, lineEnd)))
                recipe.setPrepTime(*time);
            boundary = nextLabel(text, lineEnd, Categories, tableHeader);
            break;
        }
        case Categories: {
            const Boundary next = nextLabel(text, position, Amount, tableHeader);
            const QStringList categories = categoriesFromText(between(text, position, next.at));
            if (!categories.isEmpty())
                recipe.setCategories(categories);
            boundary = next;
            break;
        }
        default:
            break;
        }
    }
    // From here on line breaks count: the table is read line by line.
    if (tableHeader >= text.size())
        return recipe;
    const qsizetype headerEnd = text.indexOf(QLatin1Char('\n'), tableHeader);
    if (headerEnd < 0)
        return recipe;
    readTableAndDirections(text.mid(headerEnd + 1), recipe);
    return recipe;
}

} // namespace MJMastercookParser
