// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <QList>
#include <QString>
#include <QStringView>

// The layout of a MealMaster file as text: its line ends, its lines, and
// where one recipe ends and the next begins.
namespace MealMasterText {

inline bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Without outer blanks and tabs.
inline QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

inline bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

inline qsizetype leadingBlanks(QStringView line)
{
    qsizetype count = 0;
    while (count < line.size() && isBlank(line[count]))
        ++count;
    return count;
}

// Empty, or blanks and tabs only.
inline bool isBlankLine(QStringView line)
{
    for (const QChar c : line) {
        if (!isBlank(c))
            return false;
    }
    return true;
}

// Walks a text line by line; a line never includes its line feed.
class LineReader
{
public:
    explicit LineReader(QStringView text, qsizetype position = 0)
        : m_text(text)
        , m_position(position)
    {
    }
    bool atEnd() const { return m_position >= m_text.size(); }
    qsizetype position() const { return m_position; }
    QStringView next()
    {
        // Lines are short: a plain search beats the general one's set-up.
        const char16_t *begin = m_text.utf16() + m_position;
        const char16_t *textEnd = m_text.utf16() + m_text.size();
        const char16_t *end = std::find(begin, textEnd, u'\n');
        const QStringView line(begin, end);
        m_position = std::min<qsizetype>(end - m_text.utf16() + 1, m_text.size());
        return line;
    }

private:
    QStringView m_text;
    qsizetype m_position;
};

// Where the next "Title: " label (in any case) starts, from the position;
// -1 when there is none.
qsizetype indexOfTitle(QStringView text, qsizetype from = 0);

// The text with CRLF and lone CR turned into LF, so old Mac files (CR only)
// keep their lines too. The text itself when it holds no CR.
QString withLineFeeds(const QString &text);

// A line that ends a recipe: five hyphens, five capital M, or 77 hyphens
// (trailing blanks allowed).
bool isEndMarker(QStringView line);
// A line that starts a recipe: "MMMMM" or "-----" at its start and
// "Meal-Master" in it, as every version and its exporters write.
bool isRecipeHeader(QStringView line);

// The recipe texts of a whole file (line feeds only). A file may mix its end
// markers, and some recipes lack one, so every kind of end marker ends a
// recipe, and a recipe header or a further title (one followed by header
// fields) starts a new one once the current text has its title. The marker
// lines belong to no text. foundEndMarker tells whether any end marker
// occurred.
QList<QStringView> recipeTexts(QStringView text, bool *foundEndMarker = nullptr);

// Ingredient lines. Columns: amount 0-6, unit code 8-9, name from 11; a
// second column starts at character 41.
constexpr qsizetype SecondColumn = 41;

// A row of hyphens or a "MMMMM" row naming a part of the ingredient list.
// A hyphen after eleven or more blanks is a continuation line instead.
bool isSectionHeading(QStringView line);
// A line laid out in the ingredient columns (at offset 0 or 2): an amount
// field, then blanks where the unit code and the name start. Direction text
// ("  Cover the beans", "1 2/3 each.") is not.
bool isColumnLine(QStringView line);
// After a blank line, a section heading followed by an ingredient line with
// an amount goes on with the ingredient list ("MMMMM-----TOMATO SAUCE-----"
// and its ingredients); a heading followed by text belongs to the
// directions.
bool opensIngredientSection(QStringView text, qsizetype position);
// A line whose part from character 41 is laid out as an ingredient column:
// an amount field of digits and fraction marks (or blanks), blanks where the
// columns part, and a blank just before it. A long one-column name is no
// such line, whatever the recipe's header says.
bool isTwoColumnLine(QStringView line);
// 2 for lines indented by two more columns, else 0. Only when reading at 0
// would go wrong: the amount spills into the separating blank or the unit
// code, or it is such a line's continuation. "      1    6 oz can tomato
// paste" stays at 0.
int columnOffset(QStringView column);

} // namespace MealMasterText
