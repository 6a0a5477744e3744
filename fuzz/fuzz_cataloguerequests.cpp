// SPDX-License-Identifier: GPL-3.0-or-later
// Foreign bytes as what clients send the catalogue server: the bytes of a
// connection through the request limiter (in pieces), a request path through
// the routes, a form body as a shared recipe and as a crash report, and the
// old-style property-list text inside a share, whose reading must survive
// writing it back.
#include "online/SharePayload.h"
#include "platform/Log.h"
#include "platform/OpenStepPropertyList.h"
#include "reporting/CrashReportBody.h"
#include "server/CatalogueRoutes.h"
#include "server/RequestLimiter.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setLogQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    RequestLimiter whole(&CatalogueRoutes::bodyLimit);
    RequestLimiter pieces(&CatalogueRoutes::bodyLimit);
    RequestLimiter::Verdict piecewise = RequestLimiter::Verdict::Continue;
    for (qsizetype at = 0; at < bytes.size(); at += 7)
        piecewise = pieces.feed(bytes.mid(at, 7));
    // How the bytes arrive does not change the verdict.
    if (whole.feed(bytes) != piecewise)
        std::abort();

    const QString text = QString::fromUtf8(bytes);
    const CatalogueRoutes::Route route = CatalogueRoutes::match(text);
    if (route.kind == CatalogueRoutes::Kind::Archive && route.catalogueID < 0)
        std::abort();

    for (const QByteArray &body : {bytes, QByteArray(QByteArrayLiteral("Recipe=") + bytes)}) {
        if (const std::optional<SharePayload::Share> share = SharePayload::parse(body)) {
            for (const MJRecipe &recipe : share->recipes) {
                if (recipe.name().trimmed().isEmpty())
                    std::abort();
            }
        }
    }
    (void)CrashReportBody::parse(bytes);

    if (const std::optional<QVariant> read = OpenStepPropertyList::fromText(text)) {
        const std::optional<QVariant> again =
            OpenStepPropertyList::fromText(OpenStepPropertyList::toText(*read));
        if (!again || *again != *read)
            std::abort();
    }
    return 0;
}
