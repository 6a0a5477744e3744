// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <optional>
#include <QByteArray>
#include <QList>
#include <QString>

// What sharing sends to the catalogue service, and how the service reads it:
// one form field "Recipe" holding a list in old-style property-list text,
// whose first element is "EMAIL: <address>" ("Email not set" without one)
// and whose other elements are the recipes' exchange dictionaries (texts
// escaped for HTML). The text is percent-escaped only where a character may
// not stand in a web address: "&", "=", "+", "/" and "?" stay as they are,
// so the field runs to the end of the body.
namespace SharePayload {

inline const QString EmailPrefix = QStringLiteral("EMAIL: ");

QString emailLine(const QString &email);
// The property-list text of the list.
QString payloadText(const QString &email, const QList<MJRecipe> &recipes);
// "Recipe=" and the escaped text, as UTF-8.
QByteArray body(const QString &email, const QList<MJRecipe> &recipes);
QByteArray escapedForAddress(const QString &text);

struct Share
{
    QString sender;
    QList<MJRecipe> recipes;
};
// nullopt when the body is not a share: no "Recipe=" field, a text that is
// not a list, no e-mail line, an element that is not a recipe with a name.
std::optional<Share> parse(const QByteArray &body);

// Undoes the exchange dictionary's HTML escaping of a text.
QString unescapeHTML(const QString &text);

} // namespace SharePayload
