// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StatusLine.h"

#include <QThread>
#include <QtTest>

class TestStatusLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void countText_data();
    void countText();
    void messageGivesWayToTheCount();
    void messageWithoutClearStays();
    void textsPostedFromAnotherThreadArrive();
};

void TestStatusLine::countText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << QStringLiteral("0 Recipes");
    QTest::newRow("one") << 1 << QStringLiteral("1 Recipe");
    QTest::newRow("many") << 12 << QStringLiteral("12 Recipes");
}

void TestStatusLine::countText()
{
    QFETCH(int, count);
    // recipeCountText uses "Recipe" only for a count of 1, and "Recipes" for 0 and for 12.
    QTEST(StatusLine::recipeCountText(count), "text");
}

void TestStatusLine::messageGivesWayToTheCount()
{
    // The second argument is the delay after which a message gives way to the count text. Here the
    // delay is 100 ms and the count function returns 12.
    StatusLine line([] { return 12; }, 100);
    line.updateStatus(QStringLiteral("Saved"));
    QCOMPARE(line.text(), QStringLiteral("Saved"));
    QTRY_COMPARE_WITH_TIMEOUT(line.text(), QStringLiteral("12 Recipes"), 2000);

    // A newer message restarts the wait.
    QSignalSpy changed(&line, &StatusLine::textChanged);
    line.updateStatus(QStringLiteral("First"));
    // "Second" arrives about 60 ms after "First", and no change follows in the next 60 ms. That is
    // about 120 ms after "First", past the 100 ms delay, so the newer message must have restarted
    // the wait.
    QVERIFY(!changed.wait(60));
    line.updateStatus(QStringLiteral("Second"));
    QVERIFY(!changed.wait(60));
    QCOMPARE(line.text(), QStringLiteral("Second"));
    QTRY_COMPARE_WITH_TIMEOUT(line.text(), QStringLiteral("12 Recipes"), 2000);
}

void TestStatusLine::messageWithoutClearStays()
{
    StatusLine line([] { return 1; }, 50);
    line.updateStatus(QStringLiteral("Loading"));
    // The no-clear message replaces "Loading" and cancels its pending clear. After 200 ms, four
    // times the 50 ms delay, it is still shown, until clearStatusBar brings back "1 Recipe".
    line.updateStatusNoClear(QStringLiteral("Importing 3 of 10"));
    QSignalSpy changed(&line, &StatusLine::textChanged);
    QVERIFY(!changed.wait(200));
    QCOMPARE(line.text(), QStringLiteral("Importing 3 of 10"));
    line.clearStatusBar();
    QCOMPARE(line.text(), QStringLiteral("1 Recipe"));
}

void TestStatusLine::textsPostedFromAnotherThreadArrive()
{
    // The 10000 ms delay keeps the count text from appearing during the test. postUpdate is called
    // on the worker thread, and QTRY_COMPARE runs the event loop until the text arrives on this
    // one.
    StatusLine line([] { return 2; }, 10000);
    QThread *worker = QThread::create([&line] { line.postUpdate(QStringLiteral("Loaded")); });
    worker->start();
    QVERIFY(worker->wait(5000));
    delete worker;
    QTRY_COMPARE(line.text(), QStringLiteral("Loaded"));
}

QTEST_GUILESS_MAIN(TestStatusLine)
#include "tst_statusline.moc"
