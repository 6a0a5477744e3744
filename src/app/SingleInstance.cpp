// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SingleInstance.h"

#include "platform/Log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {

// A request is a few paths; anything longer is not one of ours.
constexpr qint64 MaximumMessageSize = 1024 * 1024;
// handOver compares the whole reply byte for byte with this value, trailing newline included.
const QByteArray Answer = QByteArrayLiteral("ok\n");

QString runtimeFolder()
{
    // Falls back to the temporary folder when the platform reports no runtime location.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

} // namespace

SingleInstance::SingleInstance(const QString &dataDirectory, QObject *parent)
    : QObject(parent)
    , m_name(serverName(dataDirectory))
{
}

SingleInstance::~SingleInstance() = default;

// The canonical path resolves symbolic links and is empty for a directory that does not exist; in
// that case the cleaned absolute path is used instead. Hashing with SHA-256 and keeping 16 hex
// digits means different spellings of one directory share a single socket name.
QString SingleInstance::serverName(const QString &dataDirectory)
{
    const QFileInfo info(dataDirectory);
    QString path = info.canonicalFilePath();
    if (path.isEmpty())
        path = QDir::cleanPath(info.absoluteFilePath());
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256);
    return runtimeFolder() + QStringLiteral("/marjolen-") +
           QString::fromLatin1(hash.toHex().left(16));
}

// Empty arguments are skipped. A relative path is resolved against workingDirectory, so
// "recipes/../soup" in "/home/a" becomes "/home/a/soup".
SingleInstance::Request SingleInstance::requestFor(const QStringList &arguments,
                                                   const QString &workingDirectory)
{
    Request request;
    const QDir base(workingDirectory);
    for (const QString &argument : arguments) {
        if (argument.isEmpty())
            continue;
        // A path may hold a colon; only "scheme://" makes an address.
        if (!argument.contains(u"://")) {
            request.files.append(QDir::cleanPath(base.absoluteFilePath(argument)));
            continue;
        }
        const QUrl url(argument);
        const QString scheme = url.scheme().toLower();
        // Only http and https count as addresses here, unlike drops, which also accept ftp. File
        // URLs become paths, and anything else is logged and left out.
        if (url.isValid() && (scheme == u"http" || scheme == u"https"))
            request.addresses.append(url.toString());
        else if (url.isValid() && url.isLocalFile())
            request.files.append(QDir::cleanPath(url.toLocalFile()));
        else
            mjLog(QStringLiteral("'%1' is neither a file nor a web address; it was left out.")
                      .arg(argument));
    }
    return request;
}

// Returns nullopt when no instance accepts the connection within the timeout. The message is one
// newline-terminated line of compact JSON that carries this process's directory, so the receiver
// can resolve relative paths.
std::optional<int> SingleInstance::handOver(const QStringList &arguments, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return std::nullopt;
    const QJsonObject message{{QStringLiteral("arguments"), QJsonArray::fromStringList(arguments)},
                              {QStringLiteral("directory"), QDir::currentPath()}};
    socket.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
    socket.flush();
    QByteArray answer;
    // Reads until a newline arrives or a wait times out. Each wait gets the full timeout, so the
    // total time can exceed timeoutMs.
    while (!answer.endsWith('\n') && socket.waitForReadyRead(timeoutMs))
        answer += socket.readAll();
    if (answer != Answer) {
        mjLog(QStringLiteral("Marjolen is running on this library, but did not answer."));
        // Returns 1 when the reply is anything other than exactly "ok\n", including an empty reply
        // after a timeout.
        return 1;
    }
    return 0;
}

bool SingleInstance::listen()
{
    // The server is created and connected only once, so repeated calls reuse it.
    if (!m_server) {
        m_server = new QLocalServer(this);
        // Only this user may hand files over.
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            // Drains every pending connection. Each socket deletes itself on disconnect, and
            // receive runs at once because a whole request may already be buffered.
            while (QLocalSocket *socket = m_server->nextPendingConnection()) {
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QLocalSocket::readyRead, this,
                        [this, socket] { receive(socket); });
                receive(socket);
            }
        });
    }
    // Listening replaces a socket file of the same name, so ask first
    // whether one answers on it.
    QLocalSocket probe;
    probe.connectToServer(m_name);
    if (probe.waitForConnected(1000)) {
        mjLog(QStringLiteral("Another Marjolen listens on '%1'.").arg(m_name));
        return false;
    }
    // What is left is a socket of a run that ended without closing it.
    QLocalServer::removeServer(m_name);
    if (m_server->listen(m_name))
        return true;
    mjLog(
        QStringLiteral("Marjolen cannot listen on '%1': %2").arg(m_name, m_server->errorString()));
    return false;
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::openLater(const QStringList &arguments)
{
    // Arguments from this process's own command line are resolved against its current directory.
    const Request request = requestFor(arguments, QDir::currentPath());
    if (request.files.isEmpty() && request.addresses.isEmpty())
        return;
    // The signal is emitted from the event loop, not during this call, so slots connected after
    // openLater but before the loop runs still receive it.
    QTimer::singleShot(0, this, [this, request] { Q_EMIT openRequested(request); });
}

void SingleInstance::receive(QLocalSocket *socket)
{
    // Waits for a complete line. A sender that has buffered more than 1 MiB without a newline is
    // cut off.
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > MaximumMessageSize)
            socket->abort();
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(socket->readLine(MaximumMessageSize));
    // A line that is not a JSON object is aborted without an answer, so the sender's handOver
    // returns 1.
    if (!document.isObject()) {
        mjLog(QStringLiteral("A message that is not a Marjolen request came in; it was dropped."));
        socket->abort();
        return;
    }
    // The answer goes back before the request is handled. The disconnect then triggers the
    // socket's deleteLater.
    socket->write(Answer);
    socket->flush();
    socket->disconnectFromServer();
    const QJsonObject message = document.object();
    QStringList arguments;
    // Array values that are not strings turn into empty strings, which requestFor skips.
    for (const QJsonValue &value : message.value(QStringLiteral("arguments")).toArray())
        arguments.append(value.toString());
    const QString directory = message.value(QStringLiteral("directory")).toString();
    // A request without a directory resolves its relative paths against the home folder.
    Q_EMIT openRequested(requestFor(arguments, directory.isEmpty() ? QDir::homePath() : directory));
}
