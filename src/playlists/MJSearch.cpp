// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlists/MJSearch.h"

#include "platform/Errors.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"

#include <atomic>
#include <QThread>

namespace {
// Holds the most recently constructed instance. The destructor clears it only while it still
// points at that instance, so a newer instance stays registered.
std::atomic<MJSearch *> sharedSearch{nullptr};
}

MJSearch::MJSearch(NotificationCenter &center, QObject *parent)
    : QObject(parent)
    , m_center(center)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(DelayMilliseconds);
    // Each controlTextDidChange restarts this single-shot 200 ms timer, so only text left
    // unchanged that long is applied, read from m_fieldText when the timer fires.
    connect(&m_timer, &QTimer::timeout, this, [this] { handleSetSearchTerms(m_fieldText); });
    m_center.addObserver(this, Notifications::SetSearchTerms, [this](const Notification &n) {
        const QString text = n.object.toString();
        // The notification may come from another thread: the handler runs at once when already on
        // this object's thread and is queued onto it otherwise.
        QMetaObject::invokeMethod(
            this,
            [this, text] {
                m_fieldText = text;
                Q_EMIT fieldTextSet(text);
                handleSetSearchTerms(text);
            },
            QThread::currentThread() == thread() ? Qt::DirectConnection : Qt::QueuedConnection);
    });
    sharedSearch.store(this);
}

MJSearch::~MJSearch()
{
    m_center.removeObserver(this);
    MJSearch *self = this;
    sharedSearch.compare_exchange_strong(self, nullptr);
}

MJSearch *MJSearch::sharedInstance()
{
    return sharedSearch.load();
}

void MJSearch::setSearchFieldTerms(const std::optional<QString> &terms)
{
    if (!terms)
        throw InvalidArgumentError(QStringLiteral("A nil search terms string was passed in."));
    m_terms = *terms;
}

void MJSearch::controlTextDidChange(const QString &text)
{
    m_fieldText = text;
    m_timer.start();
}

void MJSearch::handleSetSearchTerms(const QString &terms)
{
    setSearchFieldTerms(terms);
    // One character finds too much to be worth showing while typing.
    if (terms.size() == 1)
        return;
    m_center.post(Notifications::ReloadOutline);
}
