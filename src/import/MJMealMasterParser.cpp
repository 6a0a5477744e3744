// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/MJMealMasterParser.h"

#include "import/MealMasterText.h"
#include "import/TextDecoding.h"
#include "platform/Log.h"
#include "support/EveryCore.h"
#include "support/FractionNumber.h"
#include "support/TextHelpers.h"
#include "units/MJUnitAbbreviationConverter.h"

#include <QFileInfo>
#include <QHash>
#include <QVarLengthArray>
#include <vector>

using namespace MealMasterText;

namespace {

using Lines = QVarLengthArray<QStringView, 64>;

bool isLayoutCharacter(QChar c)
{
    return c.unicode() <= 0x20 || c.isSpace();
}

// Without outer white space and control characters: DOS files end
// paragraphs with 0x14 (a pilcrow on screen), which is layout, not text.
QStringView trimText(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isLayoutCharacter(text[begin]))
        ++begin;
    while (end > begin && isLayoutCharacter(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// The value after a header label ("Yield:", in any case) when a blank or
// the line's end follows the label.
std::optional<QStringView> fieldValue(QStringView line, QStringView label)
{
    // Labels end with their colon: find the colons, then compare the words.
    const qsizetype word = label.size() - 1;
    if (line.size() <= word)
        return std::nullopt;
    const char16_t *data = line.utf16();
    const char16_t *end = data + line.size();
    for (const char16_t *colon = std::find(data + word, end, u':'); colon != end;
         colon = std::find(colon + 1, end, u':')) {
        const qsizetype at = colon - data - word;
        if (line.sliced(at, word).compare(label.first(word), Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype after = colon - data + 1;
        if (after == line.size())
            return QStringView(u"");
        if (isBlank(line[after]))
            return line.sliced(after + 1);
        return std::nullopt;
    }
    return std::nullopt;
}

QStringList splitAtBlanks(QStringView text)
{
    QStringList parts;
    for (const QStringView part : text.tokenize(u' ', Qt::SkipEmptyParts))
        parts.append(part.toString());
    return parts;
}

// "Cakes, Muffins" and the extracted style "German Soups" both list two
// categories; an empty line files the recipe under "Unfiled".
QStringList categoriesFromValue(QStringView value)
{
    const QStringView trimmed = trimBlanks(value);
    QStringList categories;
    if (trimmed.contains(u',')) {
        for (const QStringView part : trimmed.tokenize(u',')) {
            const QStringView category = trimText(part);
            if (!category.isEmpty())
                categories.append(category.toString());
        }
    } else {
        categories = splitAtBlanks(trimmed);
    }
    if (categories.isEmpty())
        categories.append(QStringLiteral("Unfiled"));
    return categories;
}

// A rule of hyphens among the directions: it separates, it says nothing.
bool isRule(QStringView trimmedLine)
{
    if (trimmedLine.size() < 5)
        return false;
    for (const QChar c : trimmedLine) {
        if (c != u'-')
            return false;
    }
    return true;
}

// The usual amounts ("2", "1/2", "1 1/2") read without the general reader,
// to the same fraction it would give; none for anything else.
std::optional<FractionNumber> simpleAmount(QStringView text)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    auto number = [&](int32_t &value) {
        const qsizetype start = i;
        value = 0;
        while (i < size && isDigit(text[i]) && i - start < 9)
            value = value * 10 + (text[i++].unicode() - u'0');
        return i > start && (i == size || !isDigit(text[i]));
    };
    int32_t first = 0;
    int32_t second = 0;
    int32_t third = 0;
    if (!number(first))
        return std::nullopt;
    if (i == size)
        return FractionNumber(first, 0, 0);
    if (text[i] == u'/') {
        ++i;
        if (!number(second) || i != size)
            return std::nullopt;
        return FractionNumber(0, first, second);
    }
    if (text[i] != u' ')
        return std::nullopt;
    while (i < size && text[i] == u' ')
        ++i;
    if (!number(second) || i == size || text[i] != u'/')
        return std::nullopt;
    ++i;
    if (!number(third) || i != size)
        return std::nullopt;
    return FractionNumber(first, second, third);
}

// The unit word for a code. The codes of a file are few: their words are
// kept and shared rather than looked up and built for every line.
QString unitForCode(QStringView code)
{
    if (code.size() > 2)
        return MJUnitAbbreviationConverter::convertUnit(code.toString());
    const quint64 key = (quint64(code.size()) << 32) |
                        (code.size() > 0 ? quint64(code[0].unicode()) << 16 : 0) |
                        (code.size() > 1 ? quint64(code[1].unicode()) : 0);
    thread_local QHash<quint64, QString> words;
    const auto known = words.constFind(key);
    if (known != words.constEnd())
        return *known;
    QString word = MJUnitAbbreviationConverter::convertUnit(code.toString());
    if (words.size() < 4096)
        words.insert(key, word);
    return word;
}

void appendNote(MJIngredient &ingredient, QStringView text)
{
    if (text.isEmpty())
        return;
    QString note = ingredient.note();
    if (!note.isEmpty())
        note.append(u' ');
    note.append(text);
    ingredient.setNote(note);
}

void readColumn(QStringView column, QList<MJIngredient> &ingredients)
{
    if (isBlankLine(column))
        return;
    const int offset = columnOffset(column);
    if (column.size() > offset + 11 && column[offset + 11] == u'-') {
        if (!ingredients.isEmpty())
            appendNote(ingredients.last(), trimText(column.sliced(offset + 12)));
        return;
    }
    const QStringView trimmed = trimBlanks(column);
    if (trimmed.startsWith(u'-') || trimmed.startsWith(u"MMMMM"))
        return;
    if (column.size() < offset + 11)
        return;
    ingredients.append(MJMealMasterParser::ingredientsFromString(column, offset));
}

QList<MJIngredient> ingredientsFromBlock(const Lines &lines)
{
    QList<MJIngredient> ingredients;
    ingredients.reserve(lines.size());
    // MealMaster fills the left column first: within a section, every left
    // half comes before every right half.
    Lines left;
    Lines right;
    auto flush = [&] {
        for (const QStringView column : left)
            readColumn(column, ingredients);
        for (const QStringView column : right)
            readColumn(column, ingredients);
        left.clear();
        right.clear();
    };
    for (const QStringView line : lines) {
        if (isSectionHeading(line)) {
            flush();
        } else if (isTwoColumnLine(line)) {
            left.append(line.first(SecondColumn));
            right.append(line.sliced(SecondColumn));
        } else {
            left.append(line);
        }
    }
    flush();
    return ingredients;
}

// Paragraphs: lines that start with two blanks continue the paragraph
// above; any other line, and every line after a blank one, starts a new
// direction.
QStringList directionsFrom(LineReader &reader)
{
    QStringList directions;
    // The lines of the paragraph being read, joined once it is complete.
    QVarLengthArray<QStringView, 32> paragraph;
    qsizetype length = 0;
    auto finishParagraph = [&] {
        if (paragraph.isEmpty())
            return;
        QString direction(length + paragraph.size() - 1, Qt::Uninitialized);
        QChar *out = direction.data();
        for (qsizetype i = 0; i < paragraph.size(); ++i) {
            if (i > 0)
                *out++ = u' ';
            std::copy(paragraph[i].begin(), paragraph[i].end(), out);
            out += paragraph[i].size();
        }
        directions.append(direction);
        paragraph.clear();
        length = 0;
    };
    bool afterBreak = true;
    while (!reader.atEnd()) {
        const QStringView line = reader.next();
        const QStringView trimmed = trimText(line);
        if (trimmed.isEmpty() || isRule(trimmed)) {
            afterBreak = true;
            continue;
        }
        if (afterBreak || line.size() <= 2 || !isBlank(line[0]) || !isBlank(line[1]))
            finishParagraph();
        paragraph.append(trimmed);
        length += trimmed.size();
        afterBreak = false;
    }
    finishParagraph();
    return directions;
}

struct Header
{
    std::optional<QStringView> categories;
    std::optional<QStringView> yield;
    std::optional<QStringView> servings;
    qsizetype end = 0; // past its last line
};

// The header: the lines after the title that hold its fields, blank lines
// between them allowed. Labels further down (a "Yield:" among the
// directions) are not the header's.
Header readHeader(QStringView text, qsizetype from)
{
    Header header;
    header.end = from;
    LineReader reader(text, from);
    while (!reader.atEnd()) {
        const QStringView line = reader.next();
        if (isBlankLine(line))
            continue;
        bool isField = false;
        auto take = [&](std::optional<QStringView> &field, QStringView label) {
            if (const auto value = fieldValue(line, label)) {
                isField = true;
                if (!field)
                    field = value;
            }
        };
        if (line.contains(u':')) {
            take(header.categories, u"Categories:");
            take(header.yield, u"Yield:");
            take(header.servings, u"Servings:");
        }
        if (!isField)
            break;
        header.end = reader.position();
    }
    return header;
}

// The ingredient block: the first run of lines that are not blank, when it
// starts in the ingredient columns, up to its last line in those columns
// (directions written straight after the list follow it); then any section
// that follows after a blank line. A run that starts with text is the
// directions, and the recipe has no ingredients. directionsStart receives
// where the directions begin.
Lines readIngredientBlock(QStringView text, qsizetype from, qsizetype *directionsStart)
{
    LineReader reader(text, from);
    Lines block;
    for (;;) {
        QStringView line;
        qsizetype runStart = reader.position();
        while (!reader.atEnd()) {
            runStart = reader.position();
            line = reader.next();
            if (!isBlankLine(line))
                break;
        }
        if (isBlankLine(line)) {
            *directionsStart = reader.position();
            return block;
        }
        Lines run;
        QVarLengthArray<qsizetype, 64> runEnds;
        run.append(line);
        runEnds.append(reader.position());
        bool endedByBlank = false;
        while (!reader.atEnd()) {
            const QStringView next = reader.next();
            if (isBlankLine(next)) {
                endedByBlank = true;
                break;
            }
            run.append(next);
            runEnds.append(reader.position());
        }
        qsizetype first = 0;
        while (first < run.size() && isSectionHeading(run[first]))
            ++first;
        qsizetype last = -1;
        if (first < run.size() && isColumnLine(run[first])) {
            for (qsizetype i = run.size() - 1; i >= first && last < 0; --i) {
                if (!isSectionHeading(run[i]) && isColumnLine(run[i]))
                    last = i;
            }
        }
        if (last < 0) {
            *directionsStart = runStart;
            return block;
        }
        block.append(run.constData(), last + 1);
        *directionsStart = runEnds[last];
        if (last != run.size() - 1 || !endedByBlank ||
            !opensIngredientSection(text, reader.position()))
            return block;
    }
}

std::optional<MJRecipe> readRecipe(QStringView text)
{
    const qsizetype titleAt = indexOfTitle(text);
    if (titleAt < 0)
        return std::nullopt;
    LineReader reader(text, titleAt + 7); // past "Title: "
    // Padding around a title is layout, not part of the name.
    const QStringView title = trimText(reader.next());
    if (title.isEmpty())
        return std::nullopt;
    const Header header = readHeader(text, reader.position());
    qsizetype directionsStart = header.end;
    const Lines block = readIngredientBlock(text, header.end, &directionsStart);

    MJRecipe recipe;
    recipe.setName(title.toString());
    // Read, not renamed: there is no former package to remove.
    recipe.clearOldName();
    recipe.setCategories(categoriesFromValue(header.categories.value_or(QStringView())));
    if (header.yield) {
        const QStringList parts = splitAtBlanks(*header.yield);
        if (parts.size() == 2)
            recipe.setYield(MJYield::yieldWithAmount(parts.at(0), parts.at(1)));
    } else if (header.servings) {
        recipe.setYield(MJYield::yieldWithAmount(trimBlanks(*header.servings).toString(),
                                                 QStringLiteral("servings")));
    }
    // The amounts as written are the recipe's own: no scale factor applies.
    recipe.setBaseIngredients(ingredientsFromBlock(block));
    LineReader directions(text, directionsStart);
    recipe.setDirections(directionsFrom(directions));
    return recipe;
}

} // namespace

namespace MJMealMasterParser {

bool hasMealMasterHeader(const QString &text)
{
    return Text::containsString(text, QStringLiteral("-----")) ||
           Text::containsString(text, QStringLiteral("MMMMM"));
}

QList<MJRecipe> recipesWithContentsOfFile(const QString &path)
{
    const QString text = TextDecoding::readImportFile(path);
    if (text.isNull())
        return {};
    return recipesWithText(text);
}

QList<MJRecipe> recipesWithText(const QString &text)
{
    const QString lines = withLineFeeds(text);
    bool foundEndMarker = false;
    const QList<QStringView> recipeTexts = MealMasterText::recipeTexts(lines, &foundEndMarker);
    if (!foundEndMarker)
        mjLog(QStringLiteral("I'm not sure how to interpret this file."));
    // A file of many recipes is read on every core.
    std::vector<std::optional<MJRecipe>> read(size_t(recipeTexts.size()));
    EveryCore::forEach(qsizetype(0), recipeTexts.size(),
                       [&](qsizetype i) { read[size_t(i)] = readRecipe(recipeTexts.at(i)); });
    QList<MJRecipe> recipes;
    recipes.reserve(recipeTexts.size());
    for (std::optional<MJRecipe> &recipe : read) {
        if (recipe)
            recipes.append(std::move(*recipe));
    }
    return recipes;
}

std::optional<MJRecipe> recipeFromString(const QString &oneRecipe)
{
    const QString lines = withLineFeeds(oneRecipe);
    return readRecipe(lines);
}

MJIngredient ingredientsFromString(QStringView column, int spaceLen)
{
    const qsizetype size = column.size();
    const qsizetype offset = std::clamp(spaceLen, 0, 2);
    MJIngredient ingredient;

    const QStringView amount = column.first(std::min(size, offset + 7)).trimmed();
    if (const std::optional<FractionNumber> simple = simpleAmount(amount))
        ingredient.setAmount(*simple);
    else if (!amount.isEmpty())
        ingredient.setAmount(amount.toString());

    if (size > offset + 8) {
        const QStringView code =
            column.sliced(offset + 8, std::min<qsizetype>(2, size - offset - 8)).trimmed();
        if (!code.isEmpty())
            ingredient.setUnit(unitForCode(code));
    }

    const qsizetype nameStart = offset + 11;
    if (size <= nameStart)
        return ingredient;
    const QStringView rest = column.sliced(nameStart);
    // The note starts at a ";", or failing that a "--", after the name's
    // first character.
    qsizetype separator = -1;
    qsizetype separatorSize = 1;
    for (qsizetype i = 1; i < rest.size(); ++i) {
        if (rest[i] == u';') {
            separator = i;
            separatorSize = 1;
            break;
        }
        if (separator < 0 && rest[i] == u'-' && i + 1 < rest.size() && rest[i + 1] == u'-') {
            separator = i;
            separatorSize = 2;
        }
    }
    if (separator < 0) {
        ingredient.setName(trimText(rest).toString());
    } else {
        ingredient.setName(trimText(rest.first(separator)).toString());
        ingredient.setNote(trimText(rest.sliced(separator + separatorSize)).toString());
    }
    return ingredient;
}

} // namespace MJMealMasterParser
