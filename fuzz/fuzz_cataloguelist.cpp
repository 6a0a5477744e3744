// SPDX-License-Identifier: GPL-3.0-or-later
// Foreign bytes as the catalogue's list in its transfer form: the length
// prefix and zlib stream (zipDecompress), and the property list inside it
// read as catalogue entries. The same bytes are also compressed first, so
// the list reader sees them whole even where no valid stream would carry
// them.
#include "online/CatalogueList.h"
#include "online/ZipAdditions.h"
#include "platform/Log.h"

#include <cstdint>
#include <cstdlib>

namespace {

void readList(const QByteArray &body)
{
    const std::optional<QVariantList> entries = CatalogueList::fromTransferData(body);
    if (!entries)
        return;
    for (const MJRecipePtr &recipe : CatalogueList::recipes(*entries)) {
        if (!recipe->online() || !recipe->directions().isEmpty())
            std::abort();
    }
    (void)CatalogueList::newIdentifiers(*entries, *entries + *entries);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setLogQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QByteArray> inflated = ZipAdditions::zipDecompress(bytes);
    if (inflated) {
        // What decompresses compresses back to the same data.
        if (inflated->size() > qsizetype(ZipAdditions::MaximumLength))
            std::abort();
        if (ZipAdditions::zipDecompress(ZipAdditions::zipCompress(*inflated).value()) != inflated)
            std::abort();
    }
    readList(bytes);
    if (const std::optional<QByteArray> packed = ZipAdditions::zipCompress(bytes))
        readList(*packed);
    return 0;
}
