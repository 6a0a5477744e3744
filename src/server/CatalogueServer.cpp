// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/CatalogueServer.h"

#include "online/SharePayload.h"
#include "platform/Log.h"
#include "reporting/CrashReportBody.h"
#include "server/CatalogueRoutes.h"
#include "server/RequestLimiter.h"

#include <QDateTime>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>
#include <QTimer>

namespace {

using Status = QHttpServerResponder::StatusCode;

// Every status answer the server writes itself goes out as plain UTF-8 text.
void respond(QHttpServerResponder &responder, Status status, const QByteArray &text)
{
    responder.write(text, QByteArrayLiteral("text/plain; charset=utf-8"), status);
}

// The whole file is read into memory and sent in one write. A file that cannot be opened, such as
// an archive for an ID with no .tgz, is answered 404 rather than 500.
void serveFile(QHttpServerResponder &responder, const QString &path, const QByteArray &type)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        respond(responder, Status::NotFound, QByteArrayLiteral("Not found\n"));
        return;
    }
    responder.write(file.readAll(), type, Status::Ok);
}

} // namespace

// Each accepted socket gets its own RequestLimiter, which is given bodyLimit to choose a limit per
// request. It also gets an idle timer parented to the socket, so the timer goes away with it.
void GuardedTcpServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    auto limiter = std::make_shared<RequestLimiter>(&CatalogueRoutes::bodyLimit);
    auto *idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->setInterval(IdleTimeout);
    // When no byte has been read or written for IdleTimeout ms, the socket is aborted without a
    // reply.
    connect(idle, &QTimer::timeout, socket, &QTcpSocket::abort);
    idle->start();
    // Connected before the HTTP server's own reader, so this sees every new
    // byte first.
    connect(socket, &QTcpSocket::readyRead, socket, [socket, limiter, idle] {
        // Any incoming data counts as activity and restarts the idle countdown.
        idle->start();
        if (socket->state() != QAbstractSocket::ConnectedState) {
            socket->abort();
            return;
        }
        // peek leaves the bytes in the socket buffer, so the HTTP server's reader still gets all
        // of them afterwards.
        const RequestLimiter::Verdict verdict =
            limiter->feed(socket->peek(socket->bytesAvailable()));
        if (verdict == RequestLimiter::Verdict::Continue)
            return;
        // The verdict's canned response is flushed before disconnecting, so the client sees the
        // status instead of a bare reset.
        socket->write(RequestLimiter::response(verdict));
        socket->flush();
        socket->disconnectFromHost();
    });
    // Outgoing bytes also restart the timer, so a slow download that is still being written is not
    // cut off as idle.
    connect(socket, &QTcpSocket::bytesWritten, idle, [idle] { idle->start(); });
    // QTcpServer announces the connection once this returns.
    addPendingConnection(socket);
}

CatalogueServer::CatalogueServer(CatalogueStore &store, QObject *parent)
    : QAbstractHttpServer(parent)
    , m_store(store)
{
}

// The GuardedTcpServer is parented to this server and is deleted here if listen fails. With port 0
// the system picks a free port, and serverPort returns the one chosen.
quint16 CatalogueServer::listenOn(const QHostAddress &address, quint16 port)
{
    auto *tcp = new GuardedTcpServer(this);
    if (!tcp->listen(address, port)) {
        mjLog(QStringLiteral("Cannot listen on %1 port %2: %3")
                  .arg(address.toString())
                  .arg(port)
                  .arg(tcp->errorString()));
        delete tcp;
        return 0;
    }
    bind(tcp);
    return tcp->serverPort();
}

// Requests are routed by path first, giving 404, and then the method must match the route's,
// giving 405. For example, a GET to post.php or a POST to size.php gets 405. Every known route is
// answered here and returns true.
bool CatalogueServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    const CatalogueRoutes::Route route = CatalogueRoutes::match(request.url().path());
    if (route.kind == CatalogueRoutes::Kind::Unknown) {
        respond(responder, Status::NotFound, QByteArrayLiteral("Not found\n"));
        return true;
    }
    const bool post = request.method() == QHttpServerRequest::Method::Post;
    if (post != (CatalogueRoutes::methodFor(route.kind) == "POST")) {
        respond(responder, Status::MethodNotAllowed, QByteArrayLiteral("Method not allowed\n"));
        return true;
    }
    switch (route.kind) {
    case CatalogueRoutes::Kind::Size:
        serveFile(responder, m_store.sizeFile(), QByteArrayLiteral("text/plain; charset=utf-8"));
        return true;
    case CatalogueRoutes::Kind::List:
        serveFile(responder, m_store.listFile(), QByteArrayLiteral("application/octet-stream"));
        return true;
    case CatalogueRoutes::Kind::Archive:
        serveFile(responder, m_store.archiveFile(route.catalogueID),
                  QByteArrayLiteral("application/gzip"));
        return true;
    case CatalogueRoutes::Kind::Share: {
        // This checks the parsed body against the route's limit, on top of the per-connection
        // RequestLimiter.
        if (request.body().size() > CatalogueRoutes::ShareLimit) {
            respond(responder, Status::PayloadTooLarge, QByteArrayLiteral("Too large\n"));
            return true;
        }
        const std::optional<SharePayload::Share> share = SharePayload::parse(request.body());
        if (!share) {
            respond(responder, Status::BadRequest, QByteArrayLiteral("Not a shared recipe\n"));
            return true;
        }
        // The recipes of one share are stored one after another. At the first failure the request
        // gets 500, and the recipes already stored stay pending.
        QStringList stored;
        for (const MJRecipe &recipe : share->recipes) {
            QString error;
            const QString id = m_store.addPending(recipe, share->sender, &error);
            if (id.isEmpty()) {
                mjLog(QStringLiteral("A shared recipe from %1 could not be stored: %2")
                          .arg(share->sender, error));
                respond(responder, Status::InternalServerError,
                        QByteArrayLiteral("Could not store the recipe\n"));
                return true;
            }
            stored.append(id);
        }
        mjLog(QStringLiteral("Received %1 shared recipe(s) from %2: %3")
                  .arg(stored.size())
                  .arg(share->sender, stored.join(QStringLiteral(", "))));
        respond(responder, Status::Ok, QByteArrayLiteral("Thank you\n"));
        return true;
    }
    case CatalogueRoutes::Kind::CrashReport: {
        if (request.body().size() > CatalogueRoutes::CrashReportLimit) {
            respond(responder, Status::PayloadTooLarge, QByteArrayLiteral("Too large\n"));
            return true;
        }
        const std::optional<CrashReportBody::Received> report =
            CrashReportBody::parse(request.body());
        if (!report) {
            respond(responder, Status::BadRequest, QByteArrayLiteral("Not a crash report\n"));
            return true;
        }
        // The stored report gets its application and the UTC time of receipt in ISO form
        // prepended.
        const QString text =
            QStringLiteral("Application: %1\nReceived: %2\n\n%3")
                .arg(report->application, QDateTime::currentDateTimeUtc().toString(Qt::ISODate),
                     report->text);
        const QString path = m_store.addCrashReport(text);
        if (path.isEmpty()) {
            respond(responder, Status::InternalServerError,
                    QByteArrayLiteral("Could not store the report\n"));
            return true;
        }
        mjLog(QStringLiteral("Received a crash report: %1").arg(path));
        respond(responder, Status::Ok, QByteArrayLiteral("Thank you\n"));
        return true;
    }
    case CatalogueRoutes::Kind::Unknown:
        break;
    }
    return false;
}

// Requests the base server does not pass to handleRequest are also answered with a plain 404.
void CatalogueServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    respond(responder, Status::NotFound, QByteArrayLiteral("Not found\n"));
}
