// SPDX-License-Identifier: GPL-3.0-or-later
#include "reporting/CrashReportFile.h"

#include "platform/Files.h"
#include "reporting/Symbolizer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#endif

#include <cstdlib>

namespace {

// headerPattern in read() matches this text character for character, and the signal handler writes
// the same words byte by byte, so all three must change together.
const QString Header = QStringLiteral("An exception of type %1 occured.");

QString reportName(const QDateTime &when)
{
    // The fixed-width UTC digits make name order in pending() equal time order, and they match the
    // names the signal handler builds.
    return when.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

} // namespace

namespace CrashReportFile {

QString noStackTraceText()
{
    return QStringLiteral("No available stack trace");
}

QString noSymbolToolText()
{
    return QStringLiteral("No symbol tool (addr2line) found");
}

QString numberLines(const QString &text)
{
    QString out;
    int number = 0;
    // Splitting leaves an empty last piece after a trailing newline, and that piece ends the loop.
    // An empty line in the middle drops every line after it. For "a\nb\n" the result is "\t0
    // a\n\t1 b\n".
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.isEmpty())
            break;
        out += QStringLiteral("\t%1 %2\n").arg(number++).arg(line);
    }
    return out;
}

std::optional<Report> read(const QString &path)
{
    QFile file(path);
    // A report is small; a file far larger is not one of ours.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 4 * 1024 * 1024)
        return std::nullopt;
    const QString text = QString::fromUtf8(file.readAll());
    // The marker is searched with a newline on each side, so a frame text holding "@MAPS@" does
    // not cut the report.
    const qsizetype mapsAt = text.indexOf(QLatin1Char('\n') + MapsMarker + QLatin1Char('\n'));
    const QStringList lines = (mapsAt < 0 ? text : text.left(mapsAt)).split(QLatin1Char('\n'));
    static const QRegularExpression headerPattern(
        QStringLiteral("^An exception of type (.*) occured\\.$"));
    const QRegularExpressionMatch header = headerPattern.match(lines.value(0));
    if (!header.hasMatch())
        return std::nullopt;
    Report report;
    report.path = path;
    report.type = header.captured(1);
    report.reason = lines.value(1);
    static const QRegularExpression framePattern(QStringLiteral("^\\t\\d+ (.*)$"));
    // backtrace_symbols ends a frame with "[0x<hex>]". A frame without it gets address 0, which
    // keeps addresses index-aligned with frames.
    static const QRegularExpression addressPattern(QStringLiteral("\\[0x([0-9a-fA-F]+)\\]\\s*$"));
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QRegularExpressionMatch frame = framePattern.match(lines.at(i));
        if (!frame.hasMatch())
            continue;
        report.frames.append(frame.captured(1));
        const QRegularExpressionMatch address = addressPattern.match(frame.captured(1));
        report.addresses.append(address.hasMatch() ? address.captured(1).toULongLong(nullptr, 16)
                                                   : 0);
    }
    if (mapsAt >= 0)
        report.maps = text.mid(mapsAt + MapsMarker.size() + 2);
    return report;
}

QStringList pending(const QString &folder)
{
    QStringList paths;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    for (const QFileInfo &file : files)
        paths.append(file.absoluteFilePath());
    return paths;
}

QString write(const QString &folder, const QString &type, const QString &reason,
              const QList<void *> &frames)
{
    QString text = Header.arg(type) + QLatin1Char('\n') +
                   QString(reason).replace(QLatin1Char('\n'), QLatin1Char(' ')) +
                   QStringLiteral("\n\n");
#if __has_include(<execinfo.h>)
    if (!frames.isEmpty()) {
        QList<void *> addresses = frames;
        char **symbols = ::backtrace_symbols(addresses.data(), int(addresses.size()));
        // When backtrace_symbols returns null, no frames are written. The array is one block,
        // hence the single free.
        for (qsizetype i = 0; symbols && i < addresses.size(); ++i)
            text += QStringLiteral("\t%1 %2\n").arg(i).arg(QString::fromLocal8Bit(symbols[i]));
        std::free(symbols);
    }
#endif
    // When the map cannot be read, no marker is written and read() leaves maps empty, so
    // symbolizing finds no module and every frame stays as written.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (maps.open(QIODevice::ReadOnly))
        text += QLatin1Char('\n') + MapsMarker + QLatin1Char('\n') +
                QString::fromLocal8Bit(maps.readAll());
    if (!Files::createDirectoriesRecursively(folder))
        return QString();
    // Reports within the same second get "-2", "-3" and so on until a free name is found.
    const QString base = folder + QLatin1Char('/') + reportName(QDateTime::currentDateTimeUtc());
    QString path = base + QStringLiteral(".txt");
    for (int n = 2; QFile::exists(path); ++n)
        path = base + QStringLiteral("-%1.txt").arg(n);
    return Files::writeAtomically(path, text.toUtf8()) ? path : QString();
}

QString findSymbolTool()
{
    return QStandardPaths::findExecutable(QStringLiteral("addr2line"));
}

QString reportText(const Report &report, const QString &symbolTool)
{
    QString text =
        Header.arg(report.type) + QLatin1Char('\n') + report.reason + QStringLiteral("\n\n");
    if (report.frames.isEmpty())
        return text + noStackTraceText();
    // A tool path that no longer exists counts as no tool.
    if (symbolTool.isEmpty() || !QFile::exists(symbolTool))
        return text + noSymbolToolText() + QLatin1Char('\n') +
               numberLines(report.frames.join(QLatin1Char('\n')));
    const QStringList symbols = Symbolizer::symbolize(report.addresses, report.maps, symbolTool);
    QStringList frames;
    for (qsizetype i = 0; i < report.frames.size(); ++i) {
        // value() gives an empty text when the symbolizer returned fewer entries, so such a frame
        // also stays as written.
        const QString symbol = symbols.value(i);
        frames.append(symbol.isEmpty() ? report.frames.at(i) : symbol);
    }
    return text + numberLines(frames.join(QLatin1Char('\n')));
}

} // namespace CrashReportFile
