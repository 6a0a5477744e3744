// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <vector>

struct Notification
{
    QString name;
    QVariant object;
};

// Named notifications between controllers. A notification posted on the main
// thread is delivered at once, on it; one posted on another thread is
// delivered on the main thread, in order, when its event loop next runs (or
// the centre is gone and it is dropped). An observer belongs to an owner: it is removed when the
// owner is destroyed or asks for it, and once removal returns its handler is
// not running on any thread and will not run again.
class NotificationCenter
{
public:
    using Handler = std::function<void(const Notification &)>;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter &) = delete;
    NotificationCenter &operator=(const NotificationCenter &) = delete;

    // The process's default centre.
    static NotificationCenter &defaultCenter();

    void addObserver(QObject *owner, const QString &name, Handler handler);
    void removeObserver(QObject *owner);
    void removeObserver(QObject *owner, const QString &name);

    void post(const QString &name, const QVariant &object = {});

    int observerCount(const QString &name) const;

private:
    struct Observer
    {
        QObject *owner = nullptr;
        QString name;
        Handler handler;
        std::recursive_mutex running;
        bool active = true;
    };
    void deactivate(const std::vector<std::shared_ptr<Observer>> &removed);
    void deliver(const QString &name, const QVariant &object);
    void deliverQueued();

    void forgetOwner(QObject *owner);

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Observer>> m_observers;
    // One connection to each owner's destroyed(), so its observers go with it.
    std::vector<std::pair<QObject *, QMetaObject::Connection>> m_ownerConnections;
    // Lives on the main thread; posts from other threads wait here for it.
    std::unique_ptr<QObject> m_mainThreadContext;
    std::mutex m_queueMutex;
    std::vector<Notification> m_queued;
};
