// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TextHelpers.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Qt Test case for the Text helpers. Each private slot runs as one test, and a slot named X_data
// supplies the rows that QFETCH reads in slot X, which then runs once per row.
class TestTextHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void trimming();
    void caseBlindMatching();
    void strippingDecimalZeroes_data();
    void strippingDecimalZeroes();
    void escapeXML_data();
    void escapeXML();
    void escapeHTML_data();
    void escapeHTML();
    void replaceEscapedUnicode_data();
    void replaceEscapedUnicode();
    void properCasing_data();
    void properCasing();
    void plural_data();
    void plural();
    void tildeExpansion();
    void multiply_data();
    void multiply();
};

void TestTextHelpers::trimming()
{
    // Expects spaces, tabs and the no-break space U+00A0 to be stripped from both ends, but the
    // final line feed to stay, so only the " \t" after it goes.
    QCOMPARE(Text::trimWhitespace(u" \t\u00a0Pie\n \t"_s), u"Pie\n"_s);
    // Line breaks stay, and so do the blanks inside them.
    QCOMPARE(Text::trimWhitespace(u"\n Pie \n"_s), u"\n Pie \n"_s);
    // The AndNewlines variant also removes the leading CR LF and the trailing LF, leaving just the
    // word.
    QCOMPARE(Text::trimWhitespaceAndNewlines(u"\r\n \t\u00a0Pie \n"_s), u"Pie"_s);
}

void TestTextHelpers::caseBlindMatching()
{
    // Matching ignores case, so SOUP is found in "Chicken Soup".
    QVERIFY(Text::containsString(u"Chicken Soup"_s, u"SOUP"_s));
    // The whole term must match: "soups" needs an s that the text does not have.
    QVERIFY(!Text::containsString(u"Chicken Soup"_s, u"soups"_s));
    // A null term is expected to give false rather than matching everywhere.
    QVERIFY(!Text::containsString(u"Chicken Soup"_s, QString()));
    // Long texts are searched with a shifting window: every place counts.
    const struct
    {
        QString text;
        QString term;
        // The expected result of containsString(text, term) for this row.
        bool contained;
    } cases[] = {
        {u"* exported from MASTERCOOK *"_s, u"* Exported from MasterCook *"_s, true},
        {u"xx* Exported from MasterCook *"_s, u"* Exported from MasterCook *"_s, true},
        {u"* Exported from MasterCook"_s, u"* Exported from MasterCook *"_s, false},
        {u"MMMMMMMMMMMMMMMMMMMMMMMMM"_s, u"mmmmm"_s, true},
        {u"abcabcabd"_s, u"ABCABD"_s, true},
        {u"abcabcabe"_s, u"ABCABD"_s, false},
        {u"Sou"_s, u"soup"_s, false},
        // The characters beyond ASCII that fold to an ASCII letter.
        {u"\u212Aettle"_s, u"kettle"_s, true},
        {u"Ro\u017Fe"_s, u"rose"_s, true},
        {u"Cr\u00E8me Br\u00FBl\u00E9e"_s, u"cr\u00C8me"_s, true},
        {u"Cr\u00E8me"_s, u"creme"_s, false},
    };
    // Each row is checked on its own, and the failure message names both strings. The rows test
    // restarting after a partial match. In abcabcabd the window at 0 matches abcab and then fails
    // on c against D, so the match is only found at offset 3. abcabcabe has no such offset, and
    // Sou is shorter than soup, so no window fits. KELVIN SIGN and LONG S must match k and s.
    // Accented letters match their other case but not the bare letter.
    for (const auto &c : cases)
        QVERIFY2(Text::containsString(c.text, c.term) == c.contained,
                 qPrintable(c.term + u" in "_s + c.text));

    // Line feeds, spaces and tabs before the prefix are skipped, and the prefix is compared
    // without regard to case.
    QVERIFY(Text::beginsWithIgnoringLeadingSpace(u"\n  \tMMMMM----- Recipe"_s, u"mmmmm"_s));
    // Any other leading character, here x, stops the match: the prefix must come right after the
    // blanks.
    QVERIFY(!Text::beginsWithIgnoringLeadingSpace(u"x MMMMM"_s, u"MMMMM"_s));
    // A null prefix gives false, even though every string could be said to begin with it.
    QVERIFY(!Text::beginsWithIgnoringLeadingSpace(u"  text"_s, QString()));
}

// Rows for stringByStrippingDecimalZeroes. Zeros are dropped only after a decimal point, and the
// point goes as well when nothing is left after it.
void TestTextHelpers::strippingDecimalZeroes_data()
{
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("expected");

    QTest::newRow("trailing zero") << "1.50"
                                   << "1.5";
    QTest::newRow("all zero decimals") << "2.00"
                                       << "2";
    QTest::newRow("printf %f") << "0.500000"
                               << "0.5";
    QTest::newRow("bare point") << "2."
                                << "2";
    // With no point, the zeros are significant and stay.
    QTest::newRow("whole number keeps its zeros") << "100"
                                                  << "100";
    // Only the fraction part is trimmed: 100.000 loses .000 but keeps 100.
    QTest::newRow("zeros before the point stay") << "100.000"
                                                 << "100";
    QTest::newRow("inner zero stays") << "1.05"
                                      << "1.05";
    // Stripping -0.00 alone would leave -0; the expected 0 shows that the sign of a zero result is
    // dropped.
    QTest::newRow("negative zero") << "-0.00"
                                   << "0";
    QTest::newRow("negative") << "-2.50"
                              << "-2.5";
    // Text that is not wholly a number comes back unchanged, trailing zero and all.
    QTest::newRow("not a decimal") << "1.50 cups"
                                   << "1.50 cups";
}

void TestTextHelpers::strippingDecimalZeroes()
{
    QFETCH(QString, decimal);
    QFETCH(QString, expected);
    QCOMPARE(Text::stringByStrippingDecimalZeroes(decimal), expected);
}

// Rows for escapeXMLEntities. The five markup characters become named entities, and characters
// that XML 1.0 text cannot hold are removed.
void TestTextHelpers::escapeXML_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The single quote becomes &apos; here, while the HTML escaping below writes it as &#39;.
    QTest::newRow("markup characters") << "<b>Salt & \"Pepper\" 'n' more</b>"
                                       << "&lt;b&gt;Salt &amp; &quot;Pepper&quot; &apos;n&apos; "
                                          "more&lt;/b&gt;";
    // Escaping is not idempotent: an & that already starts an entity is escaped again, so raw text
    // must be escaped only once.
    QTest::newRow("existing entity escaped again") << "&amp;"
                                                   << "&amp;amp;";
    // Tab, LF and CR are the only C0 controls that XML 1.0 allows in text.
    QTest::newRow("tab, line feed, return kept") << "a\tb\nc\rd"
                                                 << "a\tb\nc\rd";
    // NUL, U+0001 and U+001F are removed, but U+007F stays because it is inside the XML 1.0 Char
    // range.
    QTest::newRow("other controls dropped")
        << u"a\u0000b\u0001c\u001fd\u007fe"_s << u"abcd\u007fe"_s;
    // U+FFFE and U+FFFF lie outside the XML Char range and are dropped.
    QTest::newRow("non-characters dropped") << u"a\uFFFEb\uFFFF"_s << "ab";
    // A high surrogate with no low one after it, and a low one with no high one before it, are
    // both dropped. The space after \xD83D ends the hex escape; without it, b would be read as a
    // further hex digit.
    QTest::newRow("lone surrogates dropped") << u"a\xD83D b\xDE00"_s << "a b";
    // A valid pair encoding U+1F967 passes through intact, so surrogates are only dropped when
    // unpaired.
    QTest::newRow("surrogate pair kept") << u"pie \U0001F967"_s << u"pie \U0001F967"_s;
    QTest::newRow("accents kept") << u"Crème brûlée"_s << u"Crème brûlée"_s;
}

void TestTextHelpers::escapeXML()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Text::escapeXMLEntities(text), expected);
}

void TestTextHelpers::escapeHTML_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // replaceCharactersForHTML writes the apostrophe as the numeric reference &#39;, and double
    // quotes as &quot;.
    QTest::newRow("markup characters")
        << "<a href=\"x\">Mom's & Dad's</a>"
        << "&lt;a href=&quot;x&quot;&gt;Mom&#39;s &amp; Dad&#39;s&lt;/a&gt;";
    // Accents and line breaks are untouched; only markup characters are replaced.
    QTest::newRow("plain text unchanged") << u"Crème\nbrûlée"_s << u"Crème\nbrûlée"_s;
}

void TestTextHelpers::escapeHTML()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Text::replaceCharactersForHTML(text), expected);
}

void TestTextHelpers::replaceEscapedUnicode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Hex digits are accepted in either case.
    QTest::newRow("\\u lower and upper hex")
        << "Cr\\u00e8me br\\u00FBl\\u00e9e" << u"Crème brûlée"_s;
    // \U takes eight hex digits, so it can reach code points beyond the BMP.
    QTest::newRow("\\U eight digits") << "pie \\U0001F967" << u"pie \U0001F967"_s;
    QTest::newRow("surrogate pair as two escapes") << "\\uD83E\\uDD67!" << u"\U0001F967!"_s;
    QTest::newRow("decimal reference") << "caf&#233; &#8364;5" << u"café €5"_s;
    // The x after &# may also be a capital X.
    QTest::newRow("hex reference") << "&#xe9;&#X1F967;" << u"é\U0001F967"_s;
    QTest::newRow("escape right after escape") << "\\u0041\\u0042&#67;"
                                               << "ABC";
    QTest::newRow("decoded backslash not read again") << "\\u005cu0041"
                                                      << "\\u0041";

    QTest::newRow("too few hex digits") << "\\u00e"
                                        << "\\u00e";
    QTest::newRow("non-hex digit") << "\\u00g9 x"
                                   << "\\u00g9 x";
    // A high surrogate must be followed by a low-surrogate escape; on its own it stays as text.
    QTest::newRow("lone high surrogate") << "\\uD83Dx"
                                         << "\\uD83Dx";
    QTest::newRow("high surrogate then non-surrogate") << "\\uD83D\\u0041"
                                                       << "\\uD83DA";
    QTest::newRow("lone low surrogate") << "\\uDE00"
                                        << "\\uDE00";
    // U+10FFFF is the last code point, so 0x110000 (1114112 in decimal) is rejected in all three
    // forms.
    QTest::newRow("beyond the last code point") << "\\U00110000 &#1114112; &#x110000;"
                                                << "\\U00110000 &#1114112; &#x110000;";
    // 4294967361 is 2^32 + 65. A 32-bit value that wrapped would give 65, the letter A, but the
    // reference is expected to stay as written.
    QTest::newRow("huge reference does not wrap") << "&#4294967361;"
                                                  << "&#4294967361;";
    // A numeric reference needs both the closing semicolon and at least one digit.
    QTest::newRow("reference without semicolon") << "&#233 &#x;"
                                                 << "&#233 &#x;";
    // A code point of zero is not produced by either form.
    QTest::newRow("nul left alone") << "&#0;\\u0000"
                                    << "&#0;\\u0000";
    // Named entities, and backslash escapes other than u and U, are not decoded.
    QTest::newRow("named entity untouched") << "&amp; \\n"
                                            << "&amp; \\n";
    // A backslash at the very end, with nothing after it, is kept as it is.
    QTest::newRow("trailing backslash") << "end\\"
                                        << "end\\";
}

void TestTextHelpers::replaceEscapedUnicode()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Text::replaceEscapedUnicode(text), expected);
}

void TestTextHelpers::properCasing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("lower case") << "chocolate chip cookies"
                                << "Chocolate Chip Cookies";
    // Input written wholly in capitals is lowered before each word is capitalised.
    QTest::newRow("all capitals lowered first") << "CHOCOLATE CHIP COOKIES"
                                                << "Chocolate Chip Cookies";
    // Small words such as of, the, with and a stay lower case, except when they come first.
    QTest::newRow("small words after the first") << "the best of the rest with a twist"
                                                 << "The Best of the Rest with a Twist";
    QTest::newRow("small words lowered when capitalised") << "Macaroni And Cheese For Two"
                                                          << "Macaroni and Cheese for Two";
    // An opening parenthesis before a small word still lets it be lowered, and the word after it
    // is capitalised.
    QTest::newRow("small word with punctuation") << "salt (and pepper)"
                                                 << "Salt (and Pepper)";
    // The first word counts as first even behind a quote, so a becomes A.
    QTest::newRow("first word after leading punctuation") << "\"a\" to z"
                                                          << "\"A\" to Z";
    // This text is not all capitals, so it is not lowered first. BBQ and the inner D of McDonald
    // survive, and only first letters are raised.
    QTest::newRow("inner letters kept") << "BBQ ribs mcDonald style"
                                        << "BBQ Ribs McDonald Style";
    // A hyphen starts a new word part, so fry becomes Fry.
    QTest::newRow("hyphenated parts") << "quick stir-fry"
                                      << "Quick Stir-Fry";
    // An apostrophe does not start one: O'brien keeps its lower-case b.
    QTest::newRow("apostrophe") << "mother's o'brien pie"
                                << "Mother's O'brien Pie";
    // A word that starts with a digit is left alone, so 12oz does not become 12Oz.
    QTest::newRow("leading digits") << "2 eggs and 12oz milk"
                                    << "2 Eggs and 12oz Milk";
    // Leading and trailing blanks, tabs and newlines come out exactly as written.
    QTest::newRow("whitespace as written") << "  pot\t roast \n"
                                           << "  Pot\t Roast \n";
    // Accented capitals are lowered and raised like other letters. Both À and La are capitalised,
    // so neither counts as a small word.
    QTest::newRow("accented letters") << u"ÉCLAIRS À LA CRÈME"_s << u"Éclairs À La Crème"_s;
    QTest::newRow("empty") << ""
                           << "";
}

void TestTextHelpers::properCasing()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Text::formatStringToProperCasing(text), expected);
}

void TestTextHelpers::plural_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("singular");
    QTest::addColumn<bool>("isPlural");

    // isPluralOfString(text, singular) checks whether text is a regular English plural of
    // singular.
    QTest::newRow("+s") << "cups"
                        << "cup" << true;
    QTest::newRow("case blind") << "Cups"
                                << "CUP" << true;
    QTest::newRow("same word") << "cup"
                               << "cup" << false;
    QTest::newRow("reversed") << "cup"
                              << "cups" << false;
    // An empty text is never a plural, and a lone s is not the plural of an empty singular.
    QTest::newRow("empty text") << ""
                                << "" << false;
    QTest::newRow("empty singular") << "s"
                                    << "" << false;
    QTest::newRow("other word") << "cans"
                                << "cup" << false;

    // Words ending in s, x, ch or sh take es, and only es: dashs is rejected.
    QTest::newRow("s +es") << "glasses"
                           << "glass" << true;
    QTest::newRow("x +es") << "boxes"
                           << "box" << true;
    QTest::newRow("ch +es") << "pinches"
                            << "pinch" << true;
    QTest::newRow("sh +es") << "dashes"
                            << "dash" << true;
    QTest::newRow("sh +s is not regular") << "dashs"
                                          << "dash" << false;
    // Words ending in o accept both es and s.
    QTest::newRow("o +es") << "tomatoes"
                           << "tomato" << true;
    QTest::newRow("o +s") << "kilos"
                          << "kilo" << true;

    // A consonant followed by y takes ies and not ys; a vowel followed by y takes s and not ies.
    QTest::newRow("consonant y") << "berries"
                                 << "berry" << true;
    QTest::newRow("consonant y +s is not regular") << "berrys"
                                                   << "berry" << false;
    QTest::newRow("vowel y") << "days"
                             << "day" << true;
    QTest::newRow("vowel y to ies is not regular") << "daies"
                                                   << "day" << false;

    // f and fe may become ves, yet a plain s is accepted after both as well.
    QTest::newRow("f to ves") << "leaves"
                              << "leaf" << true;
    QTest::newRow("fe to ves") << "knives"
                               << "knife" << true;
    QTest::newRow("f +s") << "chefs"
                          << "chef" << true;
    QTest::newRow("fe +s") << "safes"
                           << "safe" << true;
}

void TestTextHelpers::plural()
{
    QFETCH(QString, text);
    QFETCH(QString, singular);
    QFETCH(bool, isPlural);
    QCOMPARE(Text::isPluralOfString(text, singular), isPlural);
}

void TestTextHelpers::tildeExpansion()
{
    const QString home = QDir::homePath();
    // A lone tilde becomes the home directory itself, with no trailing slash.
    QCOMPARE(Text::networkSafeStringByExpandingTildeInPath(u"~"_s), home);
    // Only the leading ~/ is expanded; the tilde inside a~b is kept.
    QCOMPARE(Text::networkSafeStringByExpandingTildeInPath(u"~/Recipes/a~b"_s),
             home + u"/Recipes/a~b"_s);
    // The ~name form is not expanded.
    QCOMPARE(Text::networkSafeStringByExpandingTildeInPath(u"~chef/x"_s), u"~chef/x"_s);
    // A tilde that is not the first character is left as it is.
    QCOMPARE(Text::networkSafeStringByExpandingTildeInPath(u"/tmp/~"_s), u"/tmp/~"_s);
}

// Rows for multiplyStringBy. It scales the first number in the text, or both ends of the first
// range, and keeps the words around it.
void TestTextHelpers::multiply_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("expected");

    // 3 × 1.5 = 4.5.
    QTest::newRow("bare number") << "3" << 1.5 << "4.5";
    QTest::newRow("words after") << "4 servings" << 1.5 << "6 servings";
    QTest::newRow("words around") << "Makes 12 cookies" << 0.5 << "Makes 6 cookies";
    // Only the first number is scaled: 4 becomes 8 while "2 pies" stays.
    QTest::newRow("only the first number") << "Serves 4, 2 pies" << 2.0 << "Serves 8, 2 pies";
    QTest::newRow("decimal") << "1.5 loaves" << 3.0 << "4.5 loaves";
    QTest::newRow("leading point") << ".5 cup" << 3.0 << "1.5 cup";
    // A fraction is read as its value and written back as a decimal: 1/2 × 3 = 1.5.
    QTest::newRow("fraction") << "1/2 cup" << 3.0 << "1.5 cup";
    // 1 1/2 is one amount, 1.5, so × 2 gives 3, written with no decimal part.
    QTest::newRow("mixed number") << "1 1/2 cups" << 2.0 << "3 cups";
    // A hyphen between a whole number and a proper fraction joins them, so 1-1/2 is 1.5, and × 2
    // gives 3.
    QTest::newRow("mixed number with hyphen") << "1-1/2 quarts" << 2.0 << "3 quarts";
    // 1/3 × 2 = 0.666…, written rounded to two places as 0.67.
    QTest::newRow("rounded to two decimals") << "1/3" << 2.0 << "0.67";
    // With a factor of 1 the text is returned as written rather than rewritten as 0.33.
    QTest::newRow("factor 1 keeps the text") << "1/3 cup" << 1.0 << "1/3 cup";
    // A zero denominator makes 1 a whole number followed by /0, so only the 1 is doubled.
    QTest::newRow("zero denominator is no fraction") << "1/0" << 2.0 << "2/0";
    // The full stop after 4 is not read as a decimal point: 4 × 0.5 = 2, and the stop stays.
    QTest::newRow("sentence point stays") << "Serves 4." << 0.5 << "Serves 2.";
    // 1 × 0.001 rounds to 0.00 at two places and is written as 0.
    QTest::newRow("shrinks to zero") << "1" << 0.001 << "0";

    // Both ends of a range are scaled: 4-6 × 1.5 gives 6-9.
    QTest::newRow("range") << "4-6" << 1.5 << "6-9";
    QTest::newRow("range with spaces") << "4 - 6 people" << 1.5 << "6 - 9 people";
    // An en dash also separates a range, and it is kept in the output.
    QTest::newRow("range with en dash") << u"4\u20136"_s << 2.0 << u"8\u201312"_s;
    QTest::newRow("range with to") << "Serves 4 to 6" << 1.5 << "Serves 6 to 9";
    // 1 1/2-2 1/2 × 2 gives 3-5.
    QTest::newRow("range of mixed numbers") << "1 1/2-2 1/2 cups" << 2.0 << "3-5 cups";
    // 1/4-1/2 × 2 gives 0.5-1.
    QTest::newRow("range of fractions") << "1/4-1/2 tsp" << 2.0 << "0.5-1 tsp";
    // 3/2 is improper, so unlike 1-1/2 the hyphen here splits a range: 1 × 2 = 2 and 3/2 × 2 = 3.
    QTest::newRow("range up to an improper fraction") << "1-3/2" << 2.0 << "2-3";
    // "to" must be a word of its own; "tons" does not turn 4 into a range.
    QTest::newRow("to must be a word") << "4 tons" << 2.0 << "8 tons";
    // A hyphen followed by a word is not a range, so only the 4 is scaled.
    QTest::newRow("dash without a number") << "4-inch pan" << 2.0 << "8-inch pan";

    // Text with no number comes back unchanged, and so does empty text.
    QTest::newRow("no number") << "a few" << 2.0 << "a few";
    QTest::newRow("empty") << "" << 2.0 << "";
}

void TestTextHelpers::multiply()
{
    QFETCH(QString, text);
    QFETCH(double, factor);
    QFETCH(QString, expected);
    QCOMPARE(Text::multiplyStringBy(text, factor), expected);
}

// QTEST_GUILESS_MAIN runs the class without a GUI application. The moc include supplies the
// Q_OBJECT code for a class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestTextHelpers)
#include "tst_texthelpers.moc"
