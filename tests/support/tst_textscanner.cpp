// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TextScanner.h"

#include <QTest>

using namespace Qt::StringLiterals;

#include <climits>
#include <clocale>
#include <cmath>

// Qt Test case for TextScanner. Each _data slot gives rows that QFETCH reads in the slot of the
// same name without the suffix.
class TestTextScanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scanInt_data();
    void scanInt();
    void scanDouble_data();
    void scanDouble();
    void scanDoubleIgnoresProcessLocale();
    void literals();
    void scanUpToString_data();
    void scanUpToString();
    void characterClasses();
    void scanBetween();
    void scanRestOfLine_data();
    void scanRestOfLine();
    void isAtEnd();
};

void TestTextScanner::scanInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("scanned");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("remaining");

    // scanInt skips leading blanks, reads an optional sign and digits, and stops just after the
    // last digit.
    QTest::newRow("digits") << "42 eggs" << true << 42 << " eggs";
    // Newlines count as blanks to skip.
    QTest::newRow("leading blanks and signs") << " \n-7x" << true << -7 << "x";
    QTest::newRow("plus sign") << "+3" << true << 3 << "";
    // The scan stops at the point, leaving the fraction part unread.
    QTest::newRow("stops at a point") << "2.5" << true << 2 << ".5";
    // Values beyond the int range are clamped, not wrapped, and all their digits are still
    // consumed.
    QTest::newRow("clamps high") << "99999999999 g" << true << INT_MAX << " g";
    QTest::newRow("clamps low") << "-99999999999" << true << INT_MIN << "";
    // The magnitude of -2147483648 is one more than INT_MAX. Clamping it as a positive number
    // first would give -2147483647 instead of INT_MIN.
    QTest::newRow("lowest int") << "-2147483648" << true << INT_MIN << "";
    // A sign followed by a space is not a number. The failed scan leaves the result untouched and
    // gives back the skipped blank.
    QTest::newRow("sign alone fails") << " - 5" << false << 0 << " - 5";
    QTest::newRow("word fails") << "  cups" << false << 0 << "  cups";
}

void TestTextScanner::scanInt()
{
    QFETCH(QString, text);
    QFETCH(bool, scanned);
    QFETCH(int, value);
    QFETCH(QString, remaining);

    TextScanner scanner(text);
    // result starts at 0 so that failing rows can check nothing was written.
    int result = 0;
    QCOMPARE(scanner.scanInt(&result), scanned);
    QCOMPARE(result, value);
    QCOMPARE(scanner.remainingText(), remaining);
}

void TestTextScanner::scanDouble_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("scanned");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("remaining");

    QTest::newRow("decimal") << "1.5 cups" << true << 1.5 << " cups";
    // A number may start with a point.
    QTest::newRow("leading point") << "\t.25" << true << 0.25 << "";
    QTest::newRow("trailing point") << "5." << true << 5.0 << "";
    QTest::newRow("signs") << "-.5 +2" << true << -0.5 << " +2";
    QTest::newRow("exponent") << "1.5e3g" << true << 1500.0 << "g";
    QTest::newRow("negative exponent") << "25E-2" << true << 0.25 << "";
    // An e counts as an exponent only when digits follow it, so "2eggs" gives 2 and leaves "eggs".
    QTest::newRow("e without digits is not an exponent") << "2eggs" << true << 2.0 << "eggs";
    QTest::newRow("second point ends the number") << "1.2.3" << true << 1.2 << ".3";
    // The decimal separator is always the point; a comma ends the number.
    QTest::newRow("comma ends the number") << "1,5" << true << 1.0 << ",5";
    // Overflow gives infinity with its sign kept, and underflow gives 0; both count as scanned.
    QTest::newRow("too large") << "-1e999" << true << -qInf() << "";
    QTest::newRow("too small") << "1e-999" << true << 0.0 << "";
    // A point or a sign with no digit is not a number, and the position is restored.
    QTest::newRow("point alone fails") << " . 5" << false << 0.0 << " . 5";
    QTest::newRow("sign alone fails") << "-x" << false << 0.0 << "-x";
}

void TestTextScanner::scanDouble()
{
    QFETCH(QString, text);
    QFETCH(bool, scanned);
    QFETCH(double, value);
    QFETCH(QString, remaining);

    TextScanner scanner(text);
    // Starts at 0 so that failing rows can check the value was left alone.
    double result = 0;
    QCOMPARE(scanner.scanDouble(&result), scanned);
    QCOMPARE(result, value);
    QCOMPARE(scanner.remainingText(), remaining);
}

void TestTextScanner::scanDoubleIgnoresProcessLocale()
{
    // Qt sets the C library locale from the environment, so a user with a
    // decimal-comma locale runs with it.
    const QByteArray previous = std::setlocale(LC_NUMERIC, nullptr);
    // Locale names vary between systems, so several spellings of two decimal-comma locales are
    // tried, and the first one setlocale accepts is kept.
    const char *candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
    bool switched = false;
    for (const char *name : candidates) {
        if (std::setlocale(LC_NUMERIC, name)) {
            switched = true;
            break;
        }
    }
    // With no such locale the test would prove nothing, so it is skipped instead of passing.
    if (!switched)
        QSKIP("No locale with a decimal comma is installed");

    TextScanner scanner(u"1.5"_s);
    double value = 0;
    const bool scanned = scanner.scanDouble(&value);
    // The locale is restored before any check, because a failing QVERIFY returns from the slot and
    // would leave later tests in the switched locale. previous is a copy, since the string
    // setlocale returns can be overwritten by later calls.
    std::setlocale(LC_NUMERIC, previous.constData());
    QVERIFY(scanned);
    QCOMPARE(value, 1.5);
    QVERIFY(scanner.isAtEnd());
}

void TestTextScanner::literals()
{
    TextScanner scanner(u"  Title: Pie"_s);
    QString matched;
    // The blanks are skipped and the literal matches without regard to case. matched holds the
    // text as it appears, "Title:", not the literal.
    QVERIFY(scanner.scanString(u"TITLE:"_s, &matched));
    QCOMPARE(matched, u"Title:"_s);
    QCOMPARE(scanner.remainingText(), u" Pie"_s);

    // A failed scan gives back the blanks it skipped.
    QVERIFY(!scanner.scanString(u"Cake"_s));
    // The literal must fit entirely; only "Pie" is left.
    QVERIFY(!scanner.scanString(u"Pie and more"_s));
    // An empty literal fails.
    QVERIFY(!scanner.scanString(QString()));
    // 8 is two blanks plus the six characters of "Title:", so each failed scan gave back the blank
    // it skipped.
    QCOMPARE(scanner.location(), qsizetype(8));

    // Once case-sensitive, "pie" no longer matches "Pie".
    scanner.setCaseSensitive(true);
    QVERIFY(!scanner.scanString(u"pie"_s));
    QVERIFY(scanner.scanString(u"Pie"_s));
    QVERIFY(scanner.isAtEnd());

    TextScanner exact(u" x"_s);
    // With skipping off, the leading blank is part of the text to match.
    exact.setSkipsWhitespace(false);
    QVERIFY(!exact.scanString(u"x"_s));
    QVERIFY(exact.scanString(u" x"_s));
}

void TestTextScanner::scanUpToString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal");
    QTest::addColumn<bool>("scanned");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("remaining");

    // The leading blanks are skipped but the blank before the literal is kept. The literal itself
    // is left to be read.
    QTest::newRow("up to the literal") << "  2 cups flour"
                                       << "cups" << true << "2 "
                                       << "cups flour";
    // A literal right at the current position reads nothing, and that counts as failure.
    QTest::newRow("case blind") << "Serves 4"
                                << "SERVES" << false << ""
                                << "Serves 4";
    QTest::newRow("later match") << "ab MMMMM cd"
                                 << "mmmmm" << true << "ab "
                                 << "MMMMM cd";
    // A literal that never appears makes the scan read to the end and succeed.
    QTest::newRow("missing literal reads to the end") << " salt"
                                                      << "pepper" << true << "salt"
                                                      << "";
    // Blanks alone do not count as read; the scan fails and gives them back.
    QTest::newRow("only blanks before the literal") << "  END"
                                                    << "END" << false << ""
                                                    << "  END";
    QTest::newRow("nothing left") << "   "
                                  << "x" << false << ""
                                  << "   ";
}

void TestTextScanner::scanUpToString()
{
    QFETCH(QString, text);
    QFETCH(QString, literal);
    QFETCH(bool, scanned);
    QFETCH(QString, read);
    QFETCH(QString, remaining);

    TextScanner scanner(text);
    QString into;
    QCOMPARE(scanner.scanUpToString(literal, &into), scanned);
    QCOMPARE(into, read);
    QCOMPARE(scanner.remainingText(), remaining);
}

void TestTextScanner::characterClasses()
{
    const auto isDigit = [](QChar c) { return c.isDigit(); };
    TextScanner scanner(u" 350 degrees F"_s);
    QString into;
    // After the blank is skipped the digits come at once, so there is nothing before them and the
    // scan fails.
    QVERIFY(!scanner.scanUpToCharacters(isDigit));
    QVERIFY(scanner.scanCharacters(isDigit, &into));
    QCOMPARE(into, u"350"_s);
    // scanUpToCharacters keeps the blank before F in its result, just as scanUpToString does.
    QVERIFY(scanner.scanUpToCharacters([](QChar c) { return c == u'F'; }, &into));
    QCOMPARE(into, u"degrees "_s);
    // The scanner already sits on F, so a digit scan fails and leaves it there.
    QVERIFY(!scanner.scanCharacters(isDigit));
    QCOMPARE(scanner.remainingText(), u"F"_s);
}

void TestTextScanner::scanBetween()
{
    TextScanner scanner(u"junk <r>one</R> mid <r>\n two\n</r> <r>open"_s);
    QString into;
    // The markers are matched without regard to case, so </R> ends the first block. The text
    // between them is returned without the markers.
    QVERIFY(scanner.scanBetween(u"<r>"_s, u"</r>"_s, &into));
    QCOMPARE(into, u"one"_s);
    QVERIFY(scanner.scanBetween(u"<r>"_s, u"</r>"_s, &into));
    // The content is kept as written, line breaks and blanks included.
    QCOMPARE(into, u"\n two\n"_s);

    // An unterminated block, and then a missing start, leave the scanner put.
    const qsizetype before = scanner.location();
    // The third <r> has no </r>, so the scan fails without moving.
    QVERIFY(!scanner.scanBetween(u"<r>"_s, u"</r>"_s, &into));
    QCOMPARE(scanner.location(), before);
    // Two characters from the end only "en" remains, and it holds no start marker.
    scanner.setLocation(scanner.text().size() - 2);
    QVERIFY(!scanner.scanBetween(u"<r>"_s, u"</r>"_s));
    QCOMPARE(scanner.location(), scanner.text().size() - 2);

    TextScanner empty(u"[]"_s);
    // An empty block succeeds with a null string and consumes both markers.
    QVERIFY(empty.scanBetween(u"["_s, u"]"_s, &into));
    QCOMPARE(into, QString());
    QVERIFY(empty.isAtEnd());
}

void TestTextScanner::scanRestOfLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("line feeds") << "a\nb\n" << QStringList{"a", "b"};
    QTest::newRow("last line without break") << "a\nb" << QStringList{"a", "b"};
    QTest::newRow("carriage returns") << "a\rb\r" << QStringList{"a", "b"};
    // CR then LF is one break, but LF then CR is two, which yields an empty line between them.
    QTest::newRow("CRLF is one break") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("LFCR is two breaks") << "a\n\rb" << QStringList{"a", "", "b"};
    // Empty lines and inner blanks are returned as they are, and a trailing break adds no empty
    // last line.
    QTest::newRow("blank lines kept") << "\n\n  x \n" << QStringList{"", "", "  x "};
    QTest::newRow("empty text") << "" << QStringList();
}

void TestTextScanner::scanRestOfLine()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);

    TextScanner scanner(text);
    QStringList read;
    QString line;
    // Reads until the scan fails. The size check stops a scanner that never advances from looping
    // forever.
    while (scanner.scanRestOfLine(&line)) {
        read.append(line);
        QVERIFY(read.size() <= lines.size());
    }
    QCOMPARE(read, lines);
    // The scanner must end at the very end of the text, so the last break was consumed too.
    QCOMPARE(scanner.location(), text.size());
}

void TestTextScanner::isAtEnd()
{
    TextScanner scanner(u"x \n\t"_s);
    QVERIFY(!scanner.isAtEnd());
    QVERIFY(scanner.scanString(u"x"_s));
    // Only blanks remain, and while skipping is on they count as the end.
    QVERIFY(scanner.isAtEnd());
    scanner.setSkipsWhitespace(false);
    // With skipping off, the same blanks are unread text.
    QVERIFY(!scanner.isAtEnd());
}

QTEST_GUILESS_MAIN(TestTextScanner)
#include "tst_textscanner.moc"
