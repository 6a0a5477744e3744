// SPDX-License-Identifier: GPL-3.0-or-later
// Foreign bytes into the text decoder and the MealMaster reader.
#include "import/MJMealMasterParser.h"
#include "import/TextDecoding.h"
#include "platform/Log.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setLogQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = TextDecoding::decode(bytes);
    const QList<MJRecipe> recipes = MJMealMasterParser::recipesWithText(text);
    for (const MJRecipe &recipe : recipes) {
        // Only texts with a title make recipes, and a title is never blank.
        if (recipe.name().trimmed().isEmpty() || recipe.categories().isEmpty())
            std::abort();
        for (const MJIngredient &ingredient : recipe.baseIngredients())
            (void)ingredient.improperFractionAmount();
    }
    // Line ends do not change what is read: the same text with CRLF gives
    // the same recipes.
    if (!text.contains(QLatin1Char('\r'))) {
        const QList<MJRecipe> again = MJMealMasterParser::recipesWithText(
            QString(text).replace(QLatin1Char('\n'), QLatin1String("\r\n")));
        if (again.size() != recipes.size())
            std::abort();
        for (qsizetype i = 0; i < recipes.size(); ++i) {
            if (again[i].name() != recipes[i].name() ||
                again[i].directions() != recipes[i].directions() ||
                again[i].baseIngredients() != recipes[i].baseIngredients() ||
                again[i].categories() != recipes[i].categories() ||
                !(again[i].yield() == recipes[i].yield()))
                std::abort();
        }
    }
    (void)MJMealMasterParser::hasMealMasterHeader(text);
    return 0;
}
