// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// One Marjolen per library. The Marjolen that holds a data directory listens
// on a local socket named for it, in the user's runtime folder; a later start
// on the same data directory hands its arguments (files, web addresses) over
// and ends, and the running one imports them and comes forward.
//
// The message is one line of JSON, {"arguments": [...], "directory": "..."}
// (the sender's working folder, against which relative paths are read); the
// answer is the line "ok".
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // What a start asks for: files to open and web addresses to download.
    // Neither: only bring the window forward.
    struct Request
    {
        QStringList files;
        QStringList addresses;
    };

    explicit SingleInstance(const QString &dataDirectory, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket's path: "marjolen-" and a hash of the data directory's
    // canonical path, in the runtime folder.
    static QString serverName(const QString &dataDirectory);
    // Arguments read as a request: http and https addresses are downloaded,
    // file addresses and paths (relative ones against workingDirectory) opened.
    static Request requestFor(const QStringList &arguments, const QString &workingDirectory);

    // Hands the arguments to the Marjolen running on this data directory. The
    // exit status for this start when one answered (0: it took them); nothing
    // when none runs.
    std::optional<int> handOver(const QStringList &arguments, int timeoutMs = 10000) const;
    // Listens for later starts; a socket left behind by a run that crashed is
    // taken over. False (logged) when another Marjolen answers on it or the
    // socket cannot be made.
    bool listen();
    bool isListening() const;
    // This start's own arguments, delivered as openRequested once the event
    // loop runs (and only when they ask for something).
    void openLater(const QStringList &arguments);

Q_SIGNALS:
    void openRequested(const SingleInstance::Request &request);

private:
    void receive(QLocalSocket *socket);

    QString m_name;
    QLocalServer *m_server = nullptr;
};
