// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/MJYumParser.h"

#include "import/TextDecoding.h"
#include "platform/Log.h"
#include "support/TextHelpers.h"
#include "support/TextScanner.h"

#include <QFileInfo>

namespace {

QString withLineFeeds(QString text)
{
    // CRLF goes first so each pair becomes one line feed; the lone CR pass would otherwise make
    // "\r\n" two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool isXmlCharacter(char32_t c)
{
    // The characters XML 1.0 allows; a reference to anything else (a surrogate, 0x1) is left as
    // written.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

std::optional<char32_t> characterReference(QStringView name)
{
    // The name is the text between "&" and ";", such as "#233" for decimal or "#xE9" for hex.
    if (name.size() < 2 || name.at(0) != QLatin1Char('#'))
        return std::nullopt;
    const bool hex = name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X');
    const QStringView digits = name.mid(hex ? 2 : 1);
    // Eight digits is the most "#x10FFFF" needs; any longer is refused before converting.
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    bool ok = false;
    const uint value = digits.toUInt(&ok, hex ? 16 : 10);
    if (!ok || !isXmlCharacter(char32_t(value)))
        return std::nullopt;
    return char32_t(value);
}

// Yum writes XML, so "&amp;" in its text is "&". One pass, so "&amp;lt;"
// stays "&lt;"; anything that is no reference XML knows stays as written.
QString decodeEntities(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        // The longest reference XML knows is "&#x10FFFF;"; looking no further
        // keeps a text full of "&" quick. The offset is that of the ";"
        // after the "&".
        const qsizetype semicolon =
            c == QLatin1Char('&') ? QStringView(text).mid(i + 1, 10).indexOf(QLatin1Char(';')) : -1;
        if (semicolon < 0) {
            out.append(c);
            ++i;
            continue;
        }
        const QStringView name = QStringView(text).mid(i + 1, semicolon);
        if (name == QLatin1String("amp"))
            out.append(QLatin1Char('&'));
        else if (name == QLatin1String("lt"))
            out.append(QLatin1Char('<'));
        else if (name == QLatin1String("gt"))
            out.append(QLatin1Char('>'));
        else if (name == QLatin1String("quot"))
            out.append(QLatin1Char('"'));
        else if (name == QLatin1String("apos"))
            out.append(QLatin1Char('\''));
        else if (const auto code = characterReference(name))
            out.append(QString::fromUcs4(&*code, 1));
        else {
            // An unknown name copies only the "&" and goes on from the next character. In "&foo
            // &amp;" the window holds "foo &amp" as a name, which is unknown, so "foo " is copied
            // and the later "&amp;" is still decoded.
            out.append(c);
            ++i;
            continue;
        }
        // Skips the "&", the name and the ";": for "&amp;" that is 3 + 2 = 5 characters.
        i += semicolon + 2;
    }
    return out;
}

QString openTag(const char *name)
{
    return QStringLiteral("<%1>").arg(QLatin1String(name));
}

QString closeTag(const char *name)
{
    return QStringLiteral("</%1>").arg(QLatin1String(name));
}

// The raw text of the next element of that name; the scanner ends past it.
// A missing element leaves the scanner where it was.
std::optional<QString> nextElement(TextScanner &scanner, const char *name)
{
    QString text;
    // The scanner finds the open tag and the close tag after it; the text between them is returned
    // without entity decoding.
    if (!scanner.scanBetween(openTag(name), closeTag(name), &text))
        return std::nullopt;
    return text;
}

// The raw texts of every element of that name in the text, in order.
QStringList allElements(const QString &text, const char *name)
{
    QStringList texts;
    TextScanner scanner(text);
    // Each found element moves the scanner past its close tag, so the loop ends at the first open
    // or close tag it cannot find.
    while (const auto element = nextElement(scanner, name))
        texts.append(*element);
    return texts;
}

QStringList categoriesFromLines(const QString &text)
{
    QStringList categories;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // Lines are trimmed before decoding, so a blank written as a reference stays in the
        // category. Lines left empty are dropped.
        const QString category = decodeEntities(Text::trimWhitespace(line));
        if (!category.isEmpty())
            categories.append(category);
    }
    return categories;
}

} // namespace

namespace MJYumParser {

bool hasYumHeader(const QString &text)
{
    return Text::containsString(text, QStringLiteral("<RecipeCollectionExport>")) ||
           Text::containsString(text, QStringLiteral("<RecipeList>"));
}

QList<MJRecipe> recipesWithContentsOfFile(const QString &path)
{
    const QString text = TextDecoding::readImportFile(path);
    // A null text stands for a file that could not be read; an empty but readable file reaches the
    // header check.
    if (text.isNull())
        return {};
    return recipesWithText(text);
}

QList<MJRecipe> recipesWithData(const QByteArray &data)
{
    return recipesWithText(TextDecoding::decode(data));
}

QList<MJRecipe> recipesWithText(const QString &wholeText)
{
    // The header is checked on the text as given, before its line ends are changed.
    if (!hasYumHeader(wholeText)) {
        mjLog(QStringLiteral("<RecipeCollectionExport> or <RecipeList> tag not found"));
        return {};
    }
    // Line ends are made uniform once for the whole export; the splits for categories and
    // directions rely on "\n".
    const QString text = withLineFeeds(wholeText);
    QList<MJRecipe> recipes;
    for (const QString &chunk : allElements(text, "Recipe")) {
        if (auto recipe = recipeFromChunk(chunk))
            recipes.append(std::move(*recipe));
    }
    return recipes;
}

std::optional<MJRecipe> recipeFromChunk(const QString &rawChunk)
{
    // Done again because the function is public and may get a chunk with CR line ends.
    const QString chunk = withLineFeeds(rawChunk);
    TextScanner scanner(chunk);
    const auto name = nextElement(scanner, "Name");
    // A missing or empty name rejects the chunk; recipesWithText then skips it and goes on.
    if (!name || name->isEmpty()) {
        mjLog(QStringLiteral("Invalid - no recipe name"));
        return std::nullopt;
    }
    MJRecipe recipe;
    recipe.setName(decodeEntities(*name));

    // The source is optional and may stand anywhere after the name; the
    // other elements are looked for from the name on.
    const qsizetype afterName = scanner.location();
    if (const auto source = nextElement(scanner, "Source"); source && !source->isEmpty())
        recipe.setSource(decodeEntities(*source));
    scanner.setLocation(afterName);

    // The search starts from the end of the name. Each element found moves the scanner, so an
    // element written before one found earlier is missed.
    if (const auto serves = nextElement(scanner, "Serves"); serves && !serves->isEmpty())
        recipe.setYield(
            MJYield::yieldWithAmount(decodeEntities(*serves), QStringLiteral("servings")));

    QStringList categories;
    // One category per line in <Categories> is preferred. <CategoryList> is tried only when that
    // fails, and a failed search leaves the scanner where it was.
    if (const auto lines = nextElement(scanner, "Categories")) {
        categories = categoriesFromLines(*lines);
    } else if (const auto list = nextElement(scanner, "CategoryList")) {
        for (const QString &category : allElements(*list, "Category"))
            categories.append(decodeEntities(category));
    }
    // A recipe always ends up with at least one category.
    if (categories.isEmpty())
        categories.append(QStringLiteral("Unfiled"));
    recipe.setCategories(categories);

    // A block of <Amount>…</Foodstuff> runs comes first; otherwise each <Ingredient> of an
    // <IngredientList> is one ingredient.
    if (const auto ingredients = nextElement(scanner, "Ingredients")) {
        recipe.setBaseIngredients(ingredientsForString(*ingredients));
    } else {
        mjLog(QString::number(scanner.location()));
        if (const auto list = nextElement(scanner, "IngredientList")) {
            QList<MJIngredient> read;
            for (const QString &ingredient : allElements(*list, "Ingredient"))
                read.append(ingredientForString(ingredient));
            recipe.setBaseIngredients(read);
        }
    }

    // Without <Method> the recipe keeps the directions a new MJRecipe has.
    if (const auto method = nextElement(scanner, "Method"))
        recipe.setDirections(directionsForString(*method));
    return recipe;
}

QList<MJIngredient> ingredientsForString(const QString &text)
{
    const QString start = openTag("Amount");
    const QString end = closeTag("Foodstuff");
    QList<MJIngredient> ingredients;
    qsizetype position = 0;
    for (;;) {
        // The case-insensitive search stands apart from nextElement's scanner.
        const qsizetype from = text.indexOf(start, position, Qt::CaseInsensitive);
        if (from < 0)
            break;
        // An <Amount> with no later </Foodstuff> ends the loop; the ingredients found so far are
        // kept.
        const qsizetype to = text.indexOf(end, from + start.size(), Qt::CaseInsensitive);
        if (to < 0)
            break;
        position = to + end.size();
        // The slice runs from the "<Amount>" through the "</Foodstuff>", so ingredientForString
        // sees all three elements.
        ingredients.append(ingredientForString(text.mid(from, position - from)));
    }
    return ingredients;
}

MJIngredient ingredientForString(const QString &text)
{
    TextScanner scanner(text);
    MJIngredient ingredient;
    // The amount is set only when present, while a missing unit or name sets an empty text. Unit
    // and name are looked for after the amount.
    if (const auto amount = nextElement(scanner, "Amount"))
        ingredient.setAmount(decodeEntities(*amount));
    ingredient.setUnit(decodeEntities(nextElement(scanner, "Unit").value_or(QString())));
    ingredient.setName(decodeEntities(nextElement(scanner, "Foodstuff").value_or(QString())));
    return ingredient;
}

QStringList directionsForString(const QString &text)
{
    QStringList directions;
    // Decoding happens before the split, so "&#10;" in the text starts a new direction. Blank
    // lines are dropped.
    const QString method = decodeEntities(Text::trimWhitespaceAndNewlines(withLineFeeds(text)));
    for (const QString &line : method.split(QLatin1Char('\n'))) {
        const QString direction = Text::trimWhitespace(line);
        if (!direction.isEmpty())
            directions.append(direction);
    }
    return directions;
}

} // namespace MJYumParser
