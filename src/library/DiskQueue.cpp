// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/DiskQueue.h"

DiskQueue::DiskQueue(QObject *parent) : QObject(parent)
{
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(-1);
}

DiskQueue::~DiskQueue()
{
    m_pool.waitForDone();
}

void DiskQueue::enqueue(Job job)
{
    {
        QMutexLocker lock(&m_mutex);
        ++m_running;
    }
    m_pool.start([this, job = std::move(job)] {
        Apply apply = job();
        {
            QMutexLocker lock(&m_mutex);
            m_finished.append(std::move(apply));
            --m_running;
        }
        QMetaObject::invokeMethod(this, &DiskQueue::applyFinished, Qt::QueuedConnection);
    });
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
            QMutexLocker lock(&m_mutex);
            if (m_finished.isEmpty())
                break;
            apply = m_finished.takeFirst();
        }
        if (apply)
            apply();
    }
    m_applying = false;
}

void DiskQueue::waitForIdle()
{
    for (;;) {
        m_pool.waitForDone();
        applyFinished();
        QMutexLocker lock(&m_mutex);
        if (m_running == 0 && m_finished.isEmpty())
            return;
        if (m_applying)
            return; // called from inside an applied result: the outer loop finishes
    }
}

bool DiskQueue::isIdle() const
{
    QMutexLocker lock(&m_mutex);
    return m_running == 0 && m_finished.isEmpty();
}
