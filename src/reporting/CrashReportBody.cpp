// SPDX-License-Identifier: GPL-3.0-or-later
#include "reporting/CrashReportBody.h"

#include <QUrl>

namespace {
// A body is "Crash=", the sections, "&Application=" and the application name; parse() splits on
// these two markers.
const QByteArray CrashField = QByteArrayLiteral("Crash=");
const QByteArray ApplicationField = QByteArrayLiteral("&Application=");
} // namespace

namespace CrashReportBody {

QString escapedForQuery(const QString &text)
{
    // Every byte but letters, digits and -._~ is encoded, so spaces, newlines and '@' become %20,
    // %0A and %40 and an escaped value never looks like a tag line.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString sections(const Fields &fields)
{
    QString out;
    if (!fields.email.isEmpty())
        out += QStringLiteral("@EMAIL@\n %1\n").arg(escapedForQuery(fields.email));
    out += QStringLiteral("@APPVERSION@\n %1\n").arg(fields.appVersion);
    QString description = fields.description;
    // Only the first occurrence of the prompt text is removed, before trimming.
    const qsizetype prompt = description.indexOf(Prompt);
    if (prompt >= 0)
        description.remove(prompt, Prompt.size());
    description = description.trimmed();
    // A description that was only the prompt or spaces writes no section, and then the
    // reproducible flag is left out too.
    if (!description.isEmpty()) {
        out += QStringLiteral("@DESCRIPTION@\n %1\n").arg(escapedForQuery(description));
        if (fields.reproducible)
            out += QStringLiteral("@REPRODUCEABLE@\n TRUE\n");
    }
    if (!fields.stackTrace.isEmpty())
        out += QStringLiteral("@STACKTRACE@\n %1").arg(escapedForQuery(fields.stackTrace));
    return out;
}

QByteArray body(const QString &sections, const QString &application)
{
    return CrashField + sections.toUtf8() + ApplicationField + application.toUtf8();
}

std::optional<Received> parse(const QByteArray &body)
{
    if (!body.startsWith(CrashField))
        return std::nullopt;
    const qsizetype split = body.indexOf(ApplicationField, CrashField.size());
    if (split < 0)
        return std::nullopt;
    const QByteArray crash = body.mid(CrashField.size(), split - CrashField.size());
    Received received;
    received.application = QString::fromUtf8(QByteArray::fromPercentEncoding(
                                                 body.mid(split + ApplicationField.size())))
                               .trimmed();
    // Sections: a line "@TAG@", then the value on the next line after one
    // blank (a stack trace runs to the end).
    const QList<QByteArray> lines = crash.split('\n');
    QString tag;
    for (const QByteArray &line : lines) {
        // A tag line is longer than two bytes, starts and ends with '@' and holds no space; a
        // second line for a tag already seen rejects the whole body.
        if (line.size() > 2 && line.startsWith('@') && line.endsWith('@') && !line.contains(' ')) {
            tag = QString::fromUtf8(line.mid(1, line.size() - 2));
            if (received.sections.contains(tag))
                return std::nullopt;
            received.sections.insert(tag, QString());
            continue;
        }
        if (tag.isEmpty()) {
            if (!line.isEmpty())
                return std::nullopt;
            continue;
        }
        QString &value = received.sections[tag];
        if (!value.isEmpty())
            value += QLatin1Char('\n');
        // One leading space is dropped before decoding, and a value of several lines is joined
        // with newlines; e.g. lines "@EMAIL@" and " a%40b" give EMAIL = "a@b".
        value += QString::fromUtf8(
            QByteArray::fromPercentEncoding(line.startsWith(' ') ? line.mid(1) : line));
    }
    if (received.sections.isEmpty() || received.application.isEmpty())
        return std::nullopt;
    // The readable text is rebuilt from the decoded sections as "@TAG@", newline, value, newline,
    // in the container's iteration order.
    for (auto it = received.sections.cbegin(); it != received.sections.cend(); ++it)
        received.text +=
            QLatin1Char('@') + it.key() + QStringLiteral("@\n") + it.value() + QLatin1Char('\n');
    return received;
}

} // namespace CrashReportBody
