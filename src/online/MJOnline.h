// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <functional>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

class Defaults;
class NotificationCenter;
class QNetworkAccessManager;
class QNetworkReply;

// The alert a failed catalogue request shows: "Online catalogue connection
// failed." with an informative text chosen by the kind of failure.
struct OnlineAlert
{
    QString messageText;
    QString informativeText;
    QString buttonTitle;
};

// What the catalogue asks of the source list and the window above it. Every
// hook may be empty (the command-line tool, tests).
struct OnlineHooks
{
    // The source list's mode (1: it shows the online catalogue).
    std::function<int()> sourceListMode;
    std::function<void(int)> setSourceListMode;
    // Shows the alert; `dismissed` runs when the user closed it. Without a
    // presenter the alert is logged and counts as dismissed at once.
    std::function<void(const OnlineAlert &, std::function<void()> dismissed)> presentAlert;
};

// The online catalogue's list: the size check, the list download and its
// cache ("Cache/catalogCache"), and the catalogue's recipes in memory. One
// request runs at a time; each is announced with "Set Busy Notification"
// (true, then false when it ends).
class MJOnline : public QObject
{
    Q_OBJECT
public:
    // Makes the "Cache" folder and observes "Clear Cache Notification".
    MJOnline(Defaults &defaults, NotificationCenter &center, QObject *parent = nullptr);
    ~MJOnline() override;
    static MJOnline *sharedInstance();

    void setHooks(OnlineHooks hooks) { m_hooks = std::move(hooks); }

    // The catalogue's recipes: those in memory, else those of the cache (no
    // request made), else none for now while the list is fetched (the
    // source list is reloaded when it has come). None, and no request, when
    // no catalogue service is configured.
    QList<MJRecipePtr> catalogSharedInstance();
    bool isConfigured() const;
    bool isLoading() const { return m_reply != nullptr; }
    // The catalogue identifiers marked new ("NEWRECIPES").
    QList<qint64> newRecipeIDs() const;

    // The size request: the list is fetched when the catalogue changed or
    // there is no cache.
    void loadUp();
    // The list request.
    void retrieveRecipeCache();

    // Empties the catalogue: the cache file goes, "CACHESIZE" is emptied and
    // "Clear Cache Notification" posted (every MJOnline forgets its list).
    static void emptyCatalog(Defaults &defaults, NotificationCenter &center);

    static QString connectionFailedText();
    static QString unreadableListText();
    // The catalogue row's text when no catalogue service is configured.
    static QString notConfiguredText();

Q_SIGNALS:
    // A request chain has ended (the size check alone, or with the list);
    // succeeded is false after a failure alert.
    void finished(bool succeeded);

private:
    enum class Request { None, Size, List };
    void start(Request request);
    void sizeFinished(const QByteArray &answer);
    void listFinished(const QByteArray &body);
    void failed(const QString &informativeText);
    void setBusy(bool busy);
    void reloadIfShown();
    bool cacheIsUsable() const;
    QVariantList readCache(bool *readable) const;

    Defaults &m_defaults;
    NotificationCenter &m_center;
    OnlineHooks m_hooks;
    QNetworkAccessManager *m_network;
    QNetworkReply *m_reply = nullptr;
    Request m_request = Request::None;
    // The size answer that the list being fetched goes with.
    QString m_pendingSize;
    bool m_hasPendingSize = false;
    QList<MJRecipePtr> m_catalogue;
};
