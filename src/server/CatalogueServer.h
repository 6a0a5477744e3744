// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/CatalogueStore.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QTcpServer>

// Accepts connections for the catalogue server and watches each one's bytes
// (RequestLimiter) before the HTTP server reads them: an oversized request
// is answered with its status and the connection closed; a connection idle
// for IdleTimeout is closed.
class GuardedTcpServer : public QTcpServer
{
    Q_OBJECT
public:
    using QTcpServer::QTcpServer;
    static constexpr int IdleTimeout = 60000;

protected:
    void incomingConnection(qintptr descriptor) override;
};

// The catalogue over HTTP: the size token, the list and the recipe archives
// for downloading; shared recipes and crash reports received. Requests are
// handled one after the other on the server's thread.
class CatalogueServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    explicit CatalogueServer(CatalogueStore &store, QObject *parent = nullptr);

    // The port listened on, 0 when listening failed.
    quint16 listenOn(const QHostAddress &address, quint16 port);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    CatalogueStore &m_store;
};
