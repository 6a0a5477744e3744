// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MJImportServiceProvider.h"
#include "platform/Log.h"

#include <QtTest>

class TestImportService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("handedOn");
        QTest::addColumn<QString>("logged");
        QTest::newRow("recipe") << u"Pancakes\n2 eggs"_qs << u"Pancakes\n2 eggs"_qs << QString();
        QTest::newRow("escaped unicode")
            << u"Cr\\u00e8me br\\u00fbl\\u00e9e"_qs << u"Crème brûlée"_qs << QString();
        QTest::newRow("home path")
            << u"~/Recipes/soup.txt"_qs << QString() << u"Path = ~/Recipes/soup.txt"_qs;
        QTest::newRow("Users path")
            << u"/Users/ann/soup.txt"_qs << QString() << u"Path = /Users/ann/soup.txt"_qs;
    }
    void text()
    {
        QFETCH(QString, text);
        QFETCH(QString, handedOn);
        QFETCH(QString, logged);
        LogCapture log;
        log.setQuiet(true);
        QStringList received;
        // The callback records every text it is given and returns 1, so a result of 1 from
        // importText shows the text was handed on and 0 shows it was not.
        const MJImportServiceProvider service([&received](const QString &t) {
            received.append(t);
            return 1;
        });
        QCOMPARE(service.importText(text), handedOn.isNull() ? 0 : 1);
        // A refused text must leave the list empty, not hold an empty string.
        QCOMPARE(received, handedOn.isNull() ? QStringList() : QStringList{handedOn});
        if (!logged.isEmpty())
            QVERIFY(log.contains(logged));
    }

    void noText()
    {
        bool called = false;
        const MJImportServiceProvider service([&called](const QString &) {
            called = true;
            return 1;
        });
        QString error;
        // std::nullopt is the case of a pasteboard without a string: the result is 0, the error
        // out-parameter gets the message and the callback is never reached.
        QCOMPARE(service.importText(std::nullopt, &error), 0);
        QCOMPARE(error, u"Error: Pasteboard doesn't contain a string."_qs);
        QVERIFY(!called);
    }
};

QTEST_GUILESS_MAIN(TestImportService)
#include "tst_importservice.moc"
