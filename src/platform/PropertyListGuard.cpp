// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PropertyListGuard.h"

#include <QSet>

namespace {

constexpr qsizetype HeaderSize = 8; // "bplist00"
constexpr qsizetype TrailerSize = 32;

// libplist reads a number of more than 8 bytes by its last 8.
quint64 bigEndian(const uchar *bytes, int size)
{
    quint64 value = 0;
    for (int i = size > 8 ? size - 8 : 0; i < size; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// Every UTF-16 string object (keys are strings too) found through the
// offset table; other objects hold no text libplist checks that way.
QByteArray repairedBinary(const QByteArray &data)
{
    const quint64 size = quint64(data.size());
    if (size < quint64(HeaderSize + TrailerSize))
        return data;
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const quint64 trailer = size - TrailerSize;
    const int offsetSize = bytes[trailer + 6];
    const quint64 objectCount = bigEndian(bytes + trailer + 8, 8);
    const quint64 tableOffset = bigEndian(bytes + trailer + 24, 8);
    // Bounded by the data, not by libplist's stricter rules: whatever it
    // might still read is looked at.
    if (offsetSize < 1 || tableOffset >= size ||
        objectCount > (size - tableOffset) / quint64(offsetSize))
        return data;

    QByteArray out;
    QSet<quint64> seen;
    for (quint64 i = 0; i < objectCount; ++i) {
        const quint64 offset = bigEndian(bytes + tableOffset + i * quint64(offsetSize), offsetSize);
        // libplist follows an offset even into the header, so every one counts.
        if (offset >= size || seen.contains(offset))
            continue;
        seen.insert(offset);
        const uchar marker = bytes[offset];
        if ((marker & 0xF0) != 0x60)
            continue;
        quint64 count = marker & 0x0F;
        quint64 position = offset + 1;
        if (count == 0x0F) {
            if (position >= size || (bytes[position] & 0xF0) != 0x10)
                continue;
            const int lengthSize = 1 << (bytes[position] & 0x0F);
            if (position + 1 + quint64(lengthSize) > size)
                continue;
            count = bigEndian(bytes + position + 1, lengthSize);
            position += 1 + quint64(lengthSize);
        }
        if (position > size || count > (size - position) / 2)
            continue;
        for (quint64 unit = position; unit < position + count * 2; unit += 2) {
            if (bytes[unit] != 0 || bytes[unit + 1] != 0)
                continue;
            if (out.isNull())
                out = QByteArray(data.constData(), data.size());
            out[qsizetype(unit)] = char(0xFF);
            out[qsizetype(unit + 1)] = char(0xFD);
        }
    }
    return out.isNull() ? data : out;
}

} // namespace

namespace PropertyListGuard {

QByteArray withoutNulCharacters(const QByteArray &data)
{
    if (data.startsWith("bplist"))
        return repairedBinary(data);
    if (!data.contains('\0'))
        return data;
    return QByteArray(data).replace('\0', QByteArray("\xEF\xBF\xBD"));
}

} // namespace PropertyListGuard
