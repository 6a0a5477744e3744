// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Turns the bytes of a text file from another recipe program into text.
// A byte-order mark decides; otherwise valid UTF-8 is UTF-8; otherwise the
// file is in an 8-bit code page: Windows-1252, or CP437 when the bytes look
// like a DOS file (box drawing, the degree sign after a number). Line ends
// are left as they are (CR, LF and CRLF all occur).
namespace TextDecoding {

enum class Encoding { Utf8, Utf16LittleEndian, Utf16BigEndian, Utf32LittleEndian, Utf32BigEndian, Windows1252, Cp437 };

Encoding detect(const QByteArray &bytes);
QString decode(const QByteArray &bytes);
QString decode(const QByteArray &bytes, Encoding encoding);
// Reads and decodes a file; a null QString when it cannot be read.
QString readFile(const QString &path);

} // namespace TextDecoding
