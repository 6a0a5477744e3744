// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Tar archives made by hand, for archives our own writer would never make.
// One tar (ustar) entry: a header block and the data padded to 512 bytes.
inline QByteArray tarEntry(const QByteArray &name, char type, const QByteArray &data = {},
                           qint64 declaredSize = -1, const QByteArray &link = {})
{
    QByteArray header(512, '\0');
    auto put = [&header](int at, const QByteArray &value) {
        header.replace(at, value.size(), value);
    };
    put(0, name.left(100));
    put(100, "0000644");
    put(108, "0000000");
    put(116, "0000000");
    put(124, QByteArray::number(declaredSize >= 0 ? declaredSize : data.size(), 8)
                 .rightJustified(11, '0'));
    put(136, "00000000000");
    put(156, QByteArray(1, type));
    put(157, link.left(100));
    put(257, QByteArray("ustar\0", 6));
    put(263, "00");
    put(148, "        ");
    unsigned sum = 0;
    for (char c : std::as_const(header))
        sum += static_cast<unsigned char>(c);
    put(148, QByteArray::number(sum, 8).rightJustified(6, '0') + QByteArray("\0 ", 2));
    QByteArray padded = data;
    if (padded.size() % 512)
        padded.append(QByteArray(512 - padded.size() % 512, '\0'));
    return header + padded;
}

inline QByteArray tar(const QByteArray &entries)
{
    return entries + QByteArray(1024, '\0');
}
