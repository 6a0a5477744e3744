// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJIngredient.h"
#include "library/MJYield.h"
#include "library/RecipeTime.h"

#include <functional>
#include <memory>
#include <optional>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// One recipe in memory. It stores its ingredients at base (unscaled) amounts
// and shows them scaled by the factor remembered for it in "ScaledRecipes".
// A dirty flag keeps unchanged recipes from being written again: every setter
// sets it (even with an equal value), a read from the package clears it, and
// only a completed save clears it again.
class MJRecipe
{
public:
    // What a list, a sort or a browse of the library does not need: read
    // only when first asked for, so that a large library opens without
    // decoding every recipe's directions and ingredients.
    struct Details
    {
        QString subtitle;
        QString source;
        QStringList directions;
        QList<MJIngredient> ingredients;
        QString note;
    };
    // Where a record's details wait to be read. Must be safe to read from
    // any thread; it gives the details whole, or nothing.
    class DetailsSource
    {
    public:
        virtual ~DetailsSource() = default;
        virtual std::optional<Details> read() const = 0;
    };

    // A new recipe: "New Recipe", not yet numbered (-1), authored by the
    // logged-in user, added now, dirty.
    MJRecipe();
    // An empty record for a reader of stored records to fill: no author, no
    // name, no date added (looking up the user and the clock costs more than
    // reading a stored record's fields).
    struct Blank
    {
    };
    explicit MJRecipe(Blank) {}
    // From the exchange keys ("NAME", "YIELD", "INGREDIENTS", …). "YIELD" must
    // be present (an MJYield or a {"NUMBER", "UNIT"} dictionary); ingredients
    // may be MJIngredient values or ingredient dictionaries. The author is
    // empty and the recipe is not marked online.
    static MJRecipe fromDictionary(const QVariantMap &dictionary);

    // A dirty duplicate with every public field; it has no former name.
    MJRecipe copy() const;

    qint64 recipeID() const { return m_recipeID; }
    void setRecipeID(qint64 recipeID);
    QString author() const { return m_author; }
    void setAuthor(const QString &author);
    QString name() const { return m_name; }
    // Remembers the current name (in its safe form) as the former name, so the
    // package stored under it can be removed after the next save.
    void setName(const QString &name);
    QString subtitle() const
    {
        readDetails();
        return m_subtitle;
    }
    void setSubtitle(const QString &subtitle);
    QString source() const
    {
        readDetails();
        return m_source;
    }
    void setSource(const QString &source);
    QString version() const { return m_version; }
    void setVersion(const QString &version);
    QStringList categories() const { return m_categories; }
    void setCategories(const QStringList &categories);
    QString course() const { return m_course; }
    void setCourse(const QString &course);
    RecipeTime prepTime() const { return m_prepTime; }
    void setPrepTime(const RecipeTime &time);
    RecipeTime cookTime() const { return m_cookTime; }
    void setCookTime(const RecipeTime &time);
    MJYield yield() const { return m_yield; }
    // No yield at all (nullopt) is an InvalidArgumentError.
    void setYield(const std::optional<MJYield> &yield);
    QStringList directions() const
    {
        readDetails();
        return m_directions;
    }
    void setDirections(const QStringList &directions);
    QString recipeDescription() const { return m_recipeDescription; }
    void setRecipeDescription(const QString &description);
    QString note() const
    {
        readDetails();
        return m_note;
    }
    void setNote(const QString &note);
    int rating() const { return m_rating; }
    void setRating(int rating);
    int difficulty() const { return m_difficulty; }
    void setDifficulty(int difficulty);
    bool cooked() const { return m_cooked; }
    void setCooked(bool cooked);
    bool online() const { return m_online; }
    void setOnline(bool online);
    bool dontConvert() const { return m_dontConvert; }
    void setDontConvert(bool dontConvert);
    QDateTime addedDate() const { return m_addedDate; }
    void setAddedDate(const QDateTime &date);

    // The picture, read from the package's "image.tiff" on first use (a file
    // that cannot be read is logged and gives no picture).
    QImage image() const;
    bool hasImage() const { return !image().isNull(); }
    // A new picture; a null image clears the picture. Either way: dirty.
    void setImage(const QImage &image);
    // Clears the picture without marking the recipe dirty (an emptied picture
    // well). A cleared picture is not read from the package again; the next
    // save removes the file.
    void clearImageKeepingDirtyFlag();
    // False while the picture has never been loaded nor set.
    bool imageWasCleared() const { return m_imageState == ImageState::Cleared; }
    bool imageIsLoaded() const { return m_imageState == ImageState::Loaded; }

    // The ingredients at the recipe's scale factor.
    QList<MJIngredient> ingredients() const;
    // Stores the list divided by the current scale factor: what was read with
    // ingredients() and edited goes back at base amounts.
    void setIngredients(const QList<MJIngredient> &ingredients);
    // The stored base amounts, unscaled.
    QList<MJIngredient> baseIngredients() const
    {
        readDetails();
        return m_ingredients;
    }
    // Replaces the stored base amounts as they are (readers of stored files).
    void setBaseIngredients(const QList<MJIngredient> &ingredients);

    // The package's file name for the name: "/" replaced by ":" and control
    // characters by blanks, cut between characters to at most
    // PackageNameBytes bytes of UTF-8. The recipe's own name stays whole.
    static QString packageNameFor(const QString &name);
    static constexpr qsizetype PackageNameBytes = 200;
    // packageNameFor() of the name (a slash is logged).
    QString safeName() const;
    // Where the recipe's package belongs: <data directory>/Recipes/<safe
    // name>.recipe, or the package it is stored in when it has not been
    // renamed since (that one may carry a number when another recipe had
    // the name first).
    QString recipePath() const;
    // The package the recipe was last read from or written to; empty for a
    // recipe that was never stored.
    QString storedPackagePath() const { return m_packagePath; }
    // Records where the recipe now lives on disk, under its current name.
    void setStoredPackagePath(const QString &path);
    // Takes over where a saved copy of this recipe was written. The recipe
    // becomes clean only when it has not changed since the copy was made.
    void adoptSavedCopy(const MJRecipe &saved, quint64 generationWhenCopied);

    // The details come from the source when first asked for (the record
    // stays clean). A record has its details at hand unless given a source.
    void setDetailsSource(std::shared_ptr<const DetailsSource> source)
    {
        m_detailsSource = std::move(source);
    }
    // The source whose details have not been read yet, if any.
    const std::shared_ptr<const DetailsSource> &pendingDetails() const { return m_detailsSource; }
    // Takes details read from the source elsewhere (on another thread), when
    // that source is still the one the record waits on.
    void adoptDetails(const std::shared_ptr<const DetailsSource> &source, Details details);
    // The names of the recipe's ingredients, trimmed, blank ones left out,
    // in order: what the ingredient index and the browser need. A record
    // whose details wait may know them without its details
    // (setPendingIngredientNames, for the same source).
    QStringList ingredientNames() const;
    void setPendingIngredientNames(QStringList names) { m_pendingNames = std::move(names); }

    bool isChanged() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }
    // Counts changes: a save that wrote a snapshot clears the dirty flag only
    // when nothing changed since the snapshot was taken.
    quint64 generation() const { return m_generation; }
    QString oldName() const { return m_oldName; }
    void clearOldName() { m_oldName.clear(); }

    // Equal when ID, name, version, added date and author are.
    bool isEqual(const MJRecipe &other) const;
    friend bool operator==(const MJRecipe &a, const MJRecipe &b) { return a.isEqual(b); }

    // The exchange dictionary used when a recipe is shared: texts escaped for
    // HTML, no author, no online mark, no picture.
    QVariantMap dictionary() const;
    QString description() const;

    // {"SEARCH": term} matches the term; any other dictionary is a set of smart
    // rules, matched by the function installed with setSmartGroupSearch().
    bool search(const QVariantMap &query) const;
    using SmartGroupSearch = std::function<bool(const MJRecipe &, const QVariantMap &)>;
    static void setSmartGroupSearch(SmartGroupSearch search);

    // Scaling: every non-zero amount multiplied (or divided) by the factor.
    // No factor, or the factor 1, gives the list as it is.
    static QList<MJIngredient> scaledIngredients(const QList<MJIngredient> &ingredients,
                                                 std::optional<double> factor);
    static QList<MJIngredient> unscaledIngredients(const QList<MJIngredient> &ingredients,
                                                   std::optional<double> factor);
    // The factor remembered for a recipe in "ScaledRecipes"; none when absent
    // or not a usable factor (zero, negative, not a number).
    static std::optional<double> scaleFactorForRecipeID(qint64 recipeID);

private:
    enum class ImageState { NotLoaded, Loaded, Cleared };

    bool performNormalSearch(const QString &term) const;
    void readDetails() const
    {
        if (m_detailsSource)
            takeDetails();
    }
    void takeDetails() const;
    void setDetails(Details details) const;
    void markChanged()
    {
        m_changed = true;
        ++m_generation;
    }

    qint64 m_recipeID = -1;
    QString m_author;
    QString m_name;
    mutable QString m_subtitle;
    mutable QString m_source;
    QString m_version;
    QStringList m_categories;
    QString m_course;
    RecipeTime m_prepTime;
    RecipeTime m_cookTime;
    MJYield m_yield;
    mutable QStringList m_directions;
    mutable QList<MJIngredient> m_ingredients;
    QString m_recipeDescription;
    mutable QString m_note;
    mutable std::shared_ptr<const DetailsSource> m_detailsSource;
    mutable std::optional<QStringList> m_pendingNames; // while m_detailsSource waits
    int m_rating = 0;
    int m_difficulty = 0;
    bool m_cooked = false;
    bool m_online = false;
    bool m_dontConvert = false;
    QDateTime m_addedDate;

    mutable QImage m_image;
    mutable ImageState m_imageState = ImageState::NotLoaded;

    QString m_oldName;
    QString m_packagePath;
    QString m_packageName; // the safe name the recipe had when stored there
    bool m_changed = true;
    quint64 m_generation = 0;
    // The scaled list as last computed, and the factor it was computed with.
    mutable QList<MJIngredient> m_cachedIngredients;
    mutable std::optional<double> m_cachedFactor;
    mutable bool m_ingredientsChanged = true;
};

using MJRecipePtr = std::shared_ptr<MJRecipe>;
Q_DECLARE_METATYPE(MJRecipePtr)
