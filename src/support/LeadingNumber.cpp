// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/LeadingNumber.h"

#include <charconv>
#include <cmath>
#include <QByteArray>
#include <QtGlobal>

namespace Text {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

double leadingDoubleValue(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    const qsizetype start = i;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(text.at(i))) {
        ++i;
        ++digits;
    }
    if (i < n && text.at(i) == u'.') {
        ++i;
        while (i < n && isDigit(text.at(i))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    // An exponent counts only when digits follow it: "2e" is 2.
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text.at(j) == u'+' || text.at(j) == u'-'))
            ++j;
        if (j < n && isDigit(text.at(j))) {
            while (j < n && isDigit(text.at(j)))
                ++j;
            i = j;
        }
    }
    // Only ASCII digits, a sign, a point and an exponent were taken, so
    // Latin-1 is exact; from_chars reads them whatever the user's locale.
    qsizetype from = start;
    if (text.at(from) == u'+')
        ++from;
    const QByteArray number = text.mid(from, i - from).toLatin1();
    double value = 0;
    const auto [end, error] =
        std::from_chars(number.constData(), number.constData() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large is infinite, too small is zero; both still order.
        const bool tiny = number.contains("e-") || number.contains("E-");
        value = tiny ? 0.0 : (number.startsWith('-') ? -HUGE_VAL : HUGE_VAL);
    } else if (error != std::errc()) {
        return 0;
    }
    Q_UNUSED(end);
    return std::isnan(value) ? 0 : value;
}

} // namespace Text
