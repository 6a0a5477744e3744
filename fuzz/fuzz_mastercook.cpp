// SPDX-License-Identifier: GPL-3.0-or-later
// Foreign bytes into the MasterCook reader.
#include "import/MJMastercookParser.h"
#include "import/TextDecoding.h"
#include "platform/Log.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Touches what the library and the writers read next.
void use(const MJRecipe &recipe)
{
    if (recipe.name().isEmpty())
        std::abort(); // a recipe always keeps a name
    for (const MJIngredient &ingredient : recipe.baseIngredients())
        (void)ingredient.improperFractionAmount();
    (void)recipe.yield().description();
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
    const QString text = TextDecoding::decode(bytes);

    const QList<MJRecipe> recipes = MJMastercookParser::recipesWithText(text);
    if (!recipes.isEmpty() && !MJMastercookParser::hasMastercookHeader(text))
        std::abort();
    for (const MJRecipe &recipe : recipes)
        use(recipe);
    // The recipe reader itself, without needing a banner first.
    use(MJMastercookParser::recipeFromString(text));
    return 0;
}
