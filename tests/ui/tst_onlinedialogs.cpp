// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DefaultSettings.h"
#include "app/PlaylistServices.h"
#include "CatalogueServerProcess.h"
#include "FaultyObject.h"
#include "library/MJRecipeController.h"
#include "online/MJShare.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/ServiceAddress.h"
#include "reporting/CrashReportBody.h"
#include "reporting/CrashReportFile.h"
#include "reporting/ExceptionCatchingApplication.h"
#include "reporting/VMExceptionHandler.h"
#include "TestEnvironment.h"
#include "ui/CrashReportPanel.h"
#include "ui/LibraryWindow.h"
#include "ui/RecipeTableView.h"
#include "ui/ShareSheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QtTest>

namespace {

// The main window over a library of the named recipes, with sharing.
struct Window
{
    // Members are built in declaration order, so center exists before library and services receive
    // it, and sharing exists before assembly takes its address; the six nullptrs leave the other
    // LibraryWindow services unset.
    Window(Defaults &defaults, const QStringList &names)
        : library(defaults, center)
        , services(library, defaults, center, nullptr)
        , sharing(defaults)
        , assembly({defaults, center, library, services, nullptr, nullptr, nullptr, nullptr,
                    nullptr, &sharing})
    {
        // The library is read first, then one recipe per name is imported, each with the single
        // direction "Cook.".
        library.readRecipes();
        QList<MJRecipePtr> recipes;
        for (const QString &name : names) {
            auto recipe = std::make_shared<MJRecipe>();
            recipe->setName(name);
            recipe->setDirections({QStringLiteral("Cook.")});
            recipes.append(recipe);
        }
        // The completion callback captures this and calls finishImport, so the Window must outlive
        // the import; the destructor below waits for that.
        library.importRecipes(recipes, {}, {}, [this](const MJRecipeController::ImportOutcome &) {
            library.finishImport();
        });
        assembly.window().show();
    }
    // Blocks until the library's background work ends, before the members are destroyed in reverse
    // order (assembly first, center last).
    ~Window() { library.waitForBackgroundWork(); }

    // Waits until the table shows exactly three rows, the three names every caller passes. It then
    // selects row 0, replacing any selection, and adds rows 1 to count-1 (count 2 selects rows 0
    // and 1). Finally it triggers the enabled shareAction.
    void shareRows(int count)
    {
        RecipeTableView *view = assembly.window().recipeTable();
        QTRY_COMPARE(assembly.table().rowCount(), 3);
        view->selectRow(0);
        for (int row = 1; row < count; ++row)
            view->selectionModel()->select(assembly.table().index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QAction *share = assembly.window().findChild<QAction *>(QStringLiteral("shareAction"));
        QVERIFY(share->isEnabled());
        share->trigger();
    }

    NotificationCenter center;
    MJRecipeController library;
    PlaylistServices services;
    MJShare sharing;
    LibraryWindow assembly;
};

// Returns the first button whose text equals title exactly, or nullptr; callers click the result
// directly, so the title must match a button.
QAbstractButton *buttonTitled(QMessageBox *box, const QString &title)
{
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == title)
            return button;
    }
    return nullptr;
}

} // namespace

class TestOnlineDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once for the whole run, so one catalogue server in m_root serves every test and keeps
    // what earlier tests posted.
    void initTestCase()
    {
        m_root = std::make_unique<QTemporaryDir>();
        m_server =
            std::make_unique<CatalogueServerProcess>(m_root->filePath(QStringLiteral("catalogue")));
        QVERIFY(m_server->start());
        // A port nobody listens on: the service is down.
        QTcpServer closed;
        // closed listens on a free localhost port and is destroyed when this function returns, so
        // the address later points at a port that refuses connections, which yields "Connection
        // refused" in the service-down case.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        m_downAddress = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    }
    // Each test gets fresh defaults, a fresh log capture and the live server address. SHAREDEMAIL
    // is the email later checked in shared rows and in the crash panel.
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        DefaultSettings::registerWith(m_env->defaults());
        m_env->defaults().setValue(QStringLiteral("SHAREDEMAIL"),
                                   QStringLiteral("cook@example.org"));
        m_log = std::make_unique<LogCapture>();
        m_log->setQuiet(true);
        ServiceAddress::setCatalogueOverride(m_server->address());
    }
    // Clears the override that a test may have pointed at m_downAddress; the log goes before the
    // environment.
    void cleanup()
    {
        ServiceAddress::setCatalogueOverride(QString());
        m_log.reset();
        m_env.reset();
    }

    // Columns: rows to select, button to click, whether the service answers, the confirmation
    // text, the final progress text, and the sorted names the server should gain.
    void sharingTheSelectedRecipes_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("serviceUp");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("outcome"); // empty: no progress sheet
        QTest::addColumn<QStringList>("received");
        QTest::newRow("two submitted") << 2 << "Submit" << true << "Share 2 recipes"
                                       << "Sending successful! (Thanks for the meal...)"
                                       << QStringList{"Bread & Butter", "Crepes"};
        QTest::newRow("one cancelled")
            << 1 << "Cancel" << true << "Share 1 recipe" << QString() << QStringList();
        QTest::newRow("service down")
            << 1 << "Submit" << false << "Share 1 recipe"
            << "Sending failed. Please check Internet connection." << QStringList();
    }
    void sharingTheSelectedRecipes()
    {
        QFETCH(int, count);
        QFETCH(QString, answer);
        QFETCH(bool, serviceUp);
        QFETCH(QString, question);
        QFETCH(QString, outcome);
        QFETCH(QStringList, received);
        // Replaces the override set in init for this row only.
        if (!serviceUp)
            ServiceAddress::setCatalogueOverride(m_downAddress);
        // The server persists across rows, so only rows added after this count are checked.
        const qsizetype pendingBefore = m_server->pending().size();
        Window w(m_env->defaults(), {QStringLiteral("Bread & Butter"), QStringLiteral("Crepes"),
                                     QStringLiteral("Toast")});
        w.shareRows(count);

        ShareSheet *sheet = w.assembly.shareSheet();
        QVERIFY(sheet);
        QMessageBox *box = sheet->question();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QCOMPARE(box->text(), question);
        QCOMPARE(box->informativeText(), MJShare::confirmationFor(count).informativeText);
        // Submit is the default button even in the row that answers Cancel.
        QCOMPARE(box->defaultButton(), buttonTitled(box, QStringLiteral("Submit")));
        buttonTitled(box, answer)->click();

        // On cancel the progress sheet may never have been made, or is hidden, and no send is
        // running.
        if (outcome.isEmpty()) {
            QVERIFY(!sheet->progressSheet() || !sheet->progressSheet()->isVisible());
            QVERIFY(!w.sharing.isSending());
        } else {
            QDialog *progress = sheet->progressSheet();
            QVERIFY(progress && progress->isVisible());
            QCOMPARE(sheet->progressText(), MJShare::sendingText(count));
            auto *bar = progress->findChild<QProgressBar *>();
            QVERIFY(bar->isVisible());
            // A QProgressBar whose range is 0 to 0 shows a busy indicator instead of a percentage.
            QCOMPARE(bar->maximum(), 0); // busy, no figures
            // Nothing to close while the post runs.
            QTest::keyClick(progress, Qt::Key_Escape);
            QVERIFY(progress->isVisible());
            // QTRY_COMPARE spins the event loop until the text changes to the outcome or the
            // default timeout passes.
            QTRY_COMPARE(sheet->progressText(), outcome);
            QVERIFY(!bar->isVisible());
            auto *close = progress->findChild<QPushButton *>();
            QVERIFY(close->isVisible());
            // A success closes the sheet without input; a failure logs the refused connection and
            // stays open until Close is clicked.
            if (serviceUp) {
                // A success goes by itself.
                QTRY_VERIFY(!progress->isVisible());
            } else {
                QVERIFY(m_log->contains(QStringLiteral("Error sharing - Connection refused")));
                QVERIFY(progress->isVisible());
                close->click();
                QVERIFY(!progress->isVisible());
            }
        }

        const QList<QStringList> pending = m_server->pending();
        QCOMPARE(pending.size(), pendingBefore + received.size());
        QStringList names;
        // Column 1 holds the name and column 2 the email; value() gives an empty string for a
        // short row. For "two submitted" two new rows must sort to Bread & Butter, Crepes; the
        // other rows expect none.
        for (const QStringList &row : pending.mid(pendingBefore)) {
            QCOMPARE(row.value(2), QStringLiteral("cook@example.org"));
            names.append(row.value(1));
        }
        names.sort();
        QCOMPARE(names, received);
    }

    // A caught exception is offered at once; what the user types and ticks
    // is what the service receives.
    void caughtExceptionIsReportedAsEdited()
    {
        // The handler keeps its report files in folder; the panel is a child of window and is
        // hidden until an exception arrives.
        QTemporaryDir folder;
        VMExceptionHandler handler(m_env->defaults(), folder.path());
        QWidget window;
        window.show();
        auto *panel = new CrashReportPanel(handler, &window);
        QVERIFY(!panel->isVisible());

        FaultyObject faulty;
        // The faulty event is delivered by the application created in main, and QTRY_VERIFY runs
        // that loop until the panel shows.
        QCoreApplication::postEvent(&faulty, new QEvent(QEvent::User));
        QTRY_VERIFY(panel->isVisible());
        QCOMPARE(panel->windowModality(), Qt::WindowModal);
        QCOMPARE(panel->emailField()->text(), QStringLiteral("cook@example.org"));
        QCOMPARE(panel->descriptionView()->toPlainText(), CrashReportBody::Prompt);
        QVERIFY(panel->reportView()->isReadOnly());
        const QFontMetrics metrics(panel->reportView()->font());
        // In a monospace font 'i' and 'W' advance by the same width.
        QCOMPARE(metrics.horizontalAdvance(QLatin1Char('i')),
                 metrics.horizontalAdvance(QLatin1Char('W'))); // monospace
        QVERIFY(panel->reportView()->toPlainText().startsWith(
            QStringLiteral("An exception of type InvalidArgumentError occured.\nA nil name was "
                           "passed into a playlist\n\n")));
        QVERIFY(!panel->reproduceBox()->isChecked());

        // The prompt is selected: typing replaces it.
        QTRY_COMPARE(QApplication::focusWidget(), panel->descriptionView());
        // Because the prompt is selected, the typed text replaces it; the sent text is later
        // checked to lack the prompt.
        QTest::keyClicks(panel->descriptionView(), QStringLiteral("Renaming a group & saving"));
        panel->emailField()->setText(QStringLiteral("other@example.org"));
        panel->reproduceBox()->setChecked(true);
        // The path is read before sending, because a successful send deletes the file.
        const QString report = handler.reportPath();
        QSignalSpy sent(&handler, &VMExceptionHandler::sendFinished);
        panel->sendButton()->click();
        QVERIFY(!panel->isVisible());
        // Waits up to 30 seconds; the first argument of sendFinished is true on success.
        QVERIFY(sent.wait(30000));
        QCOMPARE(sent.first().first().toBool(), true);
        QVERIFY(!QFile::exists(report));

        const QFileInfoList received =
            QDir(m_server->root() + QStringLiteral("/crash-reports")).entryInfoList(QDir::Files);
        // Slots run in declaration order, and the later dismissing test sends nothing, so this
        // report is the only file.
        QCOMPARE(received.size(), 1);
        const QString text =
            QString::fromUtf8(CatalogueServerProcess::fileBytes(received.first().filePath()));
        // The body stores each field after a marker line, such as @EMAIL@ followed by the value on
        // the next line.
        QVERIFY2(text.contains(QStringLiteral("@EMAIL@\nother@example.org")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("@DESCRIPTION@\nRenaming a group & saving")));
        QVERIFY(!text.contains(CrashReportBody::Prompt));
        QVERIFY(text.contains(QStringLiteral("@REPRODUCEABLE@\nTRUE")));
        QVERIFY(text.contains(QStringLiteral("A nil name was passed into a playlist")));
    }

    // A report left by a crash, or caught before the window was up, is
    // shown as the window comes; dismissing it forgets it and sends nothing.
    void dismissingAnOfferedReport_data()
    {
        // leftByCrash writes a report file before the handler exists; otherwise the handler
        // catches an exception before any panel exists. escape picks the Escape key over the
        // Cancel button.
        QTest::addColumn<bool>("leftByCrash");
        QTest::addColumn<bool>("escape");
        QTest::newRow("left by a crash, Cancel") << true << false;
        QTest::newRow("caught before the window, Escape") << false << true;
    }
    void dismissingAnOfferedReport()
    {
        QFETCH(bool, leftByCrash);
        QFETCH(bool, escape);
        QTemporaryDir folder;
        if (leftByCrash)
            QVERIFY(!CrashReportFile::write(folder.path(), QStringLiteral("SIGSEGV"),
                                            QStringLiteral("Segmentation fault"), {})
                         .isEmpty());
        // The handler is built over folder only after any crash file has been written.
        VMExceptionHandler handler(m_env->defaults(), folder.path());
        if (!leftByCrash)
            handler.handleException(QStringLiteral("NamedError"), QStringLiteral("Oops"), {});
        QWidget window;
        window.show();
        auto *panel = new CrashReportPanel(handler, &window);
        // Shows the report that is waiting, whether it was read from folder or held from
        // handleException.
        handler.offerPendingReports(); // as at start
        QTRY_VERIFY(panel->isVisible());
        QVERIFY(panel->reportView()->toPlainText().startsWith(
            QStringLiteral("An exception of type %1 occured.")
                .arg(leftByCrash ? QStringLiteral("SIGSEGV") : QStringLiteral("NamedError"))));

        // Counted before dismissing, to prove that dismissing sends nothing to the server.
        const qsizetype receivedBefore =
            QDir(m_server->root() + QStringLiteral("/crash-reports")).entryList(QDir::Files).size();
        if (escape)
            QTest::keyClick(panel, Qt::Key_Escape);
        else
            panel->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        QVERIFY(!panel->isVisible());
        QVERIFY(!handler.handlingException());
        // Dismissing also removes the report file, so nothing is offered at the next start.
        QVERIFY(CrashReportFile::pending(folder.path()).isEmpty());
        QCOMPARE(
            QDir(m_server->root() + QStringLiteral("/crash-reports")).entryList(QDir::Files).size(),
            receivedBefore);

        // The next exception is offered again.
        handler.handleException(QStringLiteral("NamedError"), QStringLiteral("Again"), {});
        // Checked without QTRY: the panel shows during handleException itself, with the
        // description reset to the prompt.
        QVERIFY(panel->isVisible());
        QVERIFY(panel->reportView()->toPlainText().contains(QStringLiteral("Again")));
        QCOMPARE(panel->descriptionView()->toPlainText(), CrashReportBody::Prompt);
    }

private:
    // m_root is declared before m_server, so the server is destroyed before the directory that
    // holds its data.
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<CatalogueServerProcess> m_server;
    QString m_downAddress;
    // Both are recreated in init and released in cleanup for every test.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<LogCapture> m_log;
};

int main(int argc, char *argv[])
{
    // The offscreen platform lets widgets show and take focus without a display, unless the caller
    // picked a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The caught-exception test posts its faulty event through this application's event loop.
    ExceptionCatchingApplication<QApplication> app(argc, argv);
    TestOnlineDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_onlinedialogs.moc"
