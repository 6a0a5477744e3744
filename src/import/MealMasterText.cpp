// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/MealMasterText.h"

namespace MealMasterText {

namespace {

bool isHeaderField(QStringView line)
{
    // Needs a colon and one of the three labels, in any case, anywhere on the line.
    return line.contains(u':') && (line.contains(u"Categories:", Qt::CaseInsensitive) ||
                                   line.contains(u"Yield:", Qt::CaseInsensitive) ||
                                   line.contains(u"Servings:", Qt::CaseInsensitive));
}

// A title line that opens a recipe header: "Title:" first on its line and
// header fields on the next line that is not blank. A "Title:" inside the
// directions is no such line.
bool opensHeader(QStringView line, QStringView text, qsizetype nextLine)
{
    // Leading blanks are allowed before "Title:".
    if (!trimBlanks(line).startsWith(u"Title:", Qt::CaseInsensitive))
        return false;
    LineReader reader(text, nextLine);
    // Blank lines after the title are skipped; only the first non-blank line decides. A title at
    // the end of the text opens no header.
    while (!reader.atEnd()) {
        const QStringView following = reader.next();
        if (!isBlankLine(following))
            return isHeaderField(following);
    }
    return false;
}

bool isAmountCharacter(QChar c)
{
    // Digits and fraction marks, ":" of converted lists, "," of decimal
    // commas, and the fraction characters of 8-bit code pages.
    return isBlank(c) || isDigit(c) || c == u'/' || c == u'.' || c == u'-' || c == u':' ||
           c == u',' || (c >= QChar(0xBC) && c <= QChar(0xBE)) ||
           (c >= QChar(0x2150) && c <= QChar(0x215E));
}

bool isColumnLineAt(QStringView line, qsizetype offset)
{
    // A line that ends at the offset has no amount field.
    if (line.size() <= offset)
        return false;
    // Columns offset to offset+6 hold the amount; a shorter line is checked only as far as it
    // goes.
    const qsizetype amountEnd = std::min(line.size(), offset + 7);
    for (qsizetype i = offset; i < amountEnd; ++i) {
        if (!isAmountCharacter(line[i]))
            return false;
    }
    // Column offset+7 separates the amount from the unit code, and offset+10 lies just before the
    // name. A line ending before either still counts. At offset 0, "    1/2 c  sugar" has blanks
    // at 7 and 10 and passes.
    if (line.size() > offset + 7 && !isBlank(line[offset + 7]))
        return false;
    return line.size() <= offset + 10 || isBlank(line[offset + 10]);
}

// An ingredient line in the plain columns with an amount and a name.
bool isAmountLine(QStringView line)
{
    // Column 11 must start the name, and a digit must appear in the amount field, so a line of
    // blanks and marks alone is not taken.
    if (line.size() < 12 || isBlank(line[11]) || !isColumnLineAt(line, 0))
        return false;
    return std::any_of(line.begin(), line.begin() + 7, [](QChar c) { return isDigit(c); });
}

} // namespace

qsizetype indexOfTitle(QStringView text, qsizetype from)
{
    // A colon is rare and quick to find; the word before it is then
    // compared without regard to case.
    static constexpr QStringView Title = u"title";
    const qsizetype size = text.size();
    for (qsizetype colon = text.indexOf(u':', from); colon >= 0;
         colon = text.indexOf(u':', colon + 1)) {
        // "title" is five characters, so "Title: Soup" at the start has its colon at 5 and starts
        // at 0.
        const qsizetype start = colon - Title.size();
        // The word must lie wholly at or after the starting position, and the colon must be
        // followed by a space.
        if (start >= from && colon + 1 < size && text[colon + 1] == u' ' &&
            text.sliced(start, Title.size()).compare(Title, Qt::CaseInsensitive) == 0)
            return start;
    }
    return -1;
}

QString withLineFeeds(const QString &text)
{
    const qsizetype firstReturn = text.indexOf(u'\r');
    // Without a CR the text is returned as it is, so no copy is made.
    if (firstReturn < 0)
        return text;
    // The result is never longer than the input, so a buffer of the input's size is enough; it is
    // cut to the written length at the end. "a\r\nb" (4) becomes "a\nb" (3).
    QString result(text.size(), Qt::Uninitialized);
    QChar *out = result.data();
    const QChar *in = text.constData();
    const QChar *end = in + text.size();
    // Everything before the first CR is copied unchanged.
    for (const QChar *stop = in + firstReturn; in < stop;)
        *out++ = *in++;
    while (in < end) {
        if (*in == u'\r') {
            *out++ = u'\n';
            ++in;
            if (in < end && *in == u'\n')
                ++in;
        } else {
            *out++ = *in++;
        }
    }
    result.truncate(out - result.constData());
    return result;
}

bool isEndMarker(QStringView line)
{
    if (line.size() < 5)
        return false;
    qsizetype end = line.size();
    // Trailing blanks do not count, so "-----  " is a marker but "------" (six hyphens) is not.
    while (end > 0 && isBlank(line[end - 1]))
        --end;
    const QStringView marker = line.first(end);
    if (marker == u"-----" || marker == u"MMMMM")
        return true;
    if (marker.size() != 77)
        return false;
    for (const QChar c : marker) {
        if (c != u'-')
            return false;
    }
    return true;
}

bool isRecipeHeader(QStringView line)
{
    return (line.startsWith(u"MMMMM") || line.startsWith(u"-----")) &&
           line.contains(u"Meal-Master", Qt::CaseInsensitive);
}

QList<QStringView> recipeTexts(QStringView text, bool *foundEndMarker)
{
    QList<QStringView> texts;
    bool foundMarker = false;
    qsizetype textStart = 0;
    bool textHasTitle = false;
    // Closing a text also clears its title flag for the next one.
    auto endText = [&](qsizetype end) {
        texts.append(text.sliced(textStart, end - textStart));
        textHasTitle = false;
    };

    // Where the next title label starts, looked up again once passed.
    qsizetype nextTitle = indexOfTitle(text);
    LineReader reader(text);
    while (!reader.atEnd()) {
        const qsizetype lineStart = reader.position();
        const QStringView line = reader.next();
        if (line.isEmpty())
            continue;
        const QChar first = line[0];
        // A marker line belongs to neither text: the text ends where the line begins, and the next
        // starts after its line feed.
        if ((first == u'-' || first == u'M') && isEndMarker(line)) {
            foundMarker = true;
            endText(lineStart);
            textStart = reader.position();
        } else if (textHasTitle && (first == u'-' || first == u'M') && isRecipeHeader(line)) {
            endText(lineStart);
            textStart = lineStart;
        }
        // A label found before this line is stale; the search starts again from here.
        if (nextTitle >= 0 && nextTitle < lineStart)
            nextTitle = indexOfTitle(text, lineStart);
        if (nextTitle >= 0 && nextTitle < lineStart + line.size()) {
            // A second title splits the text only when the current text already has content before
            // it and the title is followed by header fields.
            if (textHasTitle && textStart < lineStart &&
                opensHeader(line, text, reader.position())) {
                endText(lineStart);
                textStart = lineStart;
            }
            textHasTitle = true;
            // The next search starts past this line, so one line counts as one title.
            nextTitle = indexOfTitle(text, lineStart + line.size());
        }
    }
    // Text after the last split is kept unless nothing remains, so a file ending in a marker gives
    // no empty last text.
    if (textStart < text.size())
        texts.append(text.sliced(textStart));
    if (foundEndMarker)
        *foundEndMarker = foundMarker;
    return texts;
}

bool isSectionHeading(QStringView line)
{
    const QStringView trimmed = trimBlanks(line);
    if (trimmed.startsWith(u"MMMMM"))
        return true;
    // The name column starts at 11, so hyphens indented that far continue a name.
    return trimmed.startsWith(u'-') && leadingBlanks(line) < 11;
}

bool isColumnLine(QStringView line)
{
    // Offset 2 is tried only when the line starts with two blanks.
    return isColumnLineAt(line, 0) ||
           (line.size() > 2 && isBlank(line[0]) && isBlank(line[1]) && isColumnLineAt(line, 2));
}

bool opensIngredientSection(QStringView text, qsizetype position)
{
    LineReader reader(text, position);
    QStringView line;
    do {
        // Blank lines before the heading are skipped. The ingredient line must come straight after
        // the heading, with no blank line between.
        if (reader.atEnd())
            return false;
        line = reader.next();
    } while (isBlankLine(line));
    return isSectionHeading(line) && !reader.atEnd() && isAmountLine(reader.next());
}

bool isTwoColumnLine(QStringView line)
{
    // Character 40 must be blank so a name running across the column border is not split.
    if (line.size() <= SecondColumn || !isBlank(line[SecondColumn - 1]))
        return false;
    const QStringView right = line.sliced(SecondColumn);
    return !isBlankLine(right) && isColumnLineAt(right, 0);
}

int columnOffset(QStringView column)
{
    const QStringView c = column;
    // At offset 2, columns 9 and 12 are the separators before the unit and the name, so both must
    // be blank. A hyphen at 11 marks a continuation name at offset 0.
    if (c.size() <= 12 || c[11] == u'-' || !isBlank(c[0]) || !isBlank(c[1]) || !isBlank(c[9]) ||
        !isBlank(c[12]))
        return 0;
    // At offset 0 a non-blank 7 means the amount spills into the separator, and a digit at 8 means
    // it runs into the unit code. For "    1 1/2 c   flour" column 7 is "/", so the offset is 2.
    if (!isBlank(c[7]) || isDigit(c[8]))
        return 2;
    // A continuation indented two more than usual has 13 leading blanks and then a hyphen.
    return c.size() > 13 && c[13] == u'-' && leadingBlanks(c) == 13 ? 2 : 0;
}

} // namespace MealMasterText
