// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <QString>

// ISO 8601 durations ("PT1H30M", "P1D"), as recipe web pages give their
// preparation and cooking times, to and from a recipe's amount and unit word.
namespace IsoDuration {

// "10" "minutes" gives "PT10M", "1.5" "hours" "PT1.5H", "2" "days" "P2D".
// Nothing when the amount is no plain number or the unit no time word.
std::optional<QString> fromTime(const QString &amount, const QString &unit);

struct Time
{
    QString amount;
    QString unit; // "minutes", "hours" or "days"
};
// A duration of one part keeps its unit ("PT2H" is 2 hours, "PT90M" 90
// minutes); several parts are added up in the smallest unit they use
// ("PT1H30M" is 90 minutes). Nothing for text that is no duration or a
// duration of zero.
std::optional<Time> toTime(const QString &duration);

// Minutes of a duration, for adding two of them up.
std::optional<double> minutes(const QString &duration);

} // namespace IsoDuration
