// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// Reads MacGourmet exports (".vurevudi"): a property list (XML or binary)
// whose root is an array of dictionaries, one per exported item. Recipes
// become MJRecipes; wines (TYPE 103) and notes (TYPE 104) cannot be imported:
// a file that holds some raises one "Unsupported format" alert through Alerts
// for each of the two kinds, saying how many were left out (and never waits
// for the user). Items that are not dictionaries, and values of the wrong
// type, are passed over.
namespace MJMacGourmetParser {

// True when the text holds both "<!DOCTYPE plist PUBLIC" and "AFFILIATE_ID".
bool hasMacGourmetHeader(const QString &text);

// The recipes of a file (a leading "~" is expanded); empty when it cannot be
// read (Files::readRegularFile), is no property list or one too large to
// read, or its root is no array or an empty one. In those cases `problem`,
// when given, receives the reason for the user.
QList<MJRecipe> recipesWithContentsOfFile(const QString &path, QString *problem = nullptr);
// The same for the property list's bytes, and for its text (as handed over
// by the free-text reader).
QList<MJRecipe> recipesWithData(const QByteArray &data, QString *problem = nullptr);
QList<MJRecipe> recipesWithText(const QString &text);
// The same for a property list already read.
QList<MJRecipe> recipesWithPropertyList(const QVariant &root);

} // namespace MJMacGourmetParser
