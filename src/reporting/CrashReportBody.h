// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <QByteArray>
#include <QMap>
#include <QString>

// What a crash report sends to the catalogue service: tagged sections
// ("@EMAIL@", "@APPVERSION@", "@DESCRIPTION@", "@REPRODUCEABLE@",
// "@STACKTRACE@"), each value percent-escaped as for a query, in the form
// body "Crash=<sections>&Application=<name>".
namespace CrashReportBody {

inline const QString Prompt = QStringLiteral("What were you doing when this occurred?");

struct Fields
{
    QString email;
    QString appVersion;
    QString description; // may still hold the prompt, which is not sent
    bool reproducible = false;
    QString stackTrace;
};

// The tagged sections; a description left at its prompt sends neither it
// nor the reproducible mark.
QString sections(const Fields &fields);
QByteArray body(const QString &sections, const QString &application);
QString escapedForQuery(const QString &text);

struct Received
{
    QString application;
    // Section tag (without the @s) to its decoded value.
    QMap<QString, QString> sections;
    // The sections with their values decoded, as a person reads them.
    QString text;
};
// nullopt when the body is no crash report.
std::optional<Received> parse(const QByteArray &body);

} // namespace CrashReportBody
