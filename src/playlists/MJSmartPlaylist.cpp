// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlists/MJSmartPlaylist.h"

#include "library/MJRecipeController.h"
#include "platform/Archive.h"
#include "platform/Errors.h"
#include "playlists/LibraryOrder.h"
#include "playlists/LibrarySearchIndex.h"
#include "playlists/SmartRuleCodes.h"
#include "support/VariantTypes.h"

#include <vector>

const QString MJSmartPlaylist::ClassName = QStringLiteral("MJSmartPlaylist");

namespace {
const QString ConditionsKey = QStringLiteral("CONDITIONS");
const QString ModeKey = QStringLiteral("MODE");
} // namespace

void MJSmartPlaylist::setConditions(const std::optional<QVariantList> &conditions)
{
    // Only a missing list throws; an empty list is accepted.
    if (!conditions)
        throw InvalidArgumentError(QStringLiteral("A nil conditions array was passed in"));
    m_conditions = *conditions;
}

void MJSmartPlaylist::setContents(const std::optional<QList<qint64>> &)
{
    // Contents are always computed from the conditions, so any attempt to set them throws.
    throw InvalidArgumentError(QStringLiteral("MJSmartPlaylist cannot have it's contents set"));
}

MJRecipeController *MJSmartPlaylist::recipeController() const
{
    // Falls back to the shared controller when no library was given. That may still be null, and
    // libraryMatches then returns an empty list.
    return m_library ? m_library : MJRecipeController::sharedInstance();
}

QList<qint64> MJSmartPlaylist::contents() const
{
    QList<qint64> ids;
    for (const MJRecipePtr &recipe : libraryMatches())
        ids.append(recipe->recipeID());
    return ids;
}

QList<MJRecipePtr> MJSmartPlaylist::libraryMatches(const SmartRuleMatcher::Clock &clock) const
{
    // From the index alone when it holds the whole library: no record is
    // visited but those that changed.
    if (m_index) {
        // When the index supplies slots for the whole library, matching runs in that order on
        // index slots alone. Otherwise the library's recipes are gathered through LibraryOrder and
        // mapped to slots by matchingRecipes.
        if (const std::optional<std::vector<qsizetype>> places = m_index->librarySlots()) {
            const RecipeSearchIndex &index = m_index->index();
            const std::vector<qsizetype> &inOrder = *places;
            return matching(
                inOrder,
                [&index, &inOrder](qsizetype i) -> const MJRecipePtr & {
                    return index.record(inOrder[size_t(i)]);
                },
                clock);
        }
    }
    const MJRecipeController *library = recipeController();
    return library ? matchingRecipes(LibraryOrder::recipes(*library), clock) : QList<MJRecipePtr>();
}

QList<qint64> MJSmartPlaylist::contentsOf(const QList<MJRecipePtr> &recipes,
                                          const SmartRuleMatcher::Clock &clock) const
{
    QList<qint64> ids;
    for (const MJRecipePtr &recipe : matchingRecipes(recipes, clock))
        ids.append(recipe->recipeID());
    return ids;
}

QList<MJRecipePtr> MJSmartPlaylist::matchingRecipes(const QList<MJRecipePtr> &recipes,
                                                    const SmartRuleMatcher::Clock &clock) const
{
    const std::vector<qsizetype> places =
        m_index ? m_index->slotsOf(recipes) : std::vector<qsizetype>(size_t(recipes.size()), -1);
    return matching(
        places, [&recipes](qsizetype i) -> const MJRecipePtr & { return recipes.at(i); }, clock);
}

template<typename RecordAt>
QList<MJRecipePtr> MJSmartPlaylist::matching(const std::vector<qsizetype> &places,
                                             RecordAt recordAt,
                                             const SmartRuleMatcher::Clock &clock) const
{
    std::vector<SmartRuleMatcher> rules;
    rules.reserve(size_t(m_conditions.size()));
    // A matcher is built per condition on every call, each with the same clock, and each is bound
    // to the index when one is set.
    for (const QVariant &condition : m_conditions) {
        rules.emplace_back(condition.toMap(), clock);
        if (m_index)
            rules.back().bindTo(m_index->index());
    }
    const qsizetype count = qsizetype(places.size());
    // A recipe the index holds is tested there, any other on its record.
    // The index is read a few recipes ahead, so that memory keeps up.
    constexpr qsizetype Ahead = 8;
    auto passes = [&places, &recordAt, count](const SmartRuleMatcher &rule, qsizetype i) {
        // The recipe Ahead places later is prefetched only if it has a slot. With 20 recipes,
        // nothing is prefetched from i = 12 on, since 12 + 8 is not below 20.
        if (i + Ahead < count && places[size_t(i + Ahead)] >= 0) {
            rule.prefetch(places[size_t(i + Ahead)]);
            // A recipe that passes is copied into the answer: its record
            // is written to then.
            __builtin_prefetch(recordAt(i + Ahead).get(), 1);
        }
        const qsizetype slot = places[size_t(i)];
        return slot >= 0 ? rule.matches(slot) : rule.matches(*recordAt(i));
    };

    QList<MJRecipePtr> found;
    // Mode 0 keeps a recipe only when every rule passes, in library order; all_of stops at the
    // first failing rule, and with no rules every recipe is kept.
    if (m_mode == 0) {
        for (qsizetype i = 0; i < count; ++i) {
            if (std::all_of(rules.cbegin(), rules.cend(),
                            [&](const SmartRuleMatcher &rule) { return passes(rule, i); }))
                found.append(recordAt(i));
        }
        return found;
    }
    // Any other mode keeps a recipe when any rule passes, grouped by rule: with rules A and B,
    // where r1 passes A and r0 passes only B, the result is [r1, r0]. With no rules nothing is
    // found.
    std::vector<bool> taken(size_t(count), false);
    for (const SmartRuleMatcher &rule : rules) {
        for (qsizetype i = 0; i < count; ++i) {
            if (!taken[size_t(i)] && passes(rule, i)) {
                taken[size_t(i)] = true;
                found.append(recordAt(i));
            }
        }
    }
    return found;
}

QVariantMap MJSmartPlaylist::keyedArchiveObject() const
{
    QVariantMap object = Archive::keyedObject(ClassName);
    object.insert(QStringLiteral("NAME"), m_name);
    // Computed contents are not stored.
    object.insert(QStringLiteral("CONTENTS"), QVariantList());
    object.insert(ConditionsKey, m_conditions);
    object.insert(ModeKey, m_mode);
    return object;
}

QVariant MJSmartPlaylist::convertedRule(const QVariant &rule)
{
    // Only rules whose selector and modifier are both strings are converted to codes; any other
    // rule is returned unchanged.
    QVariantMap map = rule.toMap();
    const QVariant selector = map.value(SmartRules::SelectorKey);
    const QVariant modifier = map.value(SmartRules::ModifierKey);
    if (selector.typeId() != QMetaType::QString || modifier.typeId() != QMetaType::QString)
        return rule;
    // A title not in the table gives a code that tests nothing.
    map.insert(SmartRules::SelectorKey,
               SmartRules::convertSelectionToEnum(selector.toString()).value_or(0));
    map.insert(SmartRules::ModifierKey, SmartRules::convertModifierToEnum(modifier.toString()));
    return map;
}

bool MJSmartPlaylist::readArchiveObject(const QVariantMap &object)
{
    // The base fields are read first; conditions must be a list and the mode an integer. A non-map
    // rule returns false, leaving m_conditions holding the rules converted before it and m_mode
    // unchanged.
    if (!MJPlaylist::readArchiveObject(object))
        return false;
    const QVariant conditions = object.value(ConditionsKey);
    const QVariant mode = object.value(ModeKey);
    if (conditions.typeId() != QMetaType::QVariantList || !Variants::isInteger(mode))
        return false;
    m_conditions.clear();
    for (const QVariant &rule : conditions.toList()) {
        if (rule.typeId() != QMetaType::QVariantMap)
            return false;
        m_conditions.append(convertedRule(rule));
    }
    m_mode = mode.toInt();
    return true;
}

QString MJSmartPlaylist::description() const
{
    // For example, three conditions in mode 1 append "Conditions: (3)\nMode: 1" to the base
    // description.
    return MJPlaylist::description() + QStringLiteral("Conditions: (%1)\nMode: %2")
                                           .arg(QString::number(m_conditions.size()))
                                           .arg(m_mode);
}
