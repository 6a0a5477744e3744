// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/ImportAlerts.h"

#include "platform/Log.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <QCoreApplication>
#include <QMetaObject>

namespace {

struct State
{
    std::mutex mutex;
    ImportAlerts::Presenter presenter;
    std::deque<ImportAlert> queue;
    bool presenting = false;        // the presenter holds an alert not yet dismissed
    bool deliveryScheduled = false; // a delivery waits in the main thread's event queue
};

State &state()
{
    // A function-local static, so one State is created on first use from whichever thread comes
    // first and is shared by every function here.
    static State instance;
    return instance;
}

void logAlert(const ImportAlert &alert)
{
    mjLog(alert.informativeText.isEmpty()
              ? alert.messageText
              : alert.messageText + QStringLiteral(": ") + alert.informativeText);
}

void deliverNext();

// Caller holds the mutex.
void scheduleDeliveryLocked(State &s)
{
    // At most one delivery waits in the event queue, and none while an alert is on screen. Each
    // post and each dismissal call this again, which keeps alerts flowing one at a time.
    if (s.deliveryScheduled || s.presenting || s.queue.empty())
        return;
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application object no event loop can run a delivery, so the alert just stays
    // queued.
    if (!app)
        return;
    s.deliveryScheduled = true;
    QMetaObject::invokeMethod(
        app, [] { deliverNext(); }, Qt::QueuedConnection);
}

// Runs on the main thread.
void deliverNext()
{
    State &s = state();
    std::unique_lock lock(s.mutex);
    // Cleared first, so that the rescheduling below, or a later post, can queue the next delivery.
    s.deliveryScheduled = false;
    if (s.presenting || s.queue.empty())
        return;
    const ImportAlert alert = s.queue.front();
    s.queue.pop_front();
    if (!s.presenter) {
        // The mutex is released around logging and around the presenter call, so neither can
        // deadlock against a post or a dismissal that takes the same mutex.
        lock.unlock();
        logAlert(alert);
        lock.lock();
        scheduleDeliveryLocked(s);
        return;
    }
    s.presenting = true;
    const ImportAlerts::Presenter presenter = s.presenter;
    lock.unlock();

    // The flag is shared by every copy of the callback, so only the first dismissal clears
    // presenting and schedules the next alert.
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

namespace ImportAlerts {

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

void post(const ImportAlert &alert)
{
    State &s = state();
    std::unique_lock lock(s.mutex);
    // With no presenter or no application, nothing could ever deliver the alert, so it is logged
    // at once instead of queued.
    if (!s.presenter || !QCoreApplication::instance()) {
        lock.unlock();
        logAlert(alert);
        return;
    }
    s.queue.push_back(alert);
    scheduleDeliveryLocked(s);
}

int pendingCount()
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    return int(s.queue.size());
}

} // namespace ImportAlerts
