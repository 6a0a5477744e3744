// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/MJRecipe.h"

#include "platform/Defaults.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/UserInfo.h"
#include "support/ListHelpers.h"
#include "support/TextHelpers.h"

#include <cmath>
#include <mutex>
#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QTextBoundaryFinder>
#include <utility>

namespace {

// Guards the installed smart-group matcher, which any thread may replace or read.
std::mutex smartSearchMutex;
MJRecipe::SmartGroupSearch smartSearch;

QString describeList(const QStringList &items)
{
    // Example: {"a", "b"} gives "(a, b)", and an empty list gives "()".
    return QLatin1Char('(') + items.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString describeTime(const RecipeTime &time)
{
    return QStringLiteral("{TIME = %1; UNIT = %2; }").arg(time.time, time.unit);
}

QStringList htmlEscaped(const QStringList &items)
{
    QStringList out;
    out.reserve(items.size());
    for (const QString &item : items)
        out.append(Text::replaceCharactersForHTML(item));
    return out;
}

QList<MJIngredient> transformed(const QList<MJIngredient> &ingredients,
                                std::optional<double> factor, bool scaling)
{
    // No factor or a factor of 1 returns the list unchanged. Otherwise each amount is multiplied
    // by the factor when scaling, or by its inverse when unscaling.
    if (!factor || *factor == 1.0)
        return ingredients;
    const double multiplier = scaling ? *factor : 1.0 / *factor;
    QList<MJIngredient> out;
    out.reserve(ingredients.size());
    for (MJIngredient ingredient : ingredients) {
        // Zero amounts are passed through untouched. Example: with factor 2, a scaled amount of 3
        // becomes 6, unscaling 6 gives 3 again, and 0 stays 0.
        if (ingredient.amount() != 0)
            ingredient.setAmount(ingredient.amount() * multiplier);
        out.append(ingredient);
    }
    return out;
}

} // namespace

MJRecipe::MJRecipe()
    : m_author(UserInfo::fullUserName())
    , m_name(QStringLiteral("New Recipe"))
    // In UTC: a time is the same instant either way, and UTC needs no look at
    // the time zone (which every thread would queue for).
    , m_addedDate(QDateTime::currentDateTimeUtc())
{
}

MJRecipe MJRecipe::fromDictionary(const QVariantMap &d)
{
    // Every field comes from the dictionary: a missing key leaves it empty.
    MJRecipe recipe;
    // A missing key gives an invalid QVariant, which converts to an empty string, an empty list,
    // 0, false or an invalid date.
    auto value = [&d](const char *key) { return d.value(QLatin1String(key)); };
    auto text = [&value](const char *key) { return value(key).toString(); };

    recipe.setName(text("NAME"));
    recipe.setSubtitle(text("SUBTITLE"));
    recipe.setSource(text("SOURCE"));
    recipe.setVersion(text("VERSION"));
    recipe.setCategories(value("CATEGORIES").toStringList());
    recipe.setCourse(text("COURSE"));
    recipe.setPrepTime(RecipeTime::fromDictionary(value("PREPTIME").toMap()));
    recipe.setCookTime(RecipeTime::fromDictionary(value("COOKTIME").toMap()));

    const QVariant yield = value("YIELD");
    // An MJYield value is taken as is, and a {"NUMBER", "UNIT"} map is rebuilt from its two
    // strings. Anything else, including a missing key, reaches setYield(nullopt), which throws
    // InvalidArgumentError.
    if (yield.typeId() == qMetaTypeId<MJYield>())
        recipe.setYield(yield.value<MJYield>());
    else if (yield.typeId() == QMetaType::QVariantMap)
        recipe.setYield(
            MJYield::yieldWithAmount(yield.toMap().value(QStringLiteral("NUMBER")).toString(),
                                     yield.toMap().value(QStringLiteral("UNIT")).toString()));
    else
        recipe.setYield(std::nullopt);

    recipe.setDirections(value("DIRECTIONS").toStringList());
    QList<MJIngredient> ingredients;
    for (const QVariant &item : value("INGREDIENTS").toList()) {
        // Each entry is either an MJIngredient stored in the variant or an ingredient dictionary,
        // which MJIngredient::fromDictionary converts.
        if (item.typeId() == qMetaTypeId<MJIngredient>())
            ingredients.append(item.value<MJIngredient>());
        else
            ingredients.append(MJIngredient::fromDictionary(item.toMap()));
    }
    // Ingredients go in before the ID: the amounts of an exchanged recipe are
    // its own, not scaled by a factor this library keeps for some local ID.
    recipe.setIngredients(ingredients);
    recipe.setRecipeDescription(text("DESCRIPTION"));
    recipe.setNote(text("NOTE"));
    recipe.setRating(value("RATING").toInt());
    recipe.setDifficulty(value("DIFFICULTY").toInt());
    recipe.setAddedDate(value("DATE").toDateTime());
    // A missing "ID" leaves the recipe unnumbered (-1), as a new recipe is.
    recipe.setRecipeID(value("ID").isValid() ? value("ID").toLongLong() : -1);
    recipe.setCooked(value("COOKED").toBool());
    recipe.setDontConvert(value("DONTCONVERT").toBool());
    // The constructor filled in the logged-in user, and an exchanged recipe must arrive without an
    // author.
    recipe.setAuthor(QString());
    // setName above recorded the constructor's "New Recipe" as the former name. Clearing it keeps
    // the first save from removing a package of that name.
    recipe.m_oldName.clear();
    return recipe;
}

void MJRecipe::takeDetails() const
{
    // The source is detached before reading. A read that yields nothing then leaves the fields as
    // they were and is not retried, and nothing during the read sees a pending source.
    const std::shared_ptr<const DetailsSource> source = std::exchange(m_detailsSource, nullptr);
    std::optional<Details> details = source->read();
    // Once the details are in, ingredientNames() derives the names from them rather than from the
    // pending list.
    m_pendingNames.reset();
    if (details)
        setDetails(std::move(*details));
}

QStringList MJRecipe::ingredientNames() const
{
    if (m_detailsSource && m_pendingNames)
        return *m_pendingNames;
    QStringList names;
    const QList<MJIngredient> ingredients = baseIngredients();
    names.reserve(ingredients.size());
    for (const MJIngredient &ingredient : ingredients) {
        QString trimmed = Text::trimWhitespace(ingredient.name());
        if (!trimmed.isEmpty())
            names.append(std::move(trimmed));
    }
    return names;
}

void MJRecipe::setDetails(Details details) const
{
    // Fills fields through const readers, so they are mutable. The dirty flag is left alone,
    // because details read from the package are not a change. m_ingredientsChanged forces the
    // scaled list to be rebuilt.
    m_pendingNames.reset();
    m_subtitle = std::move(details.subtitle);
    m_source = std::move(details.source);
    m_directions = std::move(details.directions);
    m_ingredients = std::move(details.ingredients);
    m_note = std::move(details.note);
    m_ingredientsChanged = true;
}

void MJRecipe::adoptDetails(const std::shared_ptr<const DetailsSource> &source, Details details)
{
    // Details read for a source the record no longer waits on are dropped. This covers a source
    // that was replaced or already read on this thread.
    if (!source || m_detailsSource != source)
        return;
    m_detailsSource.reset();
    setDetails(std::move(details));
}

MJRecipe MJRecipe::copy() const
{
    // The fields below are read directly, so pending details must be loaded first.
    readDetails();
    MJRecipe c;
    c.setRecipeID(m_recipeID);
    c.setAuthor(m_author);
    c.setName(m_name);
    c.setSubtitle(m_subtitle);
    c.setSource(m_source);
    c.setVersion(m_version);
    c.setCategories(m_categories);
    c.setCourse(m_course);
    c.setPrepTime(m_prepTime);
    c.setCookTime(m_cookTime);
    c.setYield(m_yield);
    c.setDirections(m_directions);
    // Copies the base amounts as stored. Passing them through setIngredients would divide them by
    // the copy's scale factor.
    c.setBaseIngredients(m_ingredients);
    c.setRecipeDescription(m_recipeDescription);
    c.setNote(m_note);
    c.setRating(m_rating);
    c.setDifficulty(m_difficulty);
    c.setCooked(m_cooked);
    c.setOnline(m_online);
    c.setDontConvert(m_dontConvert);
    c.setAddedDate(m_addedDate);
    // A cleared picture stays cleared in the duplicate. Otherwise image() may load it from the
    // package so the duplicate carries it in memory.
    if (m_imageState == ImageState::Cleared)
        c.clearImageKeepingDirtyFlag();
    else if (!image().isNull())
        c.setImage(image());
    // The duplicate was never stored under any name: saving it must not
    // remove the package of a recipe that happens to be called "New Recipe".
    c.m_oldName.clear();
    return c;
}

void MJRecipe::setRecipeID(qint64 recipeID)
{
    m_recipeID = recipeID;
    // The scale factor is looked up by ID, so a new ID invalidates the cached scaled list.
    m_ingredientsChanged = true;
    markChanged();
}

void MJRecipe::setAuthor(const QString &author)
{
    m_author = author;
    markChanged();
}

void MJRecipe::setName(const QString &name)
{
    // The safe form of the name being replaced is kept. Example: renaming "Soup" to "Stew" leaves
    // "Soup" as the former name.
    m_oldName = packageNameFor(m_name);
    m_name = name;
    markChanged();
}

void MJRecipe::setSubtitle(const QString &subtitle)
{
    readDetails();
    m_subtitle = subtitle;
    markChanged();
}

void MJRecipe::setSource(const QString &source)
{
    readDetails();
    m_source = source;
    markChanged();
}

void MJRecipe::setVersion(const QString &version)
{
    m_version = version;
    markChanged();
}

void MJRecipe::setCategories(const QStringList &categories)
{
    m_categories = categories;
    markChanged();
}

void MJRecipe::setCourse(const QString &course)
{
    m_course = course;
    markChanged();
}

void MJRecipe::setPrepTime(const RecipeTime &time)
{
    m_prepTime = time;
    markChanged();
}

void MJRecipe::setCookTime(const RecipeTime &time)
{
    m_cookTime = time;
    markChanged();
}

void MJRecipe::setYield(const std::optional<MJYield> &yield)
{
    if (!yield)
        throw InvalidArgumentError(QStringLiteral("Yield argument cannot be nil"));
    m_yield = *yield;
    markChanged();
}

void MJRecipe::setDirections(const QStringList &directions)
{
    readDetails();
    m_directions = directions;
    markChanged();
}

void MJRecipe::setRecipeDescription(const QString &description)
{
    m_recipeDescription = description;
    markChanged();
}

void MJRecipe::setNote(const QString &note)
{
    readDetails();
    m_note = note;
    markChanged();
}

void MJRecipe::setRating(int rating)
{
    m_rating = rating;
    markChanged();
}

void MJRecipe::setDifficulty(int difficulty)
{
    m_difficulty = difficulty;
    markChanged();
}

void MJRecipe::setCooked(bool cooked)
{
    m_cooked = cooked;
    markChanged();
}

void MJRecipe::setOnline(bool online)
{
    m_online = online;
    markChanged();
}

void MJRecipe::setDontConvert(bool dontConvert)
{
    m_dontConvert = dontConvert;
    markChanged();
}

void MJRecipe::setAddedDate(const QDateTime &date)
{
    m_addedDate = date;
    markChanged();
}

QImage MJRecipe::image() const
{
    // A loaded or cleared picture is answered from memory. Only NotLoaded goes to the package.
    if (m_imageState != ImageState::NotLoaded)
        return m_image;
    // The picture lives in the package the recipe is stored in, which is not
    // yet the one its new name points to after a rename. A recipe never
    // stored has none: a package at its name belongs to another recipe.
    if (m_packagePath.isEmpty())
        return QImage();
    const QString path = m_packagePath + QStringLiteral("/image.tiff");
    const Files::ReadResult file = Files::readRegularFile(path);
    // A missing file returns no picture without logging. State stays NotLoaded, so each later call
    // checks the package again.
    if (file.error == Files::ReadError::Missing)
        return QImage();
    QBuffer bytes;
    bytes.setData(file.bytes);
    QImageReader reader(&bytes);
    QImage loaded = reader.read();
    // An unreadable picture is logged. State stays NotLoaded, so the next call tries the file
    // again.
    if (loaded.isNull()) {
        mjLog(QStringLiteral("Could not read image from path '%1'").arg(path));
        return QImage();
    }
    m_image = loaded;
    m_imageState = ImageState::Loaded;
    return m_image;
}

void MJRecipe::setImage(const QImage &image)
{
    m_image = image;
    // A null image marks the picture Cleared, so it is not read from the package again.
    m_imageState = image.isNull() ? ImageState::Cleared : ImageState::Loaded;
    markChanged();
}

void MJRecipe::clearImageKeepingDirtyFlag()
{
    m_image = QImage();
    m_imageState = ImageState::Cleared;
}

QList<MJIngredient> MJRecipe::ingredients() const
{
    readDetails();
    const std::optional<double> factor = scaleFactorForRecipeID(m_recipeID);
    // The cached list is reused only for a clean recipe with unchanged ingredients and the same
    // factor. A dirty recipe recomputes it on every call.
    if (!m_ingredientsChanged && !m_changed && factor == m_cachedFactor)
        return m_cachedIngredients;
    m_cachedIngredients = scaledIngredients(m_ingredients, factor);
    m_cachedFactor = factor;
    m_ingredientsChanged = false;
    return m_cachedIngredients;
}

void MJRecipe::setIngredients(const QList<MJIngredient> &ingredients)
{
    // Example: with factor 2 stored for this ID, an edited amount of 6 is stored as 3, and
    // ingredients() shows 6 again.
    setBaseIngredients(unscaledIngredients(ingredients, scaleFactorForRecipeID(m_recipeID)));
}

void MJRecipe::setBaseIngredients(const QList<MJIngredient> &ingredients)
{
    readDetails();
    m_ingredients = ingredients;
    m_ingredientsChanged = true;
    markChanged();
}

QString MJRecipe::packageNameFor(const QString &name)
{
    // Most names need nothing: no slash, no control character, and short
    // enough whatever their characters' UTF-8 lengths.
    bool plain = name.size() * 3 <= PackageNameBytes;
    for (qsizetype i = 0; plain && i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        // Plain means no C0 or C1 control character, no DEL, no slash, no line or paragraph
        // separator and no surrogate.
        plain = c >= 0x20 && c != '/' && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != 0x2028 &&
                c != 0x2029 && !QChar::isSurrogate(c);
    }
    if (plain)
        return name;
    QString safe;
    safe.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // A valid surrogate pair is copied whole. Only an unpaired surrogate becomes a blank
        // below.
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            safe += c;
            safe += name.at(++i);
        } else if (c == QLatin1Char('/')) {
            safe += QLatin1Char(':');
        } else if (c.category() == QChar::Other_Control || c.isSurrogate() ||
                   c.unicode() == 0x2028 || c.unicode() == 0x2029) {
            safe += QLatin1Char(' '); // a name stays one line, a file name too
        } else {
            safe += c;
        }
    }
    // Example: a 67-character ASCII name is not plain by length, but its 67 bytes fit and it
    // returns here unchanged.
    if (safe.toUtf8().size() <= PackageNameBytes)
        return safe;
    // Cut between two characters as a reader sees them, within the bytes
    // every common file system allows for a name (with room for a number,
    // ".recipe" and the trash's own suffixes).
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, safe);
    qsizetype cut = 0;
    qsizetype bytes = 0;
    // Bytes are counted cluster by cluster, and cut stays at the last boundary that fits. Example:
    // 100 three-byte characters are cut after 66, at 198 bytes, because the 67th would make 201.
    for (qsizetype at = boundaries.toNextBoundary(); at > 0; at = boundaries.toNextBoundary()) {
        bytes += QStringView(safe).sliced(cut, at - cut).toUtf8().size();
        if (bytes > PackageNameBytes)
            break;
        cut = at;
    }
    // Blanks at either end of the cut name are trimmed off.
    return QStringView(safe).first(cut).trimmed().toString();
}

QString MJRecipe::safeName() const
{
    if (m_name.contains(QLatin1Char('/')))
        mjLog(QStringLiteral("Recipe %1 has a slash").arg(m_name));
    return packageNameFor(m_name);
}

QString MJRecipe::recipePath() const
{
    const QString safe = safeName();
    // The stored package is kept while the safe name is the one it was stored under. Example: a
    // recipe "Soup" stored in "Soup 2.recipe" keeps that path. After a rename to "Stew" it gets
    // Recipes/Stew.recipe.
    if (!m_packagePath.isEmpty() && m_packageName == safe)
        return m_packagePath;
    return Paths::recipesFolder() + QLatin1Char('/') + safe + QStringLiteral(".recipe");
}

void MJRecipe::setStoredPackagePath(const QString &path)
{
    m_packagePath = path;
    // Records the safe name at storing time, so recipePath can tell whether the recipe was renamed
    // since.
    m_packageName = path.isEmpty() ? QString() : packageNameFor(m_name);
}

void MJRecipe::adoptSavedCopy(const MJRecipe &saved, quint64 generationWhenCopied)
{
    m_packagePath = saved.m_packagePath;
    m_packageName = saved.m_packageName;
    // Each setter bumps the generation. A change made while the copy was being saved keeps the
    // recipe dirty with its former name, so the next save writes it too.
    if (m_generation == generationWhenCopied) {
        m_oldName.clear();
        m_changed = false;
    }
}

bool MJRecipe::isEqual(const MJRecipe &other) const
{
    // Identity answers at once. Otherwise only the five fields named here are compared, not
    // ingredients or directions.
    if (this == &other)
        return true;
    return m_recipeID == other.m_recipeID && m_name == other.m_name &&
           m_version == other.m_version && m_addedDate == other.m_addedDate &&
           m_author == other.m_author;
}

QVariantMap MJRecipe::dictionary() const
{
    readDetails();
    auto html = [](const QString &text) { return Text::replaceCharactersForHTML(text); };
    auto time = [&html](const RecipeTime &t) {
        return QVariantMap{{QStringLiteral("TIME"), t.time},
                           {QStringLiteral("UNIT"), html(t.unit)}};
    };
    QVariantList ingredients;
    // The stored base amounts are exchanged as improper fractions, not the scaled amounts shown
    // locally.
    for (const MJIngredient &stored : m_ingredients) {
        MJIngredient exchanged;
        exchanged.setAmount(html(stored.improperFractionAmount()));
        exchanged.setUnit(html(stored.unit()));
        exchanged.setName(html(stored.name()));
        exchanged.setNote(html(stored.note()));
        ingredients.append(QVariant::fromValue(exchanged));
    }
    return QVariantMap{
        {QStringLiteral("NAME"), html(m_name)},
        {QStringLiteral("SUBTITLE"), html(m_subtitle)},
        {QStringLiteral("SOURCE"), html(m_source)},
        {QStringLiteral("VERSION"), html(m_version)},
        {QStringLiteral("CATEGORIES"), htmlEscaped(m_categories)},
        {QStringLiteral("COURSE"), html(m_course)},
        {QStringLiteral("PREPTIME"), time(m_prepTime)},
        {QStringLiteral("COOKTIME"), time(m_cookTime)},
        {QStringLiteral("YIELD"), QVariantMap{{QStringLiteral("NUMBER"), m_yield.amount()},
                                              {QStringLiteral("UNIT"), html(m_yield.unit())}}},
        {QStringLiteral("DIRECTIONS"), htmlEscaped(m_directions)},
        {QStringLiteral("INGREDIENTS"), ingredients},
        {QStringLiteral("DESCRIPTION"), html(m_recipeDescription)},
        {QStringLiteral("NOTE"), html(m_note)},
        {QStringLiteral("RATING"), m_rating},
        {QStringLiteral("DIFFICULTY"), m_difficulty},
        {QStringLiteral("DATE"), m_addedDate},
        {QStringLiteral("ID"), m_recipeID},
        {QStringLiteral("COOKED"), m_cooked},
        {QStringLiteral("AUTHOR"), QString()},
        {QStringLiteral("DONTCONVERT"), m_dontConvert},
    };
}

QString MJRecipe::description() const
{
    // The ingredients are described at base amounts. hasImage() below may read the picture from
    // the package.
    readDetails();
    QStringList ingredientTexts;
    for (const MJIngredient &ingredient : m_ingredients)
        ingredientTexts.append(ingredient.description());
    return QStringLiteral(
               "\nName: %1\nSubtitle: %2\nSource: %3\nAuthor: %4\nVersion: %5\nPrep Time: %6"
               "\nCook Time: %7\nServings: %8\nCategory: %9")
               .arg(m_name, m_subtitle, m_source, m_author, m_version, describeTime(m_prepTime),
                    describeTime(m_cookTime), m_yield.description(), describeList(m_categories)) +
           QStringLiteral(
               "\nCourse: %1\nDirections: %2\nIngredients: %3\nDescription: %4\nNote: %5\nID: %6")
               .arg(m_course, describeList(m_directions), describeList(ingredientTexts),
                    m_recipeDescription, m_note, QString::number(m_recipeID)) +
           QStringLiteral("\nRating: %1\nDifficulty: %2\nCooked: %3\nOnline: %4\nDon't Convert: %5"
                          "\nDate Added: %6\nImage: %7")
               .arg(m_rating)
               .arg(m_difficulty)
               .arg(int(m_cooked))
               .arg(int(m_online))
               .arg(int(m_dontConvert))
               .arg(m_addedDate.toString(Qt::ISODate))
               .arg(int(hasImage()));
}

bool MJRecipe::search(const QVariantMap &query) const
{
    const auto term = query.constFind(QStringLiteral("SEARCH"));
    // A "SEARCH" key selects the plain text search, whatever else the query holds.
    if (term != query.cend())
        return performNormalSearch(term.value().toString());
    SmartGroupSearch matcher;
    {
        std::lock_guard lock(smartSearchMutex);
        // The matcher is copied under the lock and called after it is released. A slow matcher
        // then blocks no other thread, and a matcher that installs a new one does not deadlock.
        matcher = smartSearch;
    }
    // With no matcher installed, no recipe matches smart rules.
    return matcher ? matcher(*this, query) : false;
}

void MJRecipe::setSmartGroupSearch(SmartGroupSearch search)
{
    std::lock_guard lock(smartSearchMutex);
    smartSearch = std::move(search);
}

bool MJRecipe::performNormalSearch(const QString &term) const
{
    readDetails();
    // Description and note match only when they begin with the term, ignoring leading blanks. The
    // other fields match the term anywhere.
    if (Text::containsString(m_name, term) || Text::containsString(m_subtitle, term) ||
        Text::containsString(m_source, term) || Text::containsString(m_author, term) ||
        Lists::containsString(m_categories, term) || Text::containsString(m_course, term) ||
        Text::beginsWithIgnoringLeadingSpace(m_recipeDescription, term) ||
        Text::beginsWithIgnoringLeadingSpace(m_note, term) ||
        Lists::containsString(m_directions, term))
        return true;
    // Ingredient names are searched in the stored list.
    for (const MJIngredient &ingredient : m_ingredients) {
        if (Text::containsString(ingredient.name(), term))
            return true;
    }
    return false;
}

QList<MJIngredient> MJRecipe::scaledIngredients(const QList<MJIngredient> &ingredients,
                                                std::optional<double> factor)
{
    return transformed(ingredients, factor, true);
}

QList<MJIngredient> MJRecipe::unscaledIngredients(const QList<MJIngredient> &ingredients,
                                                  std::optional<double> factor)
{
    return transformed(ingredients, factor, false);
}

std::optional<double> MJRecipe::scaleFactorForRecipeID(qint64 recipeID)
{
    const Defaults *defaults = Defaults::sharedInstance();
    if (!defaults)
        return std::nullopt;
    // Entries are keyed by the ID as a decimal string. Example: ID 42 reads the "42" entry of
    // "ScaledRecipes".
    const QVariant stored = defaults->dictionaryForKey(QStringLiteral("ScaledRecipes"))
                                .value(QString::number(recipeID));
    bool ok = false;
    const double factor = stored.toDouble(&ok);
    // A factor of zero would wipe every amount (and dividing by it would
    // store infinities); such an entry is ignored rather than trusted.
    if (!stored.isValid() || !ok || !std::isfinite(factor) || factor <= 0)
        return std::nullopt;
    // Example: a stored "1.5" gives a factor of 1.5. A stored "0", "-2" or "abc" gives no factor.
    return factor;
}
