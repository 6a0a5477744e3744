// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes as a downloaded web page or JSON document into the schema.org
// reader: the script elements are found, their JSON read, every Recipe in
// it turned into a recipe with a name; written back as JSON-LD, it reads
// back as at most one recipe.
#include "export/JsonLdOutput.h"
#include "import/JsonLdRecipeReader.h"
#include "platform/Log.h"
#include "units/MJMeasurementController.h"

#include <cstdint>
#include <cstdlib>
#include <QDir>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setLogQuiet(true);
    // The default units, looked up as in the application; nothing is written.
    MJMeasurementController::Options options;
    options.unitsFile =
        QDir::tempPath() + QStringLiteral("/marjolen-fuzz-no-such-folder/Units.plist");
    options.readOnly = true;
    static MJMeasurementController units(options);
    MJMeasurementController::setSharedInstance(&units);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)JsonLdRecipeReader::isWebPageOrJson(bytes);
    for (const MJRecipe &recipe : JsonLdRecipeReader::recipesWithData(bytes)) {
        if (recipe.name().isEmpty())
            std::abort();
        for (const MJIngredient &ingredient : recipe.ingredients())
            (void)ingredient.improperFractionAmount();
        const QList<MJRecipe> again =
            JsonLdRecipeReader::recipesWithData(JsonLdOutput::documentForRecipe(recipe));
        // Character references are decoded once more on the way back, so the
        // name may differ (or vanish); there is never more than one recipe.
        if (again.size() > 1)
            std::abort();
    }
    return 0;
}
