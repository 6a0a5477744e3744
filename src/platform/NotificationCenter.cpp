// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <QCoreApplication>
#include <QThread>

NotificationCenter::NotificationCenter()
    : m_mainThreadContext(std::make_unique<QObject>())
{
    // Without an application object the context stays on the constructing thread, and post() then
    // always delivers at once.
    if (QCoreApplication *application = QCoreApplication::instance())
        m_mainThreadContext->moveToThread(application->thread());
}

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

NotificationCenter::~NotificationCenter()
{
    // Disconnecting keeps an owner destroyed after the centre from calling into a dead centre
    // through the lambda that captures this.
    for (const auto &[owner, connection] : m_ownerConnections)
        QObject::disconnect(connection);
}

void NotificationCenter::addObserver(QObject *owner, const QString &name, Handler handler)
{
    auto observer = std::make_shared<Observer>();
    observer->owner = owner;
    observer->name = name;
    observer->handler = std::move(handler);
    std::lock_guard lock(m_mutex);
    m_observers.push_back(observer);
    // An owner gets only one destroyed() connection however many observers it adds. A null owner
    // gets none, so its observers leave only through removeObserver(nullptr).
    const bool connected = std::any_of(m_ownerConnections.begin(), m_ownerConnections.end(),
                                       [owner](const auto &entry) { return entry.first == owner; });
    if (owner && !connected) {
        m_ownerConnections.emplace_back(
            owner,
            QObject::connect(owner, &QObject::destroyed, [this, owner] { removeObserver(owner); }));
    }
}

void NotificationCenter::forgetOwner(QObject *owner)
{
    // Called with m_mutex held, once the owner has no observer left.
    for (auto it = m_ownerConnections.begin(); it != m_ownerConnections.end(); ++it) {
        if (it->first == owner) {
            QObject::disconnect(it->second);
            m_ownerConnections.erase(it);
            return;
        }
    }
}

void NotificationCenter::removeObserver(QObject *owner)
{
    std::vector<std::shared_ptr<Observer>> removed;
    {
        std::lock_guard lock(m_mutex);
        // stable_partition keeps the surviving observers in their original order. The removed ones
        // are copied out before the erase so their shared_ptrs keep them alive for deactivate().
        auto keep = std::stable_partition(m_observers.begin(), m_observers.end(),
                                          [owner](const auto &o) { return o->owner != owner; });
        removed.assign(keep, m_observers.end());
        m_observers.erase(keep, m_observers.end());
        forgetOwner(owner);
    }
    // Deactivation waits outside m_mutex. A handler running on another thread that calls into the
    // centre would otherwise block on m_mutex while this thread waits on its running lock, and
    // both threads would deadlock.
    deactivate(removed);
}

void NotificationCenter::removeObserver(QObject *owner, const QString &name)
{
    std::vector<std::shared_ptr<Observer>> removed;
    {
        std::lock_guard lock(m_mutex);
        auto keep =
            std::stable_partition(m_observers.begin(), m_observers.end(), [&](const auto &o) {
                return o->owner != owner || o->name != name;
            });
        removed.assign(keep, m_observers.end());
        m_observers.erase(keep, m_observers.end());
        // The destroyed() connection is dropped only when the owner has no observer left under any
        // name.
        if (std::none_of(m_observers.begin(), m_observers.end(),
                         [owner](const auto &o) { return o->owner == owner; }))
            forgetOwner(owner);
    }
    deactivate(removed);
}

void NotificationCenter::deactivate(const std::vector<std::shared_ptr<Observer>> &removed)
{
    // Waits for a delivery running on another thread to finish; a handler that
    // removes itself on its own thread passes through (the mutex is recursive).
    for (const auto &observer : removed) {
        // Taking the observer's running lock blocks until a handler call in progress returns.
        // Clearing active then stops any later delivery from a snapshot taken earlier.
        std::lock_guard running(observer->running);
        observer->active = false;
    }
}

void NotificationCenter::post(const QString &name, const QVariant &object)
{
    QObject *context = m_mainThreadContext.get();
    // Delivery is synchronous when there is no application or the caller is already on the
    // context's thread.
    if (QCoreApplication::instance() && QThread::currentThread() != context->thread()) {
        bool first = false;
        {
            std::lock_guard lock(m_queueMutex);
            // Only the post that finds the queue empty schedules deliverQueued(). Later posts join
            // the pending batch, which keeps their order.
            first = m_queued.empty();
            m_queued.push_back({name, object});
        }
        if (first)
            QMetaObject::invokeMethod(
                context, [this] { deliverQueued(); }, Qt::QueuedConnection);
        return;
    }
    deliver(name, object);
}

void NotificationCenter::deliverQueued()
{
    std::vector<Notification> queued;
    {
        std::lock_guard lock(m_queueMutex);
        // Swapping empties the queue under its lock. A post made while this batch is being
        // delivered starts a new batch and schedules a new call.
        queued.swap(m_queued);
    }
    for (const Notification &notification : queued)
        deliver(notification.name, notification.object);
}

void NotificationCenter::deliver(const QString &name, const QVariant &object)
{
    // Targets are snapshotted under m_mutex and handlers run without it, so a handler may add or
    // remove observers, including itself.
    std::vector<std::shared_ptr<Observer>> targets;
    {
        std::lock_guard lock(m_mutex);
        for (const auto &observer : m_observers) {
            if (observer->name == name)
                targets.push_back(observer);
        }
    }
    const Notification notification{name, object};
    for (const auto &observer : targets) {
        std::lock_guard running(observer->running);
        // An observer removed after the snapshot has active cleared and is skipped.
        if (observer->active)
            observer->handler(notification);
    }
}

int NotificationCenter::observerCount(const QString &name) const
{
    std::lock_guard lock(m_mutex);
    return int(std::count_if(m_observers.begin(), m_observers.end(),
                             [&](const auto &o) { return o->name == name; }));
}
