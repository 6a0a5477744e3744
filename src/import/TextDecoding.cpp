// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/TextDecoding.h"

#include "import/CodePages.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "support/TextHelpers.h"

#include <optional>
#include <QStringDecoder>

namespace {

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() only converts when its result becomes a QString.
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

bool isAsciiLetter(uchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiDigit(uchar c)
{
    return c >= '0' && c <= '9';
}

bool isBoxDrawing(uchar c)
{
    return c >= 0xB0 && c <= 0xDF;
}

// Windows-1252 punctuation that stands next to a letter in ordinary text
// (quotes, dashes, ellipsis, bullet, trade mark): no sign of a DOS letter.
bool isWindowsPunctuation(uchar c)
{
    return c == 0x80 || c == 0x85 || c == 0x8B || c == 0x9B || c == 0x99 ||
           (c >= 0x91 && c <= 0x97);
}

bool carriesMealMasterMarks(const QByteArray &bytes)
{
    return bytes.contains("Meal-Master") || bytes.contains("MMMMM");
}

// Weighs what each high byte would mean in either code page; see the header.
TextDecoding::Encoding eightBitEncoding(const QByteArray &bytes)
{
    int dos = 0;
    int windows = 0;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const uchar c = data[i];
        if (c < 0x80)
            continue;
        const uchar before = i > 0 ? data[i - 1] : 0;
        const uchar after = i + 1 < size ? data[i + 1] : 0;
        const bool letterBefore = isAsciiLetter(before);
        const bool letterAfter = isAsciiLetter(after);
        if (c == 0xF8 && (isAsciiDigit(before) || after == 'F' || after == 'C')) {
            dos += 2; // 350\xF8F: the DOS degree sign
        } else if (c == 0xB0 && (isAsciiDigit(before) || after == 'F' || after == 'C')) {
            windows += 2; // 350\xB0F: the Windows degree sign
        } else if (isBoxDrawing(c) && (isBoxDrawing(before) || isBoxDrawing(after))) {
            dos += 2; // a rule or frame drawn in box characters
        } else if ((c == 0xAB || c == 0xAC) && isAsciiDigit(before)) {
            dos += 1; // 1\xAB: one and a half in CP437
        } else if ((c == 0xBC || c == 0xBD || c == 0xBE) && isAsciiDigit(before)) {
            windows += 1; // 1\xBD: one and a half in Windows-1252
        } else if (c == 0x92 && letterBefore && letterAfter) {
            windows += 1; // don\x92t
        } else if (c <= 0xA5) {
            // CP437's accented letters; Windows-1252's punctuation in that
            // range only counts when it sits inside a word.
            if (isWindowsPunctuation(c) ? (letterBefore && letterAfter)
                                        : (letterBefore || letterAfter))
                dos += 1;
        } else if (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c != 0xE1 &&
                   (letterBefore || letterAfter)) {
            // Windows-1252's accented letters. 0xE1 is left out: it is "á"
            // there and "ß" in CP437, both at home in a word.
            windows += 1;
        }
    }
    if (dos != windows)
        return dos > windows ? TextDecoding::Encoding::Cp437 : TextDecoding::Encoding::Windows1252;
    return carriesMealMasterMarks(bytes) ? TextDecoding::Encoding::Cp437
                                         : TextDecoding::Encoding::Windows1252;
}

} // namespace

namespace TextDecoding {

namespace {

std::optional<Encoding> markedEncoding(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return Encoding::Utf8;
    if (bytes.startsWith(QByteArray("\xFF\xFE\x00\x00", 4)))
        return Encoding::Utf32LittleEndian;
    if (bytes.startsWith(QByteArray("\x00\x00\xFE\xFF", 4)))
        return Encoding::Utf32BigEndian;
    if (bytes.startsWith("\xFF\xFE"))
        return Encoding::Utf16LittleEndian;
    if (bytes.startsWith("\xFE\xFF"))
        return Encoding::Utf16BigEndian;
    return std::nullopt;
}

// UTF-16 written without a mark. Text in a Latin script then has a NUL in
// every other byte (the high byte of its characters), on the side the byte
// order puts it, and hardly any on the other side. Text in 8-bit code pages
// or UTF-8 holds no NUL at all.
std::optional<Encoding> unmarkedUtf16(const QByteArray &bytes)
{
    if (!bytes.contains('\0'))
        return std::nullopt;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype units = bytes.size() / 2;
    qsizetype evenNuls = 0;
    qsizetype oddNuls = 0;
    for (qsizetype i = 0; i < units; ++i) {
        evenNuls += data[2 * i] == 0;
        oddNuls += data[2 * i + 1] == 0;
    }
    auto highBytes = [units](qsizetype nuls, qsizetype others) {
        return nuls * 2 >= units && others * 4 <= nuls;
    };
    if (highBytes(oddNuls, evenNuls))
        return Encoding::Utf16LittleEndian;
    if (highBytes(evenNuls, oddNuls))
        return Encoding::Utf16BigEndian;
    return std::nullopt;
}

std::optional<Encoding> unicodeEncoding(const QByteArray &bytes)
{
    if (const auto marked = markedEncoding(bytes))
        return marked;
    return unmarkedUtf16(bytes);
}

} // namespace

Encoding detect(const QByteArray &bytes)
{
    if (const auto unicode = unicodeEncoding(bytes))
        return *unicode;
    if (isValidUtf8(bytes))
        return Encoding::Utf8;
    return eightBitEncoding(bytes);
}

QString decode(const QByteArray &bytes)
{
    if (const auto unicode = unicodeEncoding(bytes))
        return decode(bytes, *unicode);
    // One pass decodes and validates UTF-8 at once.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (!decoder.hasError())
        return text;
    return decode(bytes, eightBitEncoding(bytes));
}

QString decode(const QByteArray &bytes, Encoding encoding)
{
    auto unicode = [&bytes](QStringDecoder::Encoding kind, int bomSize) {
        QStringDecoder decoder(kind, QStringDecoder::Flag::Stateless);
        return QString(decoder.decode(bytes.mid(bomSize)));
    };
    switch (encoding) {
    case Encoding::Utf8:
        return unicode(QStringDecoder::Utf8, bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0);
    case Encoding::Utf16LittleEndian:
        return unicode(QStringDecoder::Utf16LE, bytes.startsWith("\xFF\xFE") ? 2 : 0);
    case Encoding::Utf16BigEndian:
        return unicode(QStringDecoder::Utf16BE, bytes.startsWith("\xFE\xFF") ? 2 : 0);
    case Encoding::Utf32LittleEndian:
        return unicode(QStringDecoder::Utf32LE,
                       bytes.startsWith(QByteArray("\xFF\xFE\x00\x00", 4)) ? 4 : 0);
    case Encoding::Utf32BigEndian:
        return unicode(QStringDecoder::Utf32BE,
                       bytes.startsWith(QByteArray("\x00\x00\xFE\xFF", 4)) ? 4 : 0);
    case Encoding::Windows1252:
        return CodePages::decode(bytes, 1252);
    case Encoding::Cp437:
        return CodePages::decode(bytes, 437);
    }
    return QString();
}

namespace {

QString decodedFile(const Files::ReadResult &file)
{
    if (!file.ok())
        return QString();
    const QString text = decode(file.bytes);
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

QString readFile(const QString &path)
{
    return decodedFile(Files::readRegularFile(path));
}

QString readImportFile(const QString &path)
{
    const Files::ReadResult file =
        Files::readRegularFile(Text::networkSafeStringByExpandingTildeInPath(path));
    if (file.error == Files::ReadError::Missing)
        mjLog(QStringLiteral("File (%1) not found").arg(path));
    else if (!file.ok())
        mjLog(QStringLiteral("File (%1) could not be read: %2").arg(path, file.errorText()));
    return decodedFile(file);
}

} // namespace TextDecoding
