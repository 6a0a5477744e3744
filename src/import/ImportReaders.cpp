// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/ImportReaders.h"

#include "import/JsonLdRecipeReader.h"
#include "import/MJFlexibleTextParser.h"
#include "import/MJMacGourmetParser.h"
#include "import/MJMastercookParser.h"
#include "import/MJMealMasterParser.h"
#include "import/MJYumParser.h"
#include "import/RtfText.h"
#include "import/TextDecoding.h"
#include "library/MJRecipeMLParser.h"
#include "library/RecipePackage.h"
#include "platform/Files.h"

#include <QFileInfo>

namespace ImportReaders {

QStringList types()
{
    return {QStringLiteral("xml"),      QStringLiteral("recipe"), QStringLiteral("mmf"),
            QStringLiteral("vurevudi"), QStringLiteral("txt"),    QStringLiteral("mxp"),
            QStringLiteral("rtf"),      QStringLiteral("rtfd"),   QStringLiteral("json"),
            QStringLiteral("jsonld"),   QStringLiteral("html"),   QStringLiteral("htm")};
}

bool isImportType(const QString &path)
{
    // The suffix is compared in lower case, so "Soup.MMF" counts. A name without an extension
    // gives an empty suffix, which is not in the list.
    return types().contains(QFileInfo(path).suffix().toLower());
}

namespace {

// Why a file cannot be given to its reader, for the user; empty when it can.
// Folders are packages: their readers look at each entry they read.
QString problemWith(const QString &path)
{
    // A folder passes here unchecked.
    if (QFileInfo(path).isDir())
        return QString();
    // Empty when the file passes the check, otherwise the text that read() hands back as the
    // problem.
    return Files::checkRegularFile(path).errorText();
}

} // namespace

std::optional<FileResult> read(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    // An unknown extension gives no result at all, so the caller skips the file instead of
    // counting it as failed.
    if (!types().contains(extension))
        return std::nullopt;
    // A file refused before reading comes back with no recipes and the reason, so the user can be
    // told why.
    if (const QString problem = problemWith(path); !problem.isEmpty())
        return FileResult{{}, false, problem};
    if (extension == QLatin1String("recipe")) {
        // fromPackage is set even when the package cannot be read and the list stays empty.
        FileResult result{{}, true};
        if (std::optional<MJRecipe> recipe = RecipePackage::readFromFile(path))
            result.recipes.append(*recipe);
        return result;
    }
    if (extension == QLatin1String("xml")) {
        // An .xml file is tried as RecipeML first, which counts as from a package. Only when that
        // gives nothing is it read as a Yum export.
        if (const std::optional<QVariantMap> dictionary =
                MJRecipeMLParser::recipeWithContentsOfFile(path))
            return FileResult{{RecipePackage::recipeFromDictionary(*dictionary)}, true};
        return FileResult{MJYumParser::recipesWithContentsOfFile(path), false};
    }
    if (extension == QLatin1String("json") || extension == QLatin1String("jsonld") ||
        extension == QLatin1String("html") || extension == QLatin1String("htm"))
        return FileResult{JsonLdRecipeReader::recipesWithContentsOfFile(path), false};
    if (extension == QLatin1String("mmf"))
        return FileResult{MJMealMasterParser::recipesWithContentsOfFile(path), false};
    if (extension == QLatin1String("vurevudi")) {
        FileResult result;
        // This reader writes its own problem text through the pointer, and fromPackage stays
        // false.
        result.recipes = MJMacGourmetParser::recipesWithContentsOfFile(path, &result.problem);
        return result;
    }
    if (extension == QLatin1String("mxp"))
        return FileResult{MJMastercookParser::recipesWithContentsOfFile(path), false};
    if (extension == QLatin1String("rtf") || extension == QLatin1String("rtfd")) {
        const QString text = RtfText::plainTextFromRtfFile(path);
        // A null text gives an empty result with no problem text. An empty but non-null text still
        // goes to the parser.
        if (text.isNull())
            return FileResult{};
        return FileResult{MJFlexibleTextParser::recipesFromImportedText(text), false};
    }
    if (extension == QLatin1String("txt")) {
        // Read once: a text file is a Yum export or plain text.
        const QString text = TextDecoding::readImportFile(path);
        if (text.isNull())
            return FileResult{};
        QList<MJRecipe> recipes;
        // A Yum header alone does not decide the reader. If the Yum reader finds no recipe, the
        // same text is tried as free text.
        if (MJYumParser::hasYumHeader(text))
            recipes = MJYumParser::recipesWithText(text);
        if (recipes.isEmpty())
            recipes = MJFlexibleTextParser::recipesFromImportedText(text);
        return FileResult{recipes, false};
    }
    return std::nullopt;
}

} // namespace ImportReaders
