// SPDX-License-Identifier: GPL-3.0-or-later
// Foreign bytes, decoded as a text file is, into the free-text reader (and,
// through its routing, into whichever reader recognises them).
#include "import/MJFlexibleTextParser.h"
#include "import/TextDecoding.h"
#include "platform/Log.h"
#include "units/MJMeasurementController.h"

#include <cstdint>
#include <cstdlib>
#include <QDir>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setLogQuiet(true);
    // The default units, so that unit words are looked up as in the
    // application; nothing is ever written.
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
    const QString text = TextDecoding::decode(bytes);
    for (const MJRecipe &recipe : MJFlexibleTextParser::recipeFromString(text)) {
        for (const MJIngredient &ingredient : recipe.ingredients())
            (void)ingredient.improperFractionAmount();
        (void)recipe.description();
    }
    // The line tests on the text's first line as a whole.
    const QString line = text.section(QLatin1Char('\n'), 0, 0);
    (void)MJFlexibleTextParser::ingredientsFromLine(line);
    (void)MJFlexibleTextParser::yieldFromString(line);
    (void)MJFlexibleTextParser::timeFromString(line);
    return 0;
}
