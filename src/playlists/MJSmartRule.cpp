// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlists/MJSmartRule.h"

#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "units/MJUnitMenuController.h"

using namespace SmartRules;

// The field starts as the first selector, so tab() and state() point at a real tab before anything
// else runs. Each of the eight tab states then gets its own defaults. A tab whose modifier list is
// empty starts with Is.
MJSmartRule::MJSmartRule(Defaults &defaults, NotificationCenter &center,
                         const MJMeasurementController *units, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_center(center)
    , m_units(units)
    , m_field(selectors().first())
{
    // What a new row shows: the first choice of each pop-up, except that a
    // text is most often looked for inside a field.
    for (size_t tab = 0; tab < m_tabs.size(); ++tab)
        m_tabs[tab].modifier = modifiersForTab(Tab(tab)).value(0, Is);
    // This overrides the loop's choice for the text tab only; the directions tab keeps the first
    // entry of its list.
    m_tabs[size_t(Tab::Text)].modifier = Contains;
    // The time tab starts on the first name in the "TIMEUNITS" default, or on an empty string when
    // that list is empty.
    m_tabs[size_t(Tab::Time)].unit =
        m_defaults.stringListForKey(QStringLiteral("TIMEUNITS")).value(0);
    // Without a unit table the yield tab starts with no unit, and unitChoices() offers none
    // either.
    m_tabs[size_t(Tab::Yield)].unit =
        units ? MJUnitMenuController::populateMenu(*units).value(0) : QString();
    // Rating, period, difficulty and yes/no are single members shared by every tab, not part of
    // the per-tab state, so they are set once here.
    m_period = periods().first();
    m_yesNo = Yes;
    // The unit table changed: the yield units offered follow it, and the
    // chosen one stays chosen.
    m_center.addObserver(this, Notifications::RefreshUnits,
                         [this](const Notification &) { Q_EMIT changed(); });
}

MJSmartRule::~MJSmartRule()
{
    // The observer's lambda captures this; leaving it registered would let a later RefreshUnits
    // call into a destroyed row.
    m_center.removeObserver(this);
}

QStringList MJSmartRule::fieldTitles()
{
    // Titles come in selectors() order, so the first title is the field a new row starts with.
    QStringList titles;
    for (const SelectorInfo &info : selectors())
        titles.append(info.title);
    return titles;
}

bool MJSmartRule::setFieldTitle(const QString &title)
{
    // An unknown title changes nothing and emits nothing. A known one switches the tab that
    // modifier(), text() and unitTitle() read, so values typed on the old tab come back when it is
    // shown again.
    const std::optional<int> code = convertSelectionToEnum(title);
    if (!code)
        return false;
    m_field = *selectorInfo(*code);
    Q_EMIT changed();
    return true;
}

void MJSmartRule::setModifier(int modifier)
{
    // Only the state of the tab now shown changes; the other tabs keep their values.
    state().modifier = modifier;
    Q_EMIT changed();
}

void MJSmartRule::setText(const QString &text)
{
    state().text = text;
    Q_EMIT changed();
}

QStringList MJSmartRule::unitChoices() const
{
    // The lists are read anew at each call, so a changed default or unit table shows at the next
    // read.
    if (tab() == Tab::Time)
        return m_defaults.stringListForKey(QStringLiteral("TIMEUNITS"));
    if (tab() == Tab::Yield && m_units)
        return MJUnitMenuController::populateMenu(*m_units);
    return {};
}

void MJSmartRule::setUnitTitle(const QString &unit)
{
    state().unit = unit;
    Q_EMIT changed();
}

void MJSmartRule::setRating(int rating)
{
    m_rating = rating;
    Q_EMIT changed();
}

void MJSmartRule::setPeriod(const QString &period)
{
    m_period = period;
    Q_EMIT changed();
}

void MJSmartRule::setDifficulty(int difficulty)
{
    m_difficulty = difficulty;
    Q_EMIT changed();
}

void MJSmartRule::setYesNo(const QString &value)
{
    m_yesNo = value;
    Q_EMIT changed();
}

QVariantMap MJSmartRule::conditions() const
{
    // Worked example: a yield rule with text "4" and unit "servings" gives selector, modifier,
    // value "4" and unit "servings". Difficulty 3 is stored as the string "3", which
    // setConditions() turns back into 3.
    QVariantMap rule{{SelectorKey, m_field.code}, {ModifierKey, modifier()}};
    switch (tab()) {
    case Tab::Text:
    case Tab::Directions:
        rule.insert(ValueKey, text());
        break;
    case Tab::Time:
    case Tab::Yield:
        rule.insert(ValueKey, text());
        rule.insert(UnitKey, unitTitle());
        break;
    case Tab::Rating:
        rule.insert(ValueKey, m_rating);
        break;
    case Tab::Date:
        rule.insert(ValueKey, m_period);
        break;
    case Tab::Difficulty:
        rule.insert(ValueKey, QString::number(m_difficulty));
        break;
    case Tab::YesNo:
        rule.insert(ValueKey, m_yesNo);
        // This replaces the modifier inserted above: a yes/no rule always stores Is, whatever its
        // tab state holds.
        rule.insert(ModifierKey, int(Is));
        break;
    }
    return rule;
}

void MJSmartRule::setConditions(const QVariantMap &rule)
{
    const QVariant selector = rule.value(SelectorKey);
    // An unknown selector is only logged. The field stays as it was, so the values below go into
    // the current field's tab.
    if (const std::optional<SelectorInfo> info = selectorInfo(selector.toInt()))
        m_field = *info;
    else
        mjLog(
            QStringLiteral("Could not find key for selection enum (%1)").arg(selector.toString()));
    const QVariant value = rule.value(ValueKey);
    // The state is taken after m_field is set, so the values land in the new field's tab. A
    // missing modifier reads as 0.
    TabState &controls = state();
    controls.modifier = rule.value(ModifierKey).toInt();
    switch (tab()) {
    case Tab::Text:
    case Tab::Directions:
        controls.text = value.toString();
        break;
    case Tab::Time:
    case Tab::Yield:
        controls.text = value.toString();
        controls.unit = rule.value(UnitKey).toString();
        break;
    case Tab::Rating:
        m_rating = value.toInt();
        break;
    case Tab::Date:
        m_period = value.toString();
        break;
    case Tab::Difficulty:
        // A stored difficulty that is not a number reads as 0.
        m_difficulty = value.toString().toInt();
        break;
    case Tab::YesNo:
        m_yesNo = value.toString();
        break;
    }
    // One changed() covers the whole load, not one per value.
    Q_EMIT changed();
}

void MJSmartRule::enableAddButton(bool enabled)
{
    m_addEnabled = enabled;
    Q_EMIT changed();
}

void MJSmartRule::enableRemoveButton(bool enabled)
{
    m_removeEnabled = enabled;
    Q_EMIT changed();
}

void MJSmartRule::add()
{
    // The editor controller observes this and inserts a row after the tag. The tag must therefore
    // equal the row's current index, which the controller re-tags after every insert or removal.
    m_center.post(Notifications::SmartRuleAddButton, m_tag);
}

void MJSmartRule::remove()
{
    m_center.post(Notifications::SmartRuleRemoveButton, m_tag);
}
