// SPDX-License-Identifier: GPL-3.0-or-later
// propertylist-bench [FILE...] [--runs N]: times reading property lists,
// best of N runs (3 by default), with the process's peak memory after each.
// Without files it makes its own: binary lists of 100,000 texts and of a
// 100,000-entry dictionary, and 150 bytes whose arrays share references 24
// levels deep (2^24 values once expanded, refused as too large).
#include "BenchSupport.h"
#include "platform/PropertyList.h"

#include <limits>
#include <plist/plist.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

QByteArray binary(plist_t root)
{
    char *bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    plist_free(root);
    const QByteArray out(bytes, qsizetype(length));
    plist_to_bin_free(bytes);
    return out;
}

QByteArray texts(int count)
{
    plist_t array = plist_new_array();
    for (int i = 0; i < count; ++i)
        plist_array_append_item(array, plist_new_string(QByteArray::number(i).constData()));
    return binary(array);
}

QByteArray dictionary(int count)
{
    plist_t dict = plist_new_dict();
    for (int i = 0; i < count; ++i)
        plist_dict_set_item(dict, QByteArray("key " + QByteArray::number(i)).constData(),
                            plist_new_uint(uint64_t(i)));
    return binary(dict);
}

// Object i is an array that refers twice to object i + 1; the last one holds
// a short text.
QByteArray sharedReferences(int levels)
{
    QByteArray out("bplist00");
    QList<int> offsets;
    for (int i = 0; i < levels; ++i) {
        offsets.append(int(out.size()));
        out += char(0xA2);
        out += char(i + 1);
        out += char(i + 1);
    }
    offsets.append(int(out.size()));
    out += "\x51x";
    const int table = int(out.size());
    for (int offset : offsets)
        out += char(offset);
    QByteArray trailer(32, '\0');
    trailer[6] = 1; // offset size
    trailer[7] = 1; // reference size
    trailer[15] = char(offsets.size());
    trailer[31] = char(table);
    return out + trailer;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    int runs = 3;
    const qsizetype runsAt = arguments.indexOf(QStringLiteral("--runs"));
    if (runsAt >= 0 && runsAt + 1 < arguments.size()) {
        runs = std::max(1, arguments.at(runsAt + 1).toInt());
        arguments.remove(runsAt, 2);
    }
    QList<std::pair<QString, QByteArray>> inputs;
    for (const QString &path : std::as_const(arguments)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            QTextStream(stderr) << "cannot read " << path << Qt::endl;
            return 1;
        }
        inputs.append({QFileInfo(path).fileName(), file.readAll()});
    }
    if (inputs.isEmpty()) {
        inputs.append({QStringLiteral("100,000 texts (binary)"), texts(100000)});
        inputs.append({QStringLiteral("100,000-entry dictionary (binary)"), dictionary(100000)});
        inputs.append(
            {QStringLiteral("shared references, 24 levels (binary)"), sharedReferences(24)});
    }
    QTextStream out(stdout);
    for (const auto &[name, bytes] : std::as_const(inputs)) {
        qint64 best = std::numeric_limits<qint64>::max();
        PropertyList::Parsed parsed;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            parsed = PropertyList::parse(bytes);
            best = std::min(best, timer.nsecsElapsed());
        }
        out << name << ": " << bytes.size() << " bytes, "
            << (parsed.ok() ? QStringLiteral("read") : parsed.errorText()) << ", best of " << runs
            << ": " << QString::number(double(best) / 1e6, 'f', 1) << " ms, peak memory "
            << QString::number(double(peakResidentBytes()) / (1 << 20), 'f', 1) << " MiB"
            << Qt::endl;
    }
    return 0;
}
