// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "playlists/SmartRuleCodes.h"

#include <array>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

class Defaults;
class MJMeasurementController;
class NotificationCenter;

// One row of the rule editor, as data: the field chosen, the tab of
// controls that field shows, and each tab's controls (a tab keeps its
// values while another is shown). conditions() is the rule dictionary the
// controls describe; setConditions() sets the controls from one.
class MJSmartRule : public QObject
{
    Q_OBJECT
public:
    // units: the unit table whose names a yield rule offers (may be null).
    MJSmartRule(Defaults &defaults, NotificationCenter &center,
                const MJMeasurementController *units, QObject *parent = nullptr);
    ~MJSmartRule() override;

    // The field pop-up.
    static QStringList fieldTitles();
    QString fieldTitle() const { return m_field.title; }
    int selector() const { return m_field.code; }
    SmartRules::Tab tab() const { return m_field.tab; }
    // Chooses a field and shows its tab (conditionSelectorDidChange); false
    // for a title that is not a field.
    bool setFieldTitle(const QString &title);

    // The controls of the tab shown.
    QList<int> modifierChoices() const { return SmartRules::modifiersForTab(tab()); }
    int modifier() const { return state().modifier; }
    void setModifier(int modifier);
    QString text() const { return state().text; }
    void setText(const QString &text);
    // Time units ("TIMEUNITS") on the time tab, the unit table's names on
    // the yield tab, none elsewhere.
    QStringList unitChoices() const;
    QString unitTitle() const { return state().unit; }
    void setUnitTitle(const QString &unit);
    int rating() const { return m_rating; }
    void setRating(int rating);
    QString period() const { return m_period; }
    void setPeriod(const QString &period);
    int difficulty() const { return m_difficulty; }
    void setDifficulty(int difficulty);
    QString yesNo() const { return m_yesNo; }
    void setYesNo(const QString &value);

    QVariantMap conditions() const;
    void setConditions(const QVariantMap &rule);

    // The row's index, carried by its add and remove buttons.
    int buttonTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    bool isAddEnabled() const { return m_addEnabled; }
    void enableAddButton(bool enabled);
    bool isRemoveEnabled() const { return m_removeEnabled; }
    void enableRemoveButton(bool enabled);
    // The buttons: post "Smart Rule Add Button Notification" or "Smart Rule
    // Remove Button Notification" with the row's tag.
    void add();
    void remove();

Q_SIGNALS:
    // The tab, a value, a button or the choices offered changed.
    void changed();

private:
    struct TabState
    {
        QString text;
        int modifier = SmartRules::Is;
        QString unit;
    };
    TabState &state() { return m_tabs[size_t(tab())]; }
    const TabState &state() const { return m_tabs[size_t(tab())]; }

    Defaults &m_defaults;
    NotificationCenter &m_center;
    const MJMeasurementController *m_units;
    SmartRules::SelectorInfo m_field;
    std::array<TabState, 8> m_tabs;
    int m_rating = 0;
    QString m_period;
    int m_difficulty = 0;
    QString m_yesNo;
    int m_tag = 0;
    bool m_addEnabled = true;
    bool m_removeEnabled = true;
};
