// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

// A crash report as it waits in "CrashReports" until the user sends or
// dismisses it: the report's own text (type, reason and the numbered frames
// as the C library names them), then a line "@MAPS@" and the process's
// memory map, so the frames can be turned into functions and source lines
// later, outside the crashed process.
namespace CrashReportFile {

inline const QString MapsMarker = QStringLiteral("@MAPS@");

struct Report
{
    QString path;
    QString type;
    QString reason;
    QStringList frames;        // as written, without their numbers
    QList<quintptr> addresses; // one per frame; 0 when a frame names none
    QString maps;
};

std::optional<Report> read(const QString &path);
// The report files in the folder, oldest first.
QStringList pending(const QString &folder);

// Writes a report of an exception that was caught (the process goes on).
// Returns the file's path, empty when it could not be written.
QString write(const QString &folder, const QString &type, const QString &reason,
              const QList<void *> &frames);

// The report's text: "An exception of type … occured.", the reason, and the
// frames numbered from 0 ("No available stack trace" without any). With a
// symbol tool (addr2line) each frame names its function and source line;
// without one a line says so and the frames stay as written.
QString reportText(const Report &report, const QString &symbolTool);
// The installed addr2line, or empty.
QString findSymbolTool();

// "\t0 first\n\t1 second\n": each line numbered from 0, up to the first
// empty line.
QString numberLines(const QString &text);

QString noStackTraceText();
QString noSymbolToolText();

} // namespace CrashReportFile
