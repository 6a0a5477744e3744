// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/IsoDuration.h"

#include "support/TextHelpers.h"

#include <cmath>
#include <QList>

namespace {

// One number with its designator, as read from the text; the value may be fractional, as in
// "PT1.5H".
struct Part
{
    double value;
    QChar designator; // D, H, M or S (W counts as seven days)
};

// Minutes in one unit, so that minutes() can add the parts up: "PT1H30M" is 1 × 60 + 30 × 1 = 90.
// M, and any designator not listed, counts as one minute.
double minutesPer(QChar designator)
{
    switch (designator.unicode()) {
    case u'W':
        return 7 * 24 * 60;
    case u'D':
        return 24 * 60;
    case u'H':
        return 60;
    case u'S':
        return 1.0 / 60;
    default:
        return 1;
    }
}

// "P1DT2H30M" as its parts; nothing for anything else (years and months
// are no cooking times).
std::optional<QList<Part>> parts(const QString &text)
{
    // The text is trimmed and upper-cased, so " pt10m " reads as "PT10M". Three characters ("P1D")
    // is the shortest text that can hold a part.
    const QString duration = text.trimmed().toUpper();
    if (duration.size() < 3 || duration.at(0) != u'P')
        return std::nullopt;
    QList<Part> result;
    bool inTime = false;
    qsizetype i = 1;
    while (i < duration.size()) {
        // T moves from date designators to time designators; a second T makes the text no
        // duration.
        if (duration.at(i) == u'T') {
            if (inTime)
                return std::nullopt;
            inTime = true;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < duration.size() &&
               (duration.at(end).isDigit() || duration.at(end) == u'.' || duration.at(end) == u','))
            ++end;
        // Rejects a part with no digits, digits with no designator after them, or a number longer
        // than twelve characters.
        if (end == i || end >= duration.size() || end - i > 12)
            return std::nullopt;
        bool ok = false;
        const double value = QString(duration.mid(i, end - i)).replace(u',', u'.').toDouble(&ok);
        const QChar designator = duration.at(end);
        // Y, and a month's M before T, are unknown here, which is how years and months come to be
        // refused.
        const bool known = inTime ? (designator == u'H' || designator == u'M' || designator == u'S')
                                  : (designator == u'D' || designator == u'W');
        if (!ok || !known || !std::isfinite(value))
            return std::nullopt;
        result.append(Part{value, designator});
        i = end + 1;
    }
    if (result.isEmpty())
        return std::nullopt;
    return result;
}

// Two decimals, then trailing zeros stripped: 1.5 gives "1.50" and then "1.5", and 90 gives "90".
QString number(double value)
{
    return Text::stringByStrippingDecimalZeroes(QString::number(value, 'f', 2));
}

QString unitWord(QChar designator)
{
    switch (designator.unicode()) {
    case u'D':
        return QStringLiteral("days");
    case u'H':
        return QStringLiteral("hours");
    default:
        return QStringLiteral("minutes");
    }
}

} // namespace

namespace IsoDuration {

// The unit is matched by prefix after trimming and lower-casing ("Minutes", "hrs", "day"), and "h"
// only exactly. An amount of "1.555" prints as "1.56".
std::optional<QString> fromTime(const QString &amount, const QString &unit)
{
    bool ok = false;
    const double value = amount.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    const QString word = unit.trimmed().toLower();
    const QString figure = number(value);
    if (word.startsWith(QLatin1String("min")))
        return QStringLiteral("PT") + figure + QLatin1Char('M');
    if (word.startsWith(QLatin1String("hour")) || word.startsWith(QLatin1String("hr")) ||
        word == QLatin1String("h"))
        return QStringLiteral("PT") + figure + QLatin1Char('H');
    if (word.startsWith(QLatin1String("day")))
        return QStringLiteral("P") + figure + QLatin1Char('D');
    if (word.startsWith(QLatin1String("sec")))
        return QStringLiteral("PT") + figure + QLatin1Char('S');
    return std::nullopt;
}

std::optional<double> minutes(const QString &duration)
{
    const std::optional<QList<Part>> read = parts(duration);
    if (!read)
        return std::nullopt;
    double total = 0;
    for (const Part &part : *read)
        total += part.value * minutesPer(part.designator);
    return total;
}

std::optional<Time> toTime(const QString &duration)
{
    const std::optional<QList<Part>> read = parts(duration);
    if (!read)
        return std::nullopt;
    // Zero parts are dropped, so "PT0H45M" counts as one part and stays 45 minutes.
    QList<Part> nonZero;
    for (const Part &part : *read) {
        if (part.value != 0)
            nonZero.append(part);
    }
    if (nonZero.isEmpty())
        return std::nullopt;
    // A lone seconds or weeks part falls through to the minute total below instead of keeping its
    // unit.
    if (nonZero.size() == 1 && nonZero.first().designator != u'S' &&
        nonZero.first().designator != u'W')
        return Time{number(nonZero.first().value), unitWord(nonZero.first().designator)};
    // parts() already succeeded on the same text, so minutes() has a value here. "PT1H30M" gives
    // 90 minutes; "PT20S" is 0.33, rounds to 0 and is raised to 1.
    const double total = *minutes(duration);
    // Seconds alone are too fine for a recipe: at least a minute.
    return Time{number(std::max(1.0, std::round(total))), QStringLiteral("minutes")};
}

} // namespace IsoDuration
