// SPDX-License-Identifier: GPL-3.0-or-later
// Foreign bytes into the Yum reader.
#include "import/MJYumParser.h"
#include "import/TextDecoding.h"
#include "platform/Log.h"

#include <cstdint>
#include <cstdlib>

namespace {

void use(const MJRecipe &recipe)
{
    if (recipe.name().isEmpty() || recipe.categories().isEmpty())
        std::abort(); // nameless recipes are refused; categories default to "Unfiled"
    for (const MJIngredient &ingredient : recipe.baseIngredients())
        (void)ingredient.improperFractionAmount();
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
    for (const MJRecipe &recipe : MJYumParser::recipesWithData(bytes))
        use(recipe);
    // One recipe element's text, as the collection reader hands it over.
    const QString text = TextDecoding::decode(bytes);
    if (const auto recipe = MJYumParser::recipeFromChunk(text))
        use(*recipe);
    return 0;
}
