// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Files.h"

#include <QByteArray>

// How much reading one property list may build. A binary list can refer to
// one array from many places, and libplist copies it for every reference: a
// few hundred bytes can stand for millions of values. Foreign lists are
// measured before libplist reads them, and refused beyond these limits.
struct PropertyListLimits
{
    qint64 values = qint64(1) << 22;       // every value, dictionary keys included
    qint64 bytes = Files::MaximumReadSize; // of text and data, once expanded
    int depth = 512;                       // the outermost value is at level 1
    // A binary list refers to each of its values with at least a byte;
    // sharing lets a few bytes stand for many. Past the first `sharedValues`
    // values, a binary list may expand to `valuesPerByte` for each of its
    // bytes.
    qint64 sharedValues = 65536;
    qint64 valuesPerByte = 64;
};

namespace PropertyListBounds {

enum class Verdict { Fits, TooLarge, TooDeep, Malformed };

// A binary property list ("bplist00") as libplist would expand it, measured
// without building it, in time linear in its size. Malformed when its tables
// do not add up, or its references go round in a circle: libplist would
// refuse it as well.
Verdict measureBinary(const QByteArray &data, const PropertyListLimits &limits);

// Any other property list (XML): the start tags bound the values it can
// make, and so what the parser builds before the values are counted.
Verdict measureXml(const QByteArray &data, const PropertyListLimits &limits);

} // namespace PropertyListBounds
