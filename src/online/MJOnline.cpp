// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/MJOnline.h"

#include "online/CatalogueList.h"
#include "online/OnlineService.h"
#include "online/ZipAdditions.h"
#include "platform/Defaults.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/Paths.h"
#include "platform/PropertyList.h"
#include "platform/ServiceAddress.h"

#include <atomic>
#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace {
// Points to the most recently constructed instance. A destructor clears it only while it still
// points to that instance, so destroying an older instance leaves a newer one in place.
std::atomic<MJOnline *> sharedOnline{nullptr};
// These keys live in the defaults. CACHESIZE is the size answer the cached list goes with,
// CACHESERVICE is the service base that list came from, and NEWRECIPES holds the IDs the last list
// update added.
const QString CacheSizeKey = QStringLiteral("CACHESIZE");
const QString CacheServiceKey = QStringLiteral("CACHESERVICE");
const QString NewRecipesKey = QStringLiteral("NEWRECIPES");
// The size answer is a short token.
constexpr qint64 MaximumSizeAnswer = 4096;
// The source-list mode that reloadIfShown compares against; a dismissed failure alert sets the
// mode to 0 instead.
constexpr int CatalogueMode = 1;
} // namespace

MJOnline::MJOnline(Defaults &defaults, NotificationCenter &center, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_center(center)
    , m_network(new QNetworkAccessManager(this))
{
    Files::createDirectoriesRecursively(Paths::cacheFolder());
    // Emptying the in-memory catalogue makes the next catalogSharedInstance call rebuild it from
    // the cache or the network.
    m_center.addObserver(this, Notifications::ClearCache,
                         [this](const Notification &) { m_catalogue.clear(); });
    sharedOnline.store(this);
}

MJOnline::~MJOnline()
{
    // The reply is disconnected before it is aborted, so the finished handler cannot run failed
    // and present an alert for an object being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    m_center.removeObserver(this);
    MJOnline *self = this;
    sharedOnline.compare_exchange_strong(self, nullptr);
}

MJOnline *MJOnline::sharedInstance()
{
    return sharedOnline.load();
}

QString MJOnline::connectionFailedText()
{
    return QCoreApplication::translate("MJOnline", "Online catalogue connection failed.");
}

QString MJOnline::unreadableListText()
{
    return QCoreApplication::translate("MJOnline",
                                       "The catalogue sent a list that could not be read.");
}

QString MJOnline::notConfiguredText()
{
    return QCoreApplication::translate("MJOnline", "No online catalogue is configured");
}

bool MJOnline::isConfigured() const
{
    return ServiceAddress::isCatalogueConfigured();
}

bool MJOnline::cacheIsUsable() const
{
    // A cache belongs to the service it came from: another service numbers
    // its recipes its own way.
    return QFile::exists(Paths::catalogCacheFile()) &&
           m_defaults.stringForKey(CacheServiceKey) == ServiceAddress::catalogueBase();
}

QVariantList MJOnline::readCache(bool *readable) const
{
    const std::optional<QVariant> cache = PropertyList::readFile(Paths::catalogCacheFile());
    *readable = cache && cache->typeId() == QMetaType::QVariantList;
    return *readable ? cache->toList() : QVariantList();
}

QList<MJRecipePtr> MJOnline::catalogSharedInstance()
{
    // The order is: the in-memory list, then an unconfigured service giving nothing, then a usable
    // cache, then the network.
    if (!m_catalogue.isEmpty())
        return m_catalogue;
    if (!isConfigured())
        return {};
    if (cacheIsUsable()) {
        bool readable = false;
        const QVariantList entries = readCache(&readable);
        if (readable) {
            m_catalogue = CatalogueList::recipes(entries);
            return m_catalogue;
        }
        mjLog(
            QStringLiteral("The catalogue cache '%1' could not be read; the list is fetched again.")
                .arg(Paths::catalogCacheFile()));
    }
    // loadUp only starts an asynchronous request, so this call usually returns an empty list. The
    // fetched list is cached later, and ReloadOutline invites the caller to ask again.
    loadUp();
    return m_catalogue;
}

QList<qint64> MJOnline::newRecipeIDs() const
{
    QList<qint64> ids;
    for (const QVariant &id : m_defaults.listForKey(NewRecipesKey))
        ids.append(id.toLongLong());
    return ids;
}

void MJOnline::setBusy(bool busy)
{
    m_center.post(Notifications::SetBusy, busy);
}

void MJOnline::reloadIfShown()
{
    if (m_hooks.sourceListMode && m_hooks.sourceListMode() == CatalogueMode)
        m_center.post(Notifications::ReloadOutline);
}

void MJOnline::loadUp()
{
    start(Request::Size);
}

void MJOnline::retrieveRecipeCache()
{
    start(Request::List);
}

void MJOnline::start(Request request)
{
    // Only one request runs at a time, and a call made while one is outstanding is ignored.
    if (m_reply || !isConfigured())
        return;
    setBusy(true);
    m_request = request;
    // A new size check forgets any size still waiting for its list.
    if (request == Request::Size)
        m_hasPendingSize = false;
    const QUrl url = OnlineService::endpoint(request == Request::Size ? OnlineService::SizePath
                                                                      : OnlineService::ListPath);
    const qint64 maximum =
        request == Request::Size ? MaximumSizeAnswer : qint64(ZipAdditions::MaximumLength);
    m_reply = OnlineService::get(*m_network, url, maximum);
    connect(m_reply, &QNetworkReply::finished, this, [this] {
        QNetworkReply *reply = m_reply;
        // m_reply and m_request are cleared before dispatching, because sizeFinished starts the
        // list request and start refuses while m_reply is set. deleteLater is used because this
        // code runs inside the reply's own signal.
        m_reply = nullptr;
        reply->deleteLater();
        const Request finishedRequest = m_request;
        m_request = Request::None;
        if (reply->error() != QNetworkReply::NoError) {
            mjLog(QStringLiteral("The catalogue request '%1' failed: %2")
                      .arg(reply->url().toString(), reply->errorString()));
            failed(OnlineService::failureText(reply->error()));
            return;
        }
        const QByteArray body = reply->readAll();
        if (finishedRequest == Request::Size)
            sizeFinished(body);
        else
            listFinished(body);
    });
}

void MJOnline::sizeFinished(const QByteArray &answer)
{
    const QString size = QString::fromUtf8(answer);
    // The sizes are compared as text. If "1234" is stored and "1234" is answered, and the cache is
    // from the current service, no list is downloaded.
    if (size == m_defaults.stringForKey(CacheSizeKey) && cacheIsUsable()) {
        reloadIfShown();
        setBusy(false);
        Q_EMIT finished(true);
        return;
    }
    // "CACHESIZE" takes the answer only once the list that goes with it is
    // cached: a list download that fails must not make the old cache look
    // current.
    m_pendingSize = size;
    m_hasPendingSize = true;
    // The size request ends before the list request begins, so the busy
    // marks pair up.
    setBusy(false);
    retrieveRecipeCache();
}

void MJOnline::listFinished(const QByteArray &body)
{
    const std::optional<QVariantList> entries = CatalogueList::fromTransferData(body);
    if (!entries) {
        // Nothing is cached from it: the old cache stays as it was.
        mjLog(QStringLiteral("The catalogue list could not be read (%1 bytes).").arg(body.size()));
        m_hasPendingSize = false;
        failed(unreadableListText());
        return;
    }
    const QString service = ServiceAddress::catalogueBase();
    // With no cache file at all, NEWRECIPES is left unchanged. With a file that is unusable or
    // unreadable, it is set to an empty list. Otherwise it gets the IDs the new list adds.
    if (QFile::exists(Paths::catalogCacheFile())) {
        bool readable = false;
        const QVariantList old = cacheIsUsable() ? readCache(&readable) : QVariantList();
        m_defaults.setValue(NewRecipesKey, readable ? CatalogueList::newIdentifiers(old, *entries)
                                                    : QVariantList());
    }
    // The service and the size are recorded only when the cache was written, so a failed write
    // does not mark an older file as current.
    if (!PropertyList::writeFile(Paths::catalogCacheFile(), *entries)) {
        mjLog(QStringLiteral("The catalogue cache could not be written to '%1'.")
                  .arg(Paths::catalogCacheFile()));
    } else {
        m_defaults.setValue(CacheServiceKey, service);
        if (m_hasPendingSize)
            m_defaults.setValue(CacheSizeKey, m_pendingSize);
    }
    m_hasPendingSize = false;
    // Clearing the in-memory list makes the next catalogSharedInstance call read the fresh cache.
    m_catalogue.clear();
    reloadIfShown();
    setBusy(false);
    Q_EMIT finished(true);
}

void MJOnline::failed(const QString &informativeText)
{
    setBusy(false);
    const OnlineAlert alert{connectionFailedText(), informativeText,
                            QCoreApplication::translate("MJOnline", "OK")};
    // The alert may be dismissed after this object is gone, so the handler holds a QPointer and
    // does nothing once the object has been destroyed.
    auto dismissed = [self = QPointer<MJOnline>(this)] {
        if (!self)
            return;
        if (self->m_hooks.setSourceListMode)
            self->m_hooks.setSourceListMode(0);
        self->m_center.post(Notifications::ReloadOutline);
    };
    if (m_hooks.presentAlert) {
        m_hooks.presentAlert(alert, dismissed);
    } else {
        mjLog(alert.informativeText.isEmpty()
                  ? alert.messageText
                  : alert.messageText + QLatin1Char(' ') + alert.informativeText);
        dismissed();
    }
    Q_EMIT finished(false);
}

void MJOnline::emptyCatalog(Defaults &defaults, NotificationCenter &center)
{
    QFile::remove(Paths::catalogCacheFile());
    // Blanking the size stops the next size answer from matching. The ClearCache notification
    // empties the in-memory catalogue of every observer.
    defaults.setValue(CacheSizeKey, QString());
    center.post(Notifications::ClearCache);
}
