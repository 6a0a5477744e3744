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
// "1.50" -> "1.5", "2.00" -> "2", "2." -> "2"; "100" stays "100", "-0.00"
// becomes "0". Text with anything but digits after its last point stays.
QString stringByStrippingDecimalZeroes(const QString &decimal);

// The text kept on one line, for output read line by line: control
// characters (line feeds, tabs and the rest, DEL too) become their visible
// symbols (U+2400 to U+2421: "␊", "␉", "␡"), and the other characters that
// end a line or control the output (U+0080 to U+009F, U+2028, U+2029) become
// U+FFFD. Text without them comes back unchanged.
QString singleLine(const QString &text);

// Safe as XML character data: & < > " ' become entities, and characters XML
// cannot carry (control characters other than tab, line feed and carriage
// return, lone surrogates) are dropped.
QString escapeXMLEntities(const QString &text);
// escapeXMLEntities, with carriage returns written as "&#13;": a raw one
// would be read back as a line feed.
QString escapeXMLText(const QString &text);
// Safe inside HTML text and attribute values.
QString replaceCharactersForHTML(const QString &text);
// Escaped characters turned into characters: \uXXXX, \UXXXXXXXX, &#NNN; and
// &#xHHHH;. A surrogate pair may be written as two \u escapes. Malformed
// escapes, lone surrogates, code points past U+10FFFF and NUL are left as
// they are.
QString replaceEscapedUnicode(const QString &text);

// Title case: every word begins with a capital, except the small words (a,
// an, and, of, the, with, …) after the first word, which are lowered. Text
// that is all capitals is lowered first; otherwise a word keeps its other
// letters (BBQ, McDonald). Each part of a hyphenated word is capitalised
// (Stir-Fry), letters after an apostrophe are not (Mother's), a word that
// starts with a digit is left alone (12oz), and whitespace stays as written.
QString formatStringToProperCasing(const QString &text);

// True when text is the regular English plural of singular, ignoring case:
// cup/cups, dash/dashes, box/boxes, berry/berries, leaf/leaves, knife/knives.
// After s, x, z, ch and sh only "es" counts; o, f and fe take either form
// (tomatoes/kilos, leaves/chefs).
bool isPluralOfString(const QString &text, const QString &singular);

// A leading "~" replaced by the home directory ("~user" is left alone).
QString networkSafeStringByExpandingTildeInPath(const QString &path);

// The first number in the text multiplied by the factor; the words around it
// stay. A range ("4-6", "4 - 6", "4 to 6") has both ends multiplied. Whole
// numbers, decimals ("1.5"), fractions ("1/2") and mixed numbers ("1 1/2") are
// read ("1-1/2" is a mixed number, not a range); results print as whole
// numbers or with at most two decimals. Text without a number, and any text
// at factor 1 (so "1/3" keeps its fraction), comes back unchanged.
// "4 servings" x 1.5 = "6 servings", "4-6" x 1.5 = "6-9".
QString multiplyStringBy(const QString &text, double factor);

// The application's name: "Marjolen".
QString appName();

} // namespace Text
