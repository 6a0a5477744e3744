// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ListHelpers.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

class TestListHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void containment();
    void isEmpty_data();
    void isEmpty();
    void smartString_data();
    void smartString();
    void sortArray_data();
    void sortArray();
    void sortFollowsUserLocale();
    void moveObject_data();
    void moveObject();
};

// QTest calls cleanup after each test function. Resetting the default locale here stops the German
// or Swedish default set by sortFollowsUserLocale from changing how later tests sort.
void TestListHelpers::cleanup()
{
    QLocale::setDefault(QLocale::system());
}

void TestListHelpers::containment()
{
    const QStringList cuisines{u"Italian"_s, u"Thai"_s};
    // containsString matches a substring regardless of case, so ital finds Italian, and an empty
    // search text matches nothing. containsStringEqualTo needs the whole string with the same
    // case.
    QVERIFY(Lists::containsString(cuisines, u"ital"_s));
    QVERIFY(Lists::containsString(cuisines, u"THAI"_s));
    QVERIFY(!Lists::containsString(cuisines, u"French"_s));
    QVERIFY(!Lists::containsString(cuisines, QString()));

    QVERIFY(Lists::containsStringEqualTo(cuisines, u"Thai"_s));
    QVERIFY(!Lists::containsStringEqualTo(cuisines, u"thai"_s));
    QVERIFY(!Lists::containsStringEqualTo(cuisines, u"Ital"_s));
}

void TestListHelpers::isEmpty_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<bool>("empty");

    // Entries holding only blanks, tabs or line breaks count as empty. One non-blank entry makes
    // the list non-empty.
    QTest::newRow("no elements") << QStringList() << true;
    QTest::newRow("empty texts") << QStringList{"", ""} << true;
    QTest::newRow("blanks and line breaks") << QStringList{" ", "\t\n", "\r\n "} << true;
    QTest::newRow("one word among blanks") << QStringList{" ", "Stir."} << false;
}

void TestListHelpers::isEmpty()
{
    QFETCH(QStringList, list);
    QFETCH(bool, empty);
    QCOMPARE(Lists::isEmpty(list), empty);
}

void TestListHelpers::smartString_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("expected");

    QTest::newRow("none") << QStringList() << "";
    QTest::newRow("one") << QStringList{"Soups"} << "Soups";
    // Items are joined with commas, and the last two with "and", with no comma before it.
    QTest::newRow("two") << QStringList{"Soups", "Salads"} << "Soups and Salads";
    QTest::newRow("three") << QStringList{"Soups", "Salads", "Pies"} << "Soups, Salads and Pies";
    // Names that look like %1 or %2 placeholders must come out verbatim and in their own order.
    QTest::newRow("placeholder text in a name") << QStringList{"%2", "%1"} << "%2 and %1";
}

void TestListHelpers::smartString()
{
    QFETCH(QStringList, list);
    QFETCH(QString, expected);
    QCOMPARE(Lists::smartString(list), expected);
}

void TestListHelpers::sortArray_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty") << QStringList() << QStringList();
    // Sorting ignores case and compares runs of digits by value, so Recipe 9 comes before Recipe
    // 10 and recipe 100.
    QTest::newRow("case blind") << QStringList{"cherry", "Banana", "apple"}
                                << QStringList{"apple", "Banana", "cherry"};
    QTest::newRow("numbers in numeric order")
        << QStringList{"Recipe 10", "Recipe 9", "recipe 100", "Recipe 1"}
        << QStringList{"Recipe 1", "Recipe 9", "Recipe 10", "recipe 100"};
    // Ties differing only in case keep their order, whichever comes first.
    QTest::newRow("stable for ties")
        << QStringList{"pie", "Tart", "PIE", "Pie"} << QStringList{"pie", "PIE", "Pie", "Tart"};
    QTest::newRow("stable for ties, reversed")
        << QStringList{"Pie", "PIE", "Tart", "pie"} << QStringList{"Pie", "PIE", "pie", "Tart"};
    // É sorts among the plain e words rather than after Z.
    QTest::newRow("accented letters beside plain ones")
        << QStringList{u"Zucchini"_s, u"Éclair"_s, u"Fudge"_s, u"eggs"_s}
        << QStringList{u"Éclair"_s, u"eggs"_s, u"Fudge"_s, u"Zucchini"_s};
}

void TestListHelpers::sortArray()
{
    QFETCH(QStringList, list);
    QFETCH(QStringList, expected);
    // sortArray returns a sorted copy and sortMutableArray sorts in place. Both must give the same
    // order.
    QCOMPARE(Lists::sortArray(list), expected);

    Lists::sortMutableArray(list);
    QCOMPARE(list, expected);
}

void TestListHelpers::sortFollowsUserLocale()
{
    const QStringList names{u"zebra"_s, u"ähre"_s, u"apfel"_s};

    // Order follows QLocale's default. Here German files ä with a, so ähre comes before apfel.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(Lists::sortArray(names), (QStringList{u"ähre"_s, u"apfel"_s, u"zebra"_s}));

    // Swedish puts ä after z.
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    QCOMPARE(Lists::sortArray(names), (QStringList{u"apfel"_s, u"zebra"_s, u"ähre"_s}));
}

void TestListHelpers::moveObject_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("expected");

    // The item is taken out and inserted at the target, so 0 to 2 gives b, c, a, d. A target past
    // either end clamps to the first or last place. A source outside 0 to 3 leaves the list
    // unchanged.
    QTest::newRow("forward") << 0 << 2 << QStringList{"b", "c", "a", "d"};
    QTest::newRow("backward") << 3 << 1 << QStringList{"a", "d", "b", "c"};
    QTest::newRow("onto itself") << 1 << 1 << QStringList{"a", "b", "c", "d"};
    QTest::newRow("past the end clamps to last") << 1 << 9 << QStringList{"a", "c", "d", "b"};
    QTest::newRow("negative target clamps to first") << 2 << -1 << QStringList{"c", "a", "b", "d"};
    QTest::newRow("source out of range") << 4 << 0 << QStringList{"a", "b", "c", "d"};
    QTest::newRow("negative source") << -1 << 0 << QStringList{"a", "b", "c", "d"};
}

void TestListHelpers::moveObject()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, expected);

    QList<QString> list{"a", "b", "c", "d"};
    Lists::moveObject(list, from, to);
    QCOMPARE(list, expected);
}

QTEST_GUILESS_MAIN(TestListHelpers)
#include "tst_listhelpers.moc"
