// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlists/RecipeSearchIndex.h"

#include "playlists/FoldedText.h"
#include "support/LeadingNumber.h"
#include "support/TextHelpers.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <numeric>
#include <thread>

namespace {

// match() stores the term under this key, so that recipe.search() can run the same query when the
// index cannot answer.
const QString SearchKey = QStringLiteral("SEARCH");

bool testBit(const std::vector<quint64> &bits, size_t index)
{
    // An index beyond the vector reads as unset, so a bit set sized before later slots were added
    // answers false for those slots.
    return index / 64 < bits.size() && (bits[index / 64] >> (index % 64)) & 1u;
}

void setBit(std::vector<quint64> &bits, size_t index)
{
    // The caller must size bits to cover index; match() sizes its bits to (slots + 63) / 64 words.
    bits[index / 64] |= quint64(1) << (index % 64);
}

qsizetype leadingSpaceUnits(const QString &text)
{
    // This counts UTF-16 units, not characters. An all-blank text returns its whole size.
    qsizetype begin = 0;
    while (begin < text.size() && text.at(begin).isSpace())
        ++begin;
    return begin;
}

} // namespace

RecipeSnapshot RecipeSnapshot::of(const MJRecipePtr &record)
{
    const MJRecipe &recipe = *record;
    // The snapshot takes every value the index reads, plus the record and its generation. The
    // generation lets slotOf() later tell whether the record changed since it was indexed.
    RecipeSnapshot s;
    s.recipeID = recipe.recipeID();
    s.record = record;
    s.generation = recipe.generation();
    s.name = recipe.name();
    s.subtitle = recipe.subtitle();
    s.source = recipe.source();
    s.author = recipe.author();
    s.version = recipe.version();
    s.categories = recipe.categories();
    s.course = recipe.course();
    s.description = recipe.recipeDescription();
    s.note = recipe.note();
    s.directions = recipe.directions();
    s.ingredients = recipe.baseIngredients();
    s.prepTime = recipe.prepTime();
    s.cookTime = recipe.cookTime();
    s.yield = recipe.yield();
    s.rating = recipe.rating();
    s.difficulty = recipe.difficulty();
    s.cooked = recipe.cooked();
    s.online = recipe.online();
    s.added = recipe.addedDate();
    return s;
}

void RecipeSearchIndex::clear()
{
    m_text.clear();
    m_rules.clear();
    m_groupRuns.clear();
    m_segments.clear();
    m_slots.clear();
    m_slotOfID.clear();
    m_slotOfRecord.clear();
    m_groups.clear();
    m_groupNames.clear();
    m_units.clear();
    m_unitTexts.clear();
    m_deadBytes = 0;
}

void RecipeSearchIndex::build(const QList<RecipeSnapshot> &snapshots, int threads)
{
    clear();
    // In the library's order, which is the order lists are mostly walked
    // in: the blocks are then read front to back.
    std::vector<qsizetype> order(size_t(snapshots.size()));
    // Example of the split: 10000 snapshots with 4 threads gives 10000 / 4096 = 2 parts. 100
    // snapshots gives 0, which is raised to 1 part. Threads of 0 or less count as 1, and more than
    // 8 count as 8.
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&snapshots](qsizetype a, qsizetype b) {
        return snapshots.at(a).recipeID < snapshots.at(b).recipeID;
    });
    // Reading the texts waits on memory more than it computes: a few
    // threads each fold a stretch of the library, and the stretches are
    // joined in order.
    constexpr qsizetype Stretch = 4096;
    const size_t parts =
        size_t(std::clamp<qsizetype>(snapshots.size() / Stretch, 1, std::clamp(threads, 1, 8)));
    std::vector<RecipeSearchIndex> pieces(parts);
    auto fold = [&](size_t part) {
        // With one part this index is filled directly and absorb() is skipped. With several parts,
        // even part 0 fills pieces[0], not this index.
        RecipeSearchIndex &piece = parts == 1 ? *this : pieces[part];
        // Example: 10000 entries in 2 parts cover 0 to 5000 and 5000 to 10000, so each entry falls
        // in exactly one part.
        const size_t from = order.size() * part / parts;
        const size_t to = order.size() * (part + 1) / parts;
        piece.m_slots.reserve(to - from);
        piece.m_segments.reserve(to - from);
        piece.m_slotOfID.reserve(qsizetype(to - from));
        piece.m_slotOfRecord.reserve(qsizetype(to - from));
        for (size_t i = from; i < to; ++i)
            piece.insert(snapshots.at(order[i]));
    };
    if (parts == 1) {
        fold(0);
    } else {
        std::vector<std::thread> workers;
        // Parts 1 onwards run on workers while part 0 runs on the calling thread; all are joined
        // before any piece is absorbed.
        for (size_t part = 1; part < parts; ++part)
            workers.emplace_back(fold, part);
        fold(0);
        for (std::thread &worker : workers)
            worker.join();
        m_slots.reserve(size_t(snapshots.size()));
        m_segments.reserve(size_t(snapshots.size()));
        m_slotOfID.reserve(snapshots.size());
        m_slotOfRecord.reserve(snapshots.size());
        // Absorbing in part order keeps the blocks in recipe-ID order.
        for (RecipeSearchIndex &piece : pieces)
            absorb(std::move(piece));
    }
    // Reserves made while filling can exceed what was used; squeezing frees the rest.
    m_text.squeeze();
    m_rules.squeeze();
    m_groupRuns.shrink_to_fit();
}

void RecipeSearchIndex::absorb(RecipeSearchIndex &&other)
{
    // The other piece's offsets are relative to its own blocks. Each is shifted by this index's
    // sizes, taken before anything is appended.
    const qsizetype textOffset = m_text.size();
    const qsizetype ruleOffset = m_rules.size();
    const qsizetype groupOffset = qsizetype(m_groupRuns.size());
    const qsizetype segmentOffset = qsizetype(m_segments.size());
    const qsizetype slotOffset = qsizetype(m_slots.size());
    // Names and units are numbered in each piece on its own.
    std::vector<quint32> groups;
    groups.reserve(size_t(other.m_groupNames.size()));
    // groups maps each of the other piece's group numbers to the number the same name has here.
    // Example: its 0 "Soup" may be 5 here.
    for (const QString &name : std::as_const(other.m_groupNames))
        groups.push_back(group(name));
    std::vector<int> units;
    units.reserve(size_t(other.m_unitTexts.size()));
    for (const QString &text : std::as_const(other.m_unitTexts))
        units.push_back(unit(text));

    m_text.append(other.m_text);
    m_rules.append(other.m_rules);
    for (quint32 number : other.m_groupRuns)
        m_groupRuns.push_back(groups[number]);
    for (Segment segment : other.m_segments) {
        segment.begin += textOffset;
        segment.ruleBegin += ruleOffset;
        // A dropped segment keeps -1, so match() still ignores hits in its bytes.
        if (segment.slot >= 0)
            segment.slot += slotOffset;
        m_segments.push_back(segment);
    }
    for (Slot &slot : other.m_slots) {
        slot.textBegin += textOffset;
        slot.ruleBegin += ruleOffset;
        slot.groupBegin += groupOffset;
        slot.segment += segmentOffset;
        Numbers &n = slot.numbers;
        for (int *number : {&n.prepUnit, &n.cookUnit, &n.yieldUnit})
            *number = units[size_t(*number)];
        const qsizetype index = qsizetype(m_slots.size());
        if (slot.live) {
            // The same recipe twice (at the seam of two pieces): the later wins.
            const auto found = m_slotOfID.constFind(slot.recipeID);
            if (found != m_slotOfID.cend())
                drop(m_slots[size_t(found.value())]);
            m_slotOfID.insert(slot.recipeID, index);
            m_slotOfRecord.insert(slot.record.get(), index);
        }
        m_slots.push_back(std::move(slot));
    }
    m_deadBytes += other.m_deadBytes;
    // Slot indexes changed, so currentSlotsInOrder() must sort again.
    m_orderValid = false;
}

void RecipeSearchIndex::insert(const RecipeSnapshot &snapshot)
{
    // A record indexed under another ID (its ID changed) leaves that one.
    const qsizetype held = m_slotOfRecord.slotOf(snapshot.record.get());
    // The record's old ID is removed first, so the same record is never live in two slots.
    if (held >= 0 && m_slots[size_t(held)].recipeID != snapshot.recipeID)
        remove(m_slots[size_t(held)].recipeID);
    const auto found = m_slotOfID.constFind(snapshot.recipeID);
    if (found != m_slotOfID.cend()) {
        Slot &slot = m_slots[size_t(found.value())];
        // Replacing keeps the slot's index, so m_slotOfID needs no change. The old texts stay in
        // the blocks as dead bytes, and the new ones are appended at the ends.
        drop(slot);
        append(snapshot, slot);
    } else {
        // The new slot's index is registered before emplace_back, since it equals the size at this
        // point.
        m_slotOfID.insert(snapshot.recipeID, qsizetype(m_slots.size()));
        m_slots.emplace_back();
        append(snapshot, m_slots.back());
    }
    // Compaction can renumber every slot, so any index held from before an insert or remove may no
    // longer be right.
    compactIfWasteful();
}

void RecipeSearchIndex::remove(qint64 recipeID)
{
    const auto found = m_slotOfID.constFind(recipeID);
    // An unknown ID is ignored.
    if (found == m_slotOfID.cend())
        return;
    drop(m_slots[size_t(found.value())]);
    m_slotOfID.erase(found);
    compactIfWasteful();
}

quint32 RecipeSearchIndex::group(const QString &trimmedName)
{
    // Group numbers are dense and given in first-seen order. Example: "Soup", "Bread", "Soup" get
    // 0, 1, 0.
    const auto found = m_groups.constFind(trimmedName);
    if (found != m_groups.cend())
        return quint32(found.value());
    m_groups.insert(trimmedName, int(m_groupNames.size()));
    m_groupNames.append(trimmedName);
    return quint32(m_groupNames.size() - 1);
}

int RecipeSearchIndex::unit(const QString &text)
{
    // Units are numbered the same way; an empty unit text also gets a number of its own.
    const auto found = m_units.constFind(text);
    if (found != m_units.cend())
        return found.value();
    m_units.insert(text, int(m_unitTexts.size()));
    m_unitTexts.append(text);
    return int(m_unitTexts.size() - 1);
}

void RecipeSearchIndex::append(const RecipeSnapshot &s, Slot &slot)
{
    // slot must be an element of m_slots, since its index is computed from its address.
    const qsizetype index = &slot - m_slots.data();
    slot.recipeID = s.recipeID;
    slot.record = s.record;
    slot.generation = s.generation;
    slot.live = true;
    m_slotOfRecord.insert(s.record.get(), index);
    m_orderValid = false;

    auto field = [](QByteArray &block, QStringView value) {
        FoldedText::append(block, value);
        block.append(Separator);
    };
    // The text block holds name, subtitle, source, author, the categories, course, the directions
    // and the ingredient names. Each is followed by Separator, so an empty field is a lone
    // separator. The offsets below are relative to textBegin.
    slot.textBegin = m_text.size();
    slot.segment = qsizetype(m_segments.size());
    // Segments are appended in the same order as the texts, so their begin offsets rise. match()
    // relies on this to find which recipe a hit lies in.
    m_segments.push_back(Segment{slot.textBegin, index});
    field(m_text, s.name);
    field(m_text, s.subtitle);
    field(m_text, s.source);
    field(m_text, s.author);
    slot.categoriesAt = quint32(m_text.size() - slot.textBegin);
    for (const QString &category : s.categories)
        field(m_text, category);
    slot.courseAt = quint32(m_text.size() - slot.textBegin);
    field(m_text, s.course);
    slot.directionsAt = quint32(m_text.size() - slot.textBegin);
    for (const QString &step : s.directions)
        field(m_text, step);
    slot.ingredientNamesAt = quint32(m_text.size() - slot.textBegin);
    for (const MJIngredient &ingredient : s.ingredients)
        field(m_text, ingredient.name());
    slot.textBytes = quint32(m_text.size() - slot.textBegin);

    // The rules block holds the description, note, version, ingredient notes and ingredient units.
    // These are fields read only by rules, or, for description and note, tested only as a prefix.
    slot.ruleBegin = m_rules.size();
    // The description and note, with how many bytes of blanks they start.
    auto spaced = [this](const QString &value) {
        const qsizetype units = leadingSpaceUnits(value);
        const qsizetype at = m_rules.size();
        FoldedText::append(m_rules, QStringView(value).left(units));
        // space is the number of bytes the folded leading blanks take, so a prefix test can start
        // right after them.
        const quint32 space = quint32(m_rules.size() - at);
        FoldedText::append(m_rules, QStringView(value).mid(units));
        m_rules.append(Separator);
        return space;
    };
    slot.descriptionSpace = spaced(s.description);
    slot.noteAt = quint32(m_rules.size() - slot.ruleBegin);
    slot.noteSpace = spaced(s.note);
    slot.versionAt = quint32(m_rules.size() - slot.ruleBegin);
    field(m_rules, s.version);
    slot.ingredientNotesAt = quint32(m_rules.size() - slot.ruleBegin);
    for (const MJIngredient &ingredient : s.ingredients)
        field(m_rules, ingredient.note());
    slot.ingredientUnitsAt = quint32(m_rules.size() - slot.ruleBegin);
    for (const MJIngredient &ingredient : s.ingredients)
        field(m_rules, ingredient.unit());
    slot.ruleBytes = quint32(m_rules.size() - slot.ruleBegin);
    Segment &segment = m_segments.back();
    segment.ruleBegin = slot.ruleBegin;
    // The description starts at offset 0 of the rules, so its first non-blank byte is at
    // descriptionSpace. Both starts are relative to ruleBegin.
    segment.descriptionStart = slot.descriptionSpace;
    segment.noteStart = slot.noteAt + slot.noteSpace;
    segment.ruleBytes = slot.ruleBytes;

    // Counts beyond what a slot holds are cut; recipes that large do not
    // exist, and a cut count only hides texts from rules, never shows more.
    constexpr qsizetype Most = std::numeric_limits<quint16>::max();
    slot.categoryCount = quint16(std::min(s.categories.size(), Most));
    slot.directionCount = quint16(std::min(s.directions.size(), Most));
    slot.ingredientCount = quint16(std::min(s.ingredients.size(), Most));
    slot.groupBegin = qsizetype(m_groupRuns.size());
    // The group run is laid out as categoryCount categories, then exactly one course entry, then
    // the non-empty ingredient names. groups() and compaction both depend on this layout. Empty
    // categories and an empty course still take an entry.
    for (qsizetype i = 0; i < slot.categoryCount; ++i)
        m_groupRuns.push_back(group(::Text::trimWhitespace(s.categories.at(i))));
    m_groupRuns.push_back(group(::Text::trimWhitespace(s.course)));
    slot.ingredientGroupCount = 0;
    for (qsizetype i = 0; i < slot.ingredientCount; ++i) {
        const QString name = ::Text::trimWhitespace(s.ingredients.at(i).name());
        if (!name.isEmpty()) {
            m_groupRuns.push_back(group(name));
            ++slot.ingredientGroupCount;
        }
    }

    Numbers &n = slot.numbers;
    n.prepTime = float(::Text::leadingDoubleValue(s.prepTime.time));
    n.cookTime = float(::Text::leadingDoubleValue(s.cookTime.time));
    n.yield = float(::Text::leadingDoubleValue(s.yield.amount()));
    n.prepUnit = unit(s.prepTime.unit);
    n.cookUnit = unit(s.cookTime.unit);
    n.yieldUnit = unit(s.yield.unit());
    n.rating = s.rating;
    n.difficulty = s.difficulty;
    n.hasAdded = s.added.isValid();
    // An invalid date stores 0 with hasAdded false, so 0 cannot be mistaken for the epoch.
    n.added = n.hasAdded ? s.added.toMSecsSinceEpoch() : 0;
    n.cooked = s.cooked;
    n.online = s.online;
}

void RecipeSearchIndex::drop(Slot &slot)
{
    // Dropping a dead slot again does nothing, so its bytes are never counted twice.
    if (!slot.live)
        return;
    // With the segment's slot at -1, match() skips any hit in these bytes.
    m_segments[size_t(slot.segment)].slot = -1;
    m_deadBytes += qsizetype(slot.textBytes) + slot.ruleBytes;
    m_slotOfRecord.erase(slot.record.get(), &slot - m_slots.data());
    slot.live = false;
    // The index no longer holds the record; slotOf() then answers -1 for it unless it is indexed
    // again.
    slot.record.reset();
    m_orderValid = false;
}

void RecipeSearchIndex::compactIfWasteful()
{
    // Replaced and removed texts stay until they are a third of the blocks;
    // then the live ones are copied together.
    const qsizetype total = m_text.size() + m_rules.size();
    // Example: with at least 1 MiB dead, 3 MiB in total and 1.2 MiB dead gives 3.6 ≥ 3, so the
    // blocks are compacted. With 0.9 MiB dead nothing happens, whatever the total. The total
    // includes the dead bytes.
    if (m_deadBytes < (qsizetype(1) << 20) || m_deadBytes * 3 < total)
        return;
    QByteArray text;
    QByteArray rules;
    std::vector<quint32> groupRuns;
    std::vector<Segment> segments;
    std::vector<Slot> kept;
    text.reserve(m_text.size());
    rules.reserve(m_rules.size());
    m_slotOfID.clear();
    m_slotOfRecord.clear();
    // Live slots keep their relative order, so every index can only move down. Segments of dead
    // slots are left behind.
    for (const Slot &old : m_slots) {
        if (!old.live)
            continue;
        Slot slot = old;
        const qsizetype index = qsizetype(kept.size());
        slot.textBegin = text.size();
        text.append(m_text.constData() + old.textBegin, old.textBytes);
        slot.ruleBegin = rules.size();
        rules.append(m_rules.constData() + old.ruleBegin, old.ruleBytes);
        slot.groupBegin = qsizetype(groupRuns.size());
        // This count matches append()'s run: the categories, one course entry, then the non-empty
        // ingredient names.
        const size_t groups = size_t(old.categoryCount) + 1 + old.ingredientGroupCount;
        groupRuns.insert(groupRuns.end(), m_groupRuns.begin() + old.groupBegin,
                         m_groupRuns.begin() + old.groupBegin + qsizetype(groups));
        slot.segment = qsizetype(segments.size());
        Segment segment = m_segments[size_t(old.segment)];
        segment.begin = slot.textBegin;
        segment.slot = index;
        segment.ruleBegin = slot.ruleBegin;
        segments.push_back(segment);
        m_slotOfID.insert(slot.recipeID, index);
        m_slotOfRecord.insert(slot.record.get(), index);
        kept.push_back(slot);
    }
    m_text = std::move(text);
    m_rules = std::move(rules);
    m_groupRuns = std::move(groupRuns);
    m_segments = std::move(segments);
    m_slots = std::move(kept);
    m_deadBytes = 0;
}

qsizetype RecipeSearchIndex::slotOf(const MJRecipe &recipe) const
{
    // The result is also -1 when the record was never indexed or was removed. Callers then read
    // the record itself.
    const qsizetype found = m_slotOfRecord.slotOf(&recipe);
    // The slot holds its record, so no other record can have its address;
    // every change (the ID's too) counts in the generation.
    return found >= 0 && m_slots[size_t(found)].generation == recipe.generation() ? found : -1;
}

std::vector<qsizetype> RecipeSearchIndex::slotsOf(const QList<MJRecipePtr> &recipes, bool update)
{
    // Null entries stay -1. With update set, records that are missing or changed are indexed on
    // the spot.
    std::vector<qsizetype> found(size_t(recipes.size()), -1);
    bool inserted = false;
    for (qsizetype i = 0; i < recipes.size(); ++i) {
        // The records lie all over memory: ask for them a few ahead.
        if (i + 8 < recipes.size()) {
            __builtin_prefetch(recipes.at(i + 8).get());
            m_slotOfRecord.prefetch(recipes.at(i + 8).get());
        }
        const MJRecipe *recipe = recipes.at(i).get();
        if (!recipe)
            continue;
        found[size_t(i)] = slotOf(*recipe);
        if (found[size_t(i)] < 0 && update) {
            insert(RecipeSnapshot::of(recipes.at(i)));
            inserted = true;
        }
    }
    // Inserting may have moved places (compaction): ask again.
    if (inserted) {
        for (qsizetype i = 0; i < recipes.size(); ++i)
            found[size_t(i)] = recipes.at(i) ? slotOf(*recipes.at(i)) : -1;
    }
    return found;
}

std::vector<qsizetype> RecipeSearchIndex::currentSlotsInOrder()
{
    // Changed records are collected first and inserted afterwards, because insert() can compact
    // and move m_slots while it is being walked.
    std::vector<MJRecipePtr> changed;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        // The records lie all over memory: ask for them a few ahead.
        if (i + 8 < m_slots.size() && m_slots[i + 8].live)
            __builtin_prefetch(m_slots[i + 8].record.get());
        const Slot &slot = m_slots[i];
        if (slot.live && slot.record->generation() != slot.generation)
            changed.push_back(slot.record);
    }
    for (const MJRecipePtr &record : changed)
        insert(RecipeSnapshot::of(record));
    // The sorted order is cached until an append, drop or absorb clears m_orderValid. The result
    // lists live slots by ascending recipe ID.
    if (!m_orderValid) {
        m_order.clear();
        for (size_t i = 0; i < m_slots.size(); ++i) {
            if (m_slots[i].live)
                m_order.push_back(qsizetype(i));
        }
        std::sort(m_order.begin(), m_order.end(), [this](qsizetype a, qsizetype b) {
            return m_slots[size_t(a)].recipeID < m_slots[size_t(b)].recipeID;
        });
        m_orderValid = true;
    }
    return m_order;
}

qsizetype RecipeSearchIndex::searchBytes() const
{
    // This counts the bytes that match()'s containment walk reads: the text block and its
    // segments.
    return m_text.capacity() + qsizetype(m_segments.capacity() * sizeof(Segment));
}

qsizetype RecipeSearchIndex::memoryBytes() const
{
    // A QHash entry holds key and value, plus about a byte of offsets per
    // bucket; the group and unit tables are small and counted by their text.
    const qsizetype tables = m_slotOfID.capacity() * 17 + m_slotOfRecord.memoryBytes();
    qsizetype names = 0;
    for (const QString &name : m_groupNames)
        names += 2 * name.size() + 40;
    return searchBytes() + m_rules.capacity() +
           qsizetype(m_groupRuns.capacity() * sizeof(quint32)) +
           qsizetype(m_slots.capacity() * sizeof(Slot)) + tables + names;
}

// ---- fields

const char *RecipeSearchIndex::Run::fieldEnd(const char *at) const
{
    // The result is null when no separator lies before limit. Callers rely on every field ending
    // with one.
    return static_cast<const char *>(std::memchr(at, Separator, size_t(limit - at)));
}

bool RecipeSearchIndex::Run::anyContains(std::string_view needle) const
{
    // A run of zero texts, or an empty needle, matches nothing. A hit cannot span two texts, since
    // no folded needle holds the separator.
    return count > 0 && !needle.empty() && FoldedText::find(begin, limit, needle) != nullptr;
}

std::string_view RecipeSearchIndex::text(qsizetype index, Field field) const
{
    const Slot &slot = m_slots[size_t(index)];
    const char *base = m_text.constData() + slot.textBegin;
    const char *rules = m_rules.constData() + slot.ruleBegin;
    // The run starts at the name. Subtitle, source and author are reached by skipping separators,
    // one per field of distance from Name. Example: Author skips three.
    Run run{base, 1, base + slot.textBytes};
    switch (field) {
    case Field::Name:
    case Field::Subtitle:
    case Field::Source:
    case Field::Author:
        for (int skip = int(field) - int(Field::Name); skip > 0; --skip)
            run.begin = run.fieldEnd(run.begin) + 1;
        break;
    case Field::Course:
        run.begin = base + slot.courseAt;
        break;
    case Field::Version:
    case Field::Description:
    case Field::Note:
        // The description starts at offset 0 of the rules, so the returned text includes its
        // leading blanks; leadingSpaceBytes() gives their length.
        run.limit = rules + slot.ruleBytes;
        run.begin = rules + (field == Field::Version ? slot.versionAt
                             : field == Field::Note  ? slot.noteAt
                                                     : 0);
        break;
    }
    return std::string_view(run.begin, size_t(run.fieldEnd(run.begin) - run.begin));
}

RecipeSearchIndex::Run RecipeSearchIndex::texts(qsizetype index, FieldList list) const
{
    const Slot &slot = m_slots[size_t(index)];
    const char *base = m_text.constData() + slot.textBegin;
    const char *rules = m_rules.constData() + slot.ruleBegin;
    const char *textEnd = base + slot.textBytes;
    const char *rulesEnd = rules + slot.ruleBytes;
    switch (list) {
    case FieldList::Categories:
        // Each list ends where the next one begins, so no separator search is needed. Example: the
        // categories run from categoriesAt up to courseAt.
        return Run{base + slot.categoriesAt, slot.categoryCount, base + slot.courseAt};
    case FieldList::Directions:
        return Run{base + slot.directionsAt, slot.directionCount, base + slot.ingredientNamesAt};
    case FieldList::IngredientNames:
        return Run{base + slot.ingredientNamesAt, slot.ingredientCount, textEnd};
    case FieldList::IngredientNotes:
        return Run{rules + slot.ingredientNotesAt, slot.ingredientCount,
                   rules + slot.ingredientUnitsAt};
    case FieldList::IngredientUnits:
        return Run{rules + slot.ingredientUnitsAt, slot.ingredientCount, rulesEnd};
    case FieldList::IngredientNotesAndUnits:
        // Notes and units lie next to each other, so one run with twice the count covers both.
        return Run{rules + slot.ingredientNotesAt, 2 * slot.ingredientCount, rulesEnd};
    }
    // Reached only for a value outside the cases above; it gives an empty run with count 0.
    return {};
}

void RecipeSearchIndex::prefetch(qsizetype index, Field field) const
{
    const Slot &slot = m_slots[size_t(index)];
    switch (field) {
    case Field::Name:
    case Field::Subtitle:
    case Field::Source:
    case Field::Author:
        __builtin_prefetch(m_text.constData() + slot.textBegin);
        break;
    case Field::Course:
        __builtin_prefetch(m_text.constData() + slot.textBegin + slot.courseAt);
        break;
    case Field::Version:
        __builtin_prefetch(m_rules.constData() + slot.ruleBegin + slot.versionAt);
        break;
    case Field::Description:
        __builtin_prefetch(m_rules.constData() + slot.ruleBegin);
        break;
    case Field::Note:
        __builtin_prefetch(m_rules.constData() + slot.ruleBegin + slot.noteAt);
        break;
    }
}

void RecipeSearchIndex::prefetch(qsizetype index, FieldList list) const
{
    const Slot &slot = m_slots[size_t(index)];
    switch (list) {
    case FieldList::Categories:
        __builtin_prefetch(m_text.constData() + slot.textBegin + slot.categoriesAt);
        break;
    case FieldList::Directions:
        __builtin_prefetch(m_text.constData() + slot.textBegin + slot.directionsAt);
        break;
    case FieldList::IngredientNames:
        __builtin_prefetch(m_text.constData() + slot.textBegin + slot.ingredientNamesAt);
        break;
    case FieldList::IngredientNotes:
    case FieldList::IngredientUnits:
    case FieldList::IngredientNotesAndUnits:
        __builtin_prefetch(m_rules.constData() + slot.ruleBegin + slot.ingredientNotesAt);
        __builtin_prefetch(m_rules.constData() + slot.ruleBegin + slot.ingredientUnitsAt);
        break;
    }
}

int RecipeSearchIndex::leadingSpaceBytes(qsizetype index, Field field) const
{
    const Slot &slot = m_slots[size_t(index)];
    // Any field other than Note gets the description's count.
    return int(field == Field::Note ? slot.noteSpace : slot.descriptionSpace);
}

RecipeSearchIndex::Groups RecipeSearchIndex::groups(qsizetype index) const
{
    const Slot &slot = m_slots[size_t(index)];
    const quint32 *run = m_groupRuns.data() + slot.groupBegin;
    // The course is the single entry right after the categories, and the ingredient groups follow
    // it.
    return Groups{run, slot.categoryCount, run[slot.categoryCount], run + slot.categoryCount + 1,
                  slot.ingredientGroupCount};
}

// ---- the normal search

RecipeSearchIndex::Matches RecipeSearchIndex::match(const QString &term) const
{
    Matches matches;
    matches.m_index = this;
    matches.m_query.insert(SearchKey, term);
    // There is one clear bit per slot, dead slots included, so slot numbers index the bits
    // directly.
    matches.m_hits.assign((m_slots.size() + 63) / 64, 0);
    if (term.isEmpty())
        return matches; // an empty term is contained in nothing
    if (!FoldedText::isSearchable(term)) {
        // A declined search leaves the bits unused; contains() then runs the query on each record
        // itself.
        matches.m_declined = true;
        return matches;
    }
    const QByteArray folded = FoldedText::fold(term);
    const std::string_view needle(folded.constData(), size_t(folded.size()));

    // Containment: each hit marks its recipe, and the search goes on after
    // that recipe's texts. No hit spans two texts: the separator is a byte
    // no folded term holds. Hits come in block order, so the recipe of each
    // is found walking forward.
    const char *base = m_text.constData();
    const char *end = base + m_text.size();
    const char *from = base;
    const size_t segments = m_segments.size();
    size_t at = 0;
    while (const char *hit = FoldedText::find(from, end, needle)) {
        const qsizetype offset = hit - base;
        // Segments are in block order, so moving forward from the last one finds the segment
        // holding this hit.
        while (at + 1 < segments && m_segments[at + 1].begin <= offset)
            ++at;
        if (m_segments[at].slot >= 0)
            setBit(matches.m_hits, size_t(m_segments[at].slot));
        // One hit marks its recipe, so the search skips to the next recipe's texts. Example: a hit
        // in segment 5's name resumes at segment 6's begin.
        from = at + 1 < segments ? base + m_segments[at + 1].begin : end;
    }

    // Description and note: beginning with the term, past leading blanks.
    // Bytes equal to the term hold no separator, so they lie inside the
    // field.
    const char *rules = m_rules.constData();
    const size_t length = needle.size();
    for (size_t i = 0; i < segments; ++i) {
        const Segment &segment = m_segments[i];
        // Recipes already found, and dead slots, skip the prefix test.
        if (segment.slot < 0 || testBit(matches.m_hits, size_t(segment.slot)))
            continue;
        if (i + 8 < segments)
            __builtin_prefetch(rules + m_segments[i + 8].ruleBegin);
        const char *run = rules + segment.ruleBegin;
        for (quint32 start : {segment.descriptionStart, segment.noteStart}) {
            // Both starts lie within the slot's rules, so the unsigned difference cannot wrap.
            if (segment.ruleBytes - start >= length &&
                std::memcmp(run + start, needle.data(), length) == 0) {
                setBit(matches.m_hits, size_t(segment.slot));
                break;
            }
        }
    }
    return matches;
}

bool RecipeSearchIndex::Matches::contains(const MJRecipe &recipe) const
{
    // A stale or unindexed record gets slot -1, so it is searched directly.
    return contains(recipe, m_declined ? -1 : m_index->slotOf(recipe));
}

bool RecipeSearchIndex::Matches::contains(const MJRecipe &recipe, qsizetype slot) const
{
    // The record's own search answers for slots the index cannot vouch for.
    if (m_declined || slot < 0)
        return recipe.search(m_query);
    return testBit(m_hits, size_t(slot));
}
