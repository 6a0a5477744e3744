// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/NotificationCenter.h"

#include <QThread>
#include <QtTest>

#include <atomic>

class TestNotificationCenter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deliversToObserversOfTheName();
    void deliversOnThePostingThread();
    void observersEndWithTheirOwner();
    void removalWaitsForARunningDelivery();
    void handlerMayRemoveItself();
};

void TestNotificationCenter::deliversToObserversOfTheName()
{
    NotificationCenter center;
    QObject owner;
    QVariantList seen;
    center.addObserver(&owner, QStringLiteral("Reload Outline Notification"),
                       [&seen](const Notification &n) { seen.append(n.object); });
    center.addObserver(&owner, QStringLiteral("Other"), [&seen](const Notification &) { seen.append(-1); });
    center.post(QStringLiteral("Reload Outline Notification"), 7);
    center.post(QStringLiteral("Reload Outline Notification"));
    QCOMPARE(seen, (QVariantList{7, QVariant()}));
}

void TestNotificationCenter::deliversOnThePostingThread()
{
    NotificationCenter center;
    QObject owner;
    std::atomic<QThread *> deliveredOn{nullptr};
    center.addObserver(&owner, QStringLiteral("Update Status Bar Notification"),
                       [&](const Notification &) { deliveredOn = QThread::currentThread(); });
    QThread *poster = QThread::create([&center] {
        center.post(QStringLiteral("Update Status Bar Notification"), QStringLiteral("Loading"));
    });
    poster->start();
    QVERIFY(poster->wait(5000));
    QCOMPARE(deliveredOn.load(), poster);
    delete poster;
}

void TestNotificationCenter::observersEndWithTheirOwner()
{
    NotificationCenter center;
    int calls = 0;
    auto owner = std::make_unique<QObject>();
    QObject other;
    center.addObserver(owner.get(), QStringLiteral("N"), [&calls](const Notification &) { ++calls; });
    center.addObserver(owner.get(), QStringLiteral("M"), [&calls](const Notification &) { ++calls; });
    center.addObserver(&other, QStringLiteral("N"), [&calls](const Notification &) { calls += 10; });
    owner.reset();
    center.post(QStringLiteral("N"));
    center.post(QStringLiteral("M"));
    QCOMPARE(calls, 10);
    center.removeObserver(&other, QStringLiteral("N"));
    QCOMPARE(center.observerCount(QStringLiteral("N")), 0);
}

void TestNotificationCenter::removalWaitsForARunningDelivery()
{
    NotificationCenter center;
    QObject owner;
    std::atomic<bool> entered{false};
    std::atomic<bool> finished{false};
    center.addObserver(&owner, QStringLiteral("Slow"), [&](const Notification &) {
        entered = true;
        QThread::msleep(200);
        finished = true;
    });
    QThread *poster = QThread::create([&center] { center.post(QStringLiteral("Slow")); });
    poster->start();
    QTRY_VERIFY(entered.load());
    center.removeObserver(&owner);
    // Once removal returns, the handler is done and will not run again.
    QVERIFY(finished.load());
    QVERIFY(poster->wait(5000));
    delete poster;
}

void TestNotificationCenter::handlerMayRemoveItself()
{
    NotificationCenter center;
    QObject owner;
    int calls = 0;
    center.addObserver(&owner, QStringLiteral("Once"), [&](const Notification &) {
        ++calls;
        center.removeObserver(&owner);
    });
    center.post(QStringLiteral("Once"));
    center.post(QStringLiteral("Once"));
    QCOMPARE(calls, 1);
}

QTEST_GUILESS_MAIN(TestNotificationCenter)
#include "tst_notificationcenter.moc"
