// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/SystemDesktopHandoff.h"

#include "platform/Log.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>
#include <QUrlQuery>

void SystemDesktopHandoff::openInFileBrowser(const QString &path)
{
    // The path becomes a file URL, so the desktop opens a folder in its file browser. A failure is
    // only logged and is not reported to the caller.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        mjLog(QStringLiteral("Could not open '%1' in the file browser.").arg(path));
}

void SystemDesktopHandoff::composeMail(const QString &subject, const QString &body,
                                       const QString &attachment)
{
    // Arguments, not a command line: nothing in the recipe needs quoting.
    const QStringList arguments{QStringLiteral("--subject"), subject,
                                QStringLiteral("--body"),    body,
                                QStringLiteral("--attach"),  attachment};
    // startDetached only reports whether xdg-email could be started. Once it has started, this
    // returns and the mailto fallback is not tried, even if mail later fails.
    if (QProcess::startDetached(QStringLiteral("xdg-email"), arguments))
        return;
    if (!QDesktopServices::openUrl(QUrl(mailtoAddress(subject, body))))
        mjLog(QStringLiteral("Could not start a mail message."));
}

QString SystemDesktopHandoff::mailtoAddress(const QString &subject, const QString &body)
{
    QUrlQuery query;
    // Subject and body are percent-encoded before they go into the query, so an & or = in a
    // recipe's text cannot start a new query item.
    query.addQueryItem(QStringLiteral("subject"),
                       QString::fromLatin1(QUrl::toPercentEncoding(subject)));
    query.addQueryItem(QStringLiteral("body"), QString::fromLatin1(QUrl::toPercentEncoding(body)));
    // The address names no recipient, so the user fills in the To field.
    return QStringLiteral("mailto:?") + query.toString(QUrl::FullyEncoded);
}
