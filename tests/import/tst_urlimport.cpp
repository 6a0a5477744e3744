// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostileFiles.h"
#include "import/MJURLImport.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "TestEnvironment.h"

#include <QSignalSpy>
#include <QtTest>

// Downloads through the network layer's file: scheme, so no server is needed.
class TestURLImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Queues three downloads in order, the middle one naming a file that does not exist, and
    // checks that the failure is reported through downloadFinished without stopping the two
    // downloads on either side of it.
    void failedDownloadsAreDroppedAndTheQueueGoesOn()
    {
        TestEnvironment environment;
        LogCapture log;
        log.setQuiet(true);
        QTemporaryDir web;
        const QString first = web.filePath(QStringLiteral("first.vurevudi"));
        const QString second = web.filePath(QStringLiteral("second.vurevudi"));
        // Each source file gets different bytes, so each handed-over file can be matched to its
        // download by its contents.
        for (const auto &[path, bytes] :
             {std::pair{first, QByteArray("one")}, std::pair{second, QByteArray("two")}}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }

        NotificationCenter center;
        QStringList handedOver;
        // Collects the path carried by each ImportFileLocation notification; the lambda captures
        // the local list by reference, so the observer is removed before the list goes out of
        // scope.
        center.addObserver(this, Notifications::ImportFileLocation,
                           [&](const Notification &n) { handedOver.append(n.object.toString()); });
        MJURLImport importer(center);
        QSignalSpy finished(&importer, &MJURLImport::downloadFinished);
        importer.importURL(QUrl::fromLocalFile(first).toString());
        importer.importURL(QUrl::fromLocalFile(web.filePath(QStringLiteral("missing"))).toString());
        importer.importURL(QUrl::fromLocalFile(second).toString());
        // The downloads finish asynchronously, so QTRY_COMPARE runs the event loop until all three
        // signals have arrived or its timeout passes.
        QTRY_COMPARE(finished.count(), 3);
        center.removeObserver(this);

        // The second signal argument is the success flag, and the signals arrive in the order the
        // URLs were queued: success, failure, success.
        QCOMPARE(finished.at(0).at(1).toBool(), true);
        QCOMPARE(finished.at(1).at(1).toBool(), false);
        QCOMPARE(finished.at(2).at(1).toBool(), true);
        QVERIFY(importer.queue().isEmpty());
        QVERIFY(
            log.messages().join(QLatin1Char('\n')).contains(QStringLiteral("Could not download")));
        // Two downloads waiting for the importer never share one file.
        QCOMPARE(handedOver.size(), 2);
        QVERIFY(handedOver.at(0) != handedOver.at(1));
        // Reading both files back ties the first handed-over path to the bytes one and the second
        // to the bytes two.
        QFile a(handedOver.at(0)), b(handedOver.at(1));
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), QByteArray("one"));
        QCOMPARE(b.readAll(), QByteArray("two"));
    }

    // Builds a sparse file one byte past Files::MaximumReadSize that begins with <?xml, and
    // expects a failed downloadFinished, no ImportFileLocation notification and a last status-bar
    // message containing too large.
    void downloadsLargerThanAnyFileAreRefused()
    {
        TestEnvironment environment;
        LogCapture log;
        log.setQuiet(true);
        QTemporaryDir web;
        const QString huge = web.filePath(QStringLiteral("huge.vurevudi"));
        QVERIFY(HostileFiles::makeSparseFile(huge, "<?xml", Files::MaximumReadSize + 1));

        NotificationCenter center;
        QStringList handedOver;
        QStringList status;
        center.addObserver(this, Notifications::ImportFileLocation,
                           [&](const Notification &n) { handedOver.append(n.object.toString()); });
        center.addObserver(this, Notifications::UpdateStatusBar,
                           [&](const Notification &n) { status.append(n.object.toString()); });
        MJURLImport importer(center);
        QSignalSpy finished(&importer, &MJURLImport::downloadFinished);
        importer.importURL(QUrl::fromLocalFile(huge).toString());
        QTRY_COMPARE(finished.count(), 1);
        center.removeObserver(this);
        QCOMPARE(finished.at(0).at(1).toBool(), false);
        QVERIFY(handedOver.isEmpty());
        // On failure, prints every status message joined by | so the wrong last one can be seen.
        QVERIFY2(status.last().contains(QStringLiteral("too large")),
                 qPrintable(status.join(u'|')));
    }
};

QTEST_GUILESS_MAIN(TestURLImport)
#include "tst_urlimport.moc"
