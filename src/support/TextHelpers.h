// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Text operations used throughout Marjolen.
namespace Text {

// Without outer blanks and tabs (line breaks stay).
QString trimWhitespace(const QString &text);
// Without outer blanks, tabs and line breaks.
QString trimWhitespaceAndNewlines(const QString &text);

// Case-blind containment of one text in another. An empty term is contained
// in nothing.
bool containsString(const QString &text, const QString &term);
// Case-blind "begins with", ignoring the text's leading blanks and line breaks.
bool beginsWithIgnoringLeadingSpace(const QString &text, const QString &term);

// A decimal text without trailing zero decimals and without a bare point:
// "1.50" -> "1.5", "2.00" -> "2", "2." -> "2"; "100" stays "100".
QString stringByStrippingDecimalZeroes(const QString &decimal);

// Safe as XML character data: & < > " ' become entities, and characters XML
// cannot carry (control characters other than tab, line feed and carriage
// return, lone surrogates) are dropped.
QString escapeXMLEntities(const QString &text);
// Safe inside HTML text and attribute values.
QString replaceCharactersForHTML(const QString &text);
// Escaped characters turned into characters: \uXXXX, \UXXXXXXXX, &#NNN; and
// &#xHHHH;. Malformed escapes are left as they are.
QString replaceEscapedUnicode(const QString &text);

// Title case: every word begins with a capital, except the small words (a,
// an, and, of, the, with, …) after the first word. Text that is all capitals
// is lowered first; otherwise a word keeps its other letters (BBQ, McDonald).
QString formatStringToProperCasing(const QString &text);

// True when text is the regular English plural of singular, ignoring case:
// cup/cups, dash/dashes, box/boxes, berry/berries, leaf/leaves, knife/knives.
bool isPluralOfString(const QString &text, const QString &singular);

// A leading "~" replaced by the home directory.
QString networkSafeStringByExpandingTildeInPath(const QString &path);

// The first number in the text multiplied by the factor; the words around it
// stay. A range ("4-6", "4 - 6", "4 to 6") has both ends multiplied. Whole
// numbers, decimals ("1.5"), fractions ("1/2") and mixed numbers ("1 1/2") are
// read; results print as whole numbers or with at most two decimals. Text
// without a number comes back unchanged.
// "4 servings" x 1.5 = "6 servings", "4-6" x 1.5 = "6-9".
QString multiplyStringBy(const QString &text, double factor);

// The application's name: "Marjolen".
QString appName();

} // namespace Text
