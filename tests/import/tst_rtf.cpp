// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/CodePages.h"
#include "import/RtfText.h"
#include "TestEnvironment.h"

#include <QDirIterator>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Joins a name onto the import folder of the compile-time test data directory.
QString dataPath(const QString &name)
{
    return QStringLiteral(MARJOLEN_TEST_DATA) + u"/import/"_s + name;
}

// Builds the large inputs of hostileInput_data by joining count copies of piece.
QByteArray repeated(const QByteArray &piece, int count)
{
    return piece.repeated(count);
}

} // namespace

class TestRtf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void features_data();
    void features();
    void hostileInput_data();
    void hostileInput();
    void codePages_data();
    void codePages();
    void sniffing_data();
    void sniffing();
    void files_data();
    void files();
    void unreadableFile();
    void fuzzFindings();
};

// Each row pairs a short RTF document with the plain text plainTextFromRtf must return for it.
void TestRtf::features_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("paragraphs and lines")
        << QByteArray("{\\rtf1 one\\par two\\line three}") << u"one\ntwo\nthree"_s;
    // A backslash followed by a source line end, in either the LF or CRLF form, acts as a
    // paragraph break. The next row shows that a bare source line end adds nothing.
    QTest::newRow("backslash before line end")
        << QByteArray("{\\rtf1 one\\\ntwo\\\r\nthree}") << u"one\ntwo\nthree"_s;
    QTest::newRow("source line ends wrap only") << QByteArray("{\\rtf1 a\nb\r\nc}") << u"abc"_s;
    QTest::newRow("tabs") << QByteArray("{\\rtf1 a\\tab b\tc}") << u"a\tb\tc"_s;
    // The first blank after \b0 only ends the control word and is dropped. The second blank is
    // text, so one blank separates the words.
    QTest::newRow("delimiting blank")
        << QByteArray("{\\rtf1\\b bold\\b0  plain}") << u"bold plain"_s;
    QTest::newRow("escapes") << QByteArray("{\\rtf1 \\{x\\} \\\\}") << u"{x} \\"_s;
    QTest::newRow("special characters")
        << QByteArray(
               "{\\rtf1 "
               "a\\~b\\_c\\-d\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}")
        << u"a\u00A0b\u2011cd\u2014\u2013\u2022\u2018\u2019\u201C\u201D"_s;
    // Each \cell gives a tab and \row a line break, so a row whose last cell is closed keeps a
    // trailing tab before the newline.
    QTest::newRow("table") << QByteArray("{\\rtf1 a\\cell b\\cell\\row}") << u"a\tb\t\n"_s;
    QTest::newRow("unicode with fallback") << QByteArray("{\\rtf1 it\\u8217?s}") << u"it\u2019s"_s;
    QTest::newRow("two fallback characters")
        << QByteArray("{\\rtf1\\uc2 \\u8364\\'80\\'80 ok}") << u"\u20AC ok"_s;
    QTest::newRow("no fallback") << QByteArray("{\\rtf1\\uc0 \\u233 x}") << u"\u00E9x"_s;
    QTest::newRow("fallback count is per group")
        << QByteArray("{\\rtf1{\\uc2 \\u233 ab}\\u233 ab}") << u"\u00E9\u00E9b"_s;
    QTest::newRow("fallback ends at a brace")
        << QByteArray("{\\rtf1\\uc3 \\u233{}ab}") << u"\u00E9ab"_s;
    QTest::newRow("surrogate pair")
        << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << u"\U0001F600"_s;
    QTest::newRow("lone surrogate") << QByteArray("{\\rtf1 \\u-10179?x}") << u"\uFFFDx"_s;
    // Font, colour and style tables, document information, the generator group and picture data
    // contribute no text.
    QTest::newRow("tables and information left out")
        << QByteArray(
               "{\\rtf1{\\fonttbl{\\f0 Times;}}{\\colortbl;\\red0;}{\\stylesheet{\\s1 Normal;}}"
               "{\\info{\\title T}{\\author A}}{\\*\\generator W;}{\\pict\\wmetafile8 0a0b}text}")
        << u"text"_s;
    // A \* group with an unknown keyword is skipped together with everything nested in it.
    QTest::newRow("ignorable destination")
        << QByteArray("{\\rtf1{\\*\\unknown bar{\\b x}}y}") << u"y"_s;
    // Only the field result is shown; the instruction, link text included, is dropped.
    QTest::newRow("field shows its result")
        << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"http://x/\"}{\\fldrslt site}}}")
        << u"site"_s;
    // \v hides text inside a group until the group closes, and at top level until \v0.
    QTest::newRow("hidden text") << QByteArray("{\\rtf1 a{\\v hidden}b\\v c\\v0 d}") << u"abd"_s;
    QTest::newRow("list markers kept")
        << QByteArray("{\\rtf1{\\listtext\t.\t}item}") << u"\t.\titem"_s;
    // The blank after \bin3 only delimits the word. The three closing braces are read as binary
    // data rather than ending groups, so "b" still follows "a".
    QTest::newRow("binary data skipped") << QByteArray("{\\rtf1 a\\bin3 }}}b}") << u"ab"_s;
    // \'00 and \'01 are dropped while \'09 comes out as a tab.
    QTest::newRow("control bytes dropped")
        << QByteArray("{\\rtf1 a\\'00\\'01b\\'09c}") << u"ab\tc"_s;
    // The malformed \' escape is dropped, and the letters after it stay as text.
    QTest::newRow("bad hex escape") << QByteArray("{\\rtf1 a\\'zzb}") << u"azzb"_s;
    // Reading stops once the outermost group closes.
    QTest::newRow("text after the document") << QByteArray("{\\rtf1 a}b") << u"a"_s;
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestRtf::features()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(RtfText::plainTextFromRtf(rtf), text);
}

// Huge or malformed inputs: hundreds of thousands of nested groups, numbers beyond any integer
// type, and lengths past the end of the data. Each must still give the expected text.
void TestRtf::hostileInput_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("deep nesting") << "{\\rtf1 " + repeated("{", 200000) + "x" +
                                         repeated("}", 200000) + "y}"
                                  << u"xy"_s;
    // 500000 groups are opened and never closed, yet the text inside still comes out.
    QTest::newRow("deep nesting never closed")
        << "{\\rtf1 " + repeated("{\\b ", 500000) + "x" << u"x"_s;
    QTest::newRow("skipped group deep inside")
        << "{\\rtf1{\\*\\x " + repeated("{", 100000) + "hidden" + repeated("}", 100000) + "}shown}"
        << u"shown"_s;
    // Closing braces before the document starts are ignored.
    QTest::newRow("unbalanced closing braces") << QByteArray("}}}{\\rtf1 a}") << u"a"_s;
    QTest::newRow("unclosed group") << QByteArray("{\\rtf1 a{b") << u"ab"_s;
    QTest::newRow("huge numbers")
        << QByteArray("{\\rtf1\\f99999999999999999999 a\\u99999999999?b\\uc-5 c}") << u"abc"_s;
    // A \bin length running past the end stops at the end of the data, and a negative length skips
    // nothing.
    QTest::newRow("binary longer than the file")
        << QByteArray("{\\rtf1 a\\bin99999999999 xyz") << u"a"_s;
    QTest::newRow("negative binary length") << QByteArray("{\\rtf1 a\\bin-5 b}") << u"ab"_s;
    // A control word 100000 letters long is read and dropped like any unknown word.
    QTest::newRow("long control word") << "{\\rtf1\\" + repeated("a", 100000) + " x}" << u"x"_s;
    QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 a\\") << u"a"_s;
    // Font 7 is defined 20000 times, and \'cf under it still gives the same Cyrillic letter as the
    // code page 1251 row of codePages_data.
    QTest::newRow("many fonts") << "{\\rtf1{\\fonttbl" + repeated("\\f7\\fcharset204 F;", 20000) +
                                       "}\\f7\\'cf}"
                                << u"\u041F"_s;
}

void TestRtf::hostileInput()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(RtfText::plainTextFromRtf(rtf), text);
}

// Bytes from \' escapes and raw 8-bit text are decoded by the active code page. That is 1252 when
// none is given, or whatever \ansicpg, \pc or \mac sets for the document. While a font is
// selected, its \fcharset or \cpg applies.
void TestRtf::codePages_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("Windows-1252 by default")
        << QByteArray("{\\rtf1 caf\\'e9 \\'93q\\'94 \\'80}") << u"caf\u00E9 \u201Cq\u201D \u20AC"_s;
    QTest::newRow("raw 8-bit text") << QByteArray("{\\rtf1 caf\xe9}") << u"caf\u00E9"_s;
    QTest::newRow("Central European")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1250 \\'9f\\'e8\\'b3}") << u"\u017A\u010D\u0142"_s;
    QTest::newRow("Cyrillic") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}")
                              << u"\u041F\u0440\u0438"_s;
    QTest::newRow("DOS") << QByteArray("{\\rtf1\\pc 350\\'f8F}") << u"350\u00B0F"_s;
    QTest::newRow("DOS Latin") << QByteArray("{\\rtf1\\ansi\\ansicpg850 \\'9b\\'d0}")
                               << u"\u00F8\u00F0"_s;
    QTest::newRow("Mac") << QByteArray("{\\rtf1\\mac \\'8e\\'a5}") << u"\u00E9\u2022"_s;
    // Selecting f1 switches decoding to its Cyrillic charset, and selecting f0 switches back to
    // the document code page.
    QTest::newRow("font charset")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}"
                      "\\f1\\'cf\\f0\\'e9}")
        << u"\u041F\u00E9"_s;
    QTest::newRow("font code page")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\cpg1250 X;}}\\f0\\'9f}") << u"\u017A"_s;
    // A font change inside a group ends with the group, so the second \'cf falls back to f0 and
    // decodes as Ï under 1252.
    QTest::newRow("font back after group")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 A;}{\\f1\\fcharset204 C;}}"
                      "\\f0{\\f1\\'cf}\\'cf}")
        << u"\u041F\u00CF"_s;
    // \plain returns to the default font named by \deff0, so the second \'cf decodes under 1252
    // again.
    QTest::newRow("plain resets the font")
        << QByteArray("{\\rtf1\\deff0{\\fonttbl{\\f0 A;}{\\f1\\fcharset204 C;}}"
                      "\\f1\\'cf\\plain\\'cf}")
        << u"\u041F\u00CF"_s;
    // Byte b7 in the Symbol font gives a bullet. This font table also lists its fonts without
    // inner groups.
    QTest::newRow("Symbol bullet")
        << QByteArray("{\\rtf1{\\fonttbl\\f0 Helvetica;\\f1\\fcharset77 Symbol;}"
                      "\\f1\\'b7\\f0  x}")
        << u"\u2022 x"_s;
    // -3913 + 65536 is 0xF0B7, the same b7 byte in the F0 range, and it also maps to a bullet.
    QTest::newRow("Symbol by Unicode")
        << QByteArray("{\\rtf1{\\fonttbl{\\f1\\fcharset2 Symbol;}}\\f1\\u-3913?}") << u"\u2022"_s;
    // Text in a charset 2 font other than Symbol produces nothing.
    QTest::newRow("dingbats dropped")
        << QByteArray("{\\rtf1{\\fonttbl{\\f2\\fcharset2 Wingdings;}}{\\f2\\'a7}x}") << u"x"_s;
    QTest::newRow("UTF-8 code page")
        << QByteArray("{\\rtf1\\ansi\\ansicpg65001 \\'c3\\'a9}") << u"\u00E9"_s;
    // An unknown code page leaves \'e9 reading as é, just as under the default.
    QTest::newRow("unknown code page")
        << QByteArray("{\\rtf1\\ansi\\ansicpg99999 \\'e9}") << u"\u00E9"_s;
}

void TestRtf::codePages()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(RtfText::plainTextFromRtf(rtf), text);
}

// looksLikeRtf accepts {\rtf at the start, after an optional UTF-8 byte-order mark and blanks.
// Other groups, plain text and empty input are rejected.
void TestRtf::sniffing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("rtf");
    QTest::newRow("document") << QByteArray("{\\rtf1\\ansi x}") << true;
    QTest::newRow("byte-order mark and blanks") << QByteArray("\xEF\xBB\xBF \r\n{\\rtf1}") << true;
    QTest::newRow("other group") << QByteArray("{\\rtx1}") << false;
    QTest::newRow("text") << QByteArray("Pancakes\n2 eggs") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestRtf::sniffing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, rtf);
    QCOMPARE(RtfText::looksLikeRtf(bytes), rtf);
}

// Whole sample files: the package row reads an .rtfd directory, and the last row is plain text
// with an .rtf name that must come back intact.
void TestRtf::files_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::newRow("TextEdit lists")
        << dataPath(u"rtf/cocoa-list.rtf"_s)
        << u"Watermelon Salad\n\nServes 4.\nIngredients:\n"
           "\u2022\u00A0\u00A03\u00A0pounds\u00A0watermelon, cut into chunks\n"
           "\u2022\u00A0\u00A01/4\u00A0cup\u00A0fresh mint leaves\nDirections:\n"
           "1. Toss the watermelon with the mint.\n2. Serve at once \u2013 it weeps."_s;
    QTest::newRow("word processor")
        << dataPath(u"rtf/word-unicode.rtf"_s)
        << u"Cr\u00E8me Br\u00FBl\u00E9e\nServes 6.\n\u2022\t2 cups heavy cream\n\u2022\t5 egg "
           u"yolks\n\nDirections\n"
           "1. Heat the cream to 80\u00B0C.\n2. Whisk into the yolks \u2013 slowly.\nexample.com\n"
           "\u041F\u0440\u0438\u044F\u0442\u043D\u043E\u0433\u043E appetite!\n"_s;
    QTest::newRow("RTFD package") << dataPath(u"rtf/Pancakes.rtfd"_s)
                                  << u"Pancakes\n\n250g flour\n2 eggs\n\nMix and fry."_s;
    QTest::newRow("plain text with a rich-text name")
        << dataPath(u"rtf/plain-named.rtf"_s)
        << u"Cr\u00E8me Fra\u00EEche Dip\n\n1 cup cr\u00E8me fra\u00EEche\n2 tbsp chives\n\nStir together.\n"_s;
}

void TestRtf::files()
{
    QFETCH(QString, path);
    QFETCH(QString, text);
    QCOMPARE(RtfText::plainTextFromRtfFile(path), text);
}

// A missing file and a missing .rtfd package give a null string, while an existing empty file
// gives an empty but non-null one. Callers can therefore tell unreadable input from empty input.
void TestRtf::unreadableFile()
{
    TestEnvironment env;
    QVERIFY(RtfText::plainTextFromRtfFile(env.path() + u"/missing.rtf"_s).isNull());
    QVERIFY(RtfText::plainTextFromRtfFile(env.path() + u"/Empty.rtfd"_s).isNull());
    QFile empty(env.path() + u"/empty.rtf"_s);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    const QString text = RtfText::plainTextFromRtfFile(empty.fileName());
    QVERIFY(!text.isNull());
    QVERIFY(text.isEmpty());
}

// Inputs that once broke the reader: each must read without a fault.
void TestRtf::fuzzFindings()
{
    // Only files named rtf-* in the fuzz data folder are read.
    QDirIterator files(dataPath(u"fuzz"_s), {u"rtf-*"_s}, QDir::Files);
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        (void)RtfText::plainTextFromRtf(file.readAll());
    }
}

QTEST_GUILESS_MAIN(TestRtf)
#include "tst_rtf.moc"
