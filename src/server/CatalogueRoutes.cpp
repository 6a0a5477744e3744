// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/CatalogueRoutes.h"

#include <QRegularExpression>
#include <QUrl>

namespace CatalogueRoutes {

// Only the end of the path is compared, so any prefix before "/recipes/…" or "/exceptions/…" is
// accepted. The four fixed names are tried before the archive pattern.
Route match(const QString &path)
{
    if (path.endsWith(QLatin1String("/recipes/size.php")))
        return {Kind::Size};
    if (path.endsWith(QLatin1String("/recipes/recipes.plist.zip")))
        return {Kind::List};
    if (path.endsWith(QLatin1String("/recipes/post.php")))
        return {Kind::Share};
    if (path.endsWith(QLatin1String("/exceptions/post.php")))
        return {Kind::CrashReport};
    // "recipes/files/" + "/" + id: clients ask with two slashes; one serves.
    static const QRegularExpression archive(
        QStringLiteral("/recipes/files//?([0-9]{1,18})\\.tgz$"));
    // The 1 to 18 digits always fit in a qint64. For example, "/x/recipes/files//42.tgz" and
    // "/recipes/files/42.tgz" both give Archive with ID 42.
    const QRegularExpressionMatch found = archive.match(path);
    if (found.hasMatch())
        return {Kind::Archive, found.captured(1).toLongLong()};
    return {Kind::Unknown};
}

QByteArray methodFor(Kind kind)
{
    return kind == Kind::Share || kind == Kind::CrashReport ? QByteArrayLiteral("POST")
                                                            : QByteArrayLiteral("GET");
}

// The target is the raw request target, so QUrl strips any query before matching. Every method but
// POST gets OtherLimit whatever the route, and so does a POST to an unknown route.
qint64 bodyLimit(const QByteArray &method, const QByteArray &target)
{
    if (method != "POST")
        return OtherLimit;
    const QString path = QUrl(QString::fromLatin1(target)).path();
    switch (match(path).kind) {
    case Kind::Share:
        return ShareLimit;
    case Kind::CrashReport:
        return CrashReportLimit;
    default:
        return OtherLimit;
    }
}

} // namespace CatalogueRoutes
