// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class MJRecipe;

// A recipe as a self-contained XHTML page: the facts in a narrow grey column,
// the title, description, ingredient table, steps and notes beside them,
// styled by the stylesheet on Marjolen's web site. Every value is escaped:
// a recipe's text never becomes markup. Written and declared as UTF-8.
namespace MJHTMLOutput {

// The addresses the page links to.
struct Site
{
    // Marjolen's web site, ending in "/": the stylesheet, logo and home page.
    QString base;
    // The platform Marjolen runs on, named in the page's last line.
    QString platformName;
    QString platformAddress;

    // The registered service address and this platform.
    static Site current();
};

// The caller passes the recipe already converted to the user's measurement
// system; the ingredients are shown at its scale factor.
QByteArray dataOutputWithRecipe(const MJRecipe &recipe);
QByteArray dataOutputWithRecipe(const MJRecipe &recipe, const Site &site);

} // namespace MJHTMLOutput
