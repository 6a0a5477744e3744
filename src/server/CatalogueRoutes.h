// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The addresses the catalogue server answers, by the end of the request's
// path (so the server may sit under any prefix behind a web server), and the
// largest body each may carry.
namespace CatalogueRoutes {

enum class Kind { Size, List, Archive, Share, CrashReport, Unknown };

struct Route
{
    Kind kind = Kind::Unknown;
    qint64 catalogueID = 0; // Archive
};

Route match(const QString &path);
// "GET" for the downloads, "POST" for the posts.
QByteArray methodFor(Kind kind);

inline constexpr qint64 ShareLimit = 10 * 1024 * 1024;
inline constexpr qint64 CrashReportLimit = 1024 * 1024;
// Anything else carries no body worth the name.
inline constexpr qint64 OtherLimit = 64 * 1024;
qint64 bodyLimit(const QByteArray &method, const QByteArray &target);

} // namespace CatalogueRoutes
