// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/PageTemplate.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

// A file that cannot be opened is logged and yields an empty string, so a missing template gives
// an empty page or row rather than an error. The bytes are read whole and decoded as UTF-8.
QString readTemplate(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        mjLog(QStringLiteral("Could not read the page template '%1'.").arg(path));
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

// Only upper-case ASCII letters, digits and underscore can form a key, so "%name%" or "%Name%" is
// never a placeholder and passes through as written.
bool isKeyCharacter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || c == u'_' || (c >= u'0' && c <= u'9');
}

} // namespace

PageTemplates PageTemplates::fromFolder(const QString &folder, const QString &page,
                                        const QString &ingredient, const QString &direction)
{
    const QDir dir(folder);
    // QDir::filePath joins the folder and file name with a slash, e.g. ":/marjolen/Recipe View"
    // and "Template.html" give ":/marjolen/Recipe View/Template.html".
    const QString pagePath = dir.filePath(page);
    // A resource path beginning ":/" becomes a "qrc:" URL (":/marjolen/…" gives
    // "qrc:/marjolen/…"), and any other path becomes a file URL, so relative stylesheet and
    // picture addresses resolve beside the page template.
    const QUrl base = pagePath.startsWith(QLatin1String(":/"))
                          ? QUrl(QStringLiteral("qrc") + pagePath)
                          : QUrl::fromLocalFile(pagePath);
    return PageTemplates{readTemplate(pagePath), readTemplate(dir.filePath(ingredient)),
                         readTemplate(dir.filePath(direction)), base};
}

PageTemplates PageTemplates::recipeView()
{
    return fromFolder(QStringLiteral(":/marjolen/Recipe View"), QStringLiteral("Template.html"),
                      QStringLiteral("Ingredient.html"), QStringLiteral("Direction.html"));
}

PageTemplates PageTemplates::cookingView()
{
    // The cooking view's file names are lower case, unlike the recipe view's, and must be spelled
    // exactly as the resources are named.
    return fromFolder(QStringLiteral(":/marjolen/Cooking View"), QStringLiteral("template.html"),
                      QStringLiteral("ingredient.html"), QStringLiteral("direction.html"));
}

namespace PageTemplate {

QString fill(const QString &text, const QHash<QString, QString> &values)
{
    QString out;
    // The doubled capacity is only a guess at the output size that avoids some reallocations.
    out.reserve(text.size() * 2);
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        // A placeholder needs at least one key character and a closing '%'. In "50% off" the space
        // ends the scan at once, so the '%' is copied as a literal. In "%%NAME%" the first '%' is
        // followed directly by another '%', so it is copied and the second '%' then starts the
        // match.
        if (c == u'%') {
            qsizetype end = i + 1;
            while (end < text.size() && isKeyCharacter(text.at(end)))
                ++end;
            if (end < text.size() && end > i + 1 && text.at(end) == u'%') {
                const auto value = values.constFind(text.mid(i + 1, end - i - 1));
                // For an unknown key, only the opening '%' is copied and the scan resumes at the
                // next character. The closing '%' can then open another placeholder: with only
                // NAME known, "%FOO%NAME%" becomes "%FOO" followed by NAME's value.
                if (value != values.constEnd()) {
                    out += value.value();
                    // The scan resumes after the closing '%', past the value just added, so the
                    // value is never rescanned.
                    i = end + 1;
                    continue;
                }
            }
        }
        out += c;
        ++i;
    }
    return out;
}

QHash<QString, QString> headings()
{
    // The texts are looked up when the function is called, in the "RecipePage" context that
    // QT_TRANSLATE_NOOP marks them under, so each call uses the language loaded at that time.
    auto tr = [](const char *text) { return QCoreApplication::translate("RecipePage", text); };
    return {
        {QStringLiteral("NAME_HEADING"), tr(QT_TRANSLATE_NOOP("RecipePage", "Name"))},
        {QStringLiteral("SUBTITLE_HEADING"), tr(QT_TRANSLATE_NOOP("RecipePage", "Subtitle"))},
        {QStringLiteral("COURSE_HEADING"), tr(QT_TRANSLATE_NOOP("RecipePage", "Course"))},
        {QStringLiteral("CUISINE_HEADING"), tr(QT_TRANSLATE_NOOP("RecipePage", "Cuisine"))},
        {QStringLiteral("SOURCE_HEADING"), tr(QT_TRANSLATE_NOOP("RecipePage", "Source"))},
        {QStringLiteral("YIELD_HEADING"), tr(QT_TRANSLATE_NOOP("RecipePage", "Yield"))},
        {QStringLiteral("COOK_TIME_HEADING"), tr(QT_TRANSLATE_NOOP("RecipePage", "Cook Time"))},
        {QStringLiteral("PREP_TIME_HEADING"), tr(QT_TRANSLATE_NOOP("RecipePage", "Prep Time"))},
        {QStringLiteral("DESCRIPTION_HEADING"), tr(QT_TRANSLATE_NOOP("RecipePage", "Description"))},
        {QStringLiteral("INGREDIENTS_HEADING"), tr(QT_TRANSLATE_NOOP("RecipePage", "Ingredients"))},
        {QStringLiteral("ING_AMOUNT_HEADING"), tr(QT_TRANSLATE_NOOP("RecipePage", "Amount"))},
        {QStringLiteral("ING_UNIT_HEADING"), tr(QT_TRANSLATE_NOOP("RecipePage", "Unit"))},
        {QStringLiteral("ING_NAME_HEADING"), tr(QT_TRANSLATE_NOOP("RecipePage", "Name"))},
        {QStringLiteral("ING_NOTE_HEADING"), tr(QT_TRANSLATE_NOOP("RecipePage", "Note"))},
        {QStringLiteral("DIRECTIONS_HEADING"), tr(QT_TRANSLATE_NOOP("RecipePage", "Directions"))},
    };
}

} // namespace PageTemplate
