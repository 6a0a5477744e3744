// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Alerts.h"

#include "platform/Log.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <QCoreApplication>
#include <QMetaObject>

namespace {

// One shared instance of this holds all alert state, and every field is read and written only with
// the mutex held.
struct State
{
    std::mutex mutex;
    Alerts::Presenter presenter;
    std::deque<Alert> queue;
    bool presenting = false;        // the presenter holds an alert not yet dismissed
    bool deliveryScheduled = false; // a delivery waits in the main thread's event queue
};

State &state()
{
    // The instance is built on first use, from whichever thread calls first.
    static State instance;
    return instance;
}

void logAlert(const Alert &alert)
{
    mjLog(alert.informativeText.isEmpty()
              ? alert.messageText
              : alert.messageText + QStringLiteral(": ") + alert.informativeText);
}

// Declared early because scheduleDeliveryLocked queues a call to it.
void deliverNext();

// Caller holds the mutex.
void scheduleDeliveryLocked(State &s)
{
    // At most one delivery waits at a time. None is queued while an alert is shown or nothing
    // waits, and without an application instance the queue simply stays.
    if (s.deliveryScheduled || s.presenting || s.queue.empty())
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    s.deliveryScheduled = true;
    // The queued call on the application object makes deliverNext run later in the main thread's
    // event loop.
    QMetaObject::invokeMethod(
        app, [] { deliverNext(); }, Qt::QueuedConnection);
}

// Runs on the main thread.
void deliverNext()
{
    State &s = state();
    std::unique_lock lock(s.mutex);
    s.deliveryScheduled = false;
    if (s.presenting || s.queue.empty())
        return;
    const Alert alert = s.queue.front();
    s.queue.pop_front();
    // If the presenter was removed, the alert is logged without the lock held and the next one is
    // scheduled, so one alert is handled per event-loop turn.
    if (!s.presenter) {
        lock.unlock();
        logAlert(alert);
        lock.lock();
        scheduleDeliveryLocked(s);
        return;
    }
    s.presenting = true;
    // The presenter is copied and called without the lock. A modal presenter calls dismissed
    // before returning, and dismissed takes the mutex, which would deadlock if it were still held.
    const Alerts::Presenter presenter = s.presenter;
    lock.unlock();

    // The flag is shared by every copy of the callback, and exchange lets only the first call
    // clear presenting and schedule the next alert.
    auto done = std::make_shared<std::atomic_bool>(false);
    presenter(alert, [done] {
        if (done->exchange(true))
            return;
        State &s = state();
        std::lock_guard lock(s.mutex);
        s.presenting = false;
        scheduleDeliveryLocked(s);
    });
}

} // namespace

namespace Alerts {

void setPresenter(Presenter presenter)
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    s.presenter = std::move(presenter);
    scheduleDeliveryLocked(s);
}

bool hasPresenter()
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    return bool(s.presenter);
}

void post(const Alert &alert)
{
    State &s = state();
    std::unique_lock lock(s.mutex);
    if (!s.presenter || !QCoreApplication::instance()) {
        lock.unlock();
        logAlert(alert);
        return;
    }
    // Duplicates are looked for only among the waiting alerts. An alert equal to the one being
    // shown is queued again.
    if (std::find(s.queue.cbegin(), s.queue.cend(), alert) == s.queue.cend())
        s.queue.push_back(alert);
    scheduleDeliveryLocked(s);
}

int pendingCount()
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    return int(s.queue.size());
}

} // namespace Alerts
