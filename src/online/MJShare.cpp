// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/MJShare.h"

#include "import/ImportProgress.h"
#include "online/OnlineService.h"
#include "online/SharePayload.h"
#include "platform/Defaults.h"
#include "platform/Log.h"

#include <atomic>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace {
// Holds the most recently constructed instance; the destructor clears it only while it still
// points at that instance.
std::atomic<MJShare *> sharedShare{nullptr};
} // namespace

MJShare::MJShare(Defaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_network(new QNetworkAccessManager(this))
{
    sharedShare.store(this);
}

MJShare::~MJShare()
{
    if (m_reply) {
        // Disconnecting before abort() keeps the finished handler from calling done() on an object
        // being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
    }
    MJShare *self = this;
    sharedShare.compare_exchange_strong(self, nullptr);
}

MJShare *MJShare::sharedInstance()
{
    return sharedShare.load();
}

MJShare::Confirmation MJShare::confirmationFor(int count)
{
    // Counts above one use the %n plural form, e.g. 3 gives "Share 3 recipes"; any other count
    // fills the singular texts.
    return Confirmation{
        count > 1 ? tr("Share %n recipes", nullptr, count) : tr("Share %1 recipe").arg(count),
        count > 1 ? tr("Your recipes will be checked to ensure quality so it may not appear in "
                       "the database immediately.")
                  : tr("Your recipe will be checked to ensure quality so it may not appear in "
                       "the database immediately."),
        tr("Submit"),
        tr("Cancel"),
    };
}

QString MJShare::sendingText(int count)
{
    return count > 1 ? tr("Sending recipes...") : tr("Sending recipe...");
}

QString MJShare::succeededText()
{
    return tr("Sending successful! (Thanks for the meal...)");
}

QString MJShare::failedText()
{
    return tr("Sending failed. Please check Internet connection.");
}

QString MJShare::conversionErrorText()
{
    return tr("Error in converting recipes for sending");
}

void MJShare::shareRecipes(const QList<MJRecipe> &recipes)
{
    // The recipes are stored before asking, so send() after the answer, or called directly, uses
    // the latest list.
    m_recipes = recipes;
    if (!m_hooks.confirm)
        return;
    m_hooks.confirm(confirmationFor(int(recipes.size())),
                    [self = QPointer<MJShare>(this)](bool submit) {
                        if (self && submit)
                            self->send();
                    });
}

void MJShare::send()
{
    // A send while a post is in flight is ignored and emits no finished signal.
    if (m_reply)
        return;
    if (m_recipes.isEmpty()) {
        if (m_hooks.alert)
            m_hooks.alert(conversionErrorText(), tr("OK"));
        else
            mjLog(conversionErrorText());
        Q_EMIT finished(false);
        return;
    }
    const int count = int(m_recipes.size());
    // The progress sheet starts before the address check, so done() also closes it when no service
    // is configured.
    if (m_hooks.progress) {
        m_hooks.progress->setText(sendingText(count));
        m_hooks.progress->startIndeterminateAnimation();
    }
    const QUrl url = OnlineService::endpoint(OnlineService::SharePath);
    if (!url.isValid()) {
        done(false, QStringLiteral("no online catalogue is configured"));
        return;
    }
    const QByteArray body =
        SharePayload::body(m_defaults.stringForKey(QStringLiteral("SHAREDEMAIL")), m_recipes);
    m_reply = OnlineService::postForm(*m_network, url, body);
    connect(m_reply, &QNetworkReply::finished, this, [this] {
        QNetworkReply *reply = std::exchange(m_reply, nullptr);
        reply->deleteLater();
        // A refusal by the service (an error status) is no success either.
        if (reply->error() != QNetworkReply::NoError)
            done(false, reply->errorString());
        else
            done(true, QString());
    });
}

void MJShare::done(bool succeeded, const QString &error)
{
    // A failure is logged and beeped; in either case the sheet shows the outcome text and closes
    // before finished is emitted.
    if (!succeeded) {
        mjLog(QStringLiteral("Error sharing - %1").arg(error));
        if (m_hooks.beep)
            m_hooks.beep();
    }
    if (m_hooks.progress) {
        m_hooks.progress->setText(succeeded ? succeededText() : failedText());
        m_hooks.progress->stopAnimation();
        m_hooks.progress->closeSheet();
    }
    Q_EMIT finished(succeeded);
}
