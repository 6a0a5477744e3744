// SPDX-License-Identifier: GPL-3.0-or-later
// Property-list bytes into the MacGourmet reader.
#include "import/MJMacGourmetParser.h"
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
    // fromRawData wraps the fuzzer's buffer without copying it, so bytes and anything that still
    // points into it must not outlive this call.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const MJRecipe &recipe : MJMacGourmetParser::recipesWithData(bytes)) {
        // Every recipe read from this format must carry exactly the single category "Unfiled"; any
        // other list aborts, and the fuzzer reports the input as a crash.
        if (recipe.categories() != QStringList{QStringLiteral("Unfiled")})
            std::abort();
        for (const MJIngredient &ingredient : recipe.baseIngredients()) {
            (void)ingredient.improperFractionAmount();
            (void)ingredient.strippedZeroesAmount();
        }
        (void)recipe.yield().description();
    }
    return 0;
}
