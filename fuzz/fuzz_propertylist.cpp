// SPDX-License-Identifier: GPL-3.0-or-later
// Foreign bytes into the property-list reader: what it reads stays within
// its limits, the quick road agrees with the general parser, and a value
// read comes back the same through the XML we write.
#include "platform/Log.h"
#include "platform/PropertyList.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct Size
{
    qint64 values = 0;
    int depth = 0;
};

// Values (keys included) and levels of a tree read.
void measure(const QVariant &value, int level, Size &size)
{
    ++size.values;
    size.depth = std::max(size.depth, level);
    if (value.typeId() == QMetaType::QVariantList) {
        for (const QVariant &item : value.toList())
            measure(item, level + 1, size);
    } else if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            ++size.values;
            measure(it.value(), level + 1, size);
        }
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
    const PropertyList::Parsed parsed = PropertyList::parse(bytes);
    const PropertyList::Parsed general = PropertyList::parseGeneral(bytes);
    if (parsed.ok() && (!general.ok() || general.value != parsed.value))
        std::abort();
    if (!parsed.ok())
        return 0;
    Size read;
    measure(parsed.value, 1, read);
    if (read.values > parsed.limits.values || read.depth > parsed.limits.depth)
        std::abort();
    const QByteArray xml = PropertyList::toXml(parsed.value);
    if (xml.isEmpty())
        return 0;
    const PropertyList::Parsed again = PropertyList::parse(xml);
    if (!again.ok() || PropertyList::toXml(again.value) != xml)
        std::abort();
    return 0;
}
