// SPDX-License-Identifier: GPL-3.0-or-later
// Typed amounts and raw floats into the fraction reader.
#include "support/FractionNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const FractionNumber typed = FractionNumber::fractionNumberWithString(QString::fromUtf8(bytes));
    (void)typed.stringValue();
    (void)typed.floatValue();

    // The same bytes, four at a time, as floats (NaN, infinities and
    // denormals included).
    for (size_t offset = 0; offset + sizeof(float) <= size && offset < 64;
         offset += sizeof(float)) {
        float value = 0;
        std::memcpy(&value, data + offset, sizeof(float));
        const FractionNumber fraction = FractionNumber::fractionNumberWithFloat(value);
        (void)fraction.stringValue();
        // An amount of kitchen size comes back close to what it was.
        if (std::isfinite(value) && std::fabs(value) < 1000.0f &&
            std::fabs(fraction.floatValue() - value) > 0.001f * std::max(1.0f, std::fabs(value)))
            std::abort();
    }
    return 0;
}
