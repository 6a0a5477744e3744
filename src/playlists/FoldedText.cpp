// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlists/FoldedText.h"

#include <cstring>
#include <QChar>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define MARJOLEN_X86_SEARCH 1
#endif

namespace FoldedText {

namespace {

// Writes the code point as UTF-8 at p; returns the end.
char *putCodePoint(char *p, char32_t c)
{
    if (c < 0x80) {
        *p++ = char(c);
    } else if (c < 0x800) {
        *p++ = char(0xC0 | (c >> 6));
        *p++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *p++ = char(0xE0 | (c >> 12));
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    } else {
        *p++ = char(0xF0 | (c >> 18));
        *p++ = char(0x80 | ((c >> 12) & 0x3F));
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    }
    return p;
}

// The middle of a candidate: short needles are the common case, and a call
// to memcmp for two or three bytes costs more than the comparison.
inline bool middleEquals(const char *at, const char *needle, size_t count)
{
    if (count > 16)
        return std::memcmp(at, needle, count) == 0;
    for (size_t i = 0; i < count; ++i) {
        if (at[i] != needle[i])
            return false;
    }
    return true;
}

const char *findScalar(const char *p, const char *stop, std::string_view needle)
{
    const size_t m = needle.size();
    for (; p < stop; ++p) {
        if (p[0] == needle[0] && p[m - 1] == needle[m - 1] &&
            middleEquals(p + 1, needle.data() + 1, m - 2))
            return p;
    }
    return nullptr;
}

#ifdef MARJOLEN_X86_SEARCH
// Blocks of candidates whose first and last bytes both fit, then a compare of
// the bytes between (the usual SIMD substring search). `stop` is one past the
// last position a match may start at.
const char *findSse2(const char *p, const char *stop, std::string_view needle)
{
    const size_t m = needle.size();
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i last = _mm_set1_epi8(needle[m - 1]);
    for (; stop - p >= 16; p += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + m - 1));
        unsigned mask = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
        while (mask != 0) {
            const int bit = __builtin_ctz(mask);
            if (middleEquals(p + bit + 1, needle.data() + 1, m - 2))
                return p + bit;
            mask &= mask - 1;
        }
    }
    return findScalar(p, stop, needle);
}

__attribute__((target("avx2"))) const char *findAvx2(const char *p, const char *stop,
                                                     std::string_view needle)
{
    const size_t m = needle.size();
    const __m256i first = _mm256_set1_epi8(needle[0]);
    const __m256i last = _mm256_set1_epi8(needle[m - 1]);
    for (; stop - p >= 32; p += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + m - 1));
        unsigned mask = unsigned(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, last))));
        while (mask != 0) {
            const int bit = __builtin_ctz(mask);
            if (middleEquals(p + bit + 1, needle.data() + 1, m - 2))
                return p + bit;
            mask &= mask - 1;
        }
    }
    return findSse2(p, stop, needle);
}

const bool hasAvx2 = __builtin_cpu_supports("avx2");
#endif

} // namespace

void append(QByteArray &out, QStringView text)
{
    const qsizetype size = text.size();
    const char16_t *units = text.utf16();
    // A UTF-16 unit takes at most three bytes (a pair of them four); the
    // room is made once and trimmed after.
    const qsizetype start = out.size();
    out.resize(start + 3 * size);
    char *const begin = out.data();
    char *p = begin + start;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        if (unit < 0x80) {
            *p++ = char(unit >= u'A' && unit <= u'Z' ? unit + 32 : unit);
            continue;
        }
        char32_t c = unit;
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(units[i + 1]))
            c = QChar::toCaseFolded(QChar::surrogateToUcs4(unit, units[++i]));
        else if (!QChar::isSurrogate(unit))
            c = QChar::toCaseFolded(c);
        // An unpaired surrogate stays as it is, as QString compares it.
        p = putCodePoint(p, c);
    }
    out.resize(p - begin);
}

QByteArray fold(QStringView text)
{
    QByteArray out;
    append(out, text);
    return out;
}

bool isSearchable(QStringView term)
{
    const qsizetype size = term.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = term.at(i);
        if (c.isHighSurrogate() && i + 1 < size && term.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            return false;
    }
    return true;
}

const char *find(const char *begin, const char *end, std::string_view needle)
{
    const size_t m = needle.size();
    if (m == 0)
        return begin;
    if (size_t(end - begin) < m)
        return nullptr;
    if (m == 1)
        return static_cast<const char *>(std::memchr(begin, needle[0], size_t(end - begin)));
    const char *stop = end - m + 1;
#ifdef MARJOLEN_X86_SEARCH
    return hasAvx2 ? findAvx2(begin, stop, needle) : findSse2(begin, stop, needle);
#else
    return findScalar(begin, stop, needle);
#endif
}

} // namespace FoldedText
