// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/FreeTextNumbers.h"

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isBlank(QChar c)
{
    // Only space and tab count as blanks here, while skipBlanks below skips spaces alone.
    return c == u' ' || c == u'\t';
}

} // namespace

namespace FreeTextNumbers {

double leadingValue(QStringView text)
{
    qsizetype at = 0;
    while (at < text.size() && isBlank(text.at(at)))
        ++at;
    double sign = 1;
    // Only one sign is taken. "--1" gives 0, because the second minus is no digit, so no digits
    // are read.
    if (at < text.size() && (text.at(at) == u'-' || text.at(at) == u'+')) {
        sign = text.at(at) == u'-' ? -1 : 1;
        ++at;
    }
    double value = 0;
    bool digits = false;
    while (at < text.size() && isDigit(text.at(at))) {
        value = value * 10 + (text.at(at).unicode() - '0');
        digits = true;
        ++at;
    }
    // The fraction adds each digit times a shrinking scale: ".25" gives 0.2 + 0.05 = 0.25. A lone
    // "." with no digits on either side still returns 0.
    if (at < text.size() && text.at(at) == u'.') {
        ++at;
        double scale = 0.1;
        while (at < text.size() && isDigit(text.at(at))) {
            value += scale * (text.at(at).unicode() - '0');
            scale /= 10;
            digits = true;
            ++at;
        }
    }
    // Hundreds of digits give infinity, which callers take as "too large".
    if (!digits)
        return 0;
    return sign * value;
}

long long leadingInteger(QStringView text)
{
    qsizetype at = 0;
    while (at < text.size() && isBlank(text.at(at)))
        ++at;
    bool negative = false;
    if (at < text.size() && (text.at(at) == u'-' || text.at(at) == u'+')) {
        negative = text.at(at) == u'-';
        ++at;
    }
    long long value = 0;
    while (at < text.size() && isDigit(text.at(at))) {
        // Once the value reaches 10^12, further digits are consumed but ignored, so the value
        // cannot overflow: "12345678901234" reads as 1234567890123.
        if (value < 1000000000000LL)
            value = value * 10 + (text.at(at).unicode() - '0');
        ++at;
    }
    // A sign with no digits gives 0, and a decimal point ends the reading, so "-3.9" is -3.
    return negative ? -value : value;
}

qsizetype skipBlanks(const QString &text, qsizetype from)
{
    while (from < text.size() && text.at(from) == u' ')
        ++from;
    return from;
}

} // namespace FreeTextNumbers
