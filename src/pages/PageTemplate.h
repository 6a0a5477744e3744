// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QUrl>

// An HTML page made from a template, and where its relative addresses
// (stylesheet, pictures) resolve.
struct PageDocument
{
    QString html;
    QUrl baseUrl;
};

// The three templates of a page: the page, one ingredient row and one direction.
struct PageTemplates
{
    QString page;
    QString ingredient;
    QString direction;
    // The page template's own location: relative resources lie beside it.
    QUrl baseUrl;

    // Read from the application's resources ("Recipe View/Template.html",
    // "Cooking View/template.html" and their row templates).
    static PageTemplates recipeView();
    static PageTemplates cookingView();
    // Read from a folder of one's own: "<folder>/<page>" and its row files.
    static PageTemplates fromFolder(const QString &folder, const QString &page,
                                    const QString &ingredient, const QString &direction);
};

namespace PageTemplate {

// Every "%KEY%" of the template whose KEY is in the table, replaced by its
// value in one pass: a value is never searched for placeholders itself, so a
// recipe's text cannot pull another value (or rows) into the page.
QString fill(const QString &text, const QHash<QString, QString> &values);

// The localised words of the heading placeholders ("%NAME_HEADING%" "Name",
// "%INGREDIENTS_HEADING%" "Ingredients", …).
QHash<QString, QString> headings();

} // namespace PageTemplate
