// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <QByteArray>
#include <QVariantMap>

// Reads the small XML property lists we write ourselves — a dictionary of
// strings, integers, reals, booleans and dates, laid out the way our writer
// lays them out — without the general parser: a library holds one such file
// per recipe. Anything else gives nothing, and the caller uses the general
// parser, which gives the same values.
namespace FlatPlistReader {

std::optional<QVariantMap> read(const QByteArray &data);

} // namespace FlatPlistReader
