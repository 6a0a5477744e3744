// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/NotificationCenter.h"

#include <memory>
#include <QThread>
#include <QtTest>

// Each test makes its own NotificationCenter and an owner QObject whose lifetime bounds the
// observers registered for it.
class TestNotificationCenter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deliversToObserversOfTheName();
    void deliversOnTheMainThreadInOrder();
    void observersEndWithTheirOwner();
    void removalDropsQueuedDeliveries();
    void handlerMayRemoveItself();
};

void TestNotificationCenter::deliversToObserversOfTheName()
{
    NotificationCenter center;
    QObject owner;
    QVariantList seen;
    // Observers are matched by name. The posted object arrives as n.object, and a post without one
    // gives an invalid QVariant, so the "Other" observer never adds -1.
    center.addObserver(&owner, QStringLiteral("Reload Outline Notification"),
                       [&seen](const Notification &n) { seen.append(n.object); });
    center.addObserver(&owner, QStringLiteral("Other"),
                       [&seen](const Notification &) { seen.append(-1); });
    center.post(QStringLiteral("Reload Outline Notification"), 7);
    center.post(QStringLiteral("Reload Outline Notification"));
    QCOMPARE(seen, (QVariantList{7, QVariant()}));
}

void TestNotificationCenter::deliversOnTheMainThreadInOrder()
{
    // Loading and saving post from the disk queue's thread; observers (the
    // status line, the window) only ever run on the main thread.
    NotificationCenter center;
    QObject owner;
    QStringList seen;
    QList<QThread *> threads;
    center.addObserver(&owner, QStringLiteral("Update Status Bar Notification"),
                       [&](const Notification &n) {
                           seen.append(n.object.toString());
                           threads.append(QThread::currentThread());
                       });
    // QThread::create runs the lambda on a new thread, which posts three times in order.
    std::unique_ptr<QThread> poster(QThread::create([&center] {
        for (const char *text : {"one", "two", "three"})
            center.post(QStringLiteral("Update Status Bar Notification"),
                        QString::fromLatin1(text));
    }));
    poster->start();
    // Even after the poster has finished, seen is still empty: posts from another thread are
    // queued for the main thread, not run on the poster.
    QVERIFY(poster->wait(5000));
    QVERIFY(seen.isEmpty());
    // QTRY_COMPARE keeps processing events until the queued deliveries arrive, and they must
    // arrive in posting order.
    QTRY_COMPARE(
        seen, (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}));
    QCOMPARE(threads, (QList<QThread *>(3, QThread::currentThread())));
}

void TestNotificationCenter::observersEndWithTheirOwner()
{
    NotificationCenter center;
    int calls = 0;
    auto owner = std::make_unique<QObject>();
    QObject other;
    center.addObserver(owner.get(), QStringLiteral("N"),
                       [&calls](const Notification &) { ++calls; });
    center.addObserver(owner.get(), QStringLiteral("M"),
                       [&calls](const Notification &) { ++calls; });
    center.addObserver(&other, QStringLiteral("N"),
                       [&calls](const Notification &) { calls += 10; });
    // Destroying the owner drops both of its observers. Only `other`'s observer runs, adding 10
    // once.
    owner.reset();
    center.post(QStringLiteral("N"));
    center.post(QStringLiteral("M"));
    QCOMPARE(calls, 10);
    // Removing by owner and name leaves no observer for "N".
    center.removeObserver(&other, QStringLiteral("N"));
    QCOMPARE(center.observerCount(QStringLiteral("N")), 0);
}

void TestNotificationCenter::removalDropsQueuedDeliveries()
{
    NotificationCenter center;
    auto owner = std::make_unique<QObject>();
    int calls = 0;
    center.addObserver(owner.get(), QStringLiteral("Later"),
                       [&calls](const Notification &) { ++calls; });
    std::unique_ptr<QThread> poster(
        QThread::create([&center] { center.post(QStringLiteral("Later")); }));
    poster->start();
    QVERIFY(poster->wait(5000));
    // The post is queued while the owner lives. Destroying the owner before events are processed
    // must discard that queued delivery, so calls stays 0.
    owner.reset();
    QCoreApplication::processEvents();
    QCOMPARE(calls, 0);
}

void TestNotificationCenter::handlerMayRemoveItself()
{
    NotificationCenter center;
    QObject owner;
    int calls = 0;
    center.addObserver(&owner, QStringLiteral("Once"), [&](const Notification &) {
        ++calls;
        // The handler removes its own observer while it is being called. The second post then
        // finds nothing, so calls stays at 1.
        center.removeObserver(&owner);
    });
    center.post(QStringLiteral("Once"));
    center.post(QStringLiteral("Once"));
    QCOMPARE(calls, 1);
}

QTEST_GUILESS_MAIN(TestNotificationCenter)
#include "tst_notificationcenter.moc"
