// SPDX-License-Identifier: GPL-3.0-or-later
#include "reporting/VMExceptionHandler.h"

#include "online/OnlineService.h"
#include "platform/Defaults.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "reporting/CrashReportBody.h"
#include "reporting/CrashReportFile.h"

#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <typeinfo>

namespace {
// This holds the most recently constructed handler; the destructor clears it only while it still
// points at that handler.
std::atomic<VMExceptionHandler *> sharedHandler{nullptr};

QString typeName(const std::exception &exception)
{
    const char *mangled = typeid(exception).name();
    int status = 0;
    // A status of 0 means the name was demangled; otherwise the mangled name is used. The buffer
    // is released with free, which also accepts null.
    char *demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && demangled ? demangled : mangled);
    std::free(demangled);
    return name;
}
} // namespace

VMExceptionHandler::VMExceptionHandler(Defaults &defaults, const QString &reportsFolder,
                                       QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_folder(reportsFolder)
    , m_network(new QNetworkAccessManager(this))
{
    sharedHandler.store(this);
}

VMExceptionHandler::~VMExceptionHandler()
{
    if (m_reply) {
        // Disconnecting first keeps the finished slot, which touches this object, from running
        // during abort().
        m_reply->disconnect(this);
        m_reply->abort();
    }
    VMExceptionHandler *self = this;
    // compare_exchange leaves a newer handler registered.
    sharedHandler.compare_exchange_strong(self, nullptr);
}

VMExceptionHandler *VMExceptionHandler::sharedInstance()
{
    return sharedHandler.load();
}

QString VMExceptionHandler::applicationName()
{
    return QStringLiteral("Marjolen");
}

QString VMExceptionHandler::panelText()
{
    return tr("%1 ran into a problem it could not handle. You can send a report of it to help fix "
              "it.")
        .arg(applicationName());
}

void VMExceptionHandler::handleException(const std::exception &exception)
{
    // A MarjolenError brings its own name, reason and saved frames. Any other exception gets its
    // demangled type and what(), with no frames.
    if (const auto *error = dynamic_cast<const MarjolenError *>(&exception)) {
        handleException(error->name(), error->reason(),
                        QList<void *>(error->frames().begin(), error->frames().end()));
        return;
    }
    handleException(typeName(exception), QString::fromLocal8Bit(exception.what()), {});
}

void VMExceptionHandler::handleException(const QString &type, const QString &reason,
                                         const QList<void *> &frames)
{
    mjLog(QStringLiteral("%1: %2").arg(type, reason));
    // While a report is being offered or sent, a further exception is only logged and no file is
    // written for it.
    if (m_handling)
        return;
    const QString path = CrashReportFile::write(m_folder, type, reason, frames);
    if (path.isEmpty()) {
        mjLog(QStringLiteral("The crash report could not be written to '%1'.").arg(m_folder));
        return;
    }
    offer(path);
}

void VMExceptionHandler::offerPendingReports()
{
    if (m_handling)
        return;
    // Reports are offered one at a time: the first file in pending() order that has not been set
    // aside in this run. The others wait until finish() and the next call.
    for (const QString &path : CrashReportFile::pending(m_folder)) {
        if (!m_keptForLater.contains(path)) {
            offer(path);
            return;
        }
    }
}

void VMExceptionHandler::offer(const QString &path)
{
    const std::optional<CrashReportFile::Report> report = CrashReportFile::read(path);
    if (!report) {
        // Not a report of ours: it is never offered.
        mjLog(QStringLiteral("'%1' is not a crash report; it was removed.").arg(path));
        QFile::remove(path);
        // Adding the path even after removing it keeps a file that could not be removed from being
        // offered again. It also ends the recursion, since each call sets one more path aside.
        m_keptForLater.insert(path);
        offerPendingReports();
        return;
    }
    // From here until finish(), send() and close() act on this report, and new exceptions are not
    // written.
    m_handling = true;
    m_reportPath = path;
    m_panel.email = m_defaults.stringForKey(QStringLiteral("SHAREDEMAIL"));
    m_panel.text = panelText();
    m_panel.description = CrashReportBody::Prompt;
    m_panel.stackTrace = CrashReportFile::reportText(*report, CrashReportFile::findSymbolTool());
    m_panel.reproduce = false;
    Q_EMIT panelRequested();
}

void VMExceptionHandler::send()
{
    // The call is ignored when no report is open or while a request is in flight.
    if (!m_handling || m_reply)
        return;
    CrashReportBody::Fields fields;
    fields.email = m_panel.email.trimmed();
    fields.appVersion = QCoreApplication::applicationVersion();
    fields.description = m_panel.description;
    fields.reproducible = m_panel.reproduce;
    fields.stackTrace = m_panel.stackTrace;
    const QString sections = CrashReportBody::sections(fields);
    const QUrl url = OnlineService::endpoint(OnlineService::ExceptionsPath);
    // The panel closes before the request is made; the outcome arrives later through sendFinished.
    Q_EMIT panelClosed();
    if (!url.isValid()) {
        mjLog(QStringLiteral("No online catalogue is configured: the crash report '%1' was kept.")
                  .arg(m_reportPath));
        m_keptForLater.insert(m_reportPath);
        // finish(false) keeps the file in the folder.
        finish(false);
        Q_EMIT sendFinished(false);
        return;
    }
    m_reply = OnlineService::postForm(*m_network, url,
                                      CrashReportBody::body(sections, applicationName()));
    connect(m_reply, &QNetworkReply::finished, this, [this] {
        // m_reply is cleared first so that send() and close() work again once this slot ends.
        QNetworkReply *reply = std::exchange(m_reply, nullptr);
        reply->deleteLater();
        const bool succeeded = reply->error() == QNetworkReply::NoError;
        if (!succeeded) {
            // Kept for a later try; the next exception may be reported.
            mjLog(
                QStringLiteral("The crash report could not be sent: %1").arg(reply->errorString()));
            // A failed send keeps the file; a successful one removes it in finish().
            m_keptForLater.insert(m_reportPath);
        }
        finish(succeeded);
        Q_EMIT sendFinished(succeeded);
        offerPendingReports();
    });
}

void VMExceptionHandler::close()
{
    if (!m_handling || m_reply)
        return;
    Q_EMIT panelClosed();
    // Dismissing removes the report file without sending it.
    finish(true);
    offerPendingReports();
}

void VMExceptionHandler::finish(bool removeReport)
{
    if (removeReport)
        QFile::remove(m_reportPath);
    m_reportPath.clear();
    m_handling = false;
}
