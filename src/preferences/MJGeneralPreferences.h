// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <QString>

class Defaults;
class NotificationCenter;

// The General pane's settings: the measurement system amounts are shown in
// ("MEASURE"), abbreviated unit words ("ABBREV"), what opening a recipe does
// ("DOUBLECLICKACTION"), the address recipes are shared from ("SHAREDEMAIL")
// and the online catalogue's service ("ServiceURL"). Each change is stored at
// once and told to the windows that show amounts.
class MJGeneralPreferences
{
public:
    // "DOUBLECLICKACTION": stored, so the values never change.
    enum DoubleClickAction { EditsRecipe = 0, ShowsRecipe = 1 };

    MJGeneralPreferences(Defaults &defaults, NotificationCenter &center);

    // 0 Imperial, 1 Metric (the pop-up's order). Posts "Convert To Imperial
    // Notification" for 0 and "Convert To Metric Notification" otherwise.
    int measurementSystem() const;
    void setMeasurementSystem(int index);

    // Posts "Refresh Units Notification".
    bool abbreviatesUnits() const;
    void setAbbreviatesUnits(bool abbreviate);

    DoubleClickAction doubleClickAction() const;
    void setDoubleClickAction(DoubleClickAction action);

    // The setters below store the trimmed text and return nothing, or
    // return why the text was refused and keep the old value. An empty text
    // clears the setting.
    QString sharedEmail() const;
    std::optional<QString> setSharedEmail(const QString &address);
    QString serviceAddress() const;
    std::optional<QString> setServiceAddress(const QString &address);

private:
    Defaults &m_defaults;
    NotificationCenter &m_center;
};
