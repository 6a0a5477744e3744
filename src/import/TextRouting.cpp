// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/TextRouting.h"

#include "import/MJMacGourmetParser.h"
#include "import/MJMastercookParser.h"
#include "import/MJMealMasterParser.h"
#include "import/MJYumParser.h"
#include "library/MJRecipeMLParser.h"
#include "library/RecipePackage.h"

#include <QMutex>
#include <QRegularExpression>

namespace {

// Guards overriddenRoutes, which ScopedRoutes sets and restores on whatever thread creates or
// destroys it while route() may be reading it on another.
QMutex routesMutex;
// Set only while a test replaces the readers.
std::optional<QList<TextRouting::Route>> overriddenRoutes;

// Fits the RecipeML reader, which yields at most one recipe as a dictionary, to the list shape a
// Route needs. Text it cannot parse gives an empty list rather than nullopt, so route() still
// counts the text as recognised.
QList<MJRecipe> readRecipeML(const QString &text)
{
    // No file name: a document without a title is a "New Recipe", not one
    // named after wherever the text was kept.
    const std::optional<QVariantMap> dictionary =
        MJRecipeMLParser::recipeWithData(TextRouting::utf8Document(text), QString());
    if (!dictionary)
        return {};
    return {RecipePackage::recipeFromDictionary(*dictionary)};
}

QList<TextRouting::Route> currentRoutes()
{
    // The override list is copied out while the lock is held, so a ScopedRoutes ending during
    // route() cannot change the list being walked.
    QMutexLocker lock(&routesMutex);
    if (overriddenRoutes)
        return *overriddenRoutes;
    // The lock is released before building the default list, which reads no shared state.
    lock.unlock();
    return TextRouting::defaultRoutes();
}

} // namespace

namespace TextRouting {

// Order decides the reader: route() takes the first match, so text whose header passes two checks
// goes to the earlier reader.
QList<Route> defaultRoutes()
{
    return {
        {QStringLiteral("MacGourmet"), MJMacGourmetParser::hasMacGourmetHeader,
         [](const QString &text) {
             // This reader takes bytes, so the text goes through utf8Document first.
             return MJMacGourmetParser::recipesWithData(utf8Document(text));
         }},
        {QStringLiteral("MasterCook"), MJMastercookParser::hasMastercookHeader,
         MJMastercookParser::recipesWithText},
        {QStringLiteral("MealMaster"), MJMealMasterParser::hasMealMasterHeader,
         MJMealMasterParser::recipesWithText},
        {QStringLiteral("RecipeML"), MJRecipeMLParser::hasRecipeMLHeader, readRecipeML},
        {QStringLiteral("Yum"), MJYumParser::hasYumHeader, MJYumParser::recipesWithText},
    };
}

std::optional<QList<MJRecipe>> route(const QString &text)
{
    for (const Route &candidate : currentRoutes()) {
        // A route with no recognises function is skipped. A route with no read function still
        // counts as a match and yields an empty list.
        if (candidate.recognises && candidate.recognises(text))
            return candidate.read ? candidate.read(text) : QList<MJRecipe>();
    }
    return std::nullopt;
}

QByteArray utf8Document(const QString &text)
{
    // Group 1 holds everything up to "encoding=" and group 2 the opening quote, so the replacement
    // keeps both and closes with the same quote. For example, encoding='ISO-8859-1' becomes
    // encoding='UTF-8'.
    static const QRegularExpression declaration(
        QStringLiteral("^(\\s*<\\?xml[^>]*?\\bencoding\\s*=\\s*)([\"'])[^\"']*\\2"),
        QRegularExpression::CaseInsensitiveOption);
    QString document = text;
    // The byte-order mark is dropped so the anchored pattern starts at the declaration and the
    // UTF-8 bytes carry no mark.
    if (document.startsWith(QChar(0xFEFF)))
        document.remove(0, 1);
    // Only the declaration at the very start is looked at.
    const qsizetype end = document.indexOf(QLatin1String("?>"));
    // Only a "?>" within the first 1024 characters counts. When there is none, or it comes later,
    // the text is encoded unchanged.
    if (end >= 0 && end < 1024) {
        QString head = document.left(end);
        head.replace(declaration, QStringLiteral("\\1\\2UTF-8\\2"));
        // The rewritten head may differ in length from the original, so the whole span up to "?>"
        // is swapped rather than patched.
        document.replace(0, end, head);
    }
    return document.toUtf8();
}

// The override in effect before is saved so that nested scopes each restore the list before them.
// This holds only when they end in reverse order of creation.
ScopedRoutes::ScopedRoutes(QList<Route> routes)
{
    QMutexLocker lock(&routesMutex);
    m_previous = overriddenRoutes;
    overriddenRoutes = std::move(routes);
}

ScopedRoutes::~ScopedRoutes()
{
    QMutexLocker lock(&routesMutex);
    // Restoring nullopt sends route() back to defaultRoutes().
    overriddenRoutes = m_previous;
}

} // namespace TextRouting
