// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// libplist 2.2 aborts the whole process (a failed assertion) when a string or
// key it read holds the character U+0000: the text is then shorter than its
// recorded length. Foreign files can carry one, so property lists are made
// safe before libplist reads them.
namespace PropertyListGuard {

// The bytes with every U+0000 replaced by U+FFFD: inside the UTF-16 string
// objects of a binary property list, and anywhere in any other text (XML
// allows no NUL at all). A binary list whose tables do not add up is left to
// libplist to judge. Bytes without a NUL come back as they are, uncopied.
QByteArray withoutNulCharacters(const QByteArray &data);

} // namespace PropertyListGuard
