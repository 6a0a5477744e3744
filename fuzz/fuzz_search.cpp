// SPDX-License-Identifier: GPL-3.0-or-later
// Any text, any term: the search index and the smart rules' copy of the
// texts must answer as the plain tests on the records do.
#include "platform/Log.h"
#include "playlists/RecipeSearchIndex.h"
#include "playlists/SmartRuleCodes.h"
#include "playlists/SmartRuleMatcher.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The bytes as UTF-16 code units (unpaired surrogates and NUL included),
// cut into texts at '|'.
QStringList texts(const uint8_t *data, size_t size)
{
    QString all;
    // Each pair of bytes forms one little-endian code unit, and an odd last byte is dropped; for
    // example, bytes 0x41 0x00 0x7C 0x00 give the text "A|".
    for (size_t i = 0; i + 1 < size; i += 2)
        all.append(QChar(char16_t(data[i] | (data[i + 1] << 8))));
    // Empty parts are kept, so "A|" gives ["A", ""], and input shorter than two bytes gives a list
    // holding one empty text.
    return all.split(QLatin1Char('|'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Logging is quieted on every input here, because this fuzzer defines no LLVMFuzzerInitialize.
    setLogQuiet(true);
    const QStringList parts = texts(data, size);
    const QString term = parts.value(0);
    auto at = [&parts](qsizetype i) {
        // Fields cycle through the parts after the term. With only the term present, the max keeps
        // the modulus at 1 and value(1) falls back to an empty string. With 4 parts, at(7) is
        // parts[1 + 7 % 3], which is parts[2].
        return parts.value(1 + i % std::max<qsizetype>(1, parts.size() - 1));
    };

    QList<MJRecipePtr> recipes;
    QList<RecipeSnapshot> snapshots;
    for (qint64 id = 0; id < 3; ++id) {
        auto recipe = std::make_shared<MJRecipe>();
        // Each recipe starts seven slots further on, so with enough parts the three recipes get
        // different texts, and with few parts they share them.
        const qsizetype k = id * 7;
        recipe->setRecipeID(id);
        recipe->setName(at(k));
        recipe->setAuthor(at(k + 1));
        recipe->setCategories({at(k + 2), at(k + 3)});
        recipe->setRecipeDescription(at(k + 4));
        recipe->setNote(at(k + 5));
        // The directions and the ingredient reuse slots already used by other fields, so the same
        // text turns up in several places at once.
        recipe->setDirections({at(k + 6), at(k)});
        MJIngredient ingredient;
        ingredient.setName(at(k + 3));
        ingredient.setNote(at(k + 1));
        recipe->setBaseIngredients({ingredient});
        recipes.append(recipe);
        snapshots.append(RecipeSnapshot::of(recipe));
    }
    RecipeSearchIndex index;
    index.build(snapshots);

    // The index's answer for the term must agree, recipe by recipe, with each recipe's own search
    // given the same term under the SEARCH key.
    const RecipeSearchIndex::Matches matches = index.match(term);
    const QVariantMap query{{QStringLiteral("SEARCH"), term}};
    for (const MJRecipePtr &recipe : recipes) {
        if (matches.contains(*recipe) != recipe->search(query))
            std::abort();
    }

    // Every pairing of these five modifiers with these four selectors is checked against the same
    // three recipes.
    for (int modifier : {SmartRules::Is, SmartRules::Contains, SmartRules::DoesNotContain,
                         SmartRules::StartsWith, SmartRules::EndsWith}) {
        for (int selector : {SmartRules::Name, SmartRules::Cuisine, SmartRules::Description,
                             SmartRules::Ingredients}) {
            SmartRuleMatcher rule(QVariantMap{{SmartRules::SelectorKey, selector},
                                              {SmartRules::ModifierKey, modifier},
                                              {SmartRules::ValueKey, term}});
            // Once the rule is bound to the index, matching a recipe's slot must give the same
            // answer as matching the recipe object itself.
            rule.bindTo(index);
            for (const MJRecipePtr &recipe : recipes) {
                if (rule.matches(index.slotOf(*recipe)) != rule.matches(*recipe))
                    std::abort();
            }
        }
    }
    return 0;
}
