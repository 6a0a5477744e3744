// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <QObject>
#include <thread>

// The library's one writer: loading, saves, index writes and moves to the
// trash run here one at a time, in the order they were asked for, so no two
// of them ever touch one package at once. A job works on values it was given
// and returns what is to be done with its results; that runs on the thread
// that owns the queue (the main thread), in order, where the library changes
// its tables.
class DiskQueue : public QObject
{
    Q_OBJECT
public:
    using Apply = std::function<void()>;
    using Job = std::function<Apply()>;

    explicit DiskQueue(QObject *parent = nullptr);
    ~DiskQueue() override;

    void enqueue(Job job);
    // Runs every job to its end and applies the results on this thread,
    // including jobs that applying results enqueues.
    void waitForIdle();
    bool isIdle() const;

private:
    void run();
    void applyFinished();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    std::deque<Apply> m_finished;
    bool m_working = false;
    bool m_stopping = false;
    bool m_applying = false;
    std::thread m_thread; // started with the first job
};
