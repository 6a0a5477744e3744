// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Turns the bytes of a text file from another recipe program into text.
//
// A byte-order mark decides. Without one, text whose every other byte is
// mostly NUL is UTF-16 (little- or big-endian by the side the NULs are on).
// Otherwise bytes that are valid UTF-8 are UTF-8.
// Otherwise the file is in an 8-bit code page, Windows-1252 or the DOS code
// page 437, chosen by the evidence of its high bytes: CP437 for box-drawing
// runs, the degree sign 0xF8 after a number ("350\xF8F"), ½ and ¼ after a
// number, and DOS accented letters in words ("Caf\x82"); Windows-1252 for
// its degree sign 0xB0 and fractions after a number, the curly apostrophe
// inside a word ("don\x92t"), and its accented letters in words
// ("Gruy\xE8re"). When the evidence is even (or there is none), a text that
// carries MealMaster's marks ("Meal-Master", "MMMMM") is CP437, since that
// program wrote DOS files; any other text is Windows-1252.
//
// Line ends are left as they are (CR, LF and CRLF all occur).
namespace TextDecoding {

enum class Encoding {
    Utf8,
    Utf16LittleEndian,
    Utf16BigEndian,
    Utf32LittleEndian,
    Utf32BigEndian,
    Windows1252,
    Cp437
};

Encoding detect(const QByteArray &bytes);
QString decode(const QByteArray &bytes);
QString decode(const QByteArray &bytes, Encoding encoding);
// Reads and decodes a file; a null QString when it cannot be read (or is no
// regular file, or is larger than Files::MaximumReadSize).
QString readFile(const QString &path);
// The same for a file the user asked to import ("~" expanded): a missing or
// unreadable file is logged.
QString readImportFile(const QString &path);

} // namespace TextDecoding
