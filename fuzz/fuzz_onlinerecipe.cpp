// SPDX-License-Identifier: GPL-3.0-or-later
// Foreign bytes read as the online catalogue's list (a property list, or
// JSON for short inputs that are easier to mutate) into the conversion of
// catalogue entries.
#include "import/MJOnlineRecipeParser.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

#include <cstdint>
#include <cstdlib>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

void convert(const QVariant &value)
{
    if (value.typeId() == QMetaType::QVariantMap) {
        const MJRecipe recipe = MJOnlineRecipeParser::convertOnlineRecipe(value.toMap());
        if (!recipe.directions().isEmpty())
            std::abort();
        (void)recipe.description();
    } else if (value.typeId() == QMetaType::QVariantList) {
        for (const QVariant &entry : value.toList())
            convert(entry);
    }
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
    if (const std::optional<QVariant> list = PropertyList::fromData(bytes)) {
        convert(*list);
    } else {
        const QJsonDocument json = QJsonDocument::fromJson(bytes);
        convert(json.isArray() ? QVariant(json.array().toVariantList())
                               : QVariant(json.object().toVariantMap()));
    }
    const RecipeTime time = MJOnlineRecipeParser::convertTime(QString::fromUtf8(bytes));
    if (time.unit.contains(QLatin1Char(' ')))
        std::abort();
    return 0;
}
