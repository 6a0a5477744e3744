// SPDX-License-Identifier: GPL-3.0-or-later
#include "FaultyObject.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "reporting/CrashReportBody.h"
#include "reporting/CrashReportFile.h"
#include "reporting/ExceptionCatchingApplication.h"
#include "reporting/VMExceptionHandler.h"
#include "TestEnvironment.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Each fault test runs a separate child program, because the crash handler has to end a process.
class TestCrashReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Raising SIGSEGV and writing through a bad pointer both have to be reported as SIGSEGV; abort
    // has to be reported as SIGABRT.
    void faultLeavesANumberedReport_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("type");
        QTest::newRow("SIGSEGV raised") << QStringLiteral("raise") << QStringLiteral("SIGSEGV");
        QTest::newRow("bad pointer") << QStringLiteral("write") << QStringLiteral("SIGSEGV");
        QTest::newRow("abort") << QStringLiteral("abort") << QStringLiteral("SIGABRT");
    }
    void faultLeavesANumberedReport()
    {
        QFETCH(QString, how);
        QFETCH(QString, type);
        // Removed with its contents when the test function returns, taking the report folder with
        // it.
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("CrashReports"));
        QProcess child;
        child.setWorkingDirectory(dir.path());
        // No third argument is passed, so the child writes through its default address.
        child.start(QStringLiteral(MARJOLEN_CRASH_CHILD_PATH), {folder, how});
        QVERIFY(child.waitForFinished(30000));
        // The handler writes its report but still lets the child die from the signal.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY(child.readAllStandardError().contains("a crash report was written"));

        // Exactly one report must wait in the folder after a single crash.
        const QStringList reports = CrashReportFile::pending(folder);
        QCOMPARE(reports.size(), 1);
        QFile file(reports.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(file.readAll());
        // The first line must match the report's wording exactly, since the reader and the panel
        // below look for the same text.
        QVERIFY(written.startsWith(QStringLiteral("An exception of type %1 occured.\n").arg(type)));
        // Frames are written as a tab, their index and a space, one per line.
        QVERIFY(written.contains(QStringLiteral("\n\t0 ")));
        QVERIFY(written.contains(QStringLiteral("\n\t1 ")));

        const std::optional<CrashReportFile::Report> report =
            CrashReportFile::read(reports.first());
        QVERIFY(report);
        QCOMPARE(report->type, type);
        QVERIFY(report->frames.size() >= 3);
        QVERIFY(!report->maps.isEmpty());
        // With no symbol tool, the raw frames follow noSymbolToolText.
        const QString plain = CrashReportFile::reportText(*report, QString());
        QVERIFY(plain.contains(CrashReportFile::noSymbolToolText() + QStringLiteral("\n\t0 ")));
        const QString tool = CrashReportFile::findSymbolTool();
        // findSymbolTool returns an empty string when no tool is found; then the check of
        // symbolised frames is skipped.
        if (!tool.isEmpty()) {
            // The frames are named with their functions and source lines.
            const QString symbolised = CrashReportFile::reportText(*report, tool);
            QVERIFY2(symbolised.contains(QStringLiteral("main (")) &&
                         symbolised.contains(QStringLiteral("crash_child.cpp:")),
                     qPrintable(symbolised));
        }

        // The next start finds it and offers it; dismissing removes it.
        TestEnvironment environment;
        // Reads pending reports from the same folder the child wrote to.
        VMExceptionHandler reporter(environment.defaults(), folder);
        QSignalSpy panel(&reporter, &VMExceptionHandler::panelRequested);
        reporter.offerPendingReports();
        // One pending report gives one panel request.
        QCOMPARE(panel.size(), 1);
        QVERIFY(reporter.panel().stackTrace.startsWith(
            QStringLiteral("An exception of type %1 occured.").arg(type)));
        // The description starts as the prompt, which CrashReportBody drops again if the user
        // leaves it unchanged.
        QCOMPARE(reporter.panel().description, CrashReportBody::Prompt);
        // Dismissing the panel deletes the report file, so it is not offered on the next start.
        reporter.close();
        QVERIFY(!reporter.handlingException());
        QVERIFY(CrashReportFile::pending(folder).isEmpty());
    }

    void exceptionInAnEventHandlerIsOfferedOnce()
    {
        TestEnvironment environment;
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("CrashReports"));
        VMExceptionHandler reporter(environment.defaults(), folder);
        QSignalSpy panel(&reporter, &VMExceptionHandler::panelRequested);
        // Records log messages so they can be counted; setQuiet(true) keeps them out of the test
        // output.
        LogCapture log;
        log.setQuiet(true);
        FaultyObject faulty;
        // The event is handled only once the event loop runs, so the checks below wait with QTRY.
        QCoreApplication::postEvent(&faulty, new QEvent(QEvent::User));
        QTRY_COMPARE(panel.size(), 1);
        QVERIFY(reporter.panel().stackTrace.startsWith(
            QStringLiteral("An exception of type InvalidArgumentError occured.\nA nil name was "
                           "passed into a playlist\n\n\t0 ")));
        // A second one while the panel is up is only logged.
        QCoreApplication::postEvent(&faulty, new QEvent(QEvent::User));
        // Both exceptions are logged, one per event.
        QTRY_COMPARE(log.messages().count(QStringLiteral(
                         "InvalidArgumentError: A nil name was passed into a playlist")),
                     2);
        // The second exception, raised while the panel is up, brings no second panel and no second
        // report file.
        QCOMPARE(panel.size(), 1);
        QCOMPARE(CrashReportFile::pending(folder).size(), 1);
        reporter.close();
        QVERIFY(CrashReportFile::pending(folder).isEmpty());
    }

    void reportTextOfAnExceptionWithoutFrames()
    {
        CrashReportFile::Report report;
        report.type = QStringLiteral("NamedError");
        report.reason = QStringLiteral("Oops");
        // A report without frames ends with "No available stack trace", whether or not a symbol
        // tool is passed.
        QCOMPARE(CrashReportFile::reportText(report, CrashReportFile::findSymbolTool()),
                 QStringLiteral(
                     "An exception of type NamedError occured.\nOops\n\nNo available stack trace"));
    }

    void linesAreNumberedUpToTheFirstEmptyOne_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("numbered");
        // Each line becomes a tab, its index from 0, a space and the line, ending with a newline.
        QTest::newRow("two lines")
            << QStringLiteral("main\nrun") << QStringLiteral("\t0 main\n\t1 run\n");
        // Numbering stops at the first empty line, so "run" is dropped.
        QTest::newRow("empty line in the middle")
            << QStringLiteral("main\n\nrun") << QStringLiteral("\t0 main\n");
        // A null text gives a null result.
        QTest::newRow("nothing") << QString() << QString();
    }
    void linesAreNumberedUpToTheFirstEmptyOne()
    {
        QFETCH(QString, text);
        QFETCH(QString, numbered);
        QCOMPARE(CrashReportFile::numberLines(text), numbered);
    }

    void reportBodySendsWhatTheUserGave_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("reproducible");
        QTest::addColumn<QStringList>("tags");
        // APPVERSION and STACKTRACE are always sent; DESCRIPTION only when the text is more than
        // the bare prompt; EMAIL only when given; REPRODUCEABLE is ticked in the first two rows
        // but expected only in the second, alongside a description.
        const QString prompt = CrashReportBody::Prompt;
        QTest::newRow("prompt left, box ticked")
            << QString() << prompt << true
            << QStringList{QStringLiteral("APPVERSION"), QStringLiteral("STACKTRACE")};
        QTest::newRow("description and box")
            << QStringLiteral("a&b@example.org") << prompt + QStringLiteral(" Saving & quitting")
            << true
            << QStringList{QStringLiteral("APPVERSION"), QStringLiteral("DESCRIPTION"),
                           QStringLiteral("EMAIL"), QStringLiteral("REPRODUCEABLE"),
                           QStringLiteral("STACKTRACE")};
        QTest::newRow("description without box")
            << QString() << QStringLiteral("Renaming") << false
            << QStringList{QStringLiteral("APPVERSION"), QStringLiteral("DESCRIPTION"),
                           QStringLiteral("STACKTRACE")};
    }
    void reportBodySendsWhatTheUserGave()
    {
        QFETCH(QString, email);
        QFETCH(QString, description);
        QFETCH(bool, reproducible);
        QFETCH(QStringList, tags);
        // Aggregate order: email, application version, description, reproducible flag and stack
        // trace.
        CrashReportBody::Fields fields{
            email, QStringLiteral("0.1.0"), description, reproducible,
            QStringLiteral("An exception of type X occured.\nwhy\n\n\t0 main & co\n")};
        const QString sections = CrashReportBody::sections(fields);
        // The joined sections carry no trailing newline.
        QVERIFY(!sections.endsWith(QLatin1Char('\n')));
        const QByteArray body = CrashReportBody::body(sections, QStringLiteral("Marjolen"));
        QVERIFY(body.startsWith("Crash=@"));
        QVERIFY(body.endsWith("&Application=Marjolen"));
        // The only "&" left is the one before "Application", so every "&" in the fields was
        // encoded.
        QCOMPARE(body.count('&'), 1);
        const std::optional<CrashReportBody::Received> received = CrashReportBody::parse(body);
        QVERIFY(received);
        QCOMPARE(received->application, QStringLiteral("Marjolen"));
        QCOMPARE(received->sections.keys(), tags);
        // The stack trace comes back exactly as given, including its "&".
        QCOMPARE(received->sections.value(QStringLiteral("STACKTRACE")), fields.stackTrace);
        if (tags.contains(QStringLiteral("EMAIL")))
            QCOMPARE(received->sections.value(QStringLiteral("EMAIL")), email);
        if (tags.contains(QStringLiteral("DESCRIPTION")))
            QVERIFY(!received->sections.value(QStringLiteral("DESCRIPTION"))
                         .contains(CrashReportBody::Prompt));
    }
};

int main(int argc, char *argv[])
{
    // An ExceptionCatchingApplication takes the place of a plain QCoreApplication, as
    // exceptionInAnEventHandlerIsOfferedOnce needs, so main is written out instead of using a
    // QTest main macro.
    ExceptionCatchingApplication<QCoreApplication> app(argc, argv);
    TestCrashReports test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashreports.moc"
