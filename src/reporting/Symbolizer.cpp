// SPDX-License-Identifier: GPL-3.0-or-later
#include "reporting/Symbolizer.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>

namespace {

// An executable linked to a fixed address (not position-independent) is
// looked up by the address itself, everything else by its place in the file.
bool isFixedAddressExecutable(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened is looked up as position-independent.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(18);
    // ELF, e_type (little-endian) ET_EXEC.
    return header.size() == 18 &&
           header.startsWith("\x7f"
                             "ELF") &&
           header.at(16) == 2 && header.at(17) == 0;
}

struct Lookup
{
    qsizetype frame;
    quintptr address;
};

} // namespace

namespace Symbolizer {

QList<Mapping> parseMaps(const QString &maps)
{
    QList<Mapping> out;
    for (const QString &line : maps.split(QLatin1Char('\n'))) {
        // simplified() collapses runs of blanks, so the fields of "start-end perms offset dev
        // inode path" fall at fixed indexes. Lines whose path does not start with '/' (anonymous
        // or bracketed mappings) are skipped.
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (fields.size() < 6 || !fields.at(5).startsWith(QLatin1Char('/')))
            continue;
        const QStringList range = fields.at(0).split(QLatin1Char('-'));
        if (range.size() != 2)
            continue;
        bool ok1 = false, ok2 = false, ok3 = false;
        Mapping mapping;
        // For "400000-401000 r-xp 00001000 08:01 12 /bin/x" this gives start 0x400000, end
        // 0x401000 and offset 0x1000.
        mapping.start = range.at(0).toULongLong(&ok1, 16);
        mapping.end = range.at(1).toULongLong(&ok2, 16);
        mapping.offset = fields.at(2).toULongLong(&ok3, 16);
        // A path may hold blanks: it is everything from the sixth field on.
        mapping.path = fields.mid(5).join(QLatin1Char(' '));
        if (ok1 && ok2 && ok3 && mapping.start < mapping.end)
            out.append(mapping);
    }
    return out;
}

QStringList symbolize(const QList<quintptr> &addresses, const QString &maps, const QString &tool)
{
    // The list starts with one empty text per address, so frames that no mapping or lookup
    // resolves stay empty.
    QStringList out(addresses.size());
    const QList<Mapping> mappings = parseMaps(maps);
    QHash<QString, QList<Lookup>> byModule;
    QHash<QString, bool> fixed;
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        // A return address points after its call; the call is the line.
        const quintptr address = addresses.at(i) - (i > 0 && addresses.at(i) > 0 ? 1 : 0);
        // The first mapping that contains the address is used, and the rest are not checked.
        for (const Mapping &mapping : mappings) {
            if (address < mapping.start || address >= mapping.end)
                continue;
            // Each file's header is read once and cached.
            if (!fixed.contains(mapping.path))
                fixed.insert(mapping.path, isFixedAddressExecutable(mapping.path));
            // For address 0x401234 in a mapping that starts at 0x401000 with offset 0x1000, a
            // position-independent file is asked for 0x2234.
            const quintptr inFile =
                fixed.value(mapping.path) ? address : address - mapping.start + mapping.offset;
            byModule[mapping.path].append(Lookup{i, inFile});
            break;
        }
    }
    for (auto it = byModule.cbegin(); it != byModule.cend(); ++it) {
        // There is one run per file with all of its addresses. With -f, addr2line prints two lines
        // per address, the function then "file:line", in argument order; -C demangles.
        QStringList arguments{QStringLiteral("-C"), QStringLiteral("-f"), QStringLiteral("-e"),
                              it.key()};
        for (const Lookup &lookup : it.value())
            arguments.append(QStringLiteral("0x") + QString::number(lookup.address, 16));
        QProcess process;
        process.start(tool, arguments);
        // A run that fails or takes more than 10 s leaves that file's frames empty; kill stops one
        // still running.
        if (!process.waitForFinished(10000) || process.exitCode() != 0) {
            process.kill();
            process.waitForFinished(1000);
            continue;
        }
        const QStringList lines =
            QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'));
        for (qsizetype n = 0; n < it.value().size() && 2 * n + 1 < lines.size(); ++n) {
            const QString function = lines.at(2 * n).trimmed();
            const QString location = lines.at(2 * n + 1).trimmed();
            if (function.isEmpty() || function == QLatin1String("??"))
                continue;
            // An unknown location is replaced by the file's name, such as "main (x)" for /bin/x.
            const bool known = !location.startsWith(QLatin1String("??"));
            out[it.value().at(n).frame] = function + QStringLiteral(" (") +
                                          (known ? location : QFileInfo(it.key()).fileName()) +
                                          u')';
        }
    }
    return out;
}

} // namespace Symbolizer
