// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"
#include "playlists/RecordSlots.h"

#include <cstring>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <string_view>
#include <vector>

// Everything the index takes from a record, read on the thread that owns
// the records (shallow copies), with what tells later whether the record
// changed since.
struct RecipeSnapshot
{
    qint64 recipeID = -1;
    MJRecipePtr record;
    quint64 generation = 0;
    QString name;
    QString subtitle;
    QString source;
    QString author;
    QString version;
    QStringList categories;
    QString course;
    QString description;
    QString note;
    QStringList directions;
    QList<MJIngredient> ingredients; // the stored (unscaled) list
    RecipeTime prepTime;
    RecipeTime cookTime;
    MJYield yield;
    int rating = 0;
    int difficulty = 0;
    bool cooked = false;
    bool online = false;
    QDateTime added;

    static RecipeSnapshot of(const MJRecipePtr &recipe);
};

// A compact copy of what searching, browsing and smart rules look at in
// each recipe, so that they run through a few blocks of memory instead of
// visiting 100,000 records scattered over the heap.
//
// Texts are kept case-folded (FoldedText) and separated by the byte 0xFF
// (which UTF-8 never holds), in two blocks: the fields the normal search
// looks for containment in (name, subtitle, source, author, categories,
// course, directions, ingredient names), one run per recipe, so that a
// search is one vectorised pass; and the other texts rules compare
// (description and note first, for the search's "begins with", then
// version, ingredient notes and units). Cuisine, course and ingredient
// names are kept as numbers for the browse columns; times, yield, rating,
// difficulty, flags and the date added as they are. The index holds its
// records (so no other record can take a recipe's address).
//
// Answers are exact. Each recipe is indexed with its record's change count:
// a record that changed since, or was never indexed, is read again before
// it is answered for (slotsOf(), currentSlotsInOrder()), or tested the
// plain way (MJRecipe::search), as are terms the folded form cannot answer
// for.
class RecipeSearchIndex
{
public:
    static constexpr char Separator = char(0xFF);

    // Indexes the recipes anew, folding them on up to `threads` threads.
    void build(const QList<RecipeSnapshot> &snapshots, int threads = 1);
    // Adds the recipe, or replaces what was indexed for its ID.
    void insert(const RecipeSnapshot &snapshot);
    void remove(qint64 recipeID);
    void clear();

    qsizetype size() const { return m_slotOfID.size(); }
    bool contains(qint64 recipeID) const { return m_slotOfID.contains(recipeID); }
    // Whether the recipe is indexed as its record holds it now.
    bool isCurrent(const MJRecipe &recipe) const { return slotOf(recipe) >= 0; }
    // The recipe's slot when it is current, else -1.
    qsizetype slotOf(const MJRecipe &recipe) const;
    // The slot of each recipe of the list (-1 for none). With update, every
    // recipe that changed since it was indexed, or never was, is read again
    // first (on the thread that owns the records), so none is -1.
    std::vector<qsizetype> slotsOf(const QList<MJRecipePtr> &recipes, bool update);

    // The bytes the index holds, and those of the search block alone.
    qsizetype memoryBytes() const;
    qsizetype searchBytes() const;

    // ---- the normal search
    class Matches
    {
    public:
        // Whether the recipe matches the term (the normal search).
        bool contains(const MJRecipe &recipe) const;
        // The same for a recipe at its slot (slotsOf(), -1 for none).
        bool contains(const MJRecipe &recipe, qsizetype slot) const;

    private:
        friend class RecipeSearchIndex;
        const RecipeSearchIndex *m_index = nullptr;
        QVariantMap m_query;
        bool m_declined = false;
        std::vector<quint64> m_hits;
    };
    // The answer to one term; valid until the index changes.
    Matches match(const QString &term) const;

    // ---- fields of a slot, for rules and the browse columns
    enum class Field { Name, Subtitle, Source, Author, Course, Version, Description, Note };
    // IngredientNotesAndUnits: every note, then every unit (for a search
    // through both at once).
    enum class FieldList {
        Categories,
        Directions,
        IngredientNames,
        IngredientNotes,
        IngredientUnits,
        IngredientNotesAndUnits
    };
    std::string_view text(qsizetype slot, Field field) const;
    // `count` folded texts, each ended by the separator.
    struct Run
    {
        const char *begin = nullptr;
        int count = 0;
        const char *limit = nullptr; // just past the last separator
        // Whether any of the texts contains the needle (which never holds
        // the separator, so no match spans two texts).
        bool anyContains(std::string_view needle) const;
        template<typename Use> bool any(Use use) const
        {
            const char *p = begin;
            for (int i = 0; i < count; ++i) {
                const char *end = fieldEnd(p);
                if (use(std::string_view(p, size_t(end - p))))
                    return true;
                p = end + 1;
            }
            return false;
        }
        const char *fieldEnd(const char *at) const;
    };
    Run texts(qsizetype slot, FieldList list) const;
    // Asks the processor to fetch where these fields of a slot lie, ahead of
    // reading them.
    void prefetch(qsizetype slot, Field field) const;
    void prefetch(qsizetype slot, FieldList list) const;
    // Bytes of blanks the description or note begins with.
    int leadingSpaceBytes(qsizetype slot, Field field) const;

    struct Numbers
    {
        float prepTime = 0;
        float cookTime = 0;
        float yield = 0;
        int prepUnit = -1; // unit texts as numbers: unitNumber()
        int cookUnit = -1;
        int yieldUnit = -1;
        qint32 rating = 0;
        qint32 difficulty = 0;
        qint64 added = 0; // milliseconds since the epoch
        bool hasAdded = false;
        bool cooked = false;
        bool online = false;
    };
    const Numbers &numbers(qsizetype slot) const { return m_slots[size_t(slot)].numbers; }
    // -1 for a unit text no recipe has.
    int unitNumber(const QString &unit) const { return m_units.value(unit, -1); }
    QString unitText(int number) const { return m_unitTexts.value(number); }

    // Trimmed cuisine, course and ingredient names as numbers (one table
    // for all three); -1 for a name no recipe has.
    int groupNumber(const QString &trimmedName) const { return m_groups.value(trimmedName, -1); }
    QString groupName(int number) const { return m_groupNames.value(number); }
    struct Groups
    {
        const quint32 *categories = nullptr; // every category, trimmed (empty ones too)
        int categoryCount = 0;
        quint32 course = 0;                   // trimmed
        const quint32 *ingredients = nullptr; // non-empty trimmed ingredient names
        int ingredientCount = 0;
    };
    Groups groups(qsizetype slot) const;

    // The record of a slot (for plain tests of what is not kept). The index
    // holds its records: a slot's record stays valid while the slot is.
    const MJRecipePtr &record(qsizetype slot) const { return m_slots[size_t(slot)].record; }

    // Every slot, in the order of the recipes' IDs, after reading again the
    // records that changed since they were indexed (on the thread that owns
    // the records).
    std::vector<qsizetype> currentSlotsInOrder();

private:
    struct Slot
    {
        qint64 recipeID = -1;
        MJRecipePtr record;
        quint64 generation = 0;
        qsizetype textBegin = 0; // search block
        qsizetype ruleBegin = 0; // rule block
        qsizetype groupBegin = 0;
        qsizetype segment = 0;
        // Offsets from textBegin / ruleBegin (the description comes first).
        quint32 categoriesAt = 0;
        quint32 courseAt = 0;
        quint32 directionsAt = 0;
        quint32 ingredientNamesAt = 0;
        quint32 noteAt = 0;
        quint32 versionAt = 0;
        quint32 ingredientNotesAt = 0;
        quint32 ingredientUnitsAt = 0;
        quint32 textBytes = 0;
        quint32 ruleBytes = 0;
        quint32 descriptionSpace = 0;
        quint32 noteSpace = 0;
        quint16 categoryCount = 0;
        quint16 directionCount = 0;
        quint16 ingredientCount = 0;
        quint16 ingredientGroupCount = 0;
        Numbers numbers;
        bool live = false;
    };
    // One recipe's run in the search block, in block order, with where its
    // description and note begin (past leading blanks) for "begins with".
    struct Segment
    {
        qsizetype begin = 0;
        qsizetype slot = -1; // -1: text of a record replaced or removed since
        qsizetype ruleBegin = 0;
        quint32 descriptionStart = 0; // from ruleBegin
        quint32 noteStart = 0;
        quint32 ruleBytes = 0;
    };

    void append(const RecipeSnapshot &snapshot, Slot &slot);
    // Takes over a freshly built index of recipes that follow this one's.
    void absorb(RecipeSearchIndex &&other);
    void drop(Slot &slot);
    void compactIfWasteful();
    quint32 group(const QString &trimmedName);
    int unit(const QString &text);

    QByteArray m_text;  // search block: one run per recipe
    QByteArray m_rules; // rule block: one run per recipe
    std::vector<quint32> m_groupRuns;
    std::vector<Segment> m_segments;
    std::vector<Slot> m_slots;
    QHash<qint64, qsizetype> m_slotOfID;
    RecordSlots m_slotOfRecord;
    QHash<QString, int> m_groups;
    QStringList m_groupNames;
    QHash<QString, int> m_units;
    QStringList m_unitTexts;
    qsizetype m_deadBytes = 0;
    // The live slots by ID; rebuilt when the slots changed.
    std::vector<qsizetype> m_order;
    bool m_orderValid = false;
};
