// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/MJRecipeMLParser.h"

#include "library/XMLTree.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "support/TextHelpers.h"
#include "support/VariantTypes.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStringList>
#include <QXmlStreamReader>

namespace MJRecipeMLParser {

namespace {

// Each replacement runs over the whole text before the next one starts, so overlapping markers
// resolve in this order: "a @lt@ b" gives "a < b", while "@amp@lt@" gives "@amp<" because its
// "@lt@" is matched first.
QString unescapeXMLEntities(QString text)
{
    text.replace(QLatin1String("@lt@"), QLatin1String("<"));
    text.replace(QLatin1String("@gt@"), QLatin1String(">"));
    text.replace(QLatin1String("@amp@"), QLatin1String("&"));
    return text;
}

// The element's description as XMLTree gives it, with the package markers turned back into the
// characters they stand for.
QString textOf(const XMLTree &element)
{
    return unescapeXMLEntities(element.description());
}

// The last element of that name below the node, not looking inside the
// alternatives of an ingredient: their amount and item are not the
// ingredient's own.
XMLTree lastOutsideAlternatives(const XMLTree &node, const QString &name)
{
    // Stays a null tree when nothing matches. Later matches in document order overwrite earlier
    // ones, so the last one wins.
    XMLTree found;
    for (int i = 0; i < node.count(); ++i) {
        const XMLTree child = node.childAtIndex(i);
        // An <alt-ing> subtree is skipped whole, so a <qty> inside an alternative never competes
        // with the ingredient's own <qty>.
        if (child.type() != XMLTree::Kind::Element || child.name() == u"alt-ing")
            continue;
        // A match is taken without searching inside it, so an element of the same name nested in a
        // match is not found.
        if (child.name() == name) {
            found = child;
        } else if (const XMLTree inner = lastOutsideAlternatives(child, name)) {
            found = inner;
        }
    }
    return found;
}

// A quantity as text. Plain quantities are read as they stand; the structured
// forms of foreign files become texts an amount reader understands:
// <frac><n>1</n><d>2</d></frac> is "1/2", a whole part before it gives
// "2 1/4", and <range><q1>2</q1><q2>3</q2></range> is "2-3".
QString quantityText(const XMLTree &quantity);

// A missing bound reads as empty, because quantityText gives an empty text for a null tree:
// <range><q1>2</q1></range> gives "2-".
QString rangeText(const XMLTree &range)
{
    return quantityText(range.childNamed(QStringLiteral("q1"))) + QLatin1Char('-') +
           quantityText(range.childNamed(QStringLiteral("q2")));
}

QString quantityText(const XMLTree &quantity)
{
    // Absent elements reach here from rangeText, timeDictionary and decodeIngredient, and all of
    // them expect an empty text back.
    if (!quantity)
        return QString();
    // The plain path: with no <frac> or <range> anywhere below, the whole text is returned
    // untrimmed, as textOf gives it.
    if (!quantity.descendentNamed(QStringLiteral("frac")) &&
        !quantity.descendentNamed(QStringLiteral("range")))
        return textOf(quantity);
    // Otherwise only the direct children are walked, and their pieces are joined with single
    // spaces.
    QStringList parts;
    for (int i = 0; i < quantity.count(); ++i) {
        const XMLTree child = quantity.childAtIndex(i);
        switch (child.type()) {
        case XMLTree::Kind::Text:
            // For a text node, name() carries the text. Whitespace-only runs are dropped, so "2 "
            // followed by <frac><n>1</n><d>4</d></frac> gives the pieces "2" and "1/4", which
            // become "2 1/4".
            if (const QString text = unescapeXMLEntities(child.name()).trimmed(); !text.isEmpty())
                parts << text;
            break;
        case XMLTree::Kind::Element:
            if (child.name() == u"frac") {
                // A missing <n> or <d> leaves its side empty: a fraction with only <d>2</d> gives
                // "/2".
                parts << textOf(child.descendentNamed(QStringLiteral("n"))).trimmed() +
                             QLatin1Char('/') +
                             textOf(child.descendentNamed(QStringLiteral("d"))).trimmed();
            } else if (child.name() == u"range") {
                parts << rangeText(child);
            } else if (child.name() != u"sep") {
                if (const QString text = quantityText(child); !text.isEmpty())
                    parts << text;
            }
            break;
        default:
            break;
        }
    }
    return parts.join(QLatin1Char(' '));
}

QVariantMap timeDictionary(const XMLTree &preptime)
{
    // A <qty> wins, and a <range> is looked for only when there is no <qty>. With neither, TIME is
    // empty.
    const XMLTree quantity = preptime.descendentNamed(QStringLiteral("qty"));
    const XMLTree range = quantity ? XMLTree() : preptime.descendentNamed(QStringLiteral("range"));
    return QVariantMap{
        {QStringLiteral("TIME"), range ? rangeText(range) : quantityText(quantity)},
        {QStringLiteral("UNIT"), textOf(preptime.descendentNamed(QStringLiteral("timeunit")))}};
}

void parseHeadElement(const XMLTree &document, QVariantMap &recipe, const QString &filePath)
{
    const XMLTree head = document.descendentNamed(QStringLiteral("head"));

    const XMLTree title = head.descendentNamed(QStringLiteral("title"));
    QString name = textOf(title);
    // The test is on the element being there, not on its text, so an empty <title/> gives an empty
    // name. Without a title, "/x/Soup.xml" gives "Soup" and ".hidden" stays whole (its dot is at
    // 0).
    if (!title) {
        const QString fileName = QFileInfo(filePath).fileName();
        const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
        name = fileName.isEmpty() ? QStringLiteral("New Recipe")
               : dot > 0          ? fileName.left(dot)
                                  : fileName;
    }
    recipe.insert(QStringLiteral("NAME"), name);
    recipe.insert(QStringLiteral("SUBTITLE"),
                  textOf(head.descendentNamed(QStringLiteral("subtitle"))));
    recipe.insert(QStringLiteral("VERSION"),
                  textOf(head.descendentNamed(QStringLiteral("version"))));

    // Foreign files list several sources as <srcitem>s; run together they
    // would read as one name.
    const XMLTree source = head.descendentNamed(QStringLiteral("source"));
    // Two items "A" and "B" give "A, B". Without any <srcitem>, the whole text of <source> is
    // used.
    const QList<XMLTree> sourceItems = source.descendentsNamed(QStringLiteral("srcitem"));
    QStringList sources;
    for (const XMLTree &item : sourceItems)
        sources << textOf(item).trimmed();
    recipe.insert(QStringLiteral("SOURCE"),
                  sourceItems.isEmpty() ? textOf(source) : sources.join(QStringLiteral(", ")));

    QStringList categories;
    for (const XMLTree &category : head.descendentsNamed(QStringLiteral("cat")))
        categories << textOf(category);
    // An empty list never reaches the recipe: a head without <cat> is filed under "Unfiled".
    if (categories.isEmpty())
        categories << QStringLiteral("Unfiled");
    recipe.insert(QStringLiteral("CATEGORIES"), categories);

    const QString preptime = QStringLiteral("preptime");
    const QString type = QStringLiteral("type");
    // Both times come from <preptime> elements, told apart only by their type attribute value.
    recipe.insert(QStringLiteral("PREPTIME"),
                  timeDictionary(head.childNamed(preptime, type, QStringLiteral("preparation"))));
    recipe.insert(QStringLiteral("COOKTIME"),
                  timeDictionary(head.childNamed(preptime, type, QStringLiteral("cooking"))));

    // Without a <yield>, NUMBER and UNIT are both empty.
    QString number;
    QString unit;
    if (const XMLTree yield = head.descendentNamed(QStringLiteral("yield"))) {
        const XMLTree quantity = yield.childNamed(QStringLiteral("qty"));
        const XMLTree yieldUnit = yield.childNamed(QStringLiteral("unit"));
        const XMLTree range = yield.childNamed(QStringLiteral("range"));
        if (quantity || yieldUnit || range) {
            // <qty> comes before <range>. When there is only a <unit>, NUMBER is empty.
            number = quantity ? quantityText(quantity) : range ? rangeText(range) : QString();
            unit = textOf(yieldUnit);
        } else {
            // A bare <yield>4</yield> gives NUMBER "4" and UNIT "servings".
            number = textOf(yield);
            unit = QStringLiteral("servings");
        }
    }
    recipe.insert(QStringLiteral("YIELD"),
                  QVariantMap{{QStringLiteral("NUMBER"), number}, {QStringLiteral("UNIT"), unit}});
}

QVariantMap decodeIngredient(const XMLTree &ingredient)
{
    // Foreign files put the preparation in <prep> where we write <ing-note>.
    XMLTree note = lastOutsideAlternatives(ingredient, QStringLiteral("ing-note"));
    // <ing-note> wins when both it and <prep> are present.
    if (!note)
        note = lastOutsideAlternatives(ingredient, QStringLiteral("prep"));
    // Some files put a <range> straight into <amt>, without a <qty>.
    const XMLTree quantity = lastOutsideAlternatives(ingredient, QStringLiteral("qty"));
    const XMLTree range =
        quantity ? XMLTree() : lastOutsideAlternatives(ingredient, QStringLiteral("range"));
    // A group's <title> holding only text has none of these elements below it, so it gives a line
    // whose four texts are all empty.
    return QVariantMap{
        {QStringLiteral("AMOUNT"), range ? rangeText(range) : quantityText(quantity)},
        {QStringLiteral("UNIT"),
         textOf(lastOutsideAlternatives(ingredient, QStringLiteral("unit")))},
        {QStringLiteral("NAME"),
         textOf(lastOutsideAlternatives(ingredient, QStringLiteral("item")))},
        {QStringLiteral("NOTE"), textOf(note)},
    };
}

void parseIngredientElement(const XMLTree &document, QVariantMap &recipe)
{
    // Only elements give ingredient lines: a comment or stray text between
    // them is not an ingredient.
    auto elements = [](const XMLTree &parent) {
        QList<XMLTree> list;
        for (int i = 0; i < parent.count(); ++i) {
            if (const XMLTree child = parent.childAtIndex(i);
                child.type() == XMLTree::Kind::Element)
                list << child;
        }
        return list;
    };
    QVariantList ingredients;
    const XMLTree list = document.descendentNamed(QStringLiteral("ingredients"));
    // The lines follow the document order of the <ingredients> element's direct element children.
    for (const XMLTree &child : elements(list)) {
        // A group (<ing-div>) gives one line per child, its title included,
        // so the group's place in the list stays visible.
        if (child.descendentNamed(QStringLiteral("ing"))) {
            for (const XMLTree &member : elements(child))
                ingredients << decodeIngredient(member);
        } else {
            ingredients << decodeIngredient(child);
        }
    }
    recipe.insert(QStringLiteral("INGREDIENTS"), ingredients);
}

void parseDirectionsElement(const XMLTree &document, QVariantMap &recipe)
{
    QStringList directions;
    const XMLTree list = document.descendentNamed(QStringLiteral("directions"));
    for (int i = 0; i < list.count(); ++i) {
        const XMLTree child = list.childAtIndex(i);
        if (child.type() == XMLTree::Kind::Text) {
            // A direct text child is one direction, unescaped but not trimmed. Comments and other
            // node kinds are skipped.
            directions << unescapeXMLEntities(child.name());
        } else if (child.type() == XMLTree::Kind::Element && child.name() == u"dir-div") {
            // A division of steps: one direction per step, not one per division.
            for (int j = 0; j < child.count(); ++j) {
                const XMLTree step = child.childAtIndex(j);
                // Inside a division, text and element children alike each give one direction.
                if (step.type() == XMLTree::Kind::Element || step.type() == XMLTree::Kind::Text)
                    directions << textOf(step);
            }
        } else if (child.type() == XMLTree::Kind::Element) {
            directions << textOf(child);
        }
    }
    recipe.insert(QStringLiteral("DIRECTIONS"), directions);
}

bool parseXML(const QByteArray &data, const QString &filePath, QVariantMap &recipe)
{
    const XMLTree document = XMLTree::treeWithData(data);
    // A tree that tests false means the bytes did not parse as XML.
    if (!document)
        return false;
    // Every check runs before anything is inserted, so a refused document leaves the caller's map
    // untouched. Only the first missing element, in this order, is logged.
    for (const char *required : {"recipeml", "head", "ingredients", "directions"}) {
        if (!document.descendentNamed(QLatin1String(required))) {
            mjLog(QStringLiteral("RecipeML file '%1' is missing the <%2> element")
                      .arg(filePath, QLatin1String(required)));
            return false;
        }
    }
    parseHeadElement(document, recipe, filePath);
    parseIngredientElement(document, recipe);
    parseDirectionsElement(document, recipe);
    recipe.insert(QStringLiteral("DESCRIPTION"),
                  textOf(document.descendentNamed(QStringLiteral("description"))));
    recipe.insert(QStringLiteral("NOTE"), textOf(document.descendentNamed(QStringLiteral("note"))));
    return true;
}

using Variants::isNumber;

// The whole number a text starts with, as a C library would read it: "42",
// " -7 apples" -> -7, and 0 when there is none.
qlonglong leadingInteger(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed.at(end) == u'-' || trimmed.at(end) == u'+'))
        ++end;
    // The limit counts the sign, so at most 19 characters are read. "12345678901234567890" reads
    // "1234567890123456789". Nineteen nines overflow qlonglong, so toLongLong fails and the result
    // is 0, as it also is for "-" or "abc".
    while (end < trimmed.size() && trimmed.at(end) >= u'0' && trimmed.at(end) <= u'9' && end < 19)
        ++end;
    bool ok = false;
    const qlonglong value = trimmed.left(end).toLongLong(&ok);
    return ok ? value : 0;
}

// The library fields RecipeML has no element for, each with its default when
// the file lacks it (or holds a value of another type).
// The values of a damaged XML property list that come before the damage: a
// file cut short or overwritten in part still tells what it held up to there.
QVariantMap salvagedValues(const QString &plistPath)
{
    QFile file(plistPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // At most 1 MiB (1 << 20 bytes) is looked at. A file that cannot be opened gives an empty map.
    QXmlStreamReader xml(file.read(1 << 20));
    QVariantMap values;
    QString key;
    // Counts open elements: <plist> is 1, its <dict> is 2, and the dictionary's entries are 3.
    int depth = 0;
    // Reading stops at the first XML error, keeping what was stored before it.
    while (!xml.atEnd() && !xml.hasError()) {
        xml.readNext();
        if (xml.isEndElement()) {
            --depth;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        ++depth;
        const QStringView tag = xml.name();
        // Only the top dictionary's own entries: <plist><dict><key>…
        if (depth != 3) {
            continue;
        }
        QVariant value;
        if (tag == u"key") {
            // readElementText consumed the end tag, so depth is lowered here. The key waits for
            // the value that follows it.
            key = xml.readElementText();
            --depth;
            continue;
        } else if (tag == u"string") {
            value = xml.readElementText();
        } else if (tag == u"integer") {
            bool ok = false;
            const qlonglong number = xml.readElementText().trimmed().toLongLong(&ok);
            // An integer that does not parse gives no value, so nothing is stored for its key.
            if (ok)
                value = number;
        } else if (tag == u"real") {
            bool ok = false;
            const double number = xml.readElementText().trimmed().toDouble(&ok);
            if (ok)
                value = number;
        } else if (tag == u"true" || tag == u"false") {
            value = tag == u"true";
            xml.skipCurrentElement();
        } else if (tag == u"date") {
            const QDateTime date =
                QDateTime::fromString(xml.readElementText().trimmed(), Qt::ISODate);
            if (date.isValid())
                value = date;
        } else {
            // Arrays, nested dictionaries and data are skipped whole and give no value, so depth
            // never goes past 3 below the dictionary.
            xml.skipCurrentElement();
        }
        // The value's end tag was consumed by the read or the skip, not by the end-element branch
        // above.
        --depth;
        // Stored only when a key came first, the value read without error and parsed. The key is
        // cleared after every value, so a value without its own key is dropped, and a repeated key
        // keeps its later value.
        if (!xml.hasError() && !key.isEmpty() && value.isValid())
            values.insert(key, value);
        key.clear();
    }
    return values;
}

bool overlayPackageData(QVariantMap &recipe, const QString &plistPath)
{
    QVariantMap stored;
    bool readable = true;
    // A list whose top value is not a dictionary counts as unreadable too, and so does a file that
    // fails to read. Both are salvaged.
    if (const std::optional<QVariant> value = PropertyList::readFile(plistPath);
        value && value->typeId() == QMetaType::QVariantMap) {
        stored = value->toMap();
    } else {
        mjLog(QStringLiteral("Could not read the recipe data at '%1'").arg(plistPath));
        stored = salvagedValues(plistPath);
        readable = false;
    }
    // The stored value is used only when its type passes the test; otherwise the fallback is. A
    // RATING stored as the text "3" becomes 0.
    auto take = [&stored, &recipe](const char *key, auto accepts, const QVariant &fallback) {
        const QVariant value = stored.value(QLatin1String(key));
        recipe.insert(QLatin1String(key), accepts(value) ? value : fallback);
    };
    auto isText = [](const QVariant &value) { return value.typeId() == QMetaType::QString; };
    auto isBool = [](const QVariant &value) { return value.typeId() == QMetaType::Bool; };
    auto isDate = [](const QVariant &value) { return value.typeId() == QMetaType::QDateTime; };

    take("RATING", isNumber, 0);
    take("DIFFICULTY", isNumber, 0);
    take("COURSE", isText, QString());
    // The fallback is the time of reading, so a missing DATE differs on every read.
    take("DATE", isDate, QDateTime::currentDateTimeUtc());
    take("ONLINE", isBool, false);
    take("AUTHOR", isText, QString());
    take("DONTCONVERT", isBool, false);
    take("COOKED", isBool, false);
    // A text ID becomes the integer it starts with ("42abc" gives 42, "abc" gives 0). A number is
    // kept. Anything else, absence included, gives -1.
    const QVariant id = stored.value(QStringLiteral("ID"));
    if (isText(id))
        recipe.insert(QStringLiteral("ID"), leadingInteger(id.toString()));
    else
        recipe.insert(QStringLiteral("ID"), isNumber(id) ? id : QVariant(qlonglong(-1)));
    // The defaults are applied either way; the result only tells whether the list read as a
    // dictionary.
    return readable;
}

} // namespace

bool hasRecipeMLHeader(const QString &text)
{
    return Text::containsString(text, QStringLiteral("<recipeml"));
}

std::optional<QVariantMap> recipeWithContentsOfFile(const QString &path)
{
    QString packagePath = Text::networkSafeStringByExpandingTildeInPath(path);
    // The stripping makes "Soup.recipe/" show the suffix "recipe" and keeps "//" out of the
    // Info.xml path. A lone "/" is kept.
    while (packagePath.size() > 1 && packagePath.endsWith(QLatin1Char('/')))
        packagePath.chop(1);
    // A folder can only be a package, whatever its name: the ".new" and ".old"
    // copies an interrupted save leaves behind are read like the package.
    const QFileInfo info(packagePath);
    // The suffix is only the last extension: "Soup.recipe.new" has the suffix "new" and counts as
    // a package only because it is a folder.
    const bool isPackage = info.suffix() == u"recipe" || info.isDir();
    const QString documentPath =
        isPackage ? packagePath + QStringLiteral("/Info.xml") : packagePath;

    const Files::ReadResult file = Files::readRegularFile(documentPath, XMLTree::maximumInputSize);
    if (!file.ok()) {
        mjLog(QStringLiteral("Could not read RecipeML file '%1': %2")
                  .arg(documentPath, file.errorText()));
        return std::nullopt;
    }
    // The Info.xml path names the document, so a package without a title is named "Info".
    std::optional<QVariantMap> recipe = recipeWithData(file.bytes, documentPath);
    // The overlay's result is ignored: a damaged Data.plist still gives a recipe, with salvaged
    // values and defaults.
    if (recipe && isPackage) {
        const QString plistPath = packagePath + QStringLiteral("/Data.plist");
        if (QFileInfo::exists(plistPath))
            overlayPackageData(*recipe, plistPath);
    }
    return recipe;
}

std::optional<QVariantMap> recipeWithData(const QByteArray &data, const QString &filePath)
{
    QVariantMap recipe;
    if (!parseXML(data, filePath, recipe))
        return std::nullopt;
    return recipe;
}

bool addPackageData(QVariantMap &recipe, const QString &plistPath)
{
    // Unlike recipeWithContentsOfFile, this does not first check that the file exists.
    return overlayPackageData(recipe, plistPath);
}

} // namespace MJRecipeMLParser
