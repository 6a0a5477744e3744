// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/RecipePackage.h"

#include "library/MJRecipeMLOutput.h"
#include "library/MJRecipeMLParser.h"
#include "library/RecipeMLFastReader.h"
#include "library/RemovalJournal.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <sys/stat.h>

namespace {

const QString InfoFile = QStringLiteral("/Info.xml");
const QString DataFile = QStringLiteral("/Data.plist");
const QString ImageFile = QStringLiteral("/image.tiff");
const QString DamagedDataFile = QStringLiteral("/Data.plist.corrupt");

QVariantMap dataDictionary(const MJRecipe &recipe)
{
    return QVariantMap{
        {QStringLiteral("RATING"), recipe.rating()},
        {QStringLiteral("COURSE"), recipe.course()},
        {QStringLiteral("DATE"),
         recipe.addedDate().isValid() ? recipe.addedDate() : QDateTime::currentDateTimeUtc()},
        {QStringLiteral("ID"), recipe.recipeID()},
        {QStringLiteral("DIFFICULTY"), recipe.difficulty()},
        {QStringLiteral("COOKED"), recipe.cooked()},
        {QStringLiteral("ONLINE"), recipe.online()},
        {QStringLiteral("DONTCONVERT"), recipe.dontConvert()},
        {QStringLiteral("AUTHOR"), recipe.author()},
    };
}

// The picture's bytes for the new copy: a picture never looked at is copied
// from the package it is stored in as it is, without decoding it.
std::optional<QByteArray> pictureBytes(const MJRecipe &recipe, bool *failed)
{
    *failed = false;
    if (recipe.imageWasCleared())
        return std::nullopt;
    if (!recipe.imageIsLoaded()) {
        // A recipe never stored has no picture on disk; whatever lies at its
        // name belongs to another recipe.
        if (recipe.storedPackagePath().isEmpty())
            return std::nullopt;
        const QString path = recipe.storedPackagePath() + ImageFile;
        const Files::ReadResult file = Files::readRegularFile(path);
        if (file.ok())
            return file.bytes;
        // A pipe or a device in its place is no picture; one that cannot be
        // read (or is too large) fails the save, so it is not lost.
        if (file.error == Files::ReadError::NotARegularFile)
            mjLog(
                QStringLiteral("The picture at '%1' was left out: %2").arg(path, file.errorText()));
        if (file.error == Files::ReadError::Missing ||
            file.error == Files::ReadError::NotARegularFile)
            return std::nullopt;
        *failed = true;
        return std::nullopt;
    }
    const QImage image = recipe.image();
    if (image.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "tiff");
    if (!writer.write(image)) {
        *failed = true;
        return std::nullopt;
    }
    return bytes;
}

bool exists(const QString &path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

bool removeForGood(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

// The package at the path (or its interrupted save) belongs to this recipe,
// or nothing is there. A ".new" copy whose ID cannot be read is the remains
// of a save cut short: the next save reuses it.
bool belongsTo(const QString &path, qint64 recipeID)
{
    for (const QString &candidate : {path, QString(path + RecipePackage::OldSuffix),
                                     QString(path + RecipePackage::NewSuffix)}) {
        if (!exists(candidate))
            continue;
        const std::optional<qint64> id = RecipePackage::storedID(candidate);
        if (!id && candidate.endsWith(RecipePackage::NewSuffix))
            continue;
        return id == recipeID;
    }
    return true;
}

// A renamed recipe's package under its former name goes to the trash — but
// only when that package really is this recipe's (another recipe may have
// had that name by then). It goes before the new copy is moved in: were the
// process to die between the two steps, the complete new copy waits beside
// its package name for the next start, and no second copy of the recipe is
// left behind.
void removeFormerPackage(const MJRecipe &recipe, const QString &newPath)
{
    const QString former = recipe.storedPackagePath();
    if (former.isEmpty() || former == newPath || !exists(former))
        return;
    // Only the library's own packages: a recipe imported from a package
    // elsewhere (the desktop, a download) leaves that file alone.
    const QString folder = QFileInfo(newPath).absolutePath();
    if (QFileInfo(former).absolutePath() != folder)
        return;
    if (RecipePackage::storedID(former) != recipe.recipeID())
        return;
    // Noted first: should the trash refuse it, it is never read as a second
    // copy of the recipe.
    if (!RemovalJournal::removePackages(folder, {QFileInfo(former).fileName()}).isEmpty())
        mjLog(QStringLiteral("Failed to remove the old recipe file at '%1'.").arg(former));
}

// A package committed at a name that was waiting for the trash (a recipe
// renamed back) is no longer waiting.
void noteCommitted(const QString &packagePath)
{
    RemovalJournal::forget({QFileInfo(packagePath).fileName()});
}

// Renames the new copy to the first free numbered name beside the package
// (never over anything).
bool moveToFreeName(const QString &newCopy, QString *packagePath)
{
    const QString base = packagePath->chopped(int(QStringLiteral(".recipe").size()));
    for (int n = 2; n < 100000; ++n) {
        const QString numbered = QStringLiteral("%1 %2.recipe").arg(base).arg(n);
        if (::renameat2(AT_FDCWD, QFile::encodeName(newCopy).constData(), AT_FDCWD,
                        QFile::encodeName(numbered).constData(), RENAME_NOREPLACE) == 0) {
            *packagePath = numbered;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// The package's entries, into a folder that exists. Data.plist goes last: a
// copy whose Data.plist reads is complete. In a folder just made there is no
// old picture to remove.
// `document` is the recipe's Info.xml when the caller has built it already.
bool writeEntries(const MJRecipe &recipe, const QString &folder, bool sync, bool freshFolder,
                  const QByteArray &document = {})
{
    bool pictureFailed = false;
    const std::optional<QByteArray> picture = pictureBytes(recipe, &pictureFailed);
    if (pictureFailed || (picture && !Files::writeFile(folder + ImageFile, *picture, sync))) {
        mjLog(QStringLiteral("Failure in writing recipe image to '%1'").arg(folder + ImageFile));
        return false;
    }
    if (!picture && !freshFolder && exists(folder + ImageFile) &&
        !QFile::remove(folder + ImageFile))
        mjLog(QStringLiteral("Could not remove recipe image at '%1'").arg(folder + ImageFile));

    const QByteArray xml =
        document.isEmpty() ? MJRecipeMLOutput::getXMLFromRecipe(recipe).toUtf8() : document;
    if (!Files::writeFile(folder + InfoFile, xml, sync)) {
        mjLog(QStringLiteral("Failure in writing recipe XML to '%1'").arg(folder + InfoFile));
        return false;
    }
    const QByteArray data = PropertyList::toXml(dataDictionary(recipe));
    if (data.isEmpty() || !Files::writeFile(folder + DataFile, data, sync)) {
        mjLog(QStringLiteral("Failure in writing recipe plist to '%1'").arg(folder + DataFile));
        return false;
    }
    return true;
}

} // namespace

namespace RecipePackage {

QString packagePathFor(const MJRecipe &recipe, const QSet<QString> &claimed)
{
    auto available = [&](const QString &path) {
        if (claimed.contains(path))
            return false;
        return path == recipe.storedPackagePath() || belongsTo(path, recipe.recipeID());
    };
    const QString path = recipe.recipePath();
    if (available(path))
        return path;
    const QString base = path.chopped(int(QStringLiteral(".recipe").size()));
    for (int n = 2;; ++n) {
        const QString numbered = QStringLiteral("%1 %2.recipe").arg(base).arg(n);
        if (available(numbered))
            return numbered;
    }
}

bool writeToFile(MJRecipe &recipe)
{
    if (recipe.name().isEmpty() || !recipe.isChanged())
        return writeToFile(recipe, QString());
    return writeToFile(recipe, packagePathFor(recipe));
}

bool writeToFile(MJRecipe &recipe, const QString &packagePath)
{
    if (recipe.name().isEmpty()) {
        mjLog(QStringLiteral("Not writing the recipe to disk, because the name is empty."));
        return false;
    }
    if (!recipe.isChanged())
        return true;
    return writeNewCopy(recipe, packagePath, true) && commitNewCopy(recipe, packagePath, true);
}

bool writeNewCopy(const MJRecipe &recipe, const QString &packagePath, bool sync)
{
    if (writeRecipeToFolder(recipe, packagePath + NewSuffix, sync)) {
        // A damaged Data.plist kept aside stays with the package.
        const QString damaged = recipe.storedPackagePath() + DamagedDataFile;
        if (!recipe.storedPackagePath().isEmpty() && QFileInfo::exists(damaged))
            QFile::copy(damaged, packagePath + NewSuffix + DamagedDataFile);
        return true;
    }
    mjLog(QStringLiteral("There was an error writing recipe '%1' to disk. See previous errors.")
              .arg(recipe.name()));
    return false;
}

bool commitNewCopy(MJRecipe &recipe, const QString &packagePath, bool sync)
{
    const QString newCopy = packagePath + NewSuffix;
    const QString oldCopy = packagePath + OldSuffix;
    removeFormerPackage(recipe, packagePath);
    const bool existed = exists(packagePath);
    if (existed) {
        if (exists(oldCopy))
            Files::moveToTrash(oldCopy);
        if (!QDir().rename(packagePath, oldCopy)) {
            mjLog(QStringLiteral("There was a problem moving the existing recipe at '%1' to '%2'. "
                                 "Aborting save.")
                      .arg(packagePath, oldCopy));
            return false;
        }
    }
    if (!QDir().rename(newCopy, packagePath)) {
        mjLog(QStringLiteral(
                  "There was a problem moving the temporary recipe at '%1' to '%2'. Save failed.")
                  .arg(newCopy, packagePath));
        return false;
    }
    if (sync)
        Files::syncFolder(QFileInfo(packagePath).absolutePath());
    if (existed && !removeForGood(oldCopy))
        mjLog(QStringLiteral("There was a problem removing the old recipe at '%1'.").arg(oldCopy));
    noteCommitted(packagePath);
    recipe.setStoredPackagePath(packagePath);
    recipe.clearOldName();
    recipe.setChanged(false);
    return true;
}

bool writeRecipeToFolder(const MJRecipe &recipe, const QString &folder, bool sync)
{
    if (!Files::createDirectoriesRecursively(folder)) {
        mjLog(QStringLiteral("Error creating recipe directory '%1'").arg(folder));
        return false;
    }
    return writeEntries(recipe, folder, sync, false);
}

bool writeNewPackage(MJRecipe &recipe, const QString &givenPath, bool sync,
                     const QByteArray &document)
{
    QString packagePath = givenPath;
    const QString newCopy = packagePath + NewSuffix;
    const QByteArray newName = QFile::encodeName(newCopy);
    if (::mkdir(newName.constData(), 0777) != 0) {
        // A leftover copy, or no recipes folder: the full save copes with both.
        return writeNewCopy(recipe, packagePath, sync) && commitNewCopy(recipe, packagePath, sync);
    }
    if (!writeEntries(recipe, newCopy, sync, true, document)) {
        mjLog(QStringLiteral("There was an error writing recipe '%1' to disk. See previous errors.")
                  .arg(recipe.name()));
        return false;
    }
    if (::renameat2(AT_FDCWD, newName.constData(), AT_FDCWD,
                    QFile::encodeName(packagePath).constData(), RENAME_NOREPLACE) != 0) {
        const bool taken = errno == EEXIST;
        if (taken && belongsTo(packagePath, recipe.recipeID()))
            return commitNewCopy(recipe, packagePath, sync);
        // Another recipe's package is there: it is never replaced.
        if (!taken || !moveToFreeName(newCopy, &packagePath)) {
            mjLog(
                QStringLiteral(
                    "There was a problem moving the temporary recipe at '%1' to '%2'. Save failed.")
                    .arg(newCopy, packagePath));
            return false;
        }
    }
    if (sync)
        Files::syncFolder(QFileInfo(packagePath).absolutePath());
    noteCommitted(packagePath);
    recipe.setStoredPackagePath(packagePath);
    recipe.clearOldName();
    recipe.setChanged(false);
    return true;
}

MJRecipe recipeFromDictionary(const QVariantMap &d)
{
    auto text = [&d](const char *key) { return d.value(QLatin1String(key)).toString(); };
    MJRecipe recipe;
    recipe.setRecipeID(d.contains(QStringLiteral("ID")) ? d.value(QStringLiteral("ID")).toLongLong()
                                                        : -1);
    recipe.setName(text("NAME"));
    recipe.setSubtitle(text("SUBTITLE"));
    recipe.setSource(text("SOURCE"));
    recipe.setVersion(text("VERSION"));
    recipe.setCategories(d.value(QStringLiteral("CATEGORIES")).toStringList());
    recipe.setPrepTime(RecipeTime::fromDictionary(d.value(QStringLiteral("PREPTIME")).toMap()));
    recipe.setCookTime(RecipeTime::fromDictionary(d.value(QStringLiteral("COOKTIME")).toMap()));
    const QVariantMap yield = d.value(QStringLiteral("YIELD")).toMap();
    recipe.setYield(MJYield::yieldWithAmount(yield.value(QStringLiteral("NUMBER")).toString(),
                                             yield.value(QStringLiteral("UNIT")).toString()));
    QList<MJIngredient> ingredients;
    const QVariantList rows = d.value(QStringLiteral("INGREDIENTS")).toList();
    ingredients.reserve(rows.size());
    for (const QVariant &row : rows) {
        const QVariantMap map = row.toMap();
        MJIngredient ingredient;
        ingredient.setAmount(map.value(QStringLiteral("AMOUNT")).toString());
        ingredient.setUnit(map.value(QStringLiteral("UNIT")).toString());
        ingredient.setName(map.value(QStringLiteral("NAME")).toString());
        ingredient.setNote(map.value(QStringLiteral("NOTE")).toString());
        ingredients.append(ingredient);
    }
    recipe.setBaseIngredients(ingredients);
    recipe.setDirections(d.value(QStringLiteral("DIRECTIONS")).toStringList());
    recipe.setRecipeDescription(text("DESCRIPTION"));
    recipe.setNote(text("NOTE"));
    recipe.setCooked(d.value(QStringLiteral("COOKED")).toBool());
    recipe.setRating(d.value(QStringLiteral("RATING")).toInt());
    recipe.setDifficulty(d.value(QStringLiteral("DIFFICULTY")).toInt());
    recipe.setCourse(text("COURSE"));
    recipe.setAddedDate(d.contains(QStringLiteral("DATE"))
                            ? d.value(QStringLiteral("DATE")).toDateTime()
                            : QDateTime::currentDateTime());
    recipe.setOnline(d.value(QStringLiteral("ONLINE")).toBool());
    recipe.setDontConvert(d.value(QStringLiteral("DONTCONVERT")).toBool());
    recipe.setAuthor(text("AUTHOR"));
    recipe.clearOldName();
    return recipe;
}

std::optional<MJRecipe> readFromFile(const QString &packagePath, ReadReport *report)
{
    // Our own documents take the quick road; anything else the general one.
    const Files::ReadResult info = Files::readRegularFile(packagePath + InfoFile);
    if (!info.ok())
        return std::nullopt;
    const QByteArray &document = info.bytes;
    std::optional<QVariantMap> dictionary = RecipeMLFastReader::read(document);
    if (!dictionary)
        dictionary = MJRecipeMLParser::recipeWithData(document, packagePath + InfoFile);
    if (!dictionary)
        return std::nullopt;
    const bool dataRead = !QFileInfo::exists(packagePath + DataFile) ||
                          MJRecipeMLParser::addPackageData(*dictionary, packagePath + DataFile);
    if (report)
        report->dataDamaged = !dataRead;
    MJRecipe recipe = recipeFromDictionary(*dictionary);
    recipe.setStoredPackagePath(packagePath);
    recipe.setChanged(false);
    return recipe;
}

bool repairData(const MJRecipe &recipe, const QString &packagePath)
{
    const QString data = packagePath + DataFile;
    QString aside = packagePath + DamagedDataFile;
    for (int n = 1; exists(aside); ++n)
        aside = packagePath + DamagedDataFile + QStringLiteral(".%1").arg(n);
    if (exists(data) && !QFile::rename(data, aside)) {
        mjLog(QStringLiteral("Could not keep the damaged recipe data '%1' aside.").arg(data));
        return false;
    }
    const QByteArray bytes = PropertyList::toXml(dataDictionary(recipe));
    if (bytes.isEmpty() || !Files::writeAtomically(data, bytes)) {
        mjLog(QStringLiteral("Failure in writing recipe plist to '%1'").arg(data));
        return false;
    }
    mjLog(QStringLiteral("The damaged recipe data '%1' was kept as '%2' and written anew.")
              .arg(data, aside));
    return true;
}

std::optional<qint64> storedID(const QString &packagePath)
{
    const std::optional<QVariant> data = PropertyList::readFile(packagePath + DataFile);
    if (!data || data->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    bool ok = false;
    const qint64 id = data->toMap().value(QStringLiteral("ID")).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

bool isComplete(const QString &packagePath)
{
    const std::optional<QVariant> data = PropertyList::readFile(packagePath + DataFile);
    return data && data->typeId() == QMetaType::QVariantMap &&
           MJRecipeMLParser::recipeWithContentsOfFile(packagePath + InfoFile).has_value();
}

bool recover(const QString &packagePath)
{
    const QString newCopy = packagePath + NewSuffix;
    const QString oldCopy = packagePath + OldSuffix;
    if (!exists(packagePath)) {
        if (exists(newCopy) && isComplete(newCopy)) {
            QDir().rename(newCopy, packagePath);
        } else if (exists(oldCopy)) {
            QDir().rename(oldCopy, packagePath);
        }
        if (exists(packagePath))
            mjLog(QStringLiteral("Recovered the recipe at '%1' from an interrupted save.")
                      .arg(packagePath));
    }
    if (!exists(packagePath))
        return false;
    // A save that did not finish: the package holds the last complete copy.
    if (exists(newCopy))
        Files::moveToTrash(newCopy);
    if (exists(oldCopy)) {
        if (isComplete(packagePath)) {
            removeForGood(oldCopy);
        } else if (isComplete(oldCopy)) {
            Files::moveToTrash(packagePath);
            QDir().rename(oldCopy, packagePath);
        }
    }
    return true;
}

} // namespace RecipePackage
