// SPDX-License-Identifier: GPL-3.0-or-later
// Foreign bytes into the rich-text reader.
#include "import/RtfText.h"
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
    (void)RtfText::looksLikeRtf(bytes);
    const QString text = RtfText::plainTextFromRtf(bytes);
    // The text is clean: no control characters but tab and line feed, and
    // every surrogate in a pair.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x20 && c != u'\n' && c != u'\t')
            std::abort();
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                std::abort();
            ++i;
        } else if (c.isLowSurrogate()) {
            std::abort();
        }
    }
    return 0;
}
