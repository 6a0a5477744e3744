// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The plain characters of a rich-text document, for the free-text reader.
// Paragraphs and line breaks become line feeds and tabs stay tabs; font,
// colour and style tables, pictures, document information, field
// instructions, hidden text and destinations marked as ignorable are left
// out. 8-bit characters are decoded with the code page of their font or of
// the document (\ansicpg, Windows-1252 when none is named), \uN with its
// fallback characters skipped (\ucN).
//
// Any bytes are safe: braces need not balance, numbers may be huge, groups
// may nest without limit (nesting is tracked without recursion), and binary
// runs (\bin N) are skipped by their length.
namespace RtfText {

// True when the bytes start like a rich-text document ("{\rtf", after a
// byte-order mark and blanks).
bool looksLikeRtf(const QByteArray &bytes);

QString plainTextFromRtf(const QByteArray &rtf);

// A rich-text file, or an RTFD package (a folder holding "TXT.rtf"). A file
// that is not rich text after all is read as a plain text file. A null
// QString when the file or package cannot be read (the text file is no
// regular file, or larger than Files::MaximumReadSize).
QString plainTextFromRtfFile(const QString &path);

} // namespace RtfText
