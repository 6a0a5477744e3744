// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QNetworkReply>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

// The catalogue service's addresses and what its failures tell the user. The
// service's base address is ServiceAddress::catalogueBase(); the paths below
// are fixed.
namespace OnlineService {

inline const QString SizePath = QStringLiteral("recipes/size.php");
inline const QString ListPath = QStringLiteral("recipes/recipes.plist.zip");
inline const QString FilesPath = QStringLiteral("recipes/files/");
inline const QString SharePath = QStringLiteral("recipes/post.php");
inline const QString ExceptionsPath = QStringLiteral("exceptions/post.php");

// The base address followed by the path; an invalid address when no
// catalogue service is configured.
QUrl endpoint(const QString &path);
// "recipes/files/" + "/" + the identifier + ".tgz": the folder address
// already ends in a slash and the format adds one, so the address holds two.
QUrl recipeArchive(qint64 catalogueID);

// The informative text of the catalogue's failure alert for an error; empty
// for errors that say nothing useful to the user.
QString failureText(QNetworkReply::NetworkError error);

// A GET that fails (as OperationCanceledError) once more than maximumBytes
// have arrived or nothing has moved for timeoutMilliseconds.
QNetworkReply *get(QNetworkAccessManager &network, const QUrl &url, qint64 maximumBytes,
                   int timeoutMilliseconds = 30000);
// A form POST ("application/x-www-form-urlencoded").
QNetworkReply *postForm(QNetworkAccessManager &network, const QUrl &url, const QByteArray &body,
                        int timeoutMilliseconds = 60000);

} // namespace OnlineService
