// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PropertyListBounds.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using Verdict = PropertyListBounds::Verdict;

constexpr quint64 HeaderSize = 8; // "bplist00"
constexpr quint64 TrailerSize = 32;

// Object markers: the high half-byte is the type, the low one a count
// (0xF: the count follows as an integer object).
constexpr uchar IntegerType = 0x10;
constexpr uchar DataType = 0x40;
constexpr uchar AsciiType = 0x50;
constexpr uchar Utf16Type = 0x60;
constexpr uchar ArrayType = 0xA0;
constexpr uchar SetType = 0xC0;
constexpr uchar DictType = 0xD0;

quint64 saturatingAdd(quint64 a, quint64 b)
{
    return a > std::numeric_limits<quint64>::max() - b ? std::numeric_limits<quint64>::max()
                                                       : a + b;
}

// What one object adds up to, once every reference below it is followed.
struct Measure
{
    quint64 values = 0;
    quint64 bytes = 0;
    int height = 0; // levels, the object's own included
};

// The same, kept for every object of the list: small, since a list may hold
// millions. Sums past the limits are never kept (the walk stops there).
struct Stored
{
    quint32 values = 0;
    quint32 bytes = 0;
    quint16 height = 0;
};

enum class State : uchar { Unseen, Open, Done };

class BinaryMeasure
{
public:
    BinaryMeasure(const QByteArray &data, const PropertyListLimits &limits)
        : m_bytes(reinterpret_cast<const uchar *>(data.constData()))
        , m_size(quint64(data.size()))
        , m_limits(limits)
    {
    }

    Verdict run();

private:
    struct Object
    {
        bool container = false;
        quint64 refsAt = 0;   // where its references start
        quint64 refCount = 0; // dictionaries: the keys', then the values'
        quint64 weight = 0;   // bytes of text or data
    };
    struct Frame
    {
        quint64 index;
        Object object;
        quint64 next = 0;
        Measure sum;
    };

    // libplist reads a number of more than 8 bytes by its last 8.
    quint64 number(quint64 at, quint64 size) const
    {
        const quint64 skip = size > 8 ? size - 8 : 0;
        quint64 value = 0;
        for (quint64 i = skip; i < size; ++i)
            value = (value << 8) | m_bytes[at + i];
        return value;
    }
    bool object(quint64 index, Object *out) const;
    Verdict add(Frame &frame, const Measure &child, int frameLevel) const;

    const uchar *m_bytes;
    quint64 m_size;
    PropertyListLimits m_limits;
    quint64 m_offsetSize = 0;
    quint64 m_refSize = 0;
    quint64 m_count = 0;
    quint64 m_table = 0;
    std::vector<Stored> m_measures;
    std::vector<State> m_states;
};

// The object's extent, checked as libplist checks it: everything it holds
// lies before the offset table.
bool BinaryMeasure::object(quint64 index, Object *out) const
{
    const quint64 at = number(m_table + index * m_offsetSize, m_offsetSize);
    if (at < HeaderSize || at >= m_table)
        return false;
    const uchar marker = m_bytes[at];
    const uchar type = marker & 0xF0;
    quint64 count = marker & 0x0F;
    quint64 position = at + 1;
    const bool counted = type == DataType || type == AsciiType || type == Utf16Type ||
                         type == ArrayType || type == SetType || type == DictType;
    if (!counted)
        return true; // a number, date, boolean or UID: one value, no text
    if (count == 0x0F) {
        if (position >= m_table || (m_bytes[position] & 0xF0) != IntegerType)
            return false;
        const quint64 size = quint64(1) << (m_bytes[position] & 0x0F);
        ++position;
        if (size > m_table - position)
            return false;
        count = number(position, size);
        position += size;
    }
    const quint64 room = m_table - position;
    if (type == ArrayType || type == SetType || type == DictType) {
        const quint64 perEntry = type == DictType ? 2 * m_refSize : m_refSize;
        if (count > room / perEntry)
            return false;
        out->container = true;
        out->refsAt = position;
        out->refCount = type == DictType ? 2 * count : count;
        return true;
    }
    const quint64 unit = type == Utf16Type ? 2 : 1;
    if (count > room / unit)
        return false;
    out->weight = count * unit;
    return true;
}

Verdict BinaryMeasure::add(Frame &frame, const Measure &child, int frameLevel) const
{
    frame.sum.values = saturatingAdd(frame.sum.values, child.values);
    frame.sum.bytes = saturatingAdd(frame.sum.bytes, child.bytes);
    frame.sum.height = std::max(frame.sum.height, child.height);
    // What lies below one value is part of the whole list's total.
    if (frame.sum.values >= quint64(m_limits.values) || frame.sum.bytes > quint64(m_limits.bytes))
        return Verdict::TooLarge;
    if (qint64(frameLevel) + child.height > m_limits.depth)
        return Verdict::TooDeep;
    return Verdict::Fits;
}

// Within the limits (which add() checks before anything is stored), every
// sum fits the stored form.
Stored stored(const Measure &measure)
{
    return Stored{quint32(measure.values), quint32(measure.bytes), quint16(measure.height)};
}

Verdict BinaryMeasure::run()
{
    // A few hundred bytes that refer to one array from many places expand to
    // millions of values: no honest list does that.
    const qint64 perByte = std::max<qint64>(m_limits.valuesPerByte, 0);
    if (qint64(m_size) <= (std::numeric_limits<qint64>::max() / 2) / std::max<qint64>(perByte, 1))
        m_limits.values = std::min(m_limits.values, std::max<qint64>(m_limits.sharedValues, 0) +
                                                        perByte * qint64(m_size));
    // The stored sums hold up to 32 bits.
    m_limits.values =
        std::clamp<qint64>(m_limits.values, 0, std::numeric_limits<quint32>::max() - 1);
    m_limits.bytes = std::clamp<qint64>(m_limits.bytes, 0, std::numeric_limits<quint32>::max());
    m_limits.depth = std::min(m_limits.depth, int(std::numeric_limits<quint16>::max()) - 1);
    if (m_size < HeaderSize + TrailerSize)
        return Verdict::Malformed;
    const quint64 trailer = m_size - TrailerSize;
    m_offsetSize = m_bytes[trailer + 6];
    m_refSize = m_bytes[trailer + 7];
    m_count = number(trailer + 8, 8);
    const quint64 root = number(trailer + 16, 8);
    m_table = number(trailer + 24, 8);
    if (m_count == 0 || m_offsetSize == 0 || m_refSize == 0 || root >= m_count ||
        m_table < HeaderSize || m_table >= trailer || m_count > (trailer - m_table) / m_offsetSize)
        return Verdict::Malformed;
    // Every object is a value of its own: a list of more is too large,
    // however its references run.
    if (m_count > quint64(m_limits.values))
        return Verdict::TooLarge;
    m_measures.assign(m_count, Stored{});
    m_states.assign(m_count, State::Unseen);

    // Depth first, without recursion; a frame per open container.
    std::vector<Frame> stack;
    Object rootObject;
    if (!object(root, &rootObject))
        return Verdict::Malformed;
    if (!rootObject.container)
        return rootObject.weight > quint64(m_limits.bytes) ? Verdict::TooLarge : Verdict::Fits;
    if (m_limits.depth < 1)
        return Verdict::TooDeep;
    m_states[root] = State::Open;
    stack.push_back({root, rootObject, 0, {}});
    while (!stack.empty()) {
        Frame &frame = stack.back();
        const int level = int(stack.size());
        if (frame.next == frame.object.refCount) {
            Measure done = frame.sum;
            done.values = saturatingAdd(done.values, 1);
            done.height += 1;
            m_measures[frame.index] = stored(done);
            m_states[frame.index] = State::Done;
            stack.pop_back();
            if (stack.empty())
                return done.values > quint64(m_limits.values) ? Verdict::TooLarge : Verdict::Fits;
            if (const Verdict verdict = add(stack.back(), done, level - 1);
                verdict != Verdict::Fits)
                return verdict;
            continue;
        }
        const quint64 child = number(frame.object.refsAt + frame.next * m_refSize, m_refSize);
        ++frame.next;
        if (child >= m_count || m_states[child] == State::Open)
            return Verdict::Malformed; // out of range, or a circle
        if (m_states[child] == State::Unseen) {
            Object found;
            if (!object(child, &found))
                return Verdict::Malformed;
            if (found.container) {
                if (level + 1 > m_limits.depth)
                    return Verdict::TooDeep;
                m_states[child] = State::Open;
                stack.push_back({child, found, 0, {}});
                continue;
            }
            m_measures[child] = stored(Measure{1, found.weight, 1});
            m_states[child] = State::Done;
        }
        const Stored &measure = m_measures[child];
        if (const Verdict verdict =
                add(frame, Measure{measure.values, measure.bytes, measure.height}, level);
            verdict != Verdict::Fits)
            return verdict;
    }
    return Verdict::Fits;
}

} // namespace

namespace PropertyListBounds {

Verdict measureBinary(const QByteArray &data, const PropertyListLimits &limits)
{
    return BinaryMeasure(data, limits).run();
}

Verdict measureXml(const QByteArray &data, const PropertyListLimits &limits)
{
    // Every value, key and the <plist> element itself opens with a start tag;
    // tags in comments count too, which only errs on the safe side.
    qint64 tags = 0;
    const char *at = data.constData();
    const char *end = at + data.size();
    while ((at = static_cast<const char *>(std::memchr(at, '<', size_t(end - at))))) {
        ++at;
        if (at < end && *at != '/' && *at != '!' && *at != '?' && ++tags > limits.values + 1)
            return Verdict::TooLarge;
    }
    return Verdict::Fits;
}

} // namespace PropertyListBounds
