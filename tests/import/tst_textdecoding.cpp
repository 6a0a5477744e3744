// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/TextDecoding.h"

#include <QFile>
#include <QtTest>

using TextDecoding::Encoding;

// Registers the enum so QTest can hold it in data columns and compare it through QTEST.
Q_DECLARE_METATYPE(TextDecoding::Encoding)

namespace {

// An explicit size is needed for data containing NUL bytes, which would otherwise end the array at
// the first NUL; size -1 reads up to the terminator.
QByteArray bytes(const char *data, qsizetype size = -1)
{
    return size < 0 ? QByteArray(data) : QByteArray(data, size);
}

// The corpus root comes from MARJOLEN_CORPUS_DIR, with a fixed default; files() skips rows whose
// file is absent.
QString corpusPath(const QString &relative)
{
    const QString root =
        qEnvironmentVariable("MARJOLEN_CORPUS_DIR", QStringLiteral("/work/shared/corpus"));
    return root + QLatin1Char('/') + relative;
}

} // namespace

class TestTextDecoding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void detect_data();
    void detect();
    void decode_data();
    void decode();
    void files_data();
    void files();
    void unreadableFile();
};

// A byte-order mark decides first. Without one, NULs in every other byte point to UTF-16 of that
// byte order, while NULs in both byte positions leave UTF-8. ASCII or complete UTF-8 gives UTF-8.
// A sequence cut short at the end counts as invalid and falls to 1252.
void TestTextDecoding::detect_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<Encoding>("encoding");

    QTest::newRow("UTF-8 mark") << bytes("\xEF\xBB\xBF"
                                         "caf\xE9")
                                << Encoding::Utf8;
    // UTF-16 and UTF-32 little-endian marks both start with FF FE; the UTF-32 row adds two zero
    // bytes to form the longer mark.
    QTest::newRow("UTF-16 LE mark") << bytes("\xFF\xFE"
                                             "a\0",
                                             4)
                                    << Encoding::Utf16LittleEndian;
    QTest::newRow("UTF-16 BE mark") << bytes("\xFE\xFF\0a", 4) << Encoding::Utf16BigEndian;
    QTest::newRow("UTF-32 LE mark")
        << bytes("\xFF\xFE\0\0a\0\0\0", 8) << Encoding::Utf32LittleEndian;
    QTest::newRow("UTF-32 BE mark") << bytes("\0\0\xFE\xFF\0\0\0a", 8) << Encoding::Utf32BigEndian;
    QTest::newRow("UTF-16 LE without a mark")
        << bytes("S\0o\0u\0p\0", 8) << Encoding::Utf16LittleEndian;
    QTest::newRow("UTF-16 BE without a mark")
        << bytes("\0S\0o\0u\0p", 8) << Encoding::Utf16BigEndian;
    QTest::newRow("NUL bytes on both sides") << bytes("ab\0\0cd\0\0", 8) << Encoding::Utf8;
    QTest::newRow("ASCII") << bytes("Title: Soup") << Encoding::Utf8;
    QTest::newRow("valid UTF-8") << bytes("Gruy\xC3\xA8re") << Encoding::Utf8;
    QTest::newRow("UTF-8 cut short at the end") << bytes("caf\xC3") << Encoding::Windows1252;

    // When there is neither a mark nor valid UTF-8, bytes typical of code page 437 are weighed
    // against those typical of 1252, and the side with more evidence wins.
    QTest::newRow("DOS degree sign") << bytes("bake at 350\xF8"
                                              "F")
                                     << Encoding::Cp437;
    QTest::newRow("DOS box drawing")
        << bytes("\xC4\xC4\xC4\xC4 Notes \xC4\xC4\xC4\xC4") << Encoding::Cp437;
    QTest::newRow("DOS accented letter") << bytes("Caf\x82 au lait") << Encoding::Cp437;
    QTest::newRow("DOS one and a half") << bytes("1\xAB cups") << Encoding::Cp437;
    QTest::newRow("Windows degree sign") << bytes("bake at 350\xB0"
                                                  "F")
                                         << Encoding::Windows1252;
    QTest::newRow("Windows apostrophe") << bytes("don\x92t stir") << Encoding::Windows1252;
    QTest::newRow("Windows accented letter") << bytes("Gruy\xE8re") << Encoding::Windows1252;
    QTest::newRow("Windows quotes") << bytes("\x93"
                                             "Best\x94 cake")
                                    << Encoding::Windows1252;
    QTest::newRow("more DOS than Windows evidence") << bytes("Cr\x8Ame br\x96l\x82"
                                                             "e at 300\xF8"
                                                             "F, caf\xE9")
                                                    << Encoding::Cp437;
    // With no evidence either way, text starting with an MMMMM header line is taken as 437 and
    // other text as 1252; byte E1 alone decides nothing.
    QTest::newRow("no evidence: MealMaster is DOS")
        << bytes("MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n  1.80\xE1\r\n")
        << Encoding::Cp437;
    QTest::newRow("no evidence, other text") << bytes("  1.80\xE1\r\n") << Encoding::Windows1252;
}

void TestTextDecoding::detect()
{
    QFETCH(QByteArray, input);
    QTEST(TextDecoding::detect(input), "encoding");
}

// decode drops a byte-order mark, decodes by the detected encoding and leaves line ends as they
// are. An unassigned 1252 byte such as 81 becomes the control character of the same value rather
// than being lost.
void TestTextDecoding::decode_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("text");

    QTest::newRow("UTF-8 mark dropped") << bytes("\xEF\xBB\xBF"
                                                 "caf\xC3\xA9")
                                        << QStringLiteral("café");
    QTest::newRow("UTF-16 LE") << bytes("\xFF\xFE"
                                        "a\0\xE9\0",
                                        6)
                               << QStringLiteral("aé");
    QTest::newRow("UTF-16 BE") << bytes("\xFE\xFF\0a\0\xE9", 6) << QStringLiteral("aé");
    QTest::newRow("UTF-32 LE") << bytes("\xFF\xFE\0\0a\0\0\0", 8) << QStringLiteral("a");
    // Written without a mark, with a CJK character among the Latin ones.
    QTest::newRow("UTF-16 LE without a mark")
        << bytes("T\0i\0t\0l\0e\0:\0 \0\xE9\0\x2D\x4E\n\0", 20)
        << QStringLiteral("Title: \u00E9\u4E2D\n");
    QTest::newRow("UTF-16 BE without a mark") << bytes("\0a\0\xE9", 4) << QStringLiteral("aé");
    QTest::newRow("DOS degree sign") << bytes("350\xF8"
                                              "F")
                                     << QStringLiteral("350°F");
    QTest::newRow("DOS rule") << bytes("\xC4\xC4\xC4") << QStringLiteral("───");
    // The MMMMM line makes the data count as 437, so E1 decodes as ß.
    QTest::newRow("DOS beta sign of a version")
        << bytes("MMMMM\r\n1.80\xE1") << QStringLiteral("MMMMM\r\n1.80ß");
    QTest::newRow("Windows letters and punctuation")
        << bytes("Gruy\xE8re \x96 don\x92t") << QStringLiteral("Gruyère – don’t");
    QTest::newRow("Windows unassigned byte kept")
        << bytes("cr\xE8me \x81") << QStringLiteral("crème \u0081");
    QTest::newRow("line ends untouched") << bytes("a\r\nb\rc\n") << QStringLiteral("a\r\nb\rc\n");
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestTextDecoding::decode()
{
    QFETCH(QByteArray, input);
    QTEST(TextDecoding::decode(input), "text");
}

// Each row names a file, the encoding detect must report for its bytes, and a piece of text that
// readFile's output must contain.
void TestTextDecoding::files_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QString>("sample");

    const QString data = QStringLiteral(MARJOLEN_TEST_DATA "/import/mealmaster/");
    QTest::newRow("DOS archive with a degree sign")
        << data + "perl-mealmaster/0222-1.TXT" << Encoding::Cp437
        << QStringLiteral("preheat, 350°F oven");
    QTest::newRow("DOS archive with a beta sign")
        << data + "perl-mealmaster/31000.mmf" << Encoding::Cp437 << QStringLiteral("1.80ß");
    QTest::newRow("corpus: Latin-1 text file")
        << corpusPath(
               "text/ciresh-recipes/Un-Stuffed Chicken Breasts with Dijon, Ham and Gruyere.txt")
        << Encoding::Windows1252 << QStringLiteral("Gruyère");
    // A UTF-8 file that already holds replacement characters is still detected as UTF-8, and the
    // characters are kept.
    QTest::newRow("corpus: UTF-8 with replacement characters")
        << corpusPath("mealmaster/recipes-dataset-1k/recipes.txt") << Encoding::Utf8
        << QStringLiteral("\uFFFD");
}

void TestTextDecoding::files()
{
    QFETCH(QString, path);
    QFETCH(QString, sample);
    QFile file(path);
    // A missing file skips the row instead of failing it, so corpus rows only run where the corpus
    // exists.
    if (!file.open(QIODevice::ReadOnly))
        QSKIP("sample file not present");
    const QByteArray content = file.readAll();
    QTEST(TextDecoding::detect(content), "encoding");
    QVERIFY(TextDecoding::readFile(path).contains(sample));
}

// readFile returns a null string for a path it cannot open, and an empty but non-null string for
// an empty file.
void TestTextDecoding::unreadableFile()
{
    QVERIFY(TextDecoding::readFile(QStringLiteral("/nonexistent/file.txt")).isNull());
    QTemporaryFile empty;
    QVERIFY(empty.open());
    const QString text = TextDecoding::readFile(empty.fileName());
    QVERIFY(!text.isNull());
    QVERIFY(text.isEmpty());
}

QTEST_GUILESS_MAIN(TestTextDecoding)
#include "tst_textdecoding.moc"
