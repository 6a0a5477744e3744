// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <QByteArray>

// The catalogue list's transfer form: the length of the uncompressed data as
// four bytes, most significant first, then a zlib stream of it.
namespace ZipAdditions {

// Larger lengths are refused before any buffer is made: a catalogue list is
// far smaller, and the prefix comes from the network.
inline constexpr quint32 MaximumLength = 64u * 1024u * 1024u;

// nullopt when zlib fails or the input is longer than the prefix can say.
std::optional<QByteArray> zipCompress(const QByteArray &data);
// nullopt for a short or damaged input, a length above MaximumLength, or a
// stream whose data is not exactly as long as its prefix says.
std::optional<QByteArray> zipDecompress(const QByteArray &data);

} // namespace ZipAdditions
