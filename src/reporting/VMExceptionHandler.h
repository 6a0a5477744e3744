// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class Defaults;
class QNetworkAccessManager;
class QNetworkReply;

// The crash report panel's model. Every report is a file in "CrashReports"
// (written by the fatal-signal handler, or here for an exception caught in
// an event handler); one at a time is offered to the user, who may send it
// to the catalogue service with an address, a description and whether the
// problem can be reproduced, or dismiss it. Nothing is sent without the
// user's yes; a sent or dismissed report file is removed, one whose sending
// failed stays for a later try.
class VMExceptionHandler : public QObject
{
    Q_OBJECT
public:
    VMExceptionHandler(Defaults &defaults, const QString &reportsFolder, QObject *parent = nullptr);
    ~VMExceptionHandler() override;
    static VMExceptionHandler *sharedInstance();

    // An exception escaped an event handler: it is logged, written as a
    // report and offered at once, unless a report is on screen (then it is
    // only logged).
    void handleException(const std::exception &exception);
    void handleException(const QString &type, const QString &reason, const QList<void *> &frames);
    // Offers the oldest waiting report (at start).
    void offerPendingReports();

    bool handlingException() const { return m_handling; }
    QString reportPath() const { return m_reportPath; }

    // The panel's fields, filled when a report is offered; the window edits
    // them before send().
    struct Panel
    {
        QString email;       // "SHAREDEMAIL" to begin with
        QString text;        // what happened, with the application's name
        QString description; // starts as the prompt
        QString stackTrace;  // the report's text
        bool reproduce = false;
    };
    Panel &panel() { return m_panel; }

    // The panel's buttons.
    void send();
    void close();
    bool isSending() const { return m_reply != nullptr; }

    static QString applicationName();
    static QString panelText();

Q_SIGNALS:
    // Show the panel with the fields above.
    void panelRequested();
    void panelClosed();
    void sendFinished(bool succeeded);

private:
    void offer(const QString &path);
    void finish(bool removeReport);

    Defaults &m_defaults;
    QString m_folder;
    QNetworkAccessManager *m_network;
    QNetworkReply *m_reply = nullptr;
    Panel m_panel;
    bool m_handling = false;
    QString m_reportPath;
    // Reports whose sending failed in this run are not offered again in it.
    QSet<QString> m_keptForLater;
};
