// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Windows and DOS code pages as rich-text documents name them (\ansicpg1252,
// \fcharset204 …). The common ones are our own tables, so they decode the
// same on every platform; others go through Qt's converters when Qt knows
// them, and fall back to Windows-1252 otherwise.
namespace CodePages {

// The code page a document uses when it names none.
constexpr int DefaultCodePage = 1252;
// Not a real code page: the Symbol font's own character set.
constexpr int SymbolCodePage = 42;
constexpr int MacRomanCodePage = 10000;
constexpr int Utf8CodePage = 65001;

// The code page of a font character set (\fcharsetN), or 0 for "the
// document's own" (ANSI and default).
int codePageForCharset(int charset);

// True when bytes in the code page decode as that code page, rather than as
// the Windows-1252 fallback.
bool isSupported(int codePage);

// The bytes in the code page. Bytes a code page does not assign keep their
// own value; a Symbol-font byte without a Unicode counterpart is dropped.
QString decode(const QByteArray &bytes, int codePage);

} // namespace CodePages
