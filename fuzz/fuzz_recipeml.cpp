// SPDX-License-Identifier: GPL-3.0-or-later
// Foreign bytes into the XML tree and the RecipeML reader.
#include "library/MJIngredient.h"
#include "library/MJRecipeMLParser.h"
#include "library/RecipeMLFastReader.h"
#include "library/XMLTree.h"
#include "platform/FlatPlistReader.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Touches every node the way callers do, so a bad index or parent link shows.
void walk(const XMLTree &tree, int depth)
{
    if (depth > XMLTree::maximumDepth + 2)
        std::abort();
    (void)tree.name();
    (void)tree.attributes();
    for (int i = 0; i < tree.count(); ++i) {
        const XMLTree child = tree.childAtIndex(i);
        if (!(child.parent() == tree))
            std::abort();
        walk(child, depth + 1);
    }
}

QString normalisedText(const XMLTree &tree)
{
    // A carriage return can only come from "&#13;"; written back raw, the
    // parser reads it as a line feed.
    return tree.description().replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setLogQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    if (const XMLTree tree = XMLTree::treeWithData(bytes)) {
        walk(tree, 0);
        (void)tree.descendentNamed(QStringLiteral("ing"));
        (void)tree.descendentsNamed(QStringLiteral("cat"));
        // What the tree writes back must read back to the same text.
        const XMLTree again = XMLTree::treeWithData(tree.xml().toUtf8());
        if (!again || normalisedText(again) != normalisedText(tree))
            std::abort();
    }

    const auto recipe = MJRecipeMLParser::recipeWithData(bytes, QStringLiteral("fuzz.xml"));
    if (recipe) {
        // The amounts and units go on to the ingredient reader.
        for (const QVariant &item : recipe->value(QStringLiteral("INGREDIENTS")).toList())
            (void)MJIngredient::fromDictionary(item.toMap()).improperFractionAmount();
    }
    // The quick reader of our own documents agrees with the general reader
    // whenever it answers at all.
    if (const auto quick = RecipeMLFastReader::read(bytes)) {
        if (!recipe || *quick != *recipe)
            std::abort();
    }
    // Likewise the quick reader of small property lists and libplist.
    if (const auto flat = FlatPlistReader::read(bytes)) {
        const auto general = PropertyList::fromDataGeneral(bytes);
        if (!general || general->toMap() != *flat)
            std::abort();
    }
    return 0;
}
