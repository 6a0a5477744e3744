// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/ZipAdditions.h"

#include <limits>
#include <zlib.h>

namespace ZipAdditions {

// Example: 1000 bytes of input give the prefix 00 00 03 E8 and then the zlib stream.
std::optional<QByteArray> zipCompress(const QByteArray &data)
{
    // The prefix holds 32 bits, so larger inputs cannot be described and are refused.
    if (quint64(data.size()) > std::numeric_limits<quint32>::max())
        return std::nullopt;
    const quint32 length = quint32(data.size());
    // The buffer is made at zlib's worst-case size and cut down after compress reports the real
    // stream length.
    uLongf streamLength = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(4 + streamLength), Qt::Uninitialized);
    out[0] = char(length >> 24);
    out[1] = char(length >> 16);
    out[2] = char(length >> 8);
    out[3] = char(length);
    if (compress(reinterpret_cast<Bytef *>(out.data() + 4), &streamLength,
                 reinterpret_cast<const Bytef *>(data.constData()), uLong(data.size())) != Z_OK)
        return std::nullopt;
    out.truncate(qsizetype(4 + streamLength));
    return out;
}

std::optional<QByteArray> zipDecompress(const QByteArray &data)
{
    if (data.size() < 4)
        return std::nullopt;
    const auto byte = [&data](int i) { return quint32(static_cast<unsigned char>(data.at(i))); };
    const quint32 length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    // The length is checked before the output buffer is allocated, so a damaged or hostile prefix
    // cannot ask for a huge allocation.
    if (length > MaximumLength)
        return std::nullopt;
    QByteArray out(qsizetype(length), Qt::Uninitialized);
    uLongf written = length;
    // zlib wants somewhere to write even when nothing is expected.
    Bytef spare = 0;
    Bytef *target = length == 0 ? &spare : reinterpret_cast<Bytef *>(out.data());
    if (length == 0)
        written = 1;
    uLong consumed = uLong(data.size() - 4);
    const int status = uncompress2(
        target, &written, reinterpret_cast<const Bytef *>(data.constData() + 4), &consumed);
    // A stream shorter than the prefix fails here; a longer one fails inside zlib for lack of
    // room. For length 0 the one spare byte catches a stream that holds any data.
    if (status != Z_OK || written != length)
        return std::nullopt;
    return out;
}

} // namespace ZipAdditions
