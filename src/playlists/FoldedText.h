// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringView>
#include <string_view>

// Text folded for case-blind substring search, and a fast search over it.
//
// QString's case-blind comparisons fold each code point on its own
// (QChar::toCaseFolded) and compare the results; folding both texts that way
// first turns "contains, ignoring case" into a plain byte search. The folded
// text is kept as UTF-8, whose byte matches always start and end on code
// points. Unpaired surrogates are encoded as themselves, so two texts that
// QString tells apart never fold alike.
namespace FoldedText {

void append(QByteArray &out, QStringView text);
QByteArray fold(QStringView text);

// False for a term that the folded form cannot answer for: one holding an
// unpaired surrogate (QString matches it against half of a pair).
bool isSearchable(QStringView term);

// The first occurrence of the needle in [begin, end), or nullptr. An empty
// needle is found at begin.
const char *find(const char *begin, const char *end, std::string_view needle);

} // namespace FoldedText
