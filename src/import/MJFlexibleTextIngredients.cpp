// SPDX-License-Identifier: GPL-3.0-or-later
// The free-text reader's ingredient lines: which lines are ingredients, and
// how one is split into amount, unit, name and note.
#include "import/FreeTextNumbers.h"
#include "import/MJFlexibleTextParser.h"
#include "support/TextHelpers.h"
#include "units/MJMeasurementController.h"
#include "units/MJUnitAbbreviationConverter.h"

#include <optional>

using FreeTextNumbers::leadingInteger;
using FreeTextNumbers::leadingValue;
using FreeTextNumbers::skipBlanks;

namespace {

const QChar Blank(u' ');

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The unit a word stands for, in the form the recipe keeps: a code of the
// abbreviation table gives its word, a unit word is kept (lower case,
// without points). None when the word is no unit, so it stays in the name.
std::optional<QString> unitForWord(const QString &word)
{
    QString candidate = word;
    candidate.remove(u'.');
    candidate = Text::trimWhitespace(candidate);
    // Cookbooks tell the spoons apart by case alone.
    if (candidate == QLatin1String("t"))
        return QStringLiteral("teaspoons");
    if (candidate == QLatin1String("T"))
        return QStringLiteral("tablespoons");
    const QString lower = candidate.toLower();
    if (lower.isEmpty())
        return std::nullopt;
    const QMap<QString, QString> &codes = MJUnitAbbreviationConverter::units();
    if (const auto code = codes.constFind(lower); code != codes.constEnd())
        return code.value();
    for (const QString &unitWord : codes) {
        if (unitWord == lower)
            return lower;
    }
    const MJMeasurementController *table = MJMeasurementController::sharedInstance();
    if (table && table->measurementUnitForAnyKey(lower))
        return lower;
    return std::nullopt;
}

// Where the unit starts in a word that is a number with a unit written on
// to it ("100g", "250ml"), or -1. Only a number counts: "Bring" is no
// weight, and a direction starting with it is no ingredient.
qsizetype gluedUnitPosition(const QString &word)
{
    qsizetype at = 0;
    while (at < word.size() && isDigit(word.at(at)))
        ++at;
    if (at == 0)
        return -1;
    if (at + 1 < word.size() && word.at(at) == u'.' && isDigit(word.at(at + 1))) {
        ++at;
        while (at < word.size() && isDigit(word.at(at)))
            ++at;
    }
    if (at >= word.size() || !word.at(at).isLetter())
        return -1;
    const QString unit = word.mid(at);
    return unit == QLatin1String("g") || unitForWord(unit) ? at : -1;
}

// The start of the next word's blank: the blank after the word that begins
// after `firstBlank` and the blanks following it; -1 when that word is last.
qsizetype secondBlankAfter(const QString &text, qsizetype firstBlank)
{
    return text.indexOf(Blank, skipBlanks(text, firstBlank + 1));
}

struct AmountReading
{
    QString amount;
    qsizetype position = 0;
};

AmountReading readAmount(const QString &line)
{
    const qsizetype firstBlank = line.indexOf(Blank);
    if (firstBlank < 0)
        return {leadingValue(line) != 0 ? line : QString(), 0};
    const QString first = line.left(firstBlank);
    const qsizetype secondBlank = secondBlankAfter(line, firstBlank);
    const qsizetype afterFirst = skipBlanks(line, firstBlank + 1);

    QString word;
    if (secondBlank < 0) {
        // Two words: a count and a name, or no amount at all.
        if (leadingInteger(first) == 0)
            return {QString(), 0};
    } else if (first.contains(u'/')) {
        word = first;
    } else if (line.left(secondBlank).contains(u'/')) {
        word = line.left(secondBlank); // a mixed fraction: "1 1/2"
    }
    if (word.isEmpty()) {
        if (const qsizetype unitAt = gluedUnitPosition(first); unitAt >= 0)
            return {first.left(unitAt), unitAt};
        word = first;
    }
    if (first.contains(u'/') && word.contains(u'/'))
        return {word, afterFirst};
    if (word.contains(u'/'))
        return {word, skipBlanks(line, secondBlank + 1)};
    if (leadingValue(word) == 0)
        return {QString(), 0};
    return {word, afterFirst};
}

qsizetype readUnit(const QString &line, qsizetype position, MJIngredient &ingredient)
{
    const QString rest = line.mid(position);
    const qsizetype blank = rest.indexOf(Blank);
    // A last word is the name, never its own unit.
    if (blank < 0) {
        ingredient.setUnit(QString());
        return position;
    }
    if (const std::optional<QString> unit = unitForWord(rest.left(blank))) {
        ingredient.setUnit(*unit);
        return skipBlanks(line, position + blank + 1);
    }
    ingredient.setUnit(QString());
    return position;
}

void readName(const QString &line, qsizetype position, MJIngredient &ingredient)
{
    const QString rest = line.mid(position);
    for (const QString &separator : {QStringLiteral(" - "), QStringLiteral(";")}) {
        const qsizetype at = rest.indexOf(separator);
        if (at >= 0) {
            ingredient.setName(Text::trimWhitespace(rest.left(at)));
            ingredient.setNote(Text::trimWhitespace(rest.mid(at + separator.size())));
            return;
        }
    }
    ingredient.setName(Text::trimWhitespace(rest));
    ingredient.setNote(QString());
}

bool isBullet(QChar c)
{
    // "*" as typed, and the bullets of word processors' and web pages' lists.
    return c == u'*' || c == u'\u2022' || c == u'\u00B7' || c == u'\u25AA' || c == u'\u25E6' ||
           c == u'\u2023' || c == u'\u2043';
}

QString withoutBullet(const QString &text)
{
    const QString trimmed = Text::trimWhitespace(text);
    if (trimmed.size() > 1 && isBullet(trimmed.at(0)))
        return Text::trimWhitespace(trimmed.mid(1));
    return trimmed;
}

std::optional<MJIngredient> ingredientFromText(const QString &text)
{
    const QString line = withoutBullet(text);
    if (line.isEmpty())
        return std::nullopt;
    MJIngredient ingredient;
    const AmountReading amount = readAmount(line);
    ingredient.setAmount(amount.amount);
    const qsizetype position = readUnit(line, amount.position, ingredient);
    readName(line, position, ingredient);
    return ingredient;
}

} // namespace

namespace MJFlexibleTextParser {

bool isIngredientLine(const QString &line)
{
    QString text = Text::trimWhitespace(line);
    const QString lower = text.toLower();
    for (const char *start :
         {"salt and pepper", "fresh ground black pepper", "salt and ground pepper", "olive oil",
          "extra virgin olive oil", "pn"}) {
        if (lower.startsWith(QLatin1String(start)))
            return true;
    }
    text = withoutBullet(text);
    const qsizetype firstBlank = text.indexOf(Blank);
    if (firstBlank < 0)
        return false;
    const QString first = text.left(firstBlank);
    // A metric weight: "100g butter".
    if (gluedUnitPosition(first) >= 0)
        return true;
    // Two words ("2 eggs") are left to the loose test.
    const qsizetype secondBlank = secondBlankAfter(text, firstBlank);
    if (secondBlank < 0)
        return false;
    return first.contains(u'/') || text.left(secondBlank).contains(u'/') ||
           leadingValue(first) != 0;
}

bool isWeirdIngredientLine(const QString &line)
{
    if (isDirectionsHeading(line))
        return false;
    const QString text = Text::trimWhitespace(line);
    if (text.size() > 3) {
        // "2. Stir" and "3: Bake" are numbered steps.
        for (qsizetype i = 1; i < 4; ++i) {
            if ((text.at(i) == u'.' || text.at(i) == u':') && isDigit(text.at(i - 1)))
                return false;
        }
    }
    const qsizetype blank = text.indexOf(Blank);
    return blank > 0 && isDigit(text.at(blank - 1));
}

QList<MJIngredient> ingredientsFromLine(const QString &rawLine)
{
    // The bullet goes first, or the tab after it would look like a column.
    const QString line = withoutBullet(rawLine);
    const QString &trimmed = line;
    QList<MJIngredient> ingredients;
    if (trimmed.size() > 9 && trimmed.left(10).contains(u'\t')) {
        // A table row: "4 <tab>tablespoons olive oil".
        MJIngredient ingredient;
        const AmountReading amount = readAmount(trimmed);
        ingredient.setAmount(amount.amount);
        qsizetype position = amount.position;
        if (trimmed.mid(position).contains(u'\t'))
            position = readUnit(trimmed, position, ingredient);
        readName(trimmed, position, ingredient);
        ingredients.append(ingredient);
        return ingredients;
    }
    const qsizetype tab = line.indexOf(u'\t');
    const QStringList parts =
        tab >= 0 ? QStringList{line.left(tab), line.mid(tab + 1)} : QStringList{line};
    for (const QString &part : parts) {
        // An empty column (a line that ends in a tab) is no ingredient.
        if (const std::optional<MJIngredient> ingredient = ingredientFromText(part))
            ingredients.append(*ingredient);
    }
    return ingredients;
}

} // namespace MJFlexibleTextParser
