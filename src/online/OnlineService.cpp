// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/OnlineService.h"

#include "platform/ServiceAddress.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace OnlineService {

QUrl endpoint(const QString &path)
{
    const QString base = ServiceAddress::catalogueBase();
    // An empty base gives an invalid QUrl, which callers test with isValid() to learn that no
    // service is configured.
    if (base.isEmpty())
        return QUrl();
    return QUrl(base + path);
}

QUrl recipeArchive(qint64 catalogueID)
{
    const QString base = ServiceAddress::catalogueBase();
    if (base.isEmpty())
        return QUrl();
    // The archive address is base + FilesPath + "/<id>.tgz", e.g. identifier 42 gives
    // "<base><FilesPath>/42.tgz".
    return QUrl(QStringLiteral("%1/%2.tgz").arg(base + FilesPath, QString::number(catalogueID)));
}

QString failureText(QNetworkReply::NetworkError error)
{
    // Several errors share one text; any error not listed yields an empty string.
    switch (error) {
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
        return QCoreApplication::translate("MJOnline", "Not connected to Internet");
    case QNetworkReply::HostNotFoundError:
        return QCoreApplication::translate("MJOnline",
                                           "Hostname lookup failed - check your DNS settings");
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::UnknownNetworkError:
        return QCoreApplication::translate(
            "MJOnline", "Could not connect to server - check your Internet connection");
    default:
        return QString();
    }
}

QNetworkReply *get(QNetworkAccessManager &network, const QUrl &url, qint64 maximumBytes,
                   int timeoutMilliseconds)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMilliseconds);
    // Redirects are followed unless one leads from HTTPS to HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = network.get(request);
    // The cap is checked on each progress report; abort() ends the reply with
    // OperationCanceledError, so its finished handler sees a failure. The reply is the context
    // object, so the connection ends with it.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, maximumBytes](qint64 received, qint64) {
                         if (received > maximumBytes)
                             reply->abort();
                     });
    return reply;
}

QNetworkReply *postForm(QNetworkAccessManager &network, const QUrl &url, const QByteArray &body,
                        int timeoutMilliseconds)
{
    QNetworkRequest request(url);
    // The same transfer timeout as get() applies, but the size of the answer is not capped.
    request.setTransferTimeout(timeoutMilliseconds);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    return network.post(request, body);
}

} // namespace OnlineService
