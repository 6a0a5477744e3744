// SPDX-License-Identifier: GPL-3.0-or-later
// Foreign bytes into the text decoder.
#include "import/TextDecoding.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const TextDecoding::Encoding encoding = TextDecoding::detect(bytes);
    const QString text = TextDecoding::decode(bytes);
    // The one-pass decoding agrees with detecting first.
    if (text != TextDecoding::decode(bytes, encoding))
        std::abort();
    // An 8-bit code page maps every byte to one character.
    if ((encoding == TextDecoding::Encoding::Windows1252 ||
         encoding == TextDecoding::Encoding::Cp437) &&
        text.size() != bytes.size())
        std::abort();
    // Text without a mark that decodes as UTF-8 comes back byte for byte.
    if (encoding == TextDecoding::Encoding::Utf8 && !bytes.startsWith("\xEF\xBB\xBF") &&
        text.toUtf8() != bytes)
        std::abort();
    return 0;
}
