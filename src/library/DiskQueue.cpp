// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/DiskQueue.h"

DiskQueue::DiskQueue(QObject *parent)
    : QObject(parent)
{
}

// Setting m_stopping only lets run() return once m_jobs is empty, so destruction blocks until
// every enqueued job has run.
DiskQueue::~DiskQueue()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void DiskQueue::enqueue(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        // The worker is started under the lock, so two racing first calls start only one thread.
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_changed.notify_all();
}

void DiskQueue::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        // Everything asked for is done before the queue goes.
        if (m_jobs.empty())
            return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // m_working is set before unlocking, so waitForIdle never sees an empty queue while a job
        // is still running.
        m_working = true;
        lock.unlock();
        // The job runs without the lock, so enqueue and isIdle are not held up by disk work.
        Apply apply = job();
        lock.lock();
        m_working = false;
        m_finished.push_back(std::move(apply));
        m_changed.notify_all();
        // The results are applied on the queue's own thread. Several queued calls may run, but the
        // first drains m_finished and the later ones find it empty.
        QMetaObject::invokeMethod(this, &DiskQueue::applyFinished, Qt::QueuedConnection);
    }
}

void DiskQueue::applyFinished()
{
    // An applied result may wait for the queue itself; the outer call goes on
    // with what is left.
    if (m_applying)
        return;
    m_applying = true;
    for (;;) {
        Apply apply;
        {
            std::lock_guard lock(m_mutex);
            if (m_finished.empty())
                break;
            // The result is taken under the lock but run outside it, so an applied result can
            // itself enqueue jobs.
            apply = std::move(m_finished.front());
            m_finished.pop_front();
        }
        if (apply)
            apply();
    }
    m_applying = false;
}

// Applying results can enqueue more jobs, so the loop waits, applies and checks again until
// nothing is queued, running or unapplied.
void DiskQueue::waitForIdle()
{
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_jobs.empty() && !m_working; });
        }
        applyFinished();
        std::lock_guard lock(m_mutex);
        if (m_jobs.empty() && !m_working && m_finished.empty())
            return;
        if (m_applying)
            return; // called from inside an applied result: the outer loop finishes
    }
}

bool DiskQueue::isIdle() const
{
    std::lock_guard lock(m_mutex);
    return m_jobs.empty() && !m_working && m_finished.empty();
}
